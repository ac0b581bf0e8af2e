#pragma once

#include "zorvane/lang/Object.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <memory>

namespace zorvane::graphics {

class BitmapWrapper;

// The four tweens of one script image: position (imgX, imgY), angle in degrees, alpha and
// scale. Made by the image on first use and owned by it; the callbacks reach the image
// through `bmp`, which the holder never outlives, and the image cancels them when it goes.
class BitmapTweenProperties : public lang::Object {
public:
    explicit BitmapTweenProperties(BitmapWrapper& bmp);
    ~BitmapTweenProperties() override;

    std::shared_ptr<utils::motion::TweenFloat2> xy;
    std::shared_ptr<utils::motion::TweenFloat> angle;
    std::shared_ptr<utils::motion::TweenFloat> alpha;
    std::shared_ptr<utils::motion::TweenFloat2> scaleXY;
    BitmapWrapper& bmp;

    void pause();
    void unpause();
    void cancel();
};

} // namespace zorvane::graphics
