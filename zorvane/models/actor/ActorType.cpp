#include "zorvane/models/actor/ActorType.h"

#include "zorvane/Data.h"

namespace zorvane::models::actor {

ActorType::ActorType(int32_t ID, int32_t atlasID, std::string name, int32_t groupID, int32_t spriteID,
                     io::BehaviorValues behaviorValues, physics::BodyDef bodyDef, int32_t physicsMode, bool autoScale,
                     bool pausable, bool ignoreGravity)
    : Resource(ID, std::move(name), atlasID), groupID(groupID), spriteID(spriteID),
      behaviorValues(std::move(behaviorValues)), bodyDef(bodyDef), physicsMode(physicsMode), autoScale(autoScale),
      pausable(pausable), ignoreGravity(ignoreGravity)
{
}

void ActorType::loadGraphics()
{
    if (auto sprite = Data::get().resources.get(spriteID)) sprite->loadGraphics();
}

void ActorType::unloadGraphics()
{
    if (auto sprite = Data::get().resources.get(spriteID)) sprite->unloadGraphics();
}

} // namespace zorvane::models::actor
