#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "zorvane/models/collision/CollisionInfo.h"
#include "zorvane/models/collision/MaskOwner.h"
#include "zorvane/models/collision/Rect.h"

namespace zorvane::models::collision {

class Masklist;

// The class names under which masks find each other's tests.
inline constexpr std::string_view MASK_CLASS = "com.zorvane.models.collision.Mask";
inline constexpr std::string_view HITBOX_CLASS = "com.zorvane.models.collision.Hitbox";
inline constexpr std::string_view GRID_CLASS = "com.zorvane.models.collision.Grid";
inline constexpr std::string_view PIXELMASK_CLASS = "com.zorvane.models.collision.Pixelmask";
inline constexpr std::string_view MASKLIST_CLASS = "com.zorvane.models.collision.Masklist";

// A collision shape of the simple collision mode. A mask holds no position: every test reads
// its parent actor's current collision box. A test answers whether two masks overlap where
// their actors stand now and, on a hit, leaves behind the box that was hit, the mask that hit
// and the group hit; misses leave those fields as they were.
//
// Boxes overlap strictly: boxes that only share an edge do not overlap.
class Mask {
public:
    Mask();
    virtual ~Mask() = default;
    Mask(const Mask&) = delete;
    Mask& operator=(const Mask&) = delete;

    MaskOwner* parent = nullptr; // not owned: the actor outlives its masks' use
    int groupID = 0;
    Masklist* list = nullptr;    // the list holding this mask, which owns it
    Rect lastBounds;
    Mask* lastCheckedMask = nullptr;
    int lastColID = -1;
    bool solid = true;
    std::vector<int> collideTypes;

    std::string_view className() const { return _class; }

    // The class-dispatched test. Raises the text error "Mask must be attached to a parent
    // Entity" when this mask has no parent; the other must have one.
    virtual bool collide(Mask& other);
    virtual bool collideMask(Mask& other);
    virtual bool collideMasklist(Masklist& list);
    virtual void assignTo(MaskOwner* owner);
    virtual void update() {}

    void debugDraw() const {}
    // The parent's collision box (offset by its origin) projected on the axis: info's min and
    // max, each capped at +-9999999999.
    void projectMask(Point axis, CollisionInfo& info) const;

protected:
    using Test = bool (*)(Mask& self, Mask& other);
    // A later entry for the same class replaces the earlier one, as a subclass's constructor does.
    void check(std::string_view otherClass, Test test);
    std::string_view _class = MASK_CLASS;

private:
    std::vector<std::pair<std::string_view, Test>> _check;
    Test testFor(std::string_view otherClass) const;
};

bool strictlyOverlap(const Rect& a, const Rect& b);
Rect collisionBoxOf(const MaskOwner& owner);

} // namespace zorvane::models::collision
