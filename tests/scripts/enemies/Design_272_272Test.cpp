// The push enemy on small levels: its strict turn points and boss flight, its dive, the tap and
// the contacts that destroy it, and that neither its region nor its bubble outlives it, over
// many waves of the wing boss's flyers as well.
#include "scripts/enemies/FlyerGame.h"

#include "zorvane/models/Region.h"

#include <gtest/gtest.h>

#include <string>

namespace design_272_272_test {

using flyertest::ActorPtr;
using flyertest::FlyerGame;
using flyertest::SceneSetup;
using flyertest::Script;
using zorvane::lang::Value;

namespace {

constexpr const char* PUSH_ENEMY = "PushEnemyBehavior";

std::string enemy(int id, int x, int y, const std::string& values)
{
    return "actor " + std::to_string(id) + " PushEnemy " + std::to_string(x) + " " + std::to_string(y) +
           " layer=0\nattach " + std::to_string(id) + " Design_272_272 " + values + "\n";
}

std::shared_ptr<zorvane::models::Region> regionOf(const ActorPtr& e)
{
    return e->getValue(PUSH_ENEMY, "_AttackRegion").as<zorvane::models::Region>();
}

// What the wing boss does with each push enemy it sends: made on the top layer, flying in boss
// mode at `speed`, recycled once it has left the screen, entering at the view's left or right.
ActorPtr bossFlyer(FlyerGame& game, double speed)
{
    auto e = game.create(394, 0, 0);
    e->setValue(PUSH_ENEMY, "_Moving", Value(true));
    e->setValue(PUSH_ENEMY, "_BossStage", Value(true));
    e->moveToTop();
    e->killSelfAfterLeavingScreen();
    e->setX(speed > 0 ? -e->getWidth() : 320);
    e->setY(200);
    e->setValue(PUSH_ENEMY, "_Speed", Value(speed));
    return e;
}

// A floor under a push enemy flying right (actor 1) and a hero standing aside (actor 2).
SceneSetup diveLevel()
{
    return SceneSetup{.rows = {flyertest::floorRow(13)},
                      .gravity = 25,
                      .lines = enemy(1, 100, 40, "_Moving=true _InitialDirection=1 _Speed=5") + "actor 2 Hero 280 300 layer=0\n"};
}

} // namespace

// Patrolling between 150 and 250 (placed at 200, 50 each way), it turns only beyond a turn
// point: at exactly 250 or 150 it keeps its velocity. In boss mode the turn points are nothing
// and it flies at `_Speed`, either way. The region follows a flyer, 30 px right of and 76 px
// below its corner.
TEST(PushEnemy, ItTurnsOnlyBeyondItsTurnPointsAndABossFlyerFliesStraight)
{
    FlyerGame game(SceneSetup{.lines = enemy(1, 200, 100, "_Moving=true _DistanceLeft=50 _DistanceRight=50 _Speed=5")});
    auto e = game.actor(1);
    game.steps(1);
    EXPECT_EQ(e->getValue(PUSH_ENEMY, "_Start").asDouble(), 150);
    EXPECT_EQ(e->getValue(PUSH_ENEMY, "_End").asDouble(), 250);
    struct Case {
        double x, velocity, expected;
        bool boss;
    };
    const Case cases[] = {
        {250, 0, 0, false}, {251, 0, -5, false}, {150, 0, 0, false},   {149, 0, 5, false},
        {200, 3, 3, false}, {300, 0, 5, true},   {100, -2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        e->setValue(PUSH_ENEMY, "_BossStage", Value(c.boss));
        e->setX(c.x);
        e->setXVelocity(c.velocity);
        game.steps(1);
        EXPECT_DOUBLE_EQ(e->getXVelocity(), c.expected);
        EXPECT_NEAR(regionOf(e)->getX(), e->getX() + 30, 1);
        EXPECT_NEAR(regionOf(e)->getY(), e->getY() + 76, 1);
    }
    e->setValue(PUSH_ENEMY, "_Speed", Value(-5));
    game.steps(1);
    EXPECT_DOUBLE_EQ(e->getXVelocity(), -5);
}

// The hero entering the region while not fully shown starts no dive; entering it fully shown
// does: "Diving", gravity, no more sideways flight, and no second dive. Touching the hero does
// not break it; reaching the floor does: sound 560, a burst of 141, and the enemy and its region
// are gone.
TEST(PushEnemy, ItDivesOnlyOnAFullyShownHeroAndBreaksOnTheFloor)
{
    FlyerGame game(diveLevel());
    auto e = game.actor(1);
    auto hero = game.actor(2);
    game.steps(2);
    auto region = regionOf(e);
    ASSERT_TRUE(region);
    auto enter = [&] {
        hero->setX(e->getX() + 40);
        hero->setY(e->getY() + 120);
        game.steps(3);
    };
    auto leave = [&] {
        hero->setX(280);
        hero->setY(300);
        game.steps(3);
    };
    hero->alpha = 0.99;
    enter();
    EXPECT_FALSE(e->getValue(PUSH_ENEMY, "_Falling").asBool());
    EXPECT_NE(e->getXVelocity(), 0);
    leave();
    hero->alpha = 1;
    enter();
    EXPECT_TRUE(e->getValue(PUSH_ENEMY, "_Falling").asBool());
    EXPECT_FALSE(e->getValue(PUSH_ENEMY, "_Moving").asBool());
    EXPECT_EQ(e->getAnimation(), "Diving");
    EXPECT_FALSE(e->ignoresGravity());
    EXPECT_DOUBLE_EQ(e->getXVelocity(), 0);
    // On him: no break.
    hero->setX(e->getX() + 30);
    hero->setY(e->getY() + 20);
    game.steps(5);
    EXPECT_FALSE(e->recycled);
    leave();
    for (int step = 0; step < 300 && !e->recycled; ++step) game.steps(1);
    EXPECT_TRUE(e->recycled);
    EXPECT_EQ(game.playing(560), 1);
    EXPECT_EQ(game.live(141).size(), 12u);
    EXPECT_EQ(game.regions(), 0u);
}

// The enemies level's push-enemy stretch: on the lower floor the enemy patrols, the hero walks
// left toward its dive region, and the mouse taps the enemy first. It freezes in "Pressed",
// pops (one of 607 to 609), pulses the frame, shows its bubble, bursts, shakes the screen, and
// 510 ms after the press its region and the enemy are gone; the bubble 500 ms after the press.
// The hero walks on through where the region was. Touches on a tapped enemy count for nothing.
TEST(PushEnemy, TappedBeforeItsDiveRegionItIsDestroyed)
{
    FlyerGame game(SceneSetup{.rows = {flyertest::floorRow(11)},
                              .gravity = 25,
                              .lines = enemy(1, 40, 136, "_Moving=true _DistanceLeft=20 _DistanceRight=100 "
                                                         "_InitialDirection=1 _Speed=5") +
                                       "actor 2 Hero 280 312 layer=0\n"});
    auto e = game.actor(1);
    auto hero = game.actor(2);
    hero->setXVelocity(-8);
    game.steps(30);
    EXPECT_GT(e->getX(), 40);
    game.click(e);
    EXPECT_EQ(e->getAnimation(), "Pressed");
    EXPECT_FALSE(e->getValue(PUSH_ENEMY, "_Active").asBool());
    EXPECT_DOUBLE_EQ(e->getXVelocity(), 0);
    EXPECT_EQ(game.pops(), 1);
    EXPECT_EQ(game.level("_FrameIsScaling"), 1);
    EXPECT_GT(game.engine().shakeTimer, 0);
    ASSERT_EQ(game.live(147).size(), 1u);
    EXPECT_EQ(game.live(147)[0]->getAnimation(), "In");
    EXPECT_EQ(game.live(141).size(), 12u);
    EXPECT_EQ(game.live(33).size(), 6u);
    const double x = e->getX();
    game.click(e);
    EXPECT_EQ(game.pops(), 1);
    EXPECT_DOUBLE_EQ(e->getX(), x);
    // Pressed in step 31; the clicks have run to step 34.
    game.steps(46);
    EXPECT_EQ(game.live(147).size(), 1u);
    game.steps(1);
    EXPECT_TRUE(game.live(147).empty());
    EXPECT_FALSE(e->recycled);
    EXPECT_EQ(game.regions(), 1u);
    game.steps(1);
    EXPECT_TRUE(e->recycled);
    EXPECT_EQ(game.regions(), 0u);
    for (int step = 0; step < 300; ++step) game.steps(1);
    EXPECT_LT(hero->getX(), 100);
    EXPECT_FALSE(hero->recycled);
}

// Tapped, the enemy hangs frozen in the air until it goes: the hero walking into its region
// within those 510 ms starts no dive, and it neither falls nor turns into a diver.
TEST(PushEnemy, TappedItDoesNotDiveOnAHeroEnteringItsRegionBeforeItGoes)
{
    FlyerGame game(diveLevel());
    auto e = game.actor(1);
    auto hero = game.actor(2);
    game.steps(2);
    game.click(e);
    ASSERT_EQ(e->getAnimation(), "Pressed");
    const double y = e->getY();
    hero->setX(e->getX() + 40);
    hero->setY(e->getY() + 120);
    game.steps(20);
    EXPECT_FALSE(e->getValue(PUSH_ENEMY, "_Falling").asBool());
    EXPECT_EQ(e->getAnimation(), "Pressed");
    EXPECT_TRUE(e->ignoresGravity());
    EXPECT_DOUBLE_EQ(e->getY(), y);
    game.steps(40);
    EXPECT_TRUE(e->recycled);
    EXPECT_EQ(game.regions(), 0u);
}

// Broken on a wall within the half second after a tap, the enemy goes at once with its region,
// and its bubble still goes at 500 ms instead of staying in the scene.
TEST(PushEnemy, BrokenJustAfterATapItLeavesNeitherRegionNorBubble)
{
    FlyerGame game(SceneSetup{.lines = enemy(1, 100, 100, "") + "actor 2 Wall 200 300 layer=0\n"});
    auto e = game.actor(1);
    game.steps(1);
    game.click(e);
    ASSERT_EQ(e->getAnimation(), "Pressed");
    game.actor(2)->setX(e->getX() + 20);
    game.actor(2)->setY(e->getY() + 10);
    game.steps(3);
    EXPECT_TRUE(e->recycled);
    EXPECT_EQ(game.playing(560), 1);
    EXPECT_EQ(game.regions(), 0u);
    EXPECT_EQ(game.live(147).size(), 1u);
    game.steps(50);
    EXPECT_TRUE(game.live(147).empty());
}

// The wing boss sends flyers across the screen, one lane or the other, each recycled when it
// has left the screen. Wave after wave, no region and no actor stays behind.
TEST(PushEnemy, WaveAfterWaveOfBossFlyersLeavesNoRegionOrActorBehind)
{
    FlyerGame game(SceneSetup{.rows = {flyertest::floorRow(13)}});
    game.steps(1);
    const std::size_t actors = game.liveActors();
    for (int wave = 0; wave < 30; ++wave) {
        SCOPED_TRACE(wave);
        auto e = bossFlyer(game, wave % 2 ? -40 : 40);
        EXPECT_EQ(game.regions(), 1u);
        for (int step = 0; step < 200 && !e->recycled; ++step) game.steps(1);
        ASSERT_TRUE(e->recycled);
        EXPECT_EQ(game.regions(), 0u);
        EXPECT_EQ(game.liveActors(), actors);
    }
    // The hero's death by a flyer recycles the flyer as well: the region goes with it.
    auto e = bossFlyer(game, 40);
    game.steps(20);
    Script::recycleActor(e);
    EXPECT_EQ(game.regions(), 0u);
}

} // namespace design_272_272_test
