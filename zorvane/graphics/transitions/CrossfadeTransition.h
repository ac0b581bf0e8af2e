#pragma once

#include "platform/display/Shape.h"
#include "platform/image/PixelImage.h"
#include "zorvane/graphics/transitions/Transition.h"

namespace zorvane::graphics::transitions {

// Photographs a display object when it starts (the engine's root for the script API: as an
// enter transition that is the old screen, since it starts before the old scene goes) and
// fades that picture out over whatever is shown below it.
class CrossfadeTransition : public Transition {
public:
    CrossfadeTransition(platform::display::DisplayObjectPtr oldImg, double duration);

    // What start photographs. Held weakly: a transition a script keeps must not keep an old
    // display tree alive; each start photographs it anew.
    std::weak_ptr<platform::display::DisplayObject> oldImg;
    // The photograph, W x H pixels; from start until cleanup.
    platform::image::PixelImagePtr bitmap;
    // Shows the photograph; child of the transition layer from start until cleanup.
    platform::display::ShapePtr rect;
    std::shared_ptr<utils::motion::TweenFloat> rectAlpha;

    void start() override;
    void cleanup() override;
    void update(double elapsed) override;
};

} // namespace zorvane::graphics::transitions
