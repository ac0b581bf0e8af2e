/*
 * Registers the scene script base class with Script as its parent and a constructor without
 * arguments.
 */
#include "zorvane/behavior/SceneScript.h"

#include "zorvane/lang/ClassRegistry.h"

namespace zorvane::behavior {

void SceneScript::registerClass()
{
    lang::ClassBuilder<SceneScript>("com.zorvane.behavior.SceneScript", "com.zorvane.behavior.Script").constructor<>();
}

} // namespace zorvane::behavior
