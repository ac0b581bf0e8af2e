#include "zorvane/models/actor/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/image/ImageCodec.h"
#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/io/Assets.h"
#include "zorvane/models/actor/Sprite.h"

namespace zorvane::models::actor {

std::shared_ptr<Animation> Animation::create(int32_t animID, std::string animName, Sprite* parent,
                                             std::map<int32_t, std::shared_ptr<collision::Hitbox>> simpleShapes,
                                             std::map<int32_t, AnimationFixture> physicsShapes, bool looping, bool sync,
                                             int32_t imgWidth, int32_t imgHeight, double originX, double originY,
                                             std::vector<int32_t> durations, int32_t frameCount, int32_t framesAcross,
                                             int32_t framesDown)
{
    std::shared_ptr<Animation> a(new Animation());
    a->animID = animID;
    a->animName = std::move(animName);
    a->parent = parent;
    a->simpleShapes = std::move(simpleShapes);
    a->physicsShapes = std::move(physicsShapes);
    a->looping = looping;
    a->sync = sync;
    a->imgWidth = imgWidth;
    a->imgHeight = imgHeight;
    a->originX = originX;
    a->originY = originY;
    a->durations = std::move(durations);
    a->frameCount = frameCount;
    a->framesAcross = framesAcross;
    a->framesDown = framesDown;
    // The reader refuses strips without rows or columns; a division by zero cannot happen here.
    a->frameWidth = framesAcross > 0 ? imgWidth / framesAcross : imgWidth;
    a->frameHeight = framesDown > 0 ? imgHeight / framesDown : imgHeight;
    a->frames.assign(static_cast<size_t>(std::max(a->frameCount, 0)), UNLOADED());
    if (!parent) {
        a->frames.assign(1, UNLOADED());
        return a;
    }
    if (parent->isAtlasActive()) a->loadGraphics();
    if (a->frameCount > 1 && a->looping) allAnimations.push_back(a);
    return a;
}

std::string Animation::imagePath() const
{
    return "assets/graphics/" + Engine::IMG_BASE + "/sprite-" + std::to_string(parent ? parent->ID : 0) + "-" +
           std::to_string(animID) + ".png";
}

const platform::image::PixelImagePtr& Animation::UNLOADED()
{
    static const platform::image::PixelImagePtr placeholder = platform::image::PixelImage::create(1, 1);
    return placeholder;
}

void Animation::loadGraphics()
{
    if (graphicsLoaded || !parent) return;
    platform::image::PixelImagePtr strip;
    platform::image::PictureOffset offset{};
    if (auto bytes = io::Assets::bytes(imagePath())) {
        strip = platform::image::decodeImage(*bytes, imagePath());
        offset = platform::image::pngPictureOffset(*bytes).value_or(offset);
    }
    if (!strip || !strip->readable()) {
        lang::traceWarning("Error: trying to load from a disposed BitmapData. ");
        frames.assign(static_cast<size_t>(frameCount), UNLOADED());
        return;
    }
    if (frameCount == 1) {
        frames.assign(1, strip);
        pictureOffset = offset;
    } else {
        frames.clear();
        pictureOffset = {};
        for (int32_t i = 0; i < frameCount; ++i) {
            const FrameRect r = frameRect(i);
            auto frame = platform::image::PixelImage::create(std::max(r.width, 1), std::max(r.height, 1), true, 0);
            // The strip's picture starts at its offset in the whole strip.
            if (frame) frame->copyPixels(*strip, strip->rect(), {double(offset.x - r.x), double(offset.y - r.y)});
            frames.push_back(frame ? frame : UNLOADED());
        }
        strip->dispose();
    }
    graphicsLoaded = true;
}

void Animation::unloadGraphics()
{
    if (!graphicsLoaded) return;
    for (auto& frame : frames) {
        if (frame != UNLOADED() && frame->readable()) frame->dispose();
        frame = UNLOADED();
    }
    pictureOffset = {};
    graphicsLoaded = false;
}

bool Animation::checkImageReadable() const
{
    if (!frames.empty() && frames[0] && frames[0]->readable()) return true;
    std::string name;
    if (parent) {
        auto& lookup = Data::get().resourceLookup;
        if (lookup.count(parent->ID - 1)) {
            if (auto resource = Data::get().resources.get(parent->ID - 1)) name = resource->name;
        }
    }
    lang::trace("Can't get actor image with disposeImages enabled: " + name);
    return false;
}

FrameRect Animation::frameRect(int32_t frame) const
{
    const int32_t w = static_cast<int32_t>(std::trunc(Engine::SCALE * frameWidth));
    const int32_t h = static_cast<int32_t>(std::trunc(Engine::SCALE * frameHeight));
    const int32_t across = std::max(framesAcross, 1);
    return {(frame % across) * w, (frame / across) * h, w, h};
}

void Animation::update(double elapsed)
{
    sharedTimer += elapsed;
    if (frameCount < 2) return;
    const double d = sharedFrameIndex >= 0 && sharedFrameIndex < static_cast<int32_t>(durations.size())
                         ? durations[static_cast<size_t>(sharedFrameIndex)]
                         : 0.0;
    if (sharedTimer > d) {
        sharedTimer -= d;
        if (++sharedFrameIndex >= frameCount) sharedFrameIndex = looping ? 0 : frameCount - 1;
    }
}

void Animation::updateAll(double elapsed)
{
    std::erase_if(allAnimations, [](const std::weak_ptr<Animation>& a) { return a.expired(); });
    for (const auto& weak : std::vector<std::weak_ptr<Animation>>(allAnimations)) {
        if (auto a = weak.lock()) a->update(elapsed);
    }
}

void Animation::resetStatics() { allAnimations.clear(); }

size_t Animation::sharedClockCount()
{
    return static_cast<size_t>(
        std::count_if(allAnimations.begin(), allAnimations.end(), [](const auto& a) { return !a.expired(); }));
}

} // namespace zorvane::models::actor
