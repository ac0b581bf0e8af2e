#include "zorvane/graphics/BitmapAnimation.h"

#include "zorvane/Config.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/G.h"

#include <cmath>

namespace zorvane::graphics {

using platform::image::PixelImage;
using platform::image::PixelImagePtr;

BitmapAnimation::BitmapAnimation(models::actor::AnimationPtr animation) : model(std::move(animation))
{
    if (model && !model->frames.empty()) bitmapData = model->frames.front();
    centre();
    durations = model ? model->durations : std::vector<int32_t>{};
    numFrames = static_cast<int32_t>(durations.size());
    smoothing = Config::antialias;
    finished = numFrames < 2;
    updateBitmap();
}

double BitmapAnimation::displayWidth() const { return model ? model->frameWidth * Engine::SCALE : 0; }
double BitmapAnimation::displayHeight() const { return model ? model->frameHeight * Engine::SCALE : 0; }

// The frame's centre lies on the parent's origin; not snapped to whole pixels.
void BitmapAnimation::centre()
{
    x = -(displayWidth() / Engine::SCALE * 0.5) * Engine::SCALE;
    y = -(displayHeight() / Engine::SCALE * 0.5) * Engine::SCALE;
}

PixelImagePtr BitmapAnimation::modelFrame(int32_t index) const
{
    if (!model || index < 0 || index >= static_cast<int32_t>(model->frames.size())) return nullptr;
    return model->frames[static_cast<size_t>(index)];
}

void BitmapAnimation::updateBitmap()
{
    canvas.reset();
    if (!filter) {
        bitmapData = modelFrame(frameIndex);
        // A frame held as its drawn part alone is shown as the whole frame.
        if (model && model->pictureCanvas && frameIndex == 0 && bitmapData == model->frames.front()) canvas = model->pictureCanvas;
    } else {
        auto& built = *filteredFrames;
        auto& copies = *frames;
        const auto index = static_cast<size_t>(std::max(frameIndex, 0));
        if (built.size() <= index) built.resize(index + 1, false);
        if (copies.size() <= index) copies.resize(index + 1);
        if (!built[index]) {
            // Filters may colour the see-through rest of a frame too, so they work on whole frames.
            PixelImagePtr source = model ? model->wholeFrame(frameIndex) : nullptr;
            if (source) copies[index] = applyFilters(copies[index], *source, *filter);
            built[index] = true;
        }
        bitmapData = copies[index];
    }
    smoothing = Config::antialias;
}

PixelImagePtr BitmapAnimation::applyFilters(PixelImagePtr target, const PixelImage& source,
                                            const std::vector<platform::geom::ColorMatrixFilter>& filters)
{
    if (!target) target = PixelImage::create(source.width(), source.height(), true, 0);
    if (!target) return nullptr;
    // Each filter reads what the previous one wrote; the first reads the source.
    const PixelImage* input = &source;
    for (const auto& f : filters) {
        target->applyFilter(*input, source.rect(), {0, 0}, f);
        input = target.get();
    }
    return target;
}

void BitmapAnimation::update(double elapsed)
{
    if (model && model->sync && model->looping) {
        timer = model->sharedTimer;
        if (frameIndex == model->sharedFrameIndex) return;
        frameIndex = model->sharedFrameIndex;
        updateBitmap();
        return;
    }
    timer += elapsed;
    if (numFrames < 1) return;
    const double duration = durations[static_cast<size_t>(frameIndex)];
    if (timer <= duration) return;
    timer -= duration;
    frameIndex += 1;
    if (frameIndex >= numFrames) {
        if (!model || !model->looping) {
            finished = true;
            frameIndex = numFrames - 1;
            return;
        }
        frameIndex = 0;
        if (numFrames == 1) return;
    }
    updateBitmap();
}

void BitmapAnimation::setFrame(int32_t frame)
{
    if (frame < 0 || frame >= numFrames) frame = 0;
    if (frame != frameIndex) {
        frameIndex = frame;
        updateBitmap();
    }
    timer = 0;
    finished = false;
}

void BitmapAnimation::reset()
{
    timer = 0;
    frameIndex = 0;
    finished = false;
    updateBitmap();
}

void BitmapAnimation::setFrameDurations(int32_t time)
{
    durations.assign(durations.size(), time);
    individualDurations = true;
}

void BitmapAnimation::setFrameDuration(int32_t frame, int32_t time)
{
    // The list is already a private copy: it was copied from the model at construction.
    individualDurations = true;
    if (frame >= 0 && frame < static_cast<int32_t>(durations.size())) durations[static_cast<size_t>(frame)] = time;
}

void BitmapAnimation::setFilter(std::optional<std::vector<platform::geom::ColorMatrixFilter>> filters)
{
    filter = std::move(filters);
    filteredFrames = std::vector<bool>(static_cast<size_t>(std::max(numFrames, 0)), false);
    frames = std::vector<PixelImagePtr>(static_cast<size_t>(std::max(numFrames, 0)));
    updateBitmap();
}

void BitmapAnimation::framesUpdated()
{
    centre();
    updateBitmap();
}

bool BitmapAnimation::imagesDisposed() const
{
    return Config::disposeImages && model && !model->checkImageReadable();
}

PixelImagePtr BitmapAnimation::getCurrentImage()
{
    if (imagesDisposed()) return models::actor::Animation::UNLOADED();
    // Whoever takes the image may read or change it as the frame shown: the frame held as its
    // drawn part alone becomes whole for every player.
    if (canvas && model) {
        model->makeFramesWhole();
        updateBitmap();
    }
    return bitmapData;
}

// The context's own alpha, scale, position and camera rules apply; the alpha argument does not.
void BitmapAnimation::draw(G& g, double x, double y, double angle, double alpha)
{
    (void)alpha;
    if (imagesDisposed()) return;
    // A frame shown from its drawn part alone: the part at its place in the frame, in stage
    // pixels as the context takes them, turned with the frame.
    const platform::image::PictureOffset offset = canvas ? canvas->offset : platform::image::PictureOffset{};
    const double ox = offset.x / Engine::SCALE, oy = offset.y / Engine::SCALE;
    const double c = std::cos(angle), s = std::sin(angle);
    g.drawImage(bitmapData, x + c * ox - s * oy, y + s * ox + c * oy, angle);
}

} // namespace zorvane::graphics
