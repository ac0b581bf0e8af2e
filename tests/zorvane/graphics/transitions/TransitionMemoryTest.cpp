/*
 * Plays six kinds of transition again and again on a real GL renderer and checks that its texture
 * count ends where it began. Each transition goes through the engine's order of start, step and
 * draw, deactivate, cleanup, with a frame rendered after each step so that its pictures really
 * reach the renderer.
 */
#include "support/graphics/TransitionStage.h"
#include "support/platform/GlFixture.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/transitions/BubblesTransition.h"
#include "zorvane/graphics/transitions/CircleTransition.h"
#include "zorvane/graphics/transitions/CrossfadeTransition.h"
#include "zorvane/graphics/transitions/PixelizeTransition.h"
#include "zorvane/graphics/transitions/RectangleTransition.h"
#include "zorvane/graphics/transitions/SlideTransition.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <gtest/gtest.h>

namespace transition_memory_test {

using namespace zorvane::graphics::transitions;

class TransitionsOnGl : public testsupport::GlFixture, public testsupport::TransitionScene {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        zorvane::utils::motion::TweenManager::resetStatics();
    }
    void TearDown() override
    {
        // The tween and engine statics are reset before the GL fixture is taken down, so the base
        // class goes last here and first in SetUp.
        zorvane::utils::motion::TweenManager::resetStatics();
        zorvane::Engine::resetStatics();
        GlFixture::TearDown();
    }
    void drawFrame() { renderer->render(*root, {.width = 32, .height = 48}); }
};

TEST_F(TransitionsOnGl, TransitionsThatTakePicturesLeaveNoTexturesBehind)
{
    // The scene's own textures must exist before the baseline is counted, or they would look like
    // a leak.
    drawFrame();
    const size_t before = renderer->textureCount();
    for (int round = 0; round < 50; ++round) {
        const TransitionPtr kinds[] = {
            make<CrossfadeTransition>(root, 0.03),
            make<SlideTransition>(master, colorLayer, 0.03, "up"),
            make<PixelizeTransition>(0.03, 1, 8),
            make<RectangleTransition>(Transition::IN, 0.03),
            make<CircleTransition>(Transition::OUT, 0.03),
            make<BubblesTransition>(Transition::IN, 0.03),
        };
        for (const TransitionPtr& t : kinds) {
            t->start();
            while (!t->isComplete()) {
                step(*t);
                t->draw(nullptr);
                drawFrame();
            }
            t->deactivate();
            t->cleanup();
        }
    }
    // By now the last round's transitions are destroyed, and this frame shows the bare scene, as
    // the baseline frame did.
    drawFrame();
    EXPECT_EQ(renderer->textureCount(), before);
}

} // namespace transition_memory_test
