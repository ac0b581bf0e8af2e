#pragma once

#include "platform/app/Application.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace zorvane {

// The root display sprite the engine draws into: the program's screen fitter derives from it.
// The engine adds its layers as children and asks it to fit the screen again when the view
// changes (full screen, a new window size).
class EngineRoot : public platform::display::Sprite {
public:
    // Recomputes the logical stage size, the asset scale and this sprite's scale and position.
    virtual void initScreen(bool fullScreen) = 0;
    // The logical stage size in stage pixels that the screen set-up computed: the engine's
    // screen size.
    virtual double viewWidth() const = 0;
    virtual double viewHeight() const = 0;
    // The application's window, or null (tests, or before the window exists). Not owned.
    virtual platform::app::Window* appWindow() const { return nullptr; }

    // Named "Mask Layer": the letterbox bars. The engine puts it above its own layers.
    platform::display::ShapePtr maskLayer;
};

using EngineRootPtr = std::shared_ptr<EngineRoot>;

} // namespace zorvane
