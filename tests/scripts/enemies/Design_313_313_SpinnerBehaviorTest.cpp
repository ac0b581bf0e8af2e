// The spinner on a small level without gravity: its attack cycle step by step, its throws, and
// its contact rules from records made here.
#include "scripts/enemies/EnemyGame.h"

#include <gtest/gtest.h>

namespace design_313_313_spinner_behavior_test {

using enemytest::ActorPtr;
using enemytest::Contact;
using enemytest::EnemyGame;
using enemytest::touch;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

// A spinner (actor 1) at (100, 100) on screen, or at (100, 700) below the view, and the hero.
std::string spinnerAt(int y) { return "actor 1 Spinner 100 " + std::to_string(y) + " layer=0\nactor 2 Hero 220 300 layer=0\n"; }

// The steps (from the scene's start) at which the spinner's animation changed, with the new one.
struct Change {
    int step;
    std::string shown;
    bool operator==(const Change&) const = default;
};

} // namespace

// A cycle starts at once when the spinner is on screen at its start: "Anticipation", "Spinning"
// at step 100, the left throw 500 ms later and the right one 800 ms after that, "Idle" 1920 ms
// after the spin. The tasks made inside a task run in that same pass, so each of those comes one
// step early (149, 229, 291). The next cycle starts at the 4000 ms tick (step 400), whose own
// first task is made inside the tick.
TEST(Spinner, RunsItsCycleStepByStep)
{
    EnemyGame game(spinnerAt(100));
    auto spinner = game.actor(1);
    EXPECT_EQ(spinner->getAnimation(), "Anticipation");
    std::vector<Change> changes;
    std::vector<int> throws;
    std::string last = spinner->getAnimation();
    std::size_t shards = 0;
    for (int step = 1; step <= 700; ++step) {
        game.steps(1);
        if (spinner->getAnimation() != last) changes.push_back({step, last = spinner->getAnimation()});
        if (game.live(450).size() != shards) {
            throws.push_back(step);
            shards = game.live(450).size();
        }
    }
    const std::vector<Change> expected = {{100, "Spinning"}, {291, "Idle"}, {400, "Anticipation"}, {499, "Spinning"}, {690, "Idle"}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(throws, (std::vector<int>{149, 229, 548, 628}));
}

// The left shard leaves from 4 px right of the spinner's left edge and the right one from 28 px,
// both 10 px below its top, at 7 m/s each way; the left one is mirrored and told so. The spinner
// bulges at each throw and is back at its size 500 ms later.
TEST(Spinner, ThrowsAShardEachWayAndBulges)
{
    EnemyGame game(spinnerAt(100));
    auto spinner = game.actor(1);
    game.steps(149);
    auto shards = game.live(450);
    ASSERT_EQ(shards.size(), 1u);
    const auto left = shards[0];
    // Made in the step's task pass, the shard has moved one step (0.7 px) since.
    EXPECT_NEAR(left->getX(false), 104 - 0.7, 1e-3);
    EXPECT_NEAR(left->getY(false), 110, 1e-3);
    EXPECT_DOUBLE_EQ(left->getXVelocity(), -7);
    EXPECT_EQ(left->realScaleX, -1);
    EXPECT_TRUE(left->getValue("ActorEvents_450", "_Left").asBool());
    EXPECT_EQ(game.playing(626), 1);
    game.steps(5);
    EXPECT_GT(spinner->realScaleX, 1.0);
    game.steps(75);
    shards = game.live(450);
    ASSERT_EQ(shards.size(), 2u);
    const auto right = shards[1];
    EXPECT_NEAR(right->getX(false), 128 + 0.7, 1e-3);
    EXPECT_DOUBLE_EQ(right->getXVelocity(), 7);
    EXPECT_EQ(right->realScaleX, 1);
    EXPECT_FALSE(right->getValue("ActorEvents_450", "_Left").asBool());
    EXPECT_EQ(game.playing(626), 2);
    game.steps(50);
    EXPECT_DOUBLE_EQ(spinner->realScaleX, 1.0);
    EXPECT_DOUBLE_EQ(spinner->realScaleY, 1.0);
}

// Off screen at its start and at a tick, it skips the cycle; one that leaves the screen within a
// cycle finishes it. Recycled within a cycle, it throws nothing more.
TEST(Spinner, CyclesOnlyOnScreenAndEndsItsCycleWithItsLife)
{
    EnemyGame game({spinnerAt(700), spinnerAt(100)});
    auto spinner = game.actor(1);
    EXPECT_EQ(spinner->getAnimation(), "Idle");
    game.steps(420);
    EXPECT_EQ(spinner->getAnimation(), "Idle");
    spinner->setY(100);
    game.steps(400);
    EXPECT_EQ(spinner->getAnimation(), "Anticipation");
    game.steps(100);
    EXPECT_EQ(spinner->getAnimation(), "Spinning");
    spinner->setY(700);
    game.steps(200);
    EXPECT_EQ(spinner->getAnimation(), "Idle");
    EXPECT_EQ(game.live(450).size(), 2u);

    game.enter(2);
    spinner = game.actor(1);
    game.steps(160);
    EXPECT_EQ(game.live(450).size(), 1u);
    Script::recycleActor(spinner);
    game.steps(200);
    EXPECT_EQ(game.live(450).size(), 1u);
}

// A hero coming down on its top smashes it, also with a side in the same record; a side alone
// kills him, told again at every contact; its bottom or another actor change nothing. The
// smashed spinner bursts with its dust along one line.
TEST(Spinner, IsSmashedFromAboveAndKillsFromTheSide)
{
    struct Case {
        const char* name;
        bool hero;
        std::vector<Contact> contacts;
        double kills, smashes;
    };
    const Case cases[] = {
        {"top", true, {{.top = true}}, 0, 1},
        {"top and left", true, {{.top = true, .left = true}}, 0, 1},
        {"right, three steps", true, {{.right = true}, {.right = true}, {.right = true}}, 3, 0},
        {"bottom", true, {{.bottom = true}}, 0, 0},
        {"a wall on top", false, {{.top = true}}, 0, 0},
    };
    enemytest::eachCase(cases, [&](const Case&) { return spinnerAt(100) + "actor 3 Wall 250 400 layer=0\n"; }, [&](EnemyGame& game, const Case& c) {
        SCOPED_TRACE(c.name);
        game.steps(1);
        auto spinner = game.actor(1), hero = game.actor(2);
        for (const Contact& contact : c.contacts) touch(spinner, c.hero ? hero : game.actor(3), contact);
        EXPECT_EQ(game.told(hero, "_Kills"), c.kills);
        EXPECT_EQ(game.told(hero, "_Smashes"), c.smashes);
        EXPECT_EQ(spinner->recycled, c.smashes > 0);
        EXPECT_EQ(game.live(141).size(), c.smashes > 0 ? 12u : 0u);
        const auto puffs = game.live(33);
        ASSERT_EQ(puffs.size(), c.smashes > 0 ? 6u : 0u);
        enemytest::expectOneLine(puffs);
    });
}

} // namespace design_313_313_spinner_behavior_test
