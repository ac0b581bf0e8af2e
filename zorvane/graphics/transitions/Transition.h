#pragma once

#include "platform/display/Graphics.h"
#include "zorvane/lang/Object.h"

#include <memory>

namespace zorvane::graphics::transitions {

// A scene transition as the engine drives it: started when the switch begins, updated by each
// logic step and drawn by each drawing pass while active, then deactivated and cleaned up.
class Transition : public lang::Object {
public:
    // Seconds. A transition of duration 0 is active and complete from its creation.
    double duration = 0;
    // Clears `complete`, so that a finished transition can run again.
    virtual void reset() {}
    virtual bool isComplete() const = 0;
    virtual bool isActive() const = 0;
    virtual void start() = 0;
    virtual void deactivate() = 0;
    virtual void cleanup() = 0;
    // elapsed in ms.
    virtual void update(double elapsed) = 0;
    // graphics may be null: the transition then draws on its own display objects.
    virtual void draw(platform::display::Graphics* graphics) = 0;
};

using TransitionPtr = std::shared_ptr<Transition>;

} // namespace zorvane::graphics::transitions
