#pragma once

#include "platform/display/Shape.h"
#include "zorvane/graphics/transitions/Transition.h"

namespace zorvane::graphics::transitions {

// A full-screen rectangle of one colour whose alpha goes linearly from one end to the other:
// the common part of the fade-out and the fade-in.
class FadeTransition : public Transition {
public:
    // 0xAARRGGBB; only the low 24 bits are drawn, so 0 is opaque black.
    int32_t color = 0;
    // Child of the transition layer from start until cleanup.
    platform::display::ShapePtr rect;
    std::shared_ptr<utils::motion::TweenFloat> rectAlpha;

    void start() override;
    void cleanup() override;
    void update(double elapsed) override;

protected:
    FadeTransition(double duration, int32_t color, double fromAlpha, double toAlpha);

private:
    double fromAlpha;
    double toAlpha;
};

// Covers the old scene with the colour, from transparent to opaque.
class FadeOutTransition : public FadeTransition {
public:
    explicit FadeOutTransition(double duration, int32_t color = int32_t(0xFF000000)) : FadeTransition(duration, color, 0, 1) {}
};

// Starts opaque over the new scene and clears.
class FadeInTransition : public FadeTransition {
public:
    explicit FadeInTransition(double duration, int32_t color = int32_t(0xFF000000)) : FadeTransition(duration, color, 1, 0) {}
};

} // namespace zorvane::graphics::transitions
