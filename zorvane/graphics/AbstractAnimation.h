#pragma once

#include "platform/image/PixelImage.h"

#include <cstdint>
#include <vector>

namespace zorvane::graphics {

class G;

// What an actor's animation player offers; BitmapAnimation is the one implementation.
class AbstractAnimation {
public:
    virtual ~AbstractAnimation() = default;
    // elapsed in ms.
    virtual void update(double elapsed) = 0;
    virtual int32_t getCurrentFrame() const = 0;
    virtual int32_t getNumFrames() const = 0;
    virtual void setFrame(int32_t frame) = 0;
    virtual bool isFinished() const = 0;
    virtual void activate() = 0;
    virtual void reset() = 0;
    // x, y in the context's logical pixels; angle in radians. The context's alpha applies.
    virtual void draw(G& g, double x, double y, double angle, double alpha) = 0;
    virtual const std::vector<int32_t>& getFrameDurations() const = 0;
    virtual void setFrameDurations(int32_t time) = 0;
    virtual void setFrameDuration(int32_t frame, int32_t time) = 0;
    virtual platform::image::PixelImagePtr getCurrentImage() = 0;
};

} // namespace zorvane::graphics
