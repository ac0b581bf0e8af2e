#include "platform/app/PageInsets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform::app {

namespace {

// Deeper than any screen: a value past it is not an inset but a fault.
constexpr double MOST_CSS_PIXELS = 100000;

} // namespace

std::optional<double> cssPixels(std::string_view text)
{
    constexpr std::string_view unit = "px";
    if (text.size() <= unit.size() || text.substr(text.size() - unit.size()) != unit) return std::nullopt;
    const std::string number(text.substr(0, text.size() - unit.size()));
    // strtod would skip leading blanks and take "inf" and hexadecimal: only plain decimals are lengths.
    if (number.find_first_not_of("0123456789.-+eE") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size()) return std::nullopt;
    if (!std::isfinite(value) || value < 0 || value > MOST_CSS_PIXELS) return std::nullopt;
    return value;
}

device::Insets insetsOnStage(const StageView& view, int drawableWidth, int drawableHeight, const device::Insets& inDrawable)
{
    const geom::Rectangle& area = view.area;
    if (area.width <= 0 || area.height <= 0) return {};
    const double perStageX = area.width / view.stageWidth;
    const double perStageY = area.height / view.stageHeight;
    // How far each inset reaches past the bar on its side, in stage pixels.
    const auto reach = [](double inset, double bar, double perStage) {
        return std::max(0.0, std::ceil((inset - bar) / perStage - 1e-9));
    };
    return {reach(inDrawable.left, area.x, perStageX), reach(inDrawable.top, area.y, perStageY),
            reach(inDrawable.right, drawableWidth - (area.x + area.width), perStageX),
            reach(inDrawable.bottom, drawableHeight - (area.y + area.height), perStageY)};
}

bool takePageInsets(int drawableWidth, int drawableHeight, const device::Insets& inDrawable)
{
    device::DeviceScreen screen = device::deviceScreen();
    const StageView view = StageView::fit(screen.width, screen.height, drawableWidth, drawableHeight);
    const device::Insets onStage = insetsOnStage(view, drawableWidth, drawableHeight, inDrawable);
    if (onStage == screen.insets && screen.nativeScale == 1) return false;
    screen.insets = onStage;
    screen.nativeScale = 1;
    device::setDeviceScreen(screen);
    return true;
}

} // namespace platform::app
