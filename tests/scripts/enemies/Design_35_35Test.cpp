// The moving spike on a small level without gravity: contact rules from records made here, the
// sleep and walk of its update, its frame pulse and burst, and the sinking script it drives.
#include "scripts/enemies/EnemyGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace design_35_35_test {

using enemytest::ActorPtr;
using enemytest::Contact;
using enemytest::EnemyGame;
using enemytest::touch;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr const char* SPIKE = "MovingSpikeBehavior";

Value spikeValue(const ActorPtr& spike, const char* field) { return spike->getValue(SPIKE, field); }
void setSpike(const ActorPtr& spike, const char* field, Value value) { spike->setValue(SPIKE, field, std::move(value)); }
void hit(const ActorPtr& spike, const ActorPtr& other, const Contact& c) { touch(spike, other, c); }

// A spike standing still at (100, 100) and, apart from it, the hero.
std::string standing(const char* type, const char* more = "")
{
    return std::string("actor 1 ") + type + " 100 100 layer=0\nattach 1 Design_35_35 _Speed=0 " + more +
           "\nactor 2 Hero 220 300 layer=0\n";
}

// A spike falling at 5 m/s, airborne or not, started or not.
void falling(const ActorPtr& spike, bool onGround, bool started = true)
{
    spike->setXVelocity(0);
    spike->setYVelocity(5);
    setSpike(spike, "_OnGround", Value(onGround));
    setSpike(spike, "_Started", Value(started));
}

} // namespace

// The hero's rules: landing on him kills him, but only the first time; a side touch kills him
// unless he stands on the spike; a top touch smashes the spike, or kills him when it is spiked on
// top; a smashed spike of type 263 leaves a coin centred on him. No hero contact is ground.
TEST(MovingSpike, HeroContactsKillOrSmashByTheirSides)
{
    struct Case {
        const char* name;
        const char* type;
        bool topSpike;
        std::vector<Contact> contacts;
        double kills, smashes;
        bool coin;
    };
    const Case cases[] = {
        {"landing on him, twice", "Spike47", false, {{.bottom = true}, {.bottom = true}}, 1, 0, false},
        {"landing, then his side", "Spike47", false, {{.bottom = true}, {.bottom = true, .right = true}}, 2, 0, false},
        {"his side", "Spike47", false, {{.left = true}}, 1, 0, false},
        {"his side while he stands on it", "Spike47", false, {{.right = true, .otherBottom = true}}, 0, 0, false},
        {"top", "Spike47", false, {{.top = true, .otherBottom = true}}, 0, 1, false},
        {"top and side while he stands on it", "Spike263", false, {{.top = true, .left = true, .otherBottom = true}}, 0, 1, true},
        {"top of a coin spike", "Spike263", false, {{.top = true, .otherBottom = true}}, 0, 1, true},
        {"top of a spiked top", "Spike263", true, {{.top = true, .otherBottom = true}}, 1, 0, false},
    };
    enemytest::eachCase(cases, [&](const Case& c) { return standing(c.type, c.topSpike ? "_TopSpike=true" : ""); }, [&](EnemyGame& game, const Case& c) {
        SCOPED_TRACE(c.name);
        game.steps(1);
        auto spike = game.actor(1), hero = game.actor(2);
        for (const Contact& contact : c.contacts) hit(spike, hero, contact);
        EXPECT_EQ(game.told(hero, "_Kills"), c.kills);
        EXPECT_EQ(game.told(hero, "_SpikeSmashes"), c.smashes);
        EXPECT_EQ(spike->recycled, c.smashes > 0);
        EXPECT_FALSE(spikeValue(spike, "_HitGround").asBool());
        const auto coins = game.live(167);
        ASSERT_EQ(coins.size(), c.coin ? 1u : 0u);
        if (c.coin) {
            EXPECT_DOUBLE_EQ(coins[0]->getXCenter(), hero->getXCenter());
            EXPECT_DOUBLE_EQ(coins[0]->getYCenter(), hero->getYCenter());
        }
    });
}

// A side kill stops the spike and puts it to sleep; still on screen, the update of the next step
// wakes it and it walks on.
TEST(MovingSpike, WalksOnAfterASideKill)
{
    EnemyGame game("actor 1 Spike47 100 100 layer=0\nactor 2 Hero 220 300 layer=0\n");
    auto spike = game.actor(1);
    game.steps(2);
    EXPECT_DOUBLE_EQ(spike->getXVelocity(), 3);
    hit(spike, game.actor(2), {.right = true});
    EXPECT_FALSE(spikeValue(spike, "_Active").asBool());
    EXPECT_EQ(spike->getXVelocity(), 0);
    game.steps(1);
    EXPECT_TRUE(spikeValue(spike, "_Active").asBool());
    EXPECT_DOUBLE_EQ(spike->getXVelocity(), 3);
}

// Falling at 3 m/s or more, the spike breaks a push block (its `BreakSelf`) unless it still
// counts as on ground, and recycles a breakable block once it has started (200 ms) and is
// airborne. A push block ends the handler either way; a breakable that holds goes on to the
// ground rule.
TEST(MovingSpike, AFallingSpikeBreaksWhatItLandsOn)
{
    struct Case {
        const char* name;
        const char* block;
        double vy;
        bool onGround, started;
        bool broken, ground;
    };
    const Case cases[] = {
        {"push block, airborne", "PushBlock", 5, false, true, true, false},
        {"push block, on ground", "PushBlock", 5, true, true, false, false},
        {"push block, slow", "PushBlock", 1, false, true, false, true},
        {"breakable, airborne", "Breakable", 5, false, true, true, false},
        {"breakable, before the start", "Breakable", 5, false, false, false, true},
        {"breakable, on ground", "Breakable", 5, true, true, false, true},
        {"breakable, slow", "Breakable", 2.9, false, true, false, true},
    };
    enemytest::eachCase(cases, [&](const Case& c) { return standing("Spike47") + "actor 3 " + c.block + " 100 140 layer=0\n"; }, [&](EnemyGame& game, const Case& c) {
        SCOPED_TRACE(c.name);
        game.steps(1);
        auto spike = game.actor(1), block = game.actor(3);
        falling(spike, c.onGround, c.started);
        spike->setYVelocity(c.vy);
        hit(spike, block, {.bottom = true});
        const bool broken = std::string(c.block) == "PushBlock" ? block->getValue("PushformBehavior", "_Breaks").asDouble() == 1
                                                                 : block->recycled;
        EXPECT_EQ(broken, c.broken);
        EXPECT_EQ(spikeValue(spike, "_HitGround").asBool(), c.ground);
    });
}

// An ice block takes two falling hits: the first cracks it ("B_Normal" at once, stage "B" written
// 300 ms later) and pulses the frame; contacts within 600 ms of it are ignored; the next one
// destroys it. An ice wall is cracked by a side contact with its stage written at once, and a
// contact 300 ms later destroys it.
TEST(MovingSpike, IceTakesTwoHitsAndTheLockIgnoresTheContactsBetween)
{
    EnemyGame game({standing("Spike47") + "actor 3 IceBlock 100 140 layer=0\n",
                    standing("Spike47") + "actor 3 IceWall 150 60 layer=0\n"});
    auto spike = game.actor(1), ice = game.actor(3), frame = game.actor(99);
    game.steps(2);
    auto stage = [&] { return ice->getValue("IceBlockBehavior", "_DestructionStage").toString(); };
    falling(spike, false);
    hit(spike, ice, {.bottom = true});
    EXPECT_EQ(ice->getAnimation(), "B_Normal");
    EXPECT_EQ(stage(), "A");
    EXPECT_EQ(game.playing(575), 1);
    EXPECT_TRUE(game.level("_FrameIsScaling"));
    game.steps(5);
    EXPECT_GT(frame->realScaleX, 1.0);
    // At 150, 250, 350, 450 and 590 ms: inside the lock, whatever the stage.
    for (int i = 0; i < 5; ++i) {
        game.steps(i < 4 ? 10 : 14);
        falling(spike, false);
        hit(spike, ice, {.bottom = true});
    }
    EXPECT_EQ(stage(), "B");
    EXPECT_FALSE(ice->recycled);
    EXPECT_EQ(game.playing(575), 1);
    game.steps(1);
    falling(spike, false);
    hit(spike, ice, {.bottom = true});
    EXPECT_TRUE(ice->recycled);
    EXPECT_EQ(game.playing(573), 1);

    game.enter(2);
    spike = game.actor(1);
    auto wall = game.actor(3);
    game.steps(2);
    const double top = spike->getY();
    hit(spike, wall, {.right = true, .pointsY = {top + 5}});
    EXPECT_EQ(wall->getAnimation(), "Stage02");
    EXPECT_EQ(wall->getValue("IceBlockBehavior", "_DestructionStage").toString(), "B");
    EXPECT_EQ(spikeValue(spike, "_WalkDirection").toString(), "left");
    game.steps(29);
    hit(spike, wall, {.right = true, .pointsY = {top + 5}});
    EXPECT_FALSE(wall->recycled);
    game.steps(1);
    hit(spike, wall, {.right = true, .pointsY = {top + 5}});
    EXPECT_TRUE(wall->recycled);
}

// A side contact point less than the foot line (30 px) below the spike's top turns it away from
// that side; a point at or below the line (rounded to the nearest pixel) is ground.
TEST(MovingSpike, TurnsOnlyAtPointsAboveItsFootLine)
{
    struct Case {
        const char* name;
        bool left;
        std::vector<double> below; // pixels below the top
        const char* direction;
        bool ground;
    };
    const Case cases[] = {
        {"left, above", true, {29}, "right", false},
        {"left, on the line", true, {30}, "none", true},
        {"left, rounds up onto the line", true, {29.5}, "none", true},
        {"left, rounds down above it", true, {29.4}, "right", false},
        {"right, above", false, {0}, "left", false},
        {"right, one above one below", false, {10, 40}, "left", true},
        {"right, below", false, {39}, "none", true},
    };
    EnemyGame game(standing("Spike47", "_WalkDirection=none") + "actor 3 Wall 20 200 layer=0\n");
    auto spike = game.actor(1), wall = game.actor(3);
    game.steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSpike(spike, "_WalkDirection", Value("none"));
        setSpike(spike, "_HitGround", Value(false));
        Contact contact{.left = c.left, .right = !c.left};
        for (double below : c.below) contact.pointsY.push_back(spike->getY() + below);
        hit(spike, wall, contact);
        EXPECT_EQ(spikeValue(spike, "_WalkDirection").toString(), c.direction);
        EXPECT_EQ(spikeValue(spike, "_HitGround").asBool(), c.ground);
    }
}

// Off screen the spike hangs without gravity, its velocities held at 0; on screen it wakes and
// walks at its speed, right only for exactly "right"; leaving the view freezes it again.
TEST(MovingSpike, SleepsOffScreenAndWalksOnIt)
{
    EnemyGame game("actor 1 Spike47 100 700 layer=0\n");
    auto spike = game.actor(1);
    game.steps(1);
    EXPECT_TRUE(spike->ignoresGravity());
    EXPECT_FALSE(spikeValue(spike, "_Active").asBool());
    spike->setYVelocity(5);
    game.steps(1);
    EXPECT_EQ(spike->getYVelocity(), 0);
    spike->setY(100);
    game.steps(2);
    EXPECT_TRUE(spikeValue(spike, "_Active").asBool());
    EXPECT_FALSE(spike->ignoresGravity());
    for (const char* direction : {"right", "left", "Right", ""}) {
        setSpike(spike, "_WalkDirection", Value(direction));
        game.steps(1);
        EXPECT_DOUBLE_EQ(spike->getXVelocity(), std::string(direction) == "right" ? 3 : -3) << direction;
    }
    spike->setY(600);
    game.steps(2);
    EXPECT_FALSE(spikeValue(spike, "_Active").asBool());
    EXPECT_TRUE(spike->ignoresGravity());
    EXPECT_EQ(spike->getXVelocity(), 0);
}

// A spike smashed while its frame pulse runs leaves neither the frame grown nor the guard set: the
// return and the release are bound to no actor, so they run after the spike has gone. A frame that
// has gone counts as none.
TEST(MovingSpike, AFramePulseEndsEvenWhenTheSpikeDiesWithinIt)
{
    EnemyGame game(standing("Spike47") + "actor 3 IceBlock 100 140 layer=0\nactor 4 Spike47 200 100 layer=0\n");
    auto spike = game.actor(1), frame = game.actor(99);
    game.steps(2);
    falling(spike, false);
    hit(spike, game.actor(3), {.bottom = true});
    game.steps(5);
    Script::recycleActor(spike);
    game.steps(30);
    EXPECT_FALSE(game.level("_FrameIsScaling"));
    EXPECT_DOUBLE_EQ(frame->realScaleX, 1.0);
    EXPECT_DOUBLE_EQ(frame->realScaleY, 1.0);
    // The next pulse of the scene runs, here without a frame.
    Script::recycleActor(frame);
    game.actor(4)->say(SPIKE, "_customEvent_FrameScaling", {});
    EXPECT_TRUE(game.level("_FrameIsScaling"));
    game.steps(21);
    EXPECT_FALSE(game.level("_FrameIsScaling"));
}

// Dying, the spike bursts into 12 fragments of its own fragment type, each reported to the level
// controller, and 6 dust puffs, with the break sound.
TEST(MovingSpike, BurstsIntoItsFragmentTypeWhenItDies)
{
    EnemyGame game("actor 1 Spike88 100 100 layer=0\n");
    game.steps(1);
    Script::recycleActor(game.actor(1));
    EXPECT_EQ(game.live(141).size(), 12u);
    EXPECT_EQ(game.live(82).size(), 0u);
    EXPECT_EQ(game.live(33).size(), 6u);
    EXPECT_EQ(game.level("_FragmentReports"), 12);
    EXPECT_EQ(game.playing(560), 1);
}

// The spike's ground flag drives its sinking script: standing (slower than 3 m/s vertically) it
// presses the block under it; falling with no ground contact it presses nothing.
TEST(MovingSpike, ItsGroundFlagDrivesTheSinkingBlocks)
{
    const std::string scene = "actor 1 Spike47 100 100 layer=0\nattach 1 Design_35_35 _Speed=0\nactor 2 GroundBlock 100 136 layer=0\n";
    EnemyGame game({scene, scene});
    game.steps(2);
    EXPECT_EQ(game.actor(2)->getY(), 138);
    game.enter(2);
    auto spike = game.actor(1);
    for (int i = 0; i < 10; ++i) {
        spike->setYVelocity(5);
        spike->setY(100);
        game.steps(1);
    }
    EXPECT_FALSE(spikeValue(spike, "_OnGround").asBool());
    EXPECT_EQ(game.actor(2)->getY(), 136);
}

// A speed from the data that the physics world cannot take is refused with a trace: the spike
// stands.
TEST(MovingSpike, RefusesASpeedBeyondReach)
{
    EnemyGame game("actor 1 Spike47 100 100 layer=0\nattach 1 Design_35_35 _Speed=1e9\n");
    game.steps(3);
    EXPECT_TRUE(game.game->traces.contains("MovingSpikeBehavior: speed"));
    EXPECT_EQ(game.actor(1)->getXVelocity(), 0);
}

} // namespace design_35_35_test
