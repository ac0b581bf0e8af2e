/*
 * Drives a script image's position, angle, alpha and scale from four tweens. Each tween's update
 * callback copies its current value into the image. Pausing, resuming and cancelling act on all
 * four together.
 */
#include "zorvane/graphics/BitmapTweenProperties.h"

#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <array>

namespace zorvane::graphics {

using utils::motion::TweenObject;

namespace {

std::array<TweenObject*, 4> allOf(BitmapTweenProperties& p)
{
    return {p.xy.get(), p.angle.get(), p.alpha.get(), p.scaleXY.get()};
}

} // namespace

BitmapTweenProperties::BitmapTweenProperties(BitmapWrapper& image)
    : xy(std::make_shared<utils::motion::TweenFloat2>()), angle(std::make_shared<utils::motion::TweenFloat>()),
      alpha(std::make_shared<utils::motion::TweenFloat>()), scaleXY(std::make_shared<utils::motion::TweenFloat2>()),
      bmp(image)
{
    // Position goes through the setters, which work out the sprite's coordinates again; the other
    // three callbacks write display fields directly.
    xy->doOnUpdate([this] {
        bmp.set_imgX(xy->value1);
        bmp.set_imgY(xy->value2);
    });
    angle->doOnUpdate([this] { bmp.rotation = angle->value; });
    alpha->doOnUpdate([this] { bmp.alpha = alpha->value; });
    scaleXY->doOnUpdate([this] {
        bmp.scaleX = scaleXY->value1;
        bmp.scaleY = scaleXY->value2;
    });
}

// A running tween outlives its holder in the tween list: it must neither run on nor call back.
BitmapTweenProperties::~BitmapTweenProperties()
{
    cancel();
    for (TweenObject* tween : allOf(*this)) tween->onUpdate = nullptr;
}

void BitmapTweenProperties::pause()
{
    // The flag is set on idle tweens too, and unpause clears it on all four whatever each was
    // before.
    for (TweenObject* tween : allOf(*this)) tween->paused = true;
}

void BitmapTweenProperties::unpause()
{
    for (TweenObject* tween : allOf(*this)) tween->paused = false;
}

void BitmapTweenProperties::cancel()
{
    for (TweenObject* tween : allOf(*this)) {
        // An idle tween is skipped, so the manager is asked to cancel only what is running.
        if (tween->active) utils::motion::TweenManager::cancel(*tween);
    }
}

} // namespace zorvane::graphics
