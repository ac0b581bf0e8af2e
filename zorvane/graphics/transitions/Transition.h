#pragma once

#include "platform/display/Graphics.h"
#include "zorvane/graphics/transitions/TransitionScreen.h"
#include "zorvane/lang/Object.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zorvane::graphics::transitions {

// A scene transition as the engine drives it: started when the switch begins (an enter
// transition while the old scene is still shown), updated by each logic step and drawn by each
// drawing pass while active, then deactivated and cleaned up. This base is also the plain
// transition the engine stands in for a missing one: duration 0 is complete at once, any other
// duration never starts and never completes. Make transitions with make_shared: their tweens
// reach them through weak references.
//
// Life cycle: created -> start -> running -> the driving tween ends (stop) -> finished ->
// deactivate and cleanup -> created again, so the same object can serve another switch.
class Transition : public lang::Object {
public:
    inline static const std::string IN = "in";
    inline static const std::string OUT = "out";
    inline static const std::string THROUGH = "through";

    // Seconds.
    explicit Transition(double duration = 0);

    double duration = 0;
    // IN or OUT for the kinds that have a direction; empty when unset.
    std::string direction;
    bool active = false;
    bool complete = false;

    virtual void start() {}
    // Takes the transition's display objects off the transition layer and lets its pictures
    // go. Once the engine has deactivated it, the transition is back in its created state.
    virtual void cleanup();
    // elapsed: the logic step's length in ms.
    virtual void update(double elapsed) { (void)elapsed; }
    // graphics: unused; every kind draws on display objects of its own.
    virtual void draw(platform::display::Graphics* graphics) { (void)graphics; }

    void stop() { complete = true; }
    virtual void reset() { complete = false; }
    virtual void deactivate() { active = false; }
    virtual bool isActive() const { return active; }
    virtual bool isComplete() const { return complete; }
    double getDuration() const { return duration; }

    // Where the transition finds the engine's layers and the screen size; the engine's by default.
    ScreenSource screenSource = TransitionScreen::ofEngine;

protected:
    TransitionScreen screen() const { return screenSource ? screenSource() : TransitionScreen{}; }
    // The tweens' length: int(duration x 1000), held within the int range.
    int32_t durationMs() const;
    // Starts `tween` from `from` to `to`, linear, over durationMs(), with stop() as its
    // completion. The completion goes on first: a run of 0 ms completes inside this call.
    void run(utils::motion::TweenFloat& tween, double from, double to);
    void run(utils::motion::TweenFloat2& tween, double from1, double to1, double from2, double to2);

private:
    std::function<void()> stopWhenDone();
};

using TransitionPtr = std::shared_ptr<Transition>;

} // namespace zorvane::graphics::transitions
