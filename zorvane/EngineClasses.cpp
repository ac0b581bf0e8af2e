/*
 * Gathers the class registration of the behaviour, utility, shader and transition modules behind
 * one call, whose own part is to fix the order they run in.
 */
#include "zorvane/EngineClasses.h"

#include "zorvane/behavior/BehaviorClasses.h"
#include "zorvane/graphics/shaders/ShaderClasses.h"
#include "zorvane/graphics/transitions/TransitionClasses.h"
#include "zorvane/utils/UtilsClasses.h"

namespace zorvane {

void registerEngineClasses()
{
    // Bases before the classes derived from them.
    behavior::registerBehaviorClasses();
    utils::registerUtilsClasses();
    graphics::shaders::registerShaderClasses();
    graphics::transitions::registerTransitionClasses();
}

} // namespace zorvane
