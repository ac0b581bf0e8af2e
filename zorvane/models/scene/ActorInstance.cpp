/*
 * Builds the record of one actor placement. Both ways of construction end in the second
 * constructor, which stores its arguments unchanged; the first only finds the actor type by
 * actorID beforehand.
 */
#include "zorvane/models/scene/ActorInstance.h"

#include "zorvane/Data.h"

namespace zorvane::models::scene {

// The cast also gives null when the resource under actorID is not an actor type, so users of
// actorType must allow for null.
ActorInstance::ActorInstance(int32_t elementID, int32_t x, int32_t y, double scaleX, double scaleY, int32_t layerID,
                             int32_t orderInLayer, int32_t angle, int32_t groupID, int32_t actorID,
                             std::optional<io::BehaviorValues> behaviorValues, bool isCustomized)
    : ActorInstance(elementID, x, y, scaleX, scaleY, layerID, orderInLayer, angle, groupID, actorID,
                    std::move(behaviorValues), isCustomized,
                    std::dynamic_pointer_cast<actor::ActorType>(Data::get().resources.get(actorID)))
{
}

// Does not compare actorType with actorID, so the caller must pass a matching pair.
ActorInstance::ActorInstance(int32_t elementID, int32_t x, int32_t y, double scaleX, double scaleY, int32_t layerID,
                             int32_t orderInLayer, int32_t angle, int32_t groupID, int32_t actorID,
                             std::optional<io::BehaviorValues> behaviorValues, bool isCustomized,
                             actor::ActorTypePtr actorType)
    : elementID(elementID), x(x), y(y), scaleX(scaleX), scaleY(scaleY), layerID(layerID), orderInLayer(orderInLayer),
      angle(angle), groupID(groupID), actorID(actorID), isCustomized(isCustomized),
      behaviorValues(std::move(behaviorValues)), actorType(std::move(actorType))
{
}

} // namespace zorvane::models::scene
