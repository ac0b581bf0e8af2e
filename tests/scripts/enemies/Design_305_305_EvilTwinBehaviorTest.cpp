// The evil twin on a small level without gravity: its attack region, the phases of its attack
// step by step, the decay of its speed, its contact rules from records made here, its sinking
// pass, its death burst, and its region going with every death.
#include "scripts/enemies/EnemyGame.h"

#include "zorvane/models/Region.h"

#include <gtest/gtest.h>

#include <cmath>

namespace design_305_305_evil_twin_behavior_test {

using enemytest::ActorPtr;
using enemytest::Contact;
using enemytest::EnemyGame;
using enemytest::touch;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr const char* TWIN = "EvilTwinBehavior";

Value twinValue(const ActorPtr& twin, const char* field) { return twin->getValue(TWIN, field); }
void setTwin(const ActorPtr& twin, const char* field, Value value) { twin->setValue(TWIN, field, std::move(value)); }
std::shared_ptr<zorvane::models::Region> regionOf(const ActorPtr& twin)
{
    return twinValue(twin, "_AttackRegion").as<zorvane::models::Region>();
}

// A twin (actor 1) at (250, 200), facing `direction`, and the hero (actor 2) far from it.
std::string twinAt(const char* direction, const std::string& more = "")
{
    return std::string("actor 1 EvilTwin 250 200 layer=0\nattach 1 Design_305_305_EvilTwinBehavior _Direction=") + direction +
           "\nactor 2 Hero 20 400 layer=0\n" + more;
}

// Ground under the twin for the next step: a contact on its bottom side.
void ground(const ActorPtr& twin) { touch(twin, nullptr, {.bottom = true}); }

} // namespace

// The box reaches 200 px ahead of the twin's centre at the height of its upper half; facing
// left the twin shows frame 9. While it falls and has not attacked, the box goes with it; once
// the attack has started it stays.
TEST(EvilTwin, ItsRegionReachesAheadOfItsCentreAndFollowsItUntilTheAttack)
{
    struct Case {
        const char* direction;
        double left;
        int frame;
    };
    const Case cases[] = {{"right", 265, 0}, {"left", 65, 9}, {"Left", 65, 9}};
    enemytest::eachCase(cases, [&](const Case& c) { return twinAt(c.direction); }, [&](EnemyGame& game, const Case& c) {
        SCOPED_TRACE(c.direction);
        auto twin = game.actor(1);
        auto region = regionOf(twin);
        ASSERT_TRUE(region);
        EXPECT_EQ(region->getX(), c.left);
        EXPECT_EQ(region->getY(), 200);
        EXPECT_EQ(region->getWidth(), 200);
        EXPECT_EQ(region->getHeight(), 20);
        EXPECT_EQ(twin->getCurrentFrame(), c.frame);
        twin->setYVelocity(10);
        game.steps(10);
        EXPECT_EQ(twin->getY(), 210);
        EXPECT_EQ(region->getY(), 210);
        EXPECT_EQ(region->getX(), c.left);
        setTwin(twin, "_Attacking", Value(true));
        game.steps(10);
        EXPECT_EQ(twin->getY(), 220);
        EXPECT_EQ(region->getY(), 210);
    });
}

// The hero entering the region starts the attack in that step: the spot sound and "Spotted";
// 50 steps later "Transition" with a nudge of 2 m/s that decays by 0.5 in each update; the
// "Attack" task, made inside the transition's task, runs in that same pass and so comes 9
// steps after it, not 10. From then on it charges at its speed in every step with ground.
TEST(EvilTwin, SpotsThenShiftsThenChargesStepByStep)
{
    EnemyGame game(twinAt("left"));
    auto twin = game.actor(1), hero = game.actor(2);
    game.steps(2);
    hero->setXY(100, 200);
    int spotted = -1;
    std::vector<std::pair<std::string, double>> seen;
    for (int step = 1; step <= 70; ++step) {
        game.steps(1);
        if (spotted < 0 && twin->getAnimation() == "Spotted") spotted = step;
        if (spotted > 0) seen.emplace_back(twin->getAnimation(), twin->getXVelocity());
    }
    ASSERT_GT(spotted, 0);
    EXPECT_LE(spotted, 2);
    EXPECT_EQ(game.playing(639), 1);
    EXPECT_TRUE(twinValue(twin, "_Attacking").asBool());
    ASSERT_GE(seen.size(), 60u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seen[i], (std::pair<std::string, double>{"Spotted", 0})) << i;
    EXPECT_EQ(seen[50], (std::pair<std::string, double>{"Transition", -1.5}));
    EXPECT_EQ(seen[51].second, -1.0);
    EXPECT_EQ(seen[52].second, -0.5);
    EXPECT_EQ(seen[53].second, 0);
    EXPECT_EQ(seen[58].first, "Transition");
    EXPECT_EQ(seen[59].first, "Attack");
    EXPECT_TRUE(twinValue(twin, "_Running").asBool());
    // Without ground it does not charge; with it, at full speed.
    EXPECT_EQ(twin->getXVelocity(), 0);
    ground(twin);
    game.steps(1);
    EXPECT_EQ(twin->getXVelocity(), -8);
}

// Off the charge the x velocity decays by 0.5 in every update toward 0, and a velocity against
// the facing is cut to 0 at once; a rest below 0.5 overshoots once and is then cut.
TEST(EvilTwin, ItsSpeedDecaysByHalfAMetreAPerUpdateOffTheCharge)
{
    struct Case {
        const char* direction;
        double start;
        std::vector<double> after; // one per update
    };
    const Case cases[] = {
        {"right", 2, {1.5, 1.0, 0.5, 0, 0}},
        {"right", -3, {0}},
        {"right", 0.3, {-0.2, 0}},
        {"left", -1, {-0.5, 0, 0}},
        {"left", 4, {0}},
    };
    EnemyGame game(twinAt("right"));
    auto twin = game.actor(1);
    game.steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.direction) + " " + std::to_string(c.start));
        setTwin(twin, "_Direction", Value(c.direction));
        twin->setXVelocity(c.start);
        for (double expected : c.after) {
            game.steps(1);
            EXPECT_NEAR(twin->getXVelocity(), expected, 1e-6);
        }
    }
    // Charging in the air: 8 becomes 0 after 16 updates, and "Falling" shows 150 ms after the
    // first airborne update; the landing squashes it and it charges again at full speed.
    setTwin(twin, "_Direction", Value("right"));
    setTwin(twin, "_Running", Value(true));
    twin->setAnimation("Attack");
    twin->setXVelocity(8);
    game.steps(15);
    EXPECT_EQ(twin->getAnimation(), "Attack");
    EXPECT_NEAR(twin->getXVelocity(), 0.5, 1e-6);
    game.steps(1);
    EXPECT_EQ(twin->getAnimation(), "Falling");
    EXPECT_EQ(twin->getXVelocity(), 0);
    ground(twin);
    game.steps(1);
    EXPECT_EQ(twin->getAnimation(), "Attack");
    EXPECT_EQ(twin->getXVelocity(), 8);
    for (int i = 0; i < 4; ++i) {
        ground(twin);
        game.steps(1);
    }
    EXPECT_EQ(twin->getAnimation(), "Attack");
    EXPECT_LT(twin->realScaleY, 1.0);
}

// Contacts that end the twin (each with its death burst) and the turn block that makes it stuck
// for good; a jump button touched only on its top and a hero's first contact while the twin is
// idle leave it alive.
TEST(EvilTwin, DiesOnHazardsAndGetsStuckAtATurnBlock)
{
    struct Case {
        const char* name;
        const char* other;
        Contact contact;
        bool dies;
        bool stuck = false;
        bool shapeOnly = false;
    };
    const Case cases[] = {
        {"another twin", "EvilTwin", {.left = true}, true},
        {"a moving spike", "Spike47", {.right = true}, true},
        {"spikes", "Spikes", {.bottom = true}, true},
        {"a cannon shot", "CannonShot", {.top = true}, true},
        {"a spike shape of a block", "SpikeEdge", {.right = true}, true, false, true},
        {"a jump button's side", "JumpButton", {.right = true, .otherLeft = true}, true},
        {"a jump button's top", "JumpButton", {.bottom = true, .otherTop = true}, false},
        {"a turn block", "Wall", {.left = true}, false, true},
        {"a turn block under it", "Wall", {.bottom = true}, false, true},
        {"the hero while it is idle", "Hero", {.right = true}, false},
    };
    enemytest::eachCase(cases, [&](const Case& c) { return std::string("actor 1 EvilTwin 100 100 layer=0\nactor 3 ") + c.other + " 250 500 layer=0\n"; }, [&](EnemyGame& game, const Case& c) {
        SCOPED_TRACE(c.name);
        game.steps(1);
        auto twin = game.actor(1), other = game.actor(3);
        twin->setXVelocity(5);
        setTwin(twin, "_Running", Value(true));
        touch(twin, other, c.contact, c.shapeOnly ? other->getBody()->GetFixtureList() : nullptr);
        EXPECT_EQ(twin->recycled, c.dies);
        EXPECT_EQ(game.live(141).size(), c.dies ? (std::string(c.other) == "EvilTwin" ? 24u : 12u) : 0u);
        if (std::string(c.other) == "EvilTwin") {
            EXPECT_TRUE(other->recycled);
        }
        if (std::string(c.other) == "CannonShot") {
            EXPECT_TRUE(other->getValue("ActorEvents_456", "_Hit").asBool());
        }
        if (c.dies) return;
        EXPECT_EQ(twin->getAnimation() == "Stuck", c.stuck);
        EXPECT_EQ(twinValue(twin, "_Running").asBool(), !c.stuck);
        if (!c.stuck) return;
        EXPECT_EQ(twin->getXVelocity(), 0);
        EXPECT_TRUE(twin->ignoresGravity());
        EXPECT_EQ(game.playing(640), 1);
        game.steps(45);
        EXPECT_NEAR(twin->realScaleY, 0.95, 1e-6);
        EXPECT_EQ(other->realScaleX, 1.0);
    });
}

// Only the twin's first contact with the hero counts: charging or stuck it kills him from the
// side and is smashed from above; a first contact in any other state uses the chance up.
TEST(EvilTwin, OnlyItsFirstContactWithTheHeroCounts)
{
    struct Case {
        const char* name;
        const char* shown;
        std::vector<Contact> contacts;
        double kills, smashes;
        bool dies;
    };
    const Case cases[] = {
        {"charging, his side", "Attack", {{.left = true}, {.left = true}}, 1, 0, false},
        {"stuck, he lands on it", "Stuck", {{.top = true}}, 0, 1, true},
        {"charging, top and side", "Attack", {{.top = true, .right = true}}, 0, 1, true},
        {"charging, its bottom only, then his side", "Attack", {{.bottom = true}, {.right = true}}, 0, 0, false},
        {"idle, then charging", "Idle", {{.right = true}, {.top = true}}, 0, 0, false},
        {"spotting", "Spotted", {{.top = true}}, 0, 0, false},
    };
    enemytest::eachCase(cases, [&](const Case&) { return twinAt("left"); }, [&](EnemyGame& game, const Case& c) {
        SCOPED_TRACE(c.name);
        game.steps(1);
        auto twin = game.actor(1), hero = game.actor(2);
        twin->setAnimation(c.shown);
        for (const Contact& contact : c.contacts) {
            touch(twin, hero, contact);
            twin->setAnimation("Attack");
        }
        EXPECT_TRUE(twinValue(twin, "_HitPlayer").asBool());
        EXPECT_EQ(game.told(hero, "_Kills"), c.kills);
        EXPECT_EQ(game.told(hero, "_Smashes"), c.smashes);
        EXPECT_EQ(twin->recycled, c.dies);
    });
}

// On ground the twin presses the block it stands on by 2 px, lets it up once it stands on a
// second one, and leaves its pressed blocks down when it dies.
TEST(EvilTwin, PressesTheGroundItStandsOnAndLeavesItDownWhenItDies)
{
    EnemyGame game("actor 1 EvilTwin 100 100 layer=0\nactor 2 Hero 20 400 layer=0\n"
                   "actor 3 GroundBlock 96 136 layer=0\nactor 4 GroundBlock 128 136 layer=0\n");
    auto twin = game.actor(1), a = game.actor(3), b = game.actor(4);
    game.steps(1);
    ground(twin);
    game.steps(1);
    EXPECT_EQ(a->getY(), 138);
    game.steps(3);
    twin->setX(120);
    ground(twin);
    game.steps(1);
    EXPECT_EQ(b->getY(), 138);
    ground(twin);
    game.steps(1);
    EXPECT_EQ(a->getY(), 136);
    Script::recycleActor(twin);
    game.steps(5);
    EXPECT_EQ(b->getY(), 138);
}

// Dying, the twin shakes, sounds, and bursts: 12 fragments (141), then 6 dust puffs that all
// leave from one point along the last fragment's angle.
TEST(EvilTwin, ItsDustLeavesAlongOneLine)
{
    EnemyGame game(twinAt("left"));
    game.steps(1);
    Script::recycleActor(game.actor(1));
    EXPECT_EQ(game.live(141).size(), 12u);
    EXPECT_EQ(game.playing(560), 1);
    const auto puffs = game.live(33);
    ASSERT_EQ(puffs.size(), 6u);
    enemytest::expectOneLine(puffs);
}

// A twin's region goes with it whenever it dies, recycled or killed by a hazard, so over many
// lives of twins made and ended in one scene the regions and the live actors stay as many as
// before (once the burst's pieces have flown off the screen).
TEST(EvilTwin, RegionsAndLiveActorsStayFlatOverManyLives)
{
    EnemyGame game("actor 2 Hero 20 400 layer=0\nactor 3 Spikes 250 400 layer=0\n");
    game.steps(1);
    const std::size_t regions = Script::getAllRegions().size(), actors = game.liveActors();
    for (int life = 0; life < 8; ++life) {
        SCOPED_TRACE(life);
        auto twin = Script::createRecycledActor(Script::getActorType(719), 150, 150, Script::FRONT);
        ASSERT_TRUE(twin);
        EXPECT_EQ(Script::getAllRegions().size(), regions + 1);
        game.steps(3);
        if (life % 2) Script::recycleActor(twin);
        else touch(twin, game.actor(3), {.left = true});
        EXPECT_TRUE(twin->recycled);
        game.steps(700);
        EXPECT_EQ(Script::getAllRegions().size(), regions);
        EXPECT_EQ(game.liveActors(), actors);
    }
}

} // namespace design_305_305_evil_twin_behavior_test
