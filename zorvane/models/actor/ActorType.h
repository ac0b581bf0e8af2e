#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "physics/BodyExtras.h"
#include "zorvane/io/AttributeValues.h"
#include "zorvane/models/Resource.h"

namespace zorvane::models::actor {

// The data-defined kind of an actor: its sprite, group, body definition, attached behaviours
// (the type's event script included) and flags.
class ActorType : public Resource {
public:
    ActorType(int32_t ID, int32_t atlasID, std::string name, int32_t groupID, int32_t spriteID,
              io::BehaviorValues behaviorValues, physics::BodyDef bodyDef, int32_t physicsMode, bool autoScale,
              bool pausable, bool ignoreGravity);

    int32_t groupID;
    int32_t spriteID;
    io::BehaviorValues behaviorValues;
    physics::BodyDef bodyDef;
    int32_t physicsMode; // 0 normal, 1 simple, 2 minimal
    bool autoScale;
    bool pausable;
    bool ignoreGravity; // also true for static and kinematic bodies

    // Both pass to the type's sprite; a sprite id that names nothing, or a resource of
    // another kind, is ignored.
    void loadGraphics() override;
    void unloadGraphics() override;
    std::string toString() const { return name; }
};

using ActorTypePtr = std::shared_ptr<ActorType>;

} // namespace zorvane::models::actor
