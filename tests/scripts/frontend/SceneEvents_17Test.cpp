#include "support/FrontEndGame.h"

#include <gtest/gtest.h>

#include <array>

namespace scene_events_17_test {

namespace {

using zorvane::lang::Value;
using Title = zorvane::testsupport::FrontEndGame;

// The letters in the order the title steps through them.
constexpr std::array<int, 10> LETTERS = {161, 163, 173, 174, 164, 172, 165, 171, 175, 176};

} // namespace

TEST_F(Title, EachVisitTakesTheNextColourSchemeAndOthersLeaveTheLookAsTheDataHasIt)
{
    struct Case {
        int stored;
        uint32_t background; // 0xRRGGBB, or 0 for the scene data's own colour
        const char* frame;   // the frame's animation, or null for its first one
        int next;
    };
    const Case cases[] = {
        {1, 0x6B978E, "Orange", 2}, {2, 0xE29B5C, "Green", 3}, {3, 0x67A782, "Pink", 4},
        {4, 0xDCD58A, "Blue", 5},   {5, 0xB1C987, "Yellow", 1}, {0, 0, nullptr, 0},
        {6, 0, nullptr, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        writeSave({{"TitleBackgroundColor", Value(c.stored)}});
        if (!start(28)) GTEST_SKIP() << skipReason;
        ASSERT_TRUE(runUntilScene(17, 200));
        EXPECT_EQ(attribute("TitleBackgroundColor").asInt(), c.next);
        ASSERT_TRUE(frame());
        EXPECT_EQ(frame()->getAnimation(), c.frame ? c.frame : "Stage0");
        // Once the cover has slid away, the sky between the letters and the diamonds shows the
        // background; the vignette darkens only towards the edges.
        run(1000);
        const uint32_t sky = game->render()->getPixel32(160, 236) & 0xFFFFFFu;
        EXPECT_EQ(sky, c.background ? c.background : 0x3D5A80u) << std::hex << sky;
    }
}

TEST_F(Title, TheLettersPopOutThenArePressedInTheirOrderTwoHundredMillisecondsApart)
{
    if (!start(28)) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(runUntilScene(17, 200));
    for (int id : LETTERS) {
        ASSERT_TRUE(actor(id));
        EXPECT_EQ(actor(id)->getAnimation(), "In");
    }
    // Logic steps counted from the title's first; the scene loaded just before it.
    std::map<int, int> out, pressed;
    for (int step = 2; step <= 800; ++step) {
        game->steps(1);
        for (int id : LETTERS) {
            const std::string shown = actor(id)->getAnimation();
            if (shown == "Out" && !out.contains(id)) out[id] = step;
            if (shown == "Pressed" && !pressed.contains(id)) pressed[id] = step;
        }
    }
    // The entrance wave at 600 ms, the first letter cycle's push-in wave 5400 + 300 ms after
    // the start, 200 ms apart. A task made inside another task's callback is counted down in
    // that same pass, so each nested delay ends one step early: the letters after the first
    // come 19 steps after the entrance, then 20 apart; the cycle comes 508 steps after the wave.
    for (std::size_t k = 0; k < LETTERS.size(); ++k) {
        SCOPED_TRACE(LETTERS[k]);
        const int wave = k == 0 ? 60 : 59 + 20 * static_cast<int>(k);
        EXPECT_EQ(out[LETTERS[k]], wave);
        EXPECT_EQ(pressed[LETTERS[k]], wave + 508);
    }
}

TEST_F(Title, TheEntranceActorsPopAndTheHiddenOneIsTransparent)
{
    if (!start(28)) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(runUntilScene(17, 200));
    ASSERT_TRUE(actor(87));
    EXPECT_DOUBLE_EQ(actor(87)->alpha, 0);
    // 83 pops "Out" 200 ms after the entrance (800 ms) and rests "In" again 400 ms later.
    run(800);
    EXPECT_EQ(actor(83)->getAnimation(), "Out");
    run(400);
    EXPECT_EQ(actor(83)->getAnimation(), "In");
}

} // namespace scene_events_17_test
