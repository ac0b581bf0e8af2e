/*
 * Works out how a stage of fixed size is shown in a window of another size. fitScreen runs the
 * steps in a set order, each reading what the earlier ones left in the ScreenFit: asset scale,
 * sprite scale and offset, logical size, insets, bars. The logical size step may still change the
 * sprite's scale, so the insets and the bars have to come after it. Apart from tracing and
 * raiseDeviceFlag, the functions work on their arguments alone.
 */
#include "app/ScreenFit.h"

#include "zorvane/Engine.h"
#include "zorvane/graphics/ScaleMode.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/Value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace app {

using zorvane::Engine;
using zorvane::graphics::Scale;
using zorvane::graphics::ScaleMode;

namespace {

// Sides are compared as shorter and longer, so portrait and landscape match the same row.
// longerFrom and longerTo are both inclusive: 1242 by 2689 still counts as IPhoneXMax.
struct DeviceSize {
    double shorter;
    double longerFrom;
    double longerTo;
    DeviceClass device;
};

// Checked in this order; the first match wins.
constexpr std::array<DeviceSize, 17> DEVICE_SIZES = {{
    {320, 480, 480, DeviceClass::StandardIOS},
    {640, 960, 960, DeviceClass::StandardIOS},
    {640, 1136, 1136, DeviceClass::ExtendedIOS},
    {750, 1334, 1334, DeviceClass::IPhone6},
    {1242, 2208, 2208, DeviceClass::IPhone6Plus},
    {1125, 2001, 2001, DeviceClass::IPhone6Plus},
    {1125, 2436, 2436, DeviceClass::IPhoneX},
    {1242, 2688, 2690, DeviceClass::IPhoneXMax},
    {828, 1792, 1792, DeviceClass::IPhoneXR},
    {768, 1024, 1024, DeviceClass::TabletIOS},
    {1488, 2266, 2266, DeviceClass::TabletIOS},
    {1536, 2048, 2048, DeviceClass::TabletIOS},
    {1620, 2160, 2160, DeviceClass::TabletIOS},
    {1640, 2360, 2360, DeviceClass::TabletIOS},
    {1668, 2224, 2224, DeviceClass::TabletIOS},
    {1668, 2388, 2388, DeviceClass::TabletIOS},
    {2048, 2732, 2732, DeviceClass::TabletIOS},
}};

std::string text(double v) { return zorvane::lang::Value(v).toString(); }

void traceInsets(std::string_view stage, const Insets& i)
{
    zorvane::lang::trace("Safe Area Insets: " + std::string(stage) + " = (left: " + text(i.left) + ", top: " +
                         text(i.top) + ", right: " + text(i.right) + ", bottom: " + text(i.bottom) + ")");
}

std::string scalesText(const ScreenInput& in)
{
    std::string list = "[";
    if (in.scales) {
        for (std::size_t i = 0; i < in.scales->size(); ++i) list += (i ? "," : "") + (*in.scales)[i]->toString();
    }
    return list + "]";
}

bool enabled(const ScreenInput& in, const Scale& scale)
{
    // Compares addresses, not values, so the list has to point at the Scale constants themselves;
    // a copy of equal value would count as not enabled.
    return in.scales && std::find(in.scales->begin(), in.scales->end(), &scale) != in.scales->end();
}

// 4 only for exactly 4; otherwise the largest enabled scale not above T; 1 even when 1x is off.
const Scale& chooseAssetScale(const ScreenInput& in, double t)
{
    if (t == 4 && enabled(in, Scale::_4X)) return Scale::_4X;
    // Runs from large to small, so the first hit is the largest. With T 3 and just 1.5x and 2x
    // enabled, 3x is passed over and 2x is returned; with T 4 and 4x off, 3x is tried next.
    for (const Scale* s : {&Scale::_3X, &Scale::_2X, &Scale::_1_5X}) {
        if (t >= s->value && enabled(in, *s)) return *s;
    }
    return Scale::_1X;
}

// gw and gh are the stage's size in asset pixels, so the scale found here comes on top of the
// asset scale. For 640 by 960 in a window of 750 by 1334, sx is about 1.17 and sy about 1.39:
// letterbox takes the smaller and leaves bars, fill takes the larger and lets the sides run off
// the window.
void scaleSprite(const ScreenInput& in, ScreenFit& fit, double gw, double gh)
{
    const int32_t mode = in.scaleMode;
    if (!in.forceHiResAssets && in.windowWidth == in.stageWidth && in.windowHeight == in.stageHeight) return;
    const double sx = in.windowWidth / gw;
    const double sy = in.windowHeight / gh;
    switch (mode) {
    case ScaleMode::STRETCH_TO_FIT: fit.scaleX = sx; fit.scaleY = sy; break;
    case ScaleMode::SCALE_TO_FIT_LETTERBOX:
    case ScaleMode::SCALE_TO_FIT_FULLSCREEN: fit.scaleX = fit.scaleY = std::min(sx, sy); break;
    case ScaleMode::SCALE_TO_FIT_FILL: fit.scaleX = fit.scaleY = std::max(sx, sy); break;
    default: {
        // Here T is always the window's own desired scale, even with forced high-res assets.
        const double t = desiredScale(in.windowWidth, in.windowHeight, in.stageWidth, in.stageHeight);
        // The sprite makes up for an asset scale that is not the desired one: T 2 with 1x assets
        // gives a sprite scale of 2 / 1 = 2.
        if (fit.assetScale->value != t) fit.scaleX = fit.scaleY = t / fit.assetScale->value;
    }
    }
    // The two full-screen modes stay at the top-left corner, because fitLogicalSize widens their
    // logical stage to cover the window instead. Elsewhere the offset centres the sprite and turns
    // negative where it is larger than the window: the fill example above gives (750 - 889.3) / 2,
    // about -69.7, for x.
    if (mode != ScaleMode::FULLSCREEN && mode != ScaleMode::SCALE_TO_FIT_FULLSCREEN) {
        fit.x = (in.windowWidth - gw * fit.scaleX) / 2;
        fit.y = (in.windowHeight - gh * fit.scaleY) / 2;
    }
}

void fitLogicalSize(const ScreenInput& in, ScreenFit& fit)
{
    fit.logicalWidth = in.stageWidth;
    fit.logicalHeight = in.stageHeight;
    if (in.scaleMode != ScaleMode::FULLSCREEN && in.scaleMode != ScaleMode::SCALE_TO_FIT_FULLSCREEN) return;
    const double s = fit.assetScale->value;
    fit.logicalWidth = in.windowWidth / fit.scaleX / s;
    fit.logicalHeight = in.windowHeight / fit.scaleY / s;
    // A fraction is cut off to keep the logical size whole, and the scale is then worked out again
    // so that the slightly smaller stage still fills the window. A width of 1125 with 2x assets
    // and sprite scale 1 gives 562.5; it becomes 562, and scaleX becomes 562.5 / 562, about
    // 1.0009.
    if (std::trunc(fit.logicalWidth) != fit.logicalWidth || std::trunc(fit.logicalHeight) != fit.logicalHeight) {
        fit.logicalWidth = std::trunc(fit.logicalWidth);
        fit.logicalHeight = std::trunc(fit.logicalHeight);
        fit.scaleX = in.windowWidth / s / fit.logicalWidth;
        fit.scaleY = in.windowHeight / s / fit.logicalHeight;
    }
}

void fitInsets(const ScreenInput& in, ScreenFit& fit)
{
    Insets i = in.deviceInsets;
    traceInsets("original", i);
    if (in.autorotate) {
        // Both sides of a pair take the larger inset, so the layout still holds when the screen is
        // turned round and the insets change sides.
        i.left = i.right = std::max(i.left, i.right);
        i.top = i.bottom = std::max(i.top, i.bottom);
        traceInsets("mirrored", i);
    }
    // The offset already keeps the sprite away from the window's edge, so just the part of an
    // inset that reaches past it counts: 44 with an offset of 30 leaves 14, and 20 leaves 0. A
    // negative offset makes the inset larger, since the sprite starts outside the window.
    if (fit.x != 0 || fit.y != 0) {
        i.left = std::max(0.0, i.left - fit.x);
        i.right = std::max(0.0, i.right - fit.x);
        i.top = std::max(0.0, i.top - fit.y);
        i.bottom = std::max(0.0, i.bottom - fit.y);
        traceInsets("offset", i);
    }
    const double s = fit.assetScale->value;
    // Device pixels become stage pixels, rounded up so that content kept inside the insets does
    // not reach into the unsafe border: 47 at a combined scale of 2 gives 24, not 23.
    i.left = std::ceil(i.left / (s * fit.scaleX));
    i.right = std::ceil(i.right / (s * fit.scaleX));
    i.top = std::ceil(i.top / (s * fit.scaleY));
    i.bottom = std::ceil(i.bottom / (s * fit.scaleY));
    traceInsets("scaled", i);
    fit.insets = i;
}

void drawBars(const ScreenInput& in, ScreenFit& fit, double gw, double gh)
{
    if (in.scaleMode != ScaleMode::NO_SCALING && in.scaleMode != ScaleMode::SCALE_TO_FIT_LETTERBOX) return;
    // The bars are children of the scaled sprite's space, so window lengths are divided by its
    // scale. They come as top, left, right, bottom; top and bottom span the whole window width,
    // the other two just the stage's height. With gw 640, x 55, y 0 and scale 1, the left bar
    // starts at -55, the right one at 640, and the top and bottom ones have no height.
    const double mx = fit.x / fit.scaleX;
    const double my = fit.y / fit.scaleY;
    const double mw = in.windowWidth / fit.scaleX;
    fit.bars = {{-mx, -my, mw, my}, {-mx, 0, mx, gh}, {gw, 0, mx, gh}, {-mx, gh, mw, my}};
}

} // namespace

DeviceClass classifyScreen(double width, double height)
{
    const double shorter = std::min(width, height);
    const double longer = std::max(width, height);
    for (const DeviceSize& d : DEVICE_SIZES) {
        if (shorter == d.shorter && longer >= d.longerFrom && longer <= d.longerTo) return d.device;
    }
    return DeviceClass::None;
}

void raiseDeviceFlag(DeviceClass device)
{
    switch (device) {
    case DeviceClass::None: break;
    case DeviceClass::StandardIOS: Engine::isStandardIOS = true; break;
    case DeviceClass::ExtendedIOS: Engine::isExtendedIOS = true; break;
    case DeviceClass::IPhone6: Engine::isIPhone6 = true; break;
    case DeviceClass::IPhone6Plus: Engine::isIPhone6Plus = true; break;
    case DeviceClass::IPhoneX: Engine::isIPhoneX = true; break;
    case DeviceClass::IPhoneXMax: Engine::isIPhoneXMax = true; break;
    case DeviceClass::IPhoneXR: Engine::isIPhoneXR = true; break;
    case DeviceClass::TabletIOS: Engine::isTabletIOS = true; break;
    }
}

double desiredScale(double w, double h, int32_t sw, int32_t sh)
{
    for (double factor : {4.0, 3.0, 2.0, 1.5}) {
        // Both sides have to reach the factor, so the tighter one decides: for a 320 by 480 stage,
        // 750 by 1334 gives 2, because 750 falls short of 960. A window smaller than the stage
        // still gets 1.
        if (w >= factor * sw && h >= factor * sh) return factor;
    }
    return 1;
}

ScreenFit fitScreen(const ScreenInput& in)
{
    using zorvane::lang::trace;
    ScreenFit fit;
    trace("initScreen");
    trace("Game Width: " + text(in.stageWidth));
    trace("Game Height: " + text(in.stageHeight));
    trace("Game Scale: " + text(in.gameScale));
    trace("Window Width: " + text(in.windowWidth));
    trace("Window Height: " + text(in.windowHeight));
    // The stage always covers the whole screen here, so the full-screen size is the window's.
    trace("FullScreen Width: " + text(in.windowWidth));
    trace("FullScreen Height: " + text(in.windowHeight));
    trace("Enabled Scales: " + scalesText(in));
    trace("Scale Mode: " + ScaleMode::toString(in.scaleMode));

    fit.device = classifyScreen(in.windowWidth, in.windowHeight);
    fit.theoreticalScale = desiredScale(in.windowWidth, in.windowHeight, in.stageWidth, in.stageHeight);
    fit.assetScale = &chooseAssetScale(in, fit.theoreticalScale);
    trace("Theoretical Scale: " + text(fit.theoreticalScale));
    trace("Asset Scale: " + fit.assetScale->toString());

    const double gw = fit.assetScale->value * in.stageWidth;
    const double gh = fit.assetScale->value * in.stageHeight;
    scaleSprite(in, fit, gw, gh);
    fitLogicalSize(in, fit);
    fitInsets(in, fit);
    drawBars(in, fit, gw, gh);

    trace("Logical Width: " + text(fit.logicalWidth));
    trace("Logical Height: " + text(fit.logicalHeight));
    trace("Scale X: " + text(fit.scaleX));
    trace("Scale Y: " + text(fit.scaleY));
    return fit;
}

} // namespace app
