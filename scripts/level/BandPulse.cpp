#include "scripts/level/BandPulse.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

#include <memory>
#include <string>

namespace scripts::level {

using zorvane::behavior::ScaleUtils;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

void overTheView(zorvane::models::Actor& pulse)
{
    pulse.setXCenter(Script::getScreenXCenter());
    pulse.setYCenter(Script::getScreenYCenter());
}

} // namespace

void pulseBand(const menu::ActorRef& frame)
{
    if (!frame) return;
    auto pulse = menu::createOnFront(BAND_PULSE_TYPE);
    if (!pulse) return;
    const std::string colour = frame->getAnimation();
    pulse->setAnimation(colour);
    if (pulse->getAnimation() != colour) {
        Script::recycleActor(pulse);
        return;
    }
    // The view's size, not the frame's: the frame reaches 8 px past each edge, where none of it
    // shows, while the pulse's whole band lies in the view over the frame's visible edge.
    ScaleUtils::setScale("width", Script::getScreenWidth(), *pulse);
    ScaleUtils::setScale("height", Script::getScreenHeight(), *pulse);
    overTheView(*pulse);
    pulse->moveToTop();
    pulse->alpha = 1;
    pulse->fadeTo(0, BAND_PULSE_MS / 1000, zorvane::utils::motion::Easing::linear);
    // Both tasks are bound to the pulse, so they end with it: a scrolling level's view moves on
    // under it as under the frame, which its level keeps over the view each step.
    std::weak_ptr<zorvane::models::Actor> weak = pulse;
    Script::runPeriodically(10, Value(zorvane::lang::Function::closure([weak](const zorvane::lang::Args&) {
                                if (auto p = weak.lock()) overTheView(*p);
                                return Value();
                            })),
                            pulse);
    menu::after(BAND_PULSE_MS, pulse, [weak] {
        if (auto p = weak.lock()) Script::recycleActor(p);
    });
}

} // namespace scripts::level
