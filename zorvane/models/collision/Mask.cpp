/*
 * Decides whether two masks overlap by looking up a test under the other mask's class name. Each
 * mask carries its own table, filled by its constructors from base to derived, so a derived entry
 * replaces a base one. When the first mask has no entry, the second mask's table is tried with the
 * roles swapped. Both masks need a parent by then, since positions are read from it.
 */
#include "zorvane/models/collision/Mask.h"

#include <algorithm>

#include "zorvane/lang/TextError.h"
#include "zorvane/models/collision/Masklist.h"

namespace zorvane::models::collision {

bool strictlyOverlap(const Rect& a, const Rect& b) {
    // A box from 0 to 10 misses one starting at 10, because 10 > 10 is false.
    return a.x + a.width > b.x && a.y + a.height > b.y && a.x < b.x + b.width && a.y < b.y + b.height;
}

Rect collisionBoxOf(const MaskOwner& owner) {
    return {owner.maskX(), owner.maskY(), owner.maskWidth(), owner.maskHeight()};
}

Mask::Mask() {
    check(MASK_CLASS, [](Mask& self, Mask& other) { return self.collideMask(other); });
    check(MASKLIST_CLASS, [](Mask& self, Mask& other) { return self.collideMasklist(static_cast<Masklist&>(other)); });
}

void Mask::check(std::string_view otherClass, Test test) {
    for (auto& entry : _check) {
        if (entry.first == otherClass) {
            entry.second = test;
            return;
        }
    }
    _check.emplace_back(otherClass, test);
}

Mask::Test Mask::testFor(std::string_view otherClass) const {
    for (const auto& [name, test] : _check) {
        if (name == otherClass) return test;
    }
    return nullptr;
}

bool Mask::collide(Mask& other) {
    if (parent == nullptr) throw lang::TextError("Mask must be attached to a parent Entity");
    if (Test test = testFor(other._class)) return test(*this, other);
    // The test now runs on the other mask, so a hit may be recorded there: a plain Mask against a
    // Hitbox ends in Hitbox::collideMask, which writes the Hitbox's fields.
    if (Test test = other.testFor(_class)) return test(other, *this);
    return false;
}

bool Mask::collideMask(Mask& other) {
    const Rect mine = collisionBoxOf(*parent);
    if (!strictlyOverlap(mine, collisionBoxOf(*other.parent))) return false;
    lastBounds = mine;
    lastCheckedMask = this;
    return true;
}

bool Mask::collideMasklist(Masklist& other) { return other.collide(*this); }

void Mask::assignTo(MaskOwner* owner) {
    parent = owner;
    if (owner != nullptr) update();
}

void Mask::projectMask(Point axis, CollisionInfo& info) const {
    const Point offset = parent->maskOffset();
    const float w = parent->maskWidth();
    const float h = parent->maskHeight();
    // Corners are taken relative to the origin: width 10 with offset 5 on axis (1, 0) gives min -5
    // and max 5.
    const Point corners[] = {{-offset.x, -offset.y}, {w - offset.x, -offset.y}, {-offset.x, h - offset.y},
                             {w - offset.x, h - offset.y}};
    float low = 9999999999.0f;
    float high = -9999999999.0f;
    for (const Point& corner : corners) {
        const float projected = corner.x * axis.x + corner.y * axis.y;
        low = std::min(low, projected);
        high = std::max(high, projected);
    }
    info.min = low;
    info.max = high;
}

} // namespace zorvane::models::collision
