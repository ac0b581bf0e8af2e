/*
 * Turns a sprite's strip image into one image per frame and advances the frame clock that looping
 * animations share. create fills every slot with a common placeholder, loadGraphics replaces those
 * with real pictures, and unloadGraphics puts the placeholder back. A one-frame picture may be
 * stored as its drawn part plus an offset, which wholeFrame and makeFramesWhole expand on demand.
 * updateAll drives the clocks through weak pointers, so registration does not keep an animation
 * alive.
 */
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
    // Without a parent there is no image to load: the animation gets a single placeholder slot and
    // no shared clock, whatever its frame count.
    if (!parent) {
        a->frames.assign(1, UNLOADED());
        return a;
    }
    if (parent->isAtlasActive()) a->loadGraphics();
    // Other animations are not registered, so updateAll never advances their shared frame.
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
    // Created once and compared by pointer, so that unloadGraphics can tell it from a real frame.
    static const platform::image::PixelImagePtr placeholder = platform::image::PixelImage::create(1, 1);
    return placeholder;
}

void Animation::loadGraphics()
{
    if (graphicsLoaded || !parent) return;
    platform::image::PixelImagePtr strip;
    std::optional<platform::image::PictureCanvas> canvas;
    if (auto bytes = io::Assets::bytes(imagePath())) {
        strip = platform::image::decodeImage(*bytes, imagePath());
        canvas = platform::image::pngPictureCanvas(*bytes);
    }
    if (!strip || !strip->readable()) {
        lang::traceWarning("Error: trying to load from a disposed BitmapData. ");
        // graphicsLoaded stays false on this path, so a later call tries the file again.
        frames.assign(static_cast<size_t>(frameCount), UNLOADED());
        return;
    }
    if (frameCount == 1) {
        // Its picture alone, drawn where it lies, edges and all, as the whole image would be.
        frames.assign(1, canvas ? platform::image::withSeeThroughEdges(strip, *canvas) : strip);
        pictureCanvas = canvas;
    } else {
        // A file that holds the drawn part of a strip alone is cut as the whole strip would be.
        const platform::image::PictureOffset at = canvas ? canvas->offset : platform::image::PictureOffset{};
        frames.clear();
        for (int32_t i = 0; i < frameCount; ++i) {
            const FrameRect r = frameRect(i);
            auto frame = platform::image::PixelImage::create(std::max(r.width, 1), std::max(r.height, 1), true, 0);
            // The strip is shifted so that this frame's corner falls on the image's origin. With a
            // file offset of 5 and a frame starting at 32, the shift is -27, and column 30 of the
            // file lands in column 3 of the frame.
            if (frame) frame->copyPixels(*strip, strip->rect(), {double(at.x - r.x), double(at.y - r.y)});
            frames.push_back(frame ? frame : UNLOADED());
        }
        // Each frame has its own copy of the pixels by now. The one-frame branch must not do this,
        // since there the strip itself may be the frame.
        strip->dispose();
    }
    graphicsLoaded = true;
}

void Animation::unloadGraphics()
{
    if (!graphicsLoaded) return;
    for (auto& frame : frames) {
        // The placeholder is shared by other animations and must not be disposed here.
        if (frame != UNLOADED() && frame->readable()) frame->dispose();
        frame = UNLOADED();
    }
    pictureCanvas.reset();
    graphicsLoaded = false;
}

platform::image::PixelImagePtr Animation::wholeFrame(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(frames.size())) return nullptr;
    const platform::image::PixelImagePtr& frame = frames[static_cast<size_t>(index)];
    // In this case the caller gets the stored image itself, not a copy, so changes to its pixels
    // show in the animation.
    if (index != 0 || !pictureCanvas || !frame) return frame;
    auto whole = platform::image::PixelImage::create(pictureCanvas->width, pictureCanvas->height, true, 0);
    if (!whole) return nullptr;
    whole->copyPixels(*frame, frame->rect(), {double(pictureCanvas->offset.x), double(pictureCanvas->offset.y)});
    return whole;
}

void Animation::makeFramesWhole()
{
    if (!pictureCanvas) return;
    auto whole = wholeFrame(0);
    if (!whole) return;
    // Players still showing the part keep it until they take up the whole frame: at once for the
    // actors in the engine's allActors, later for any other player (see the declaration).
    frames[0] = std::move(whole);
    // The offset must go before players refresh; otherwise the whole frame would be treated as a
    // part and shifted a second time.
    pictureCanvas.reset();
    if (parent) parent->showFramesAgain(animID);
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
    // The size is truncated before it is multiplied, so all frames are equally large and lie edge
    // to edge. At scale 1.5 a width of 33 gives 49, and the third frame in a row starts at 98, not
    // 99. With 4 frames across, frame 6 is in column 2 of row 1.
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
    // At most one frame is passed per call, and the time left over is kept. With a duration of 100
    // and 250 elapsed, the timer drops to 150 and the index rises by one; the rest waits for later
    // calls. A timer exactly equal to the duration does not advance yet, and a frame with no
    // listed duration counts as 0.
    if (sharedTimer > d) {
        sharedTimer -= d;
        if (++sharedFrameIndex >= frameCount) sharedFrameIndex = looping ? 0 : frameCount - 1;
    }
}

void Animation::updateAll(double elapsed)
{
    std::erase_if(allAnimations, [](const std::weak_ptr<Animation>& a) { return a.expired(); });
    // The loop runs over a copy, so a change to the registered list during an update cannot
    // invalidate it.
    for (const auto& weak : std::vector<std::weak_ptr<Animation>>(allAnimations)) {
        if (auto a = weak.lock()) a->update(elapsed);
    }
}

void Animation::resetStatics() { allAnimations.clear(); }

size_t Animation::sharedClockCount()
{
    // Expired entries remain listed until the next updateAll, so they are left out of the count.
    return static_cast<size_t>(
        std::count_if(allAnimations.begin(), allAnimations.end(), [](const auto& a) { return !a.expired(); }));
}

} // namespace zorvane::models::actor
