#pragma once

// Where an actor of the sample pack shows on the stage: the box of the opaque pixels of its shown
// animation's picture, at the actor's place and scale.

#include "support/SampleSources.h"
#include "tools/builder/Pictures.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Actor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace levelrun {

// A box in scene pixels; empty when left >= right.
struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool empty() const { return left >= right; }
};

// The pixels of the first frame of `animation` that `counts` picks, as a box in frame pixels;
// empty when it picks none.
template <class Counts>
Box pickedPixels(const tools::builder::Animation& animation, Counts counts)
{
    Box box;
    auto strip = tools::builder::spriteStrip(animation, 1);
    if (!strip) return box;
    for (int y = 0; y < animation.height / animation.down; ++y) {
        for (int x = 0; x < animation.width / animation.across; ++x) {
            if (!counts(strip->getPixel32(x, y))) continue;
            box = {std::min(box.left, double(x)), std::min(box.top, double(y)), std::max(box.right, x + 1.0), std::max(box.bottom, y + 1.0)};
        }
    }
    return box;
}

// What an actor's picture covers on the stage, in scene pixels: its mostly opaque pixels, scaled
// about the actor's centre as it is shown. Pictures are read once per animation.
inline Box drawnOnStage(const zorvane::models::Actor& actor)
{
    static std::map<const tools::builder::Animation*, Box> drawn;
    const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(actor);
    if (!shown) return {};
    auto found = drawn.find(shown);
    if (found == drawn.end()) found = drawn.emplace(shown, pickedPixels(*shown, [](uint32_t argb) { return (argb >> 24) >= 0x80; })).first;
    const Box& part = found->second;
    if (part.empty()) return {};
    const double x = actor.getX(false), y = actor.getY(false), cx = actor.getXCenter(), cy = actor.getYCenter();
    // A flipped actor has a negative scale: its edges trade places.
    const double l = cx + (x + part.left - cx) * actor.realScaleX, r = cx + (x + part.right - cx) * actor.realScaleX;
    const double t = cy + (y + part.top - cy) * actor.realScaleY, b = cy + (y + part.bottom - cy) * actor.realScaleY;
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// The alpha of the frame an actor of the sample pack now shows, under the scene point (x, y):
// its picture scaled about the actor's centre as it is shown, times the actor's own alpha; 0 off
// the picture. Pictures are drawn once per animation.
inline uint32_t alphaUnder(const zorvane::models::Actor& actor, double x, double y)
{
    static std::map<const tools::builder::Animation*, tools::builder::ImagePtr> strips;
    const tools::builder::Animation* shown = zorvane::testsupport::shownAnimation(actor);
    if (!shown || actor.realScaleX == 0 || actor.realScaleY == 0) return 0;
    auto found = strips.find(shown);
    if (found == strips.end()) found = strips.emplace(shown, tools::builder::spriteStrip(*shown, 1)).first;
    if (!found->second || shown->across < 1 || shown->down < 1) return 0;
    const int w = shown->width / shown->across, h = shown->height / shown->down;
    const double cx = actor.getXCenter(), cy = actor.getYCenter();
    const double fx = (x - cx) / actor.realScaleX + cx - actor.getX(false), fy = (y - cy) / actor.realScaleY + cy - actor.getY(false);
    if (fx < 0 || fy < 0 || fx >= w || fy >= h) return 0;
    const int frame = std::clamp(actor.getCurrentFrame(), 0, shown->across * shown->down - 1);
    const uint32_t argb =
        found->second->getPixel32((frame % shown->across) * w + static_cast<int>(fx), (frame / shown->across) * h + static_cast<int>(fy));
    return static_cast<uint32_t>(std::lround((argb >> 24) * std::clamp(static_cast<double>(actor.alpha), 0.0, 1.0)));
}

// The view, in scene pixels.
inline Box view()
{
    using zorvane::behavior::Script;
    const double x = Script::getScreenX(), y = Script::getScreenY();
    return {x, y, x + Script::getScreenWidth(), y + Script::getScreenHeight()};
}

// The share of the view (a point every 4 px) under the mostly opaque pixels of any of `actors`,
// as the builder's pictures of their shown frames have them at their places and scales (see
// alphaUnder): not a reading of the view as drawn, so what the renderer makes of the pictures, and
// anything else drawn there, does not count.
inline double shareOfViewCovered(const std::vector<std::shared_ptr<zorvane::models::Actor>>& actors)
{
    const Box v = view();
    std::vector<std::pair<Box, const zorvane::models::Actor*>> onView;
    for (const auto& a : actors)
        if (const Box box = drawnOnStage(*a); box.overlaps(v)) onView.emplace_back(box, a.get());
    int covered = 0, points = 0;
    for (double y = v.top + 2; y < v.bottom; y += 4) {
        for (double x = v.left + 2; x < v.right; x += 4) {
            ++points;
            covered += std::any_of(onView.begin(), onView.end(), [&](const auto& drawn) {
                const Box& b = drawn.first;
                return x >= b.left && x < b.right && y >= b.top && y < b.bottom && alphaUnder(*drawn.second, x, y) >= 0x80;
            });
        }
    }
    return points ? double(covered) / points : 0;
}

} // namespace levelrun
