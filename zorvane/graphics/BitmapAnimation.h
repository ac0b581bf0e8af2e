#pragma once

#include "platform/display/Bitmap.h"
#include "platform/geom/ColorMatrixFilter.h"
#include "zorvane/graphics/AbstractAnimation.h"
#include "zorvane/models/actor/Animation.h"

#include <optional>
#include <vector>

namespace zorvane::graphics {

// Plays one sprite animation frame by frame for one actor: a bitmap centred on its parent's
// origin that counts its own milliseconds against per-frame durations (or follows the shared
// clock of a synchronised looping animation), loops or stops on the last frame, and can show
// every frame through a list of colour filters, building each filtered frame once, when first
// shown.
class BitmapAnimation : public platform::display::Bitmap, public AbstractAnimation {
public:
    explicit BitmapAnimation(models::actor::AnimationPtr model);

    models::actor::AnimationPtr model;
    int32_t frameIndex = 0;
    // ms spent on the current frame, carried over between frames.
    double timer = 0;
    bool finished = false;
    // The model's list until changed, then this player's own copy.
    std::vector<int32_t> durations;
    bool individualDurations = false;
    std::optional<std::vector<platform::image::PixelImagePtr>> frames;
    int32_t numFrames = 0;
    std::optional<std::vector<bool>> filteredFrames;

    // Advances at most one frame per call: the frame changes once the timer is strictly above
    // its duration, and the surplus carries into the next frame.
    void update(double elapsed) override;
    int32_t getCurrentFrame() const override { return frameIndex; }
    int32_t getNumFrames() const override { return numFrames; }
    // A frame out of range shows frame 0; the timer and the finished flag restart either way.
    void setFrame(int32_t frame) override;
    bool isFinished() const override { return finished; }
    void activate() override {}
    void reset() override;
    void draw(G& g, double x, double y, double angle, double alpha) override;
    const std::vector<int32_t>& getFrameDurations() const override { return durations; }
    void setFrameDurations(int32_t time) override;
    void setFrameDuration(int32_t frame, int32_t time) override;
    // The frame shown, whole, at the frame's size.
    platform::image::PixelImagePtr getCurrentImage() override;

    const std::optional<std::vector<platform::geom::ColorMatrixFilter>>& getFilter() const { return filter; }
    // Replaces the filter list (none removes it) and drops every filtered frame built before.
    void setFilter(std::optional<std::vector<platform::geom::ColorMatrixFilter>> filters);
    // Shows frame frameIndex, building its filtered copy when needed.
    void updateBitmap();
    static platform::image::PixelImagePtr applyFilters(platform::image::PixelImagePtr target,
                                                       const platform::image::PixelImage& source,
                                                       const std::vector<platform::geom::ColorMatrixFilter>& filters);
    // Places the player again for the current asset scale and shows its frame again.
    void framesUpdated();
    // The frame size at the asset scale, the size the player shows.
    double displayWidth() const;
    double displayHeight() const;

private:
    std::optional<std::vector<platform::geom::ColorMatrixFilter>> filter;
    void centre();
    platform::image::PixelImagePtr modelFrame(int32_t index) const;
    bool imagesDisposed() const;
};

using BitmapAnimationPtr = std::shared_ptr<BitmapAnimation>;

} // namespace zorvane::graphics
