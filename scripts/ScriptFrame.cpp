/*
 * Gets from a script to its actor, by a checked cast of the weakly held pointer or from the second
 * constructor argument, with null when there is none.
 */
#include "scripts/ScriptFrame.h"

#include "zorvane/models/Actor.h"

namespace scripts {

std::shared_ptr<zorvane::models::Actor> GameActorScript::ownActor() const
{
    return std::dynamic_pointer_cast<zorvane::models::Actor>(actor.lock());
}

zorvane::behavior::ScriptActorPtr scriptActorArg(const zorvane::lang::Args& args)
{
    return args.size() > 1 ? zorvane::lang::ValueConvert<zorvane::behavior::ScriptActorPtr>::from(args[1]) : nullptr;
}

} // namespace scripts
