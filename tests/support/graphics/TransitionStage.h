#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/transitions/Transition.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// The engine's display containers as the transitions see them, without an engine: a root
// holding a colour layer (blue), the scene layers (one red square over the whole screen) and
// the transition layer. The screen is width x height logical pixels at asset scale 1, set in
// the engine's statics.
struct TransitionScene {
    TransitionScene() { useScreen(32, 48); }

    // Sets the screen size and rebuilds the scene for it.
    void useScreen(int width, int height);
    // A transition that draws on this scene.
    template <class T, class... Args>
    std::shared_ptr<T> make(Args&&... args)
    {
        auto transition = std::make_shared<T>(std::forward<Args>(args)...);
        transition->screenSource = source();
        return transition;
    }
    zorvane::graphics::transitions::ScreenSource source() const;

    // One 10 ms logic step as the engine runs it: the tweens, then the transition's update.
    static void step(zorvane::graphics::transitions::Transition& transition, int count = 1);
    // The screen as the software renderer draws the root now.
    platform::image::PixelImagePtr frame() const;
    // Paints the whole scene in one colour (0xRRGGBB).
    void paintScene(uint32_t rgb);

    platform::display::SpritePtr root;
    platform::display::ShapePtr colorLayer;
    platform::display::SpritePtr master;
    platform::display::SpritePtr transitionLayer;
    platform::display::ShapePtr scene; // the red square, in master
};

// The same as a test fixture; tweens and the engine's statics are reset around each test.
class TransitionStage : public testing::Test, public TransitionScene {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace testsupport
