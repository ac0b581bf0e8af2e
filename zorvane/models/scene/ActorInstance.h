#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "zorvane/io/AttributeValues.h"
#include "zorvane/models/actor/ActorType.h"

namespace zorvane::models::scene {

// An actor placed in a scene, or about to be created at run time.
struct ActorInstance {
    // The element id of an actor made at run time rather than placed in the scene.
    static constexpr int32_t UNPLACED_ID = 100000000;

    // Looks the actor type up in the catalogue; null when there is none of that id.
    ActorInstance(int32_t elementID, int32_t x, int32_t y, double scaleX, double scaleY, int32_t layerID,
                  int32_t orderInLayer, int32_t angle, int32_t groupID, int32_t actorID,
                  std::optional<io::BehaviorValues> behaviorValues, bool isCustomized);
    // The same with the actor type already looked up (null for none).
    ActorInstance(int32_t elementID, int32_t x, int32_t y, double scaleX, double scaleY, int32_t layerID,
                  int32_t orderInLayer, int32_t angle, int32_t groupID, int32_t actorID,
                  std::optional<io::BehaviorValues> behaviorValues, bool isCustomized, actor::ActorTypePtr actorType);

    int32_t elementID;
    int32_t x, y; // pixels
    double scaleX, scaleY;
    int32_t layerID;
    int32_t orderInLayer;
    int32_t angle; // degrees
    int32_t groupID;
    int32_t actorID;
    bool isCustomized;
    std::optional<io::BehaviorValues> behaviorValues; // only for a customized placement
    actor::ActorTypePtr actorType;
};

// An actor a script asked to create when the next scene starts.
struct DeferredActor {
    actor::ActorTypePtr type;
    double x = 0.0, y = 0.0;
    int32_t layer = 0;
};

} // namespace zorvane::models::scene
