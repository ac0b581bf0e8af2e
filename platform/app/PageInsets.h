#pragma once

#include "platform/app/StageView.h"
#include "platform/device/DeviceScreen.h"

#include <optional>
#include <string_view>

namespace platform::app {

// A length as a browser's computed style gives it ("12px", "0px", "47.5px"): the number of CSS
// pixels. Nothing for anything else (no unit, another unit, a negative, huge or non-finite
// number), which the caller takes as no inset.
std::optional<double> cssPixels(std::string_view text);

// The page's safe-area insets (in drawable pixels, each side's depth from that edge of the
// drawable) as the emulated screen's insets, in stage pixels: only the part of an inset that
// reaches into the stage where `view` shows it counts, since the bars around the stage already
// keep it clear of the rest. Rounded up to whole pixels, so the stage never comes short of a notch.
device::Insets insetsOnStage(const StageView& view, int drawableWidth, int drawableHeight, const device::Insets& inDrawable);

// The page's insets as they are now (in drawable pixels, for a drawable of that size) become the
// emulated screen's, in its device pixels (its points at a native scale of 1). A rotation or a
// resize moves the bars and the notch: true when the screen's insets changed, so that the screen
// set-up must run again.
bool takePageInsets(int drawableWidth, int drawableHeight, const device::Insets& inDrawable);

} // namespace platform::app
