#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/transitions/Transition.h"

namespace zorvane::graphics::transitions {

// Slides a picture of the scene taken at the start off the screen while the live scene slides
// in behind it from the opposite side. The two pictures always lie exactly one screen apart.
class SlideTransition : public Transition {
public:
    inline static const std::string SLIDE_UP = "up";
    inline static const std::string SLIDE_DOWN = "down";
    inline static const std::string SLIDE_LEFT = "left";
    inline static const std::string SLIDE_RIGHT = "right";

    // Another direction is traced and leaves the transition complete, without movement.
    SlideTransition(platform::display::SpritePtr sceneSpr, platform::display::ShapePtr sceneCol, double duration,
                    const std::string& direction);

    // What the pictures show (the scene layers and their background colour). Held weakly and
    // kept through cleanup, so the transition can play again in a later switch.
    std::weak_ptr<platform::display::Sprite> sceneSpr;
    std::weak_ptr<platform::display::Shape> sceneCol;
    // Pictures from start until cleanup: the scene at the start, the live scene, and the two
    // laid side by side.
    platform::image::PixelImagePtr oldBitmap;
    platform::image::PixelImagePtr newBitmap;
    platform::image::PixelImagePtr drawBitmap;
    platform::geom::Matrix oldSceneMatrix;
    platform::geom::Matrix newSceneMatrix;
    std::shared_ptr<utils::motion::TweenFloat2> osm_xy;
    std::shared_ptr<utils::motion::TweenFloat2> nsm_xy;
    // Where the old picture ends up.
    double tx = 0;
    double ty = 0;
    // Child of the transition layer from start until cleanup.
    platform::display::ShapePtr rect;

    void start() override;
    void cleanup() override;
    void update(double elapsed) override;
    void draw(platform::display::Graphics* graphics) override;

private:
    // Where the new scene starts: every start begins from here.
    double startX = 0;
    double startY = 0;
    // Colour layer, then scene layers, into `image`.
    void photograph(platform::image::PixelImage& image) const;
};

} // namespace zorvane::graphics::transitions
