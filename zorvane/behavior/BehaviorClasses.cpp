/*
 * Enters the event, script, behaviour and timed-task classes into the class registry in one fixed
 * sequence, so that a base class already has its entry when a derived class refers to it.
 */
#include "zorvane/behavior/BehaviorClasses.h"

#include "zorvane/behavior/ActorScript.h"
#include "zorvane/behavior/Attribute.h"
#include "zorvane/behavior/Behavior.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/event/Event.h"
#include "zorvane/event/EventMap_String_func_Bool_Bool_Void.h"

namespace zorvane::behavior {

void registerBehaviorClasses()
{
    event::Event::registerClass();
    event::EventMap_String_func_Bool_Bool_Void::registerClass();
    // Bases before the classes that name them.
    Script::registerClass();
    ActorScript::registerClass();
    // SceneScript's registration names Script as its base, so it has to stay below Script's.
    SceneScript::registerClass();
    Attribute::registerClass();
    Behavior::registerClass();
    BehaviorManager::registerClass();
    TimedTask::registerClass();
}

} // namespace zorvane::behavior
