#include "zorvane/models/actor/ActorType.h"

#include "zorvane/Data.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Sprite.h"

namespace zorvane::models::actor {

namespace {

// Only a sprite is passed the call: a type naming itself or another type as its sprite would
// otherwise pass it round for ever.
std::shared_ptr<Sprite> spriteOf(const ActorType& type)
{
    auto resource = Data::get().resources.get(type.spriteID);
    auto sprite = std::dynamic_pointer_cast<Sprite>(resource);
    if (resource && !sprite) {
        lang::trace("Error: actor type " + type.sID + " names resource " + resource->sID +
                    " as its sprite, which is no sprite; it is ignored.");
    }
    return sprite;
}

} // namespace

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
    if (auto sprite = spriteOf(*this)) sprite->loadGraphics();
}

void ActorType::unloadGraphics()
{
    if (auto sprite = spriteOf(*this)) sprite->unloadGraphics();
}

} // namespace zorvane::models::actor
