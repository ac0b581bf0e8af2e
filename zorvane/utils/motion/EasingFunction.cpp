/*
 * Supplies the base curve's constant answer and registers the curves for scripts. The base class
 * is registered with its apply operation, then the shared instances in Easing::all() are walked to
 * add one class name per curve.
 */
#include "zorvane/utils/motion/EasingFunction.h"

#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/utils/motion/Easing.h"

#include <cctype>
#include <string>
#include <typeinfo>

namespace zorvane::utils::motion {

double EasingFunction::apply(double) const { return 0.0; }

} // namespace zorvane::utils::motion

namespace zorvane::utils::motion {

void EasingFunction::registerClass()
{
    lang::ClassBuilder<EasingFunction>("com.zorvane.utils.motion.EasingFunction")
        .constructor<>()
        .operation("apply", [](EasingFunction& curve, const lang::Args& args) {
            // A call without arguments evaluates the curve at 0.
            return lang::Value(curve.apply(args.empty() ? 0.0 : args[0].asDouble()));
        });
    // Each curve class under its own name ("com.zorvane.utils.motion.ElasticOut"), found
    // through its shared instance's dynamic type.
    for (const auto& [name, curve] : Easing::all()) {
        std::string className(name);
        // "elasticOut" becomes "ElasticOut". The unsigned char cast matters because toupper is
        // undefined for negative char values.
        className.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(className.front())));
        // typeid needs the object: through this reference it reports the derived curve class.
        const EasingFunction& instance = *curve;
        lang::ClassRegistry::get().add("com.zorvane.utils.motion." + className, typeid(instance),
                                       "com.zorvane.utils.motion.EasingFunction");
    }
}

} // namespace zorvane::utils::motion
