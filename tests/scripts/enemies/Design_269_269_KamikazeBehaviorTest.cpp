// The kamikaze on small levels: its timeline step by step, its impact and squash on exact
// positions, the fates of impacts that squash nothing, and the gallery of the enemies level (a
// hole releasing every 3 s over ground blocks, and a baby devil that crashes into a wall).
#include "scripts/enemies/FlyerGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace design_269_269_kamikaze_behavior_test {

using flyertest::ActorPtr;
using flyertest::FlyerGame;
using flyertest::SceneSetup;
using zorvane::lang::Value;

namespace {

constexpr const char* KAMIKAZE = "KamikazeBehavior";

void impact(const ActorPtr& k) { k->say(KAMIKAZE, "_customEvent_HitGroundEffect", {}); }

} // namespace

// Made between two steps, a kamikaze hangs without gravity for 1000 ms ("Transition" in the
// 100th step), then 600 ms later (a task made by a task: 59 steps on) dives: gravity, "Diving"
// and sound 606.
TEST(Kamikaze, ItHangsWindsUpAndDivesOnItsStepExactTimeline)
{
    FlyerGame game(SceneSetup{});
    game.steps(1);
    auto k = game.create(392, 100, 100);
    EXPECT_TRUE(k->ignoresGravity());
    int transition = 0, diving = 0;
    for (int step = 1; step <= 200; ++step) {
        game.steps(1);
        if (!transition && k->getAnimation() == "Transition") transition = step;
        if (!diving && k->getAnimation() == "Diving") {
            diving = step;
            EXPECT_FALSE(k->ignoresGravity());
            EXPECT_EQ(game.playing(606), 1);
        }
        if (!diving) {
            EXPECT_EQ(game.playing(606), 0);
        }
    }
    EXPECT_EQ(transition, 100);
    EXPECT_EQ(diving, 159);
    EXPECT_FALSE(k->recycled);
}

// The kamikaze's box is (100, 376) 48 x 48. A ground block (32 x 32) is squashed when its
// vertical middle lies more than 30 px below the kamikaze's top, its top above the kamikaze's
// bottom, and more than 30 px of the kamikaze's width over it on either side, all strictly, and
// it shows neither "Pressed", "In" nor "Empty". The impact plays 605, fades and stops the
// kamikaze, pulses the frame once, bursts 12 reported fragments (243) and 6 puffs, and recycles
// it once, 550 ms on.
TEST(Kamikaze, ItsImpactSquashesExactlyTheBlocksUnderIt)
{
    struct Case {
        int x, y;
        const char* shown;
        bool squashed;
    };
    const Case cases[] = {
        {100, 400, "Normal", true},  {117, 400, "Normal", true},   {118, 400, "Normal", false},
        {98, 400, "Normal", false},  {100, 390, "Normal", false},  {100, 391, "Normal", true},
        {100, 424, "Normal", false}, {100, 423, "Normal", true},   {100, 400, "Pressed", false},
        {100, 400, "In", false},     {100, 400, "Empty", false},
    };
    std::string lines;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        lines += "actor " + std::to_string(i + 1) + " Block " + std::to_string(cases[i].x) + " " +
                 std::to_string(cases[i].y) + " layer=0\n";
    FlyerGame game(SceneSetup{.lines = lines});
    for (std::size_t i = 0; i < std::size(cases); ++i) game.actor(static_cast<int>(i + 1))->setAnimation(cases[i].shown);
    game.steps(1);
    auto k = game.create(392, 100, 376);
    impact(k);
    EXPECT_EQ(k->getAnimation(), "HitGround");
    EXPECT_EQ(game.playing(605), 1);
    EXPECT_EQ(game.level("_FramePulses"), 1);
    EXPECT_EQ(game.level("_FragmentReports"), 12);
    EXPECT_EQ(game.live(243).size(), 12u);
    EXPECT_EQ(game.live(33).size(), 6u);
    game.steps(10);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto block = game.actor(static_cast<int>(i + 1));
        EXPECT_EQ(block->realScaleX > 1, cases[i].squashed);
    }
    EXPECT_LT(k->alpha, 1);
    game.steps(43);
    EXPECT_FALSE(k->recycled);
    game.steps(1);
    EXPECT_TRUE(k->recycled);
    EXPECT_TRUE(game.live(392).empty());
}

// An impact that squashes nothing still ends with the kamikaze recycled 550 ms on; one off
// screen shows, plays and tells nothing and recycles it at once. Either way no invisible body
// stays behind.
TEST(Kamikaze, AnImpactThatSquashesNothingStillRemovesIt)
{
    FlyerGame game(SceneSetup{});
    game.steps(1);
    auto seen = game.create(392, 100, 100);
    auto unseen = game.create(392, 600, 100);
    impact(unseen);
    EXPECT_TRUE(unseen->recycled);
    EXPECT_EQ(game.playing(605), 0);
    EXPECT_EQ(game.level("_FramePulses"), 0);
    EXPECT_TRUE(game.live(243).empty());
    impact(seen);
    EXPECT_EQ(game.playing(605), 1);
    game.steps(53);
    EXPECT_FALSE(seen->recycled);
    game.steps(1);
    EXPECT_TRUE(seen->recycled);
}

// The gallery: a hole releasing every 3 s over two ground blocks on the floor, and a baby devil
// that lands, runs right into a wall and crashes. Each kamikaze dives onto the floor, squashes
// the block under it (not the one beside it) and is gone soon after the next one comes.
TEST(Kamikaze, TheGalleryHoleSquashesTheBlockUnderItEveryThreeSeconds)
{
    const std::string lines = "actor 1 KamikazeHole 40 100 layer=0\n"
                              "attach 1 Design_267_267_KamikazeHoleBehavior _CreationInterval=3 _TimeToStart=1\n"
                              "actor 2 GroundBlock 48 400 layer=0\nactor 3 GroundBlock 16 400 layer=0\n"
                              "actor 4 BabyDevil 160 300 layer=0\nactor 5 Wall 260 352 layer=0\n"
                              "actor 6 Hero 290 376 layer=0\n";
    FlyerGame game(SceneSetup{.rows = {flyertest::floorRow(13)}, .gravity = 25, .lines = lines});
    auto block = game.actor(2), beside = game.actor(3), devil = game.actor(4);
    int squashes = 0;
    bool wasSquashed = false, crashed = false;
    for (int step = 1; step <= 1450; ++step) {
        game.steps(1);
        // The squash overshoots 1.2; its elastic return stays below 1.1.
        const bool squashed = block->realScaleY > 1.15;
        if (squashed && !wasSquashed) ++squashes;
        wasSquashed = squashed;
        crashed = crashed || devil->getAnimation() == "Crash";
        EXPECT_LE(game.live(392).size(), 2u) << step;
        EXPECT_NEAR(beside->realScaleY, 1, 1e-9) << step;
    }
    EXPECT_EQ(squashes, 4);
    EXPECT_TRUE(crashed);
    EXPECT_TRUE(devil->recycled);
}

} // namespace design_269_269_kamikaze_behavior_test
