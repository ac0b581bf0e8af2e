// The baby devil on small levels: its contact rule from made-up collision records, and its
// landing, running, leaving a ledge and crashing under real physics.
#include "scripts/enemies/FlyerGame.h"

#include "physics/BodyExtras.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/Group.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace design_329_329_baby_devil_behavior_test {

using flyertest::ActorPtr;
using flyertest::FlyerGame;
using flyertest::SceneSetup;
using zorvane::lang::Value;
using zorvane::models::actor::Collision;

namespace {

constexpr const char* DEVIL = "BabyDevilBehavior";

// The devil's fixture of the blast group 28, or its body's (the other one).
b2Fixture* shapeOf(const ActorPtr& devil, bool blast)
{
    for (b2Fixture* f = devil->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        const auto* extras = physics::extrasOf(f);
        if ((extras && extras->groupID == 28) == blast) return f;
    }
    return nullptr;
}

// The level's terrain, the actor that carries its solid outlines.
ActorPtr terrain()
{
    auto group = flyertest::Script::getActorGroup(1);
    return group && !group->list.empty() ? group->list.front() : nullptr;
}

std::string devilState(const ActorPtr& devil) { return devil->getAnimation(); }

} // namespace

// Each record reaches a fresh devil hanging in the air: the blast shape explodes on the hero
// alone; any other shape crashes on a side contact with anything but terrain (group 1); a
// contact from below only marks the ground.
TEST(BabyDevil, ItsContactRuleTakesTheTouchingShapeTheSideAndTheOtherGroup)
{
    FlyerGame game(SceneSetup{.rows = {flyertest::floorRow(14)},
                              .lines = "actor 1 Hero 20 20 layer=0\nactor 2 Wall 260 20 layer=0\n"
                                       "actor 3 BabyDevil 200 100 layer=0\n"});
    game.steps(1);
    const std::map<std::string, ActorPtr> others = {
        {"hero", game.actor(1)}, {"wall", game.actor(2)}, {"devil", game.actor(3)}, {"terrain", terrain()}};
    ASSERT_TRUE(others.at("terrain"));
    enum Side { NONE, LEFT, RIGHT, BOTTOM, TOP };
    struct Case {
        bool blast;
        const char* other;
        Side side;
        const char* shown;
        bool hitGround;
    };
    const Case cases[] = {
        {true, "hero", NONE, "Explode", false},    {true, "wall", LEFT, "Falling", false},
        {true, "devil", RIGHT, "Falling", false},  {false, "hero", LEFT, "Crash", false},
        {false, "hero", TOP, "Falling", false},    {false, "wall", RIGHT, "Crash", false},
        {false, "devil", LEFT, "Crash", false},    {false, "terrain", LEFT, "Falling", false},
        {false, "terrain", RIGHT, "Falling", false}, {false, "wall", BOTTOM, "Falling", true},
        {false, "terrain", BOTTOM, "Falling", true},
    };
    double x = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.blast ? "blast shape, " : "body, ") + c.other + ", side " + std::to_string(c.side));
        auto devil = game.create(472, x += 40, 60);
        devil->setIgnoreGravity(true);
        auto record = std::make_shared<Collision>();
        record->thisActor = devil.get();
        record->otherActor = others.at(c.other).get();
        record->thisShape = shapeOf(devil, c.blast);
        record->thisFromLeft = c.side == LEFT;
        record->thisFromRight = c.side == RIGHT;
        record->thisFromBottom = c.side == BOTTOM;
        record->thisFromTop = c.side == TOP;
        ASSERT_TRUE(record->thisShape);
        zorvane::event::dispatch(devil->whenCollided, {Value(record)});
        EXPECT_EQ(devilState(devil), c.shown);
        EXPECT_EQ(devil->getValue(DEVIL, "_HitGround").asBool(), c.hitGround);
        EXPECT_EQ(devil->getValue(DEVIL, "_Active").asBool(), std::string(c.shown) == "Falling");
    }
}

// A devil that lands to the right of the hero turns to face left and runs left; one that lands
// to his left runs right. It waits 600 ms in "HitGround" from the landing step. Running off a
// ledge it keeps its speed for 100 ms in the air, stops, shows "TransitionToFalling" and 240 ms
// later (a task made by a task: one step early) "Falling"; after its next landing it waits
// 600 ms again and runs left still, though the hero now stands to its right.
TEST(BabyDevil, ItFacesTheHeroOnLandingRunsAndFallsOffALedgeOnItsTimers)
{
    // Row 8 (y 256) reaches from column 3 to 9 (x 96 to 320); row 13 (y 416) is the floor.
    SceneSetup ledge{.rows = {{8, "...#######" + std::string(20, '.')}, flyertest::floorRow(13)},
                     .gravity = 25,
                     .lines = "actor 1 Hero 0 376 layer=0\nactor 2 BabyDevil 200 200 layer=0\n"};
    SceneSetup open{.rows = {flyertest::floorRow(13)},
                    .gravity = 25,
                    .lines = "actor 1 Hero 300 376 layer=0\nactor 2 BabyDevil 100 300 layer=0\n"};
    FlyerGame game({ledge, open});
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene);
        if (scene == 2) game.enter(2);
        auto hero = game.actor(1);
        auto devil = game.actor(2);
        const bool heroLeft = scene == 1;
        const std::size_t expected = heroLeft ? 6 : 2;
        std::vector<std::pair<int, std::string>> changes;
        std::string shown = devilState(devil);
        for (int step = 1; step <= 600 && changes.size() < expected; ++step) {
            game.steps(1);
            if (devilState(devil) == shown) continue;
            shown = devilState(devil);
            changes.emplace_back(step, shown);
            // Off the ledge: the hero goes over to its right.
            if (shown == "TransitionToFalling") hero->setX(600);
        }
        ASSERT_EQ(changes.size(), expected);
        EXPECT_EQ(changes[0].second, "HitGround");
        EXPECT_EQ(changes[1].second, "OnGround");
        EXPECT_EQ(changes[1].first - changes[0].first, 60);
        EXPECT_EQ(devil->realScaleX, heroLeft ? -1 : 1);
        if (heroLeft) {
            EXPECT_EQ(changes[2].second, "TransitionToFalling");
            EXPECT_EQ(changes[3].second, "Falling");
            EXPECT_EQ(changes[3].first - changes[2].first, 23);
            EXPECT_EQ(changes[4].second, "HitGround");
            EXPECT_EQ(changes[5].second, "OnGround");
            EXPECT_EQ(changes[5].first - changes[4].first, 60);
        }
        EXPECT_EQ(devil->getValue(DEVIL, "_MoveLeft").asBool(), heroLeft);
        game.steps(1);
        EXPECT_DOUBLE_EQ(devil->getXVelocity(), heroLeft ? -8 : 8);
    }
}

// The gallery: a devil lands with the hero to its right, runs right into a wall and crashes:
// it hangs where it hit, silent of gravity, pops once (not again in each step it stays against
// the wall), fades from 500 ms and is recycled a second after the crash. Told `ExplodeEvent` (as the jump spring does) another devil explodes
// at once, shaking the screen; with the sound effects off it draws no number and plays nothing.
TEST(BabyDevil, AGalleryDevilCrashesIntoAWallAndAToldOneExplodes)
{
    FlyerGame game(SceneSetup{.rows = {flyertest::floorRow(13)},
                              .gravity = 25,
                              .lines = "actor 1 Hero 300 376 layer=0\nactor 2 BabyDevil 100 300 layer=0\n"
                                       "actor 3 Wall 220 352 layer=0\n"});
    auto devil = game.actor(2);
    int crashed = 0;
    for (int step = 1; step <= 300 && !crashed; ++step) {
        game.steps(1);
        if (devilState(devil) == "Crash") crashed = step;
    }
    ASSERT_GT(crashed, 0);
    EXPECT_TRUE(devil->ignoresGravity());
    EXPECT_EQ(game.pops(), 1);
    const double y = devil->getY();
    game.steps(50);
    EXPECT_DOUBLE_EQ(devil->alpha, 1);
    EXPECT_DOUBLE_EQ(devil->getY(), y);
    game.steps(10);
    EXPECT_LT(devil->alpha, 1);
    game.steps(39);
    EXPECT_FALSE(devil->recycled);
    game.steps(1);
    EXPECT_TRUE(devil->recycled);

    game.setFlag("SoundEffectsON", false);
    auto told = game.create(472, 100, 100);
    told->setIgnoreGravity(true);
    told->say(DEVIL, "_customEvent_ExplodeEvent", {});
    EXPECT_EQ(devilState(told), "Explode");
    EXPECT_EQ(told->getValue(DEVIL, "_RandomNumber").asDouble(), 0);
    EXPECT_GT(game.engine().shakeTimer, 0);
    game.steps(100);
    EXPECT_TRUE(told->recycled);
    EXPECT_EQ(game.pops(), 1);
}

// A contact that lasts is reported in every step; it runs its event once, so a devil hanging
// against the wall it crashed into pops once. A crash still leaves the blast to the hero's
// touch, which also runs once however long he touches it; told from outside, it explodes
// again. Here the crashed and the exploding looks keep a blast part.
TEST(BabyDevil, ALastingContactRunsItsEventOnceAndACrashedDevilStillExplodesOnTheHero)
{
    auto built = flyertest::flyerGame({SceneSetup{.rows = {flyertest::floorRow(14)},
                                                  .lines = "actor 1 Hero 20 20 layer=0\nactor 2 Wall 260 20 layer=0\n"}});
    std::string error;
    const char* blastParts = "box 1472 4 0 0 0 32 32 sensor=true group=28\n"
                             "box 1472 5 1 0 0 32 32 sensor=true group=28\n";
    ASSERT_TRUE(tools::builder::readGameSource(built, blastParts, "blast.txt", error)) << error;
    FlyerGame game(built);
    game.steps(1);
    auto devil = game.create(472, 120, 60);
    devil->setIgnoreGravity(true);
    auto contact = [&](const ActorPtr& other, bool blast) {
        auto record = std::make_shared<Collision>();
        record->thisActor = devil.get();
        record->otherActor = other.get();
        record->thisShape = shapeOf(devil, blast);
        record->thisFromRight = !blast;
        ASSERT_TRUE(record->thisShape);
        zorvane::event::dispatch(devil->whenCollided, {Value(record)});
    };
    for (int step = 0; step < 3; ++step) contact(game.actor(2), false);
    EXPECT_EQ(devilState(devil), "Crash");
    EXPECT_EQ(game.pops(), 1);
    EXPECT_EQ(game.engine().shakeTimer, 0);

    for (int step = 0; step < 3; ++step) contact(game.actor(1), true);
    EXPECT_EQ(devilState(devil), "Explode");
    EXPECT_GT(game.engine().shakeTimer, 0);
    EXPECT_EQ(game.pops(), 2);

    devil->say(DEVIL, "_customEvent_ExplodeEvent", {});
    EXPECT_EQ(game.pops(), 3);
}

} // namespace design_329_329_baby_devil_behavior_test
