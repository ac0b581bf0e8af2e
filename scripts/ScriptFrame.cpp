#include "scripts/ScriptFrame.h"

#include "zorvane/models/Actor.h"

namespace scripts {

std::shared_ptr<zorvane::models::Actor> GameActorScript::ownActor() const
{
    return std::dynamic_pointer_cast<zorvane::models::Actor>(actor.lock());
}

} // namespace scripts
