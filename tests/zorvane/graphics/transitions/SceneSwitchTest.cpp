/*
 * Plays scene switches frame by frame and checks when the scene changes, what is on screen and
 * that the transition layer ends empty. switchScene starts the leaving transition; once that is
 * complete, the next frame swaps the scenes and starts the entering one, and the switch is settled
 * when the engine holds neither. A frame is 10 ms, so a transition of 0.1 s takes 10 frames and
 * the swap comes in the 11th.
 */
#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/transitions/BlindsTransition.h"
#include "zorvane/graphics/transitions/BubblesTransition.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/FadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/RectangleTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/models/Scene.h"

#include <gtest/gtest.h>

namespace scene_switch_test {

using namespace zorvane::graphics::transitions;
using zorvane::Engine;
using zorvane::testsupport::EngineHarness;
namespace builder = tools::builder;

namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t GREEN = 0xFF00FF00;

// Scene 1 on red, scene 2 on green, each with one layer.
builder::Game twoScenes()
{
    builder::Game game;
    // Red and green share no colour channel, so one channel of a pixel is enough to show how far a
    // scene is covered.
    for (auto [id, colour] : {std::pair{1, RED}, std::pair{2, GREEN}}) {
        builder::Scene& scene = game.scenes.emplace_back();
        scene.id = id;
        scene.name = "Scene " + std::to_string(id);
        scene.background = builder::SceneColour{colour};
        scene.layers.push_back({.id = 1, .name = "Layer", .order = 0});
    }
    return game;
}

} // namespace

class SceneSwitch : public testing::Test {
protected:
    // Has to be declared before engine, whose reference is taken from it during construction.
    EngineHarness game{twoScenes(), {.sceneID = 1, .width = 32, .height = 48}};
    Engine& engine = game.engine();

    int sceneID() { return engine.scene ? engine.scene->ID : -1; }
    uint32_t shown() { return game.render()->getPixel32(3, 3); }
    // Frames until the scene changes; -1 when it does not within `limit`.
    int framesUntilScene(int id, int limit = 500)
    {
        // The step comes before the check, so 1 means the very next frame.
        for (int frames = 1; frames <= limit; ++frames) {
            game.steps(1);
            if (sceneID() == id)
                return frames;
        }
        return -1;
    }
    int framesUntilSettled(int limit = 500)
    {
        for (int frames = 1; frames <= limit; ++frames) {
            game.steps(1);
            // Checking leave alone could stop at the hand-over, while the new scene is still being
            // uncovered.
            if (!engine.leave && !engine.enter)
                return frames;
        }
        return -1;
    }
};

TEST_F(SceneSwitch, HandsOverInTheFrameAfterAHalfSecondFadeOutCompletesAndFadesTheNewSceneIn)
{
    engine.switchScene(2, std::make_shared<FadeOutTransition>(0.5), std::make_shared<FadeInTransition>(0.5));
    game.steps(25);
    EXPECT_NEAR(int(shown() >> 16 & 0xFF), 128, 2); // red half covered by black
    game.steps(25);
    // After 50 frames the screen is fully black but the old scene is still there, so the swap
    // itself stays hidden.
    EXPECT_EQ(sceneID(), 1);
    EXPECT_EQ(shown(), 0xFF000000u);
    EXPECT_EQ(framesUntilScene(2), 1);
    // The fade-in starts opaque over the new scene, and that frame's step already moved it on.
    EXPECT_NEAR(int(shown() >> 8 & 0xFF), 255 / 50, 1);
    // The hand-over frame already made the first of the 50 steps; 49 more finish the fade, and one
    // more frame clears it away.
    EXPECT_EQ(framesUntilSettled(), 50);
    EXPECT_EQ(shown(), GREEN);
    EXPECT_EQ(engine.transitionLayer->numChildren(), 0);
}

TEST_F(SceneSwitch, EveryKindLeavesAndEntersThroughTheSwitchAndLeavesNothingBehind)
{
    struct Pair {
        const char* name;
        TransitionPtr leave, enter;
    };
    const Pair pairs[] = {
        {"crossfade", std::make_shared<CrossfadeTransition>(engine.root, 0.1), std::make_shared<CrossfadeTransition>(engine.root, 0.1)},
        {"slide", std::make_shared<SlideTransition>(engine.master, engine.colorLayer, 0.1, "left"),
         std::make_shared<SlideTransition>(engine.master, engine.colorLayer, 0.1, "right")},
        {"pixelize", std::make_shared<PixelizeTransition>(0.1, 1, 15), std::make_shared<PixelizeTransition>(0.1, 15, 1)},
        {"rectangle", std::make_shared<RectangleTransition>(Transition::OUT, 0.1), std::make_shared<RectangleTransition>(Transition::IN, 0.1)},
        {"blinds", std::make_shared<BlindsTransition>(Transition::OUT, 0.1), std::make_shared<BlindsTransition>(Transition::IN, 0.1)},
        {"circle", std::make_shared<CircleTransition>(Transition::OUT, 0.1), std::make_shared<CircleTransition>(Transition::IN, 0.1)},
        {"bubbles", std::make_shared<BubblesTransition>(Transition::OUT, 0.1), std::make_shared<BubblesTransition>(Transition::IN, 0.1)},
    };
    int target = 2;
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        engine.switchScene(target, pair.leave, pair.enter);
        // 10 frames for the leaving transition and 1 for the swap. The entering one has then had
        // its first step, so 9 more and the clearing frame make the 10 below.
        EXPECT_EQ(framesUntilScene(target), 11);
        EXPECT_TRUE(pair.enter->isActive());
        EXPECT_EQ(framesUntilSettled(), 10);
        EXPECT_EQ(engine.transitionLayer->numChildren(), 0);
        EXPECT_EQ(shown(), target == 2 ? GREEN : RED);
        // Alternates the scenes, 3 - 2 = 1 and 3 - 1 = 2, so a pair switches away from the scene
        // that the one before it reached.
        target = 3 - target;
    }
}

TEST_F(SceneSwitch, ASecondSwitchWhileOneRunsIsIgnoredWithoutATrace)
{
    engine.switchScene(2, std::make_shared<FadeOutTransition>(0.1));
    game.traces.clear();
    engine.switchScene(1, std::make_shared<FadeOutTransition>(0.1));
    EXPECT_TRUE(game.traces.lines().empty());
    // The first switch keeps its own timing, 10 frames and the swap: the second request neither
    // restarts nor replaces it.
    EXPECT_EQ(framesUntilScene(2), 11);
}

TEST_F(SceneSwitch, TransitionsOfAnEarlierSwitchPlayAgainInTheNext)
{
    auto leave = std::make_shared<FadeOutTransition>(0.1);
    auto enter = std::make_shared<FadeInTransition>(0.1);
    engine.switchScene(2, leave, enter);
    // 11 frames to the swap and 10 to settle. Starting has to reset both objects, or the next
    // switch would find them already complete and cut straight across.
    EXPECT_EQ(framesUntilSettled(), 21);
    engine.switchScene(1, leave, enter);
    EXPECT_EQ(framesUntilScene(1), 11);
    EXPECT_NEAR(int(shown() >> 16 & 0xFF), 255 / 10, 1); // the fade-in plays again, from opaque
    EXPECT_EQ(framesUntilSettled(), 10);
    EXPECT_EQ(shown(), RED);
    EXPECT_EQ(engine.transitionLayer->numChildren(), 0);
}

TEST_F(SceneSwitch, ASubMillisecondFadeStillLetsTheSwitchThrough)
{
    // 0.4 ms is less than one whole millisecond, so the fade has no length to play. It must still
    // count as complete, or the switch would never go through.
    engine.switchScene(2, std::make_shared<FadeOutTransition>(0.0004), std::make_shared<FadeInTransition>(0.0004));
    EXPECT_EQ(framesUntilScene(2), 1);
    EXPECT_EQ(framesUntilSettled(), 1);
    EXPECT_EQ(shown(), GREEN);
}

} // namespace scene_switch_test
