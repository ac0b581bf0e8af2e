/*
 * Turns the script's haptic calls into calls on the device's haptics service, which is looked up
 * afresh for each one; impact first maps its style text to an enum value.
 */
#include "native/taptic/TapticLibrary.h"

#include "platform/device/DeviceServices.h"
#include "zorvane/native/Primitives.h"

namespace taptic {

void impactHaptic(const std::string& style)
{
    using platform::device::ImpactStyle;
    ImpactStyle chosen;
    if (style == "light") chosen = ImpactStyle::Light;
    else if (style == "medium") chosen = ImpactStyle::Medium;
    else if (style == "heavy") chosen = ImpactStyle::Heavy;
    else return;
    platform::device::services().haptics->impact(chosen);
}

void selectionHaptic() { platform::device::services().haptics->selection(); }

} // namespace taptic

int taptic_register_prims()
{
    using zorvane::lang::Args;
    using zorvane::lang::Value;
    zorvane::native::registerPrimitive("Taptic", "impact", 1, [](const Args& args) {
        // args[0] is read only when an argument was passed; without one, the text matches no style
        // and impactHaptic returns early.
        taptic::impactHaptic(args.empty() ? std::string() : args[0].toString());
        return Value();
    });
    zorvane::native::registerPrimitive("Taptic", "selection", 0, [](const Args&) {
        taptic::selectionHaptic();
        return Value();
    });
    return 0;
}
