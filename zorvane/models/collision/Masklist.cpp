/*
 * Lets several rectangles act as one collision shape by trying members in order and stopping at
 * the first hit, whose record is copied to the list. Adding or removing a member rebuilds the
 * bounding box. Members get their parent from the list, and a member with an inherited group takes
 * the parent's group before its group is used. The separate count has to match the member vector,
 * because positions are wrapped by it.
 */
#include "zorvane/models/collision/Masklist.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "physics/CollisionMatrix.h"
#include "zorvane/models/GameModel.h"

namespace zorvane::models::collision {

Masklist::Masklist(const std::vector<std::shared_ptr<Mask>>& masks, MaskOwner* owner) {
    _class = MASKLIST_CLASS;
    // Starts false so that the list becomes solid only through a solid member.
    solid = false;
    // Set before the loop, because add hands this parent to each member.
    parent = owner;
    for (const std::shared_ptr<Mask>& mask : masks) add(mask);
}

Masklist::~Masklist() {
    for (const std::shared_ptr<Mask>& mask : _masks) {
        // Members are shared and can outlive the list, so their back pointer is cleared, unless
        // they have since moved to another list.
        if (mask && mask->list == this) mask->list = nullptr;
    }
}

void Masklist::resolveInherited(Mask& member) const {
    // The inherited id is overwritten, so a later change of the parent's group does not reach a
    // member already resolved.
    if (member.groupID == physics::INHERIT_ID && member.parent != nullptr) member.groupID = member.parent->maskGroupID();
}

const std::shared_ptr<Mask>& Masklist::add(std::shared_ptr<Mask> mask) {
    _masks.push_back(std::move(mask));
    _count += 1;
    Mask& added = *_masks.back();
    added.list = this;
    added.parent = parent;
    solid = solid || added.solid;
    update();
    // Needs the parent assigned above, and must precede the lookup, which goes by the final group.
    resolveInherited(added);
    // The game's pairs as its data lists them (groups outside the physics matrix included, and
    // the regions' group in the simple mode); without a game model, the matrix in force.
    const std::vector<int32_t>* pairs = GameModel::collideTypesOf(added.groupID);
    if (pairs == nullptr && !GameModel::isBuilt()) pairs = &physics::CollisionMatrix::current().partnersOf(added.groupID);
    if (pairs == nullptr) return _masks.back();
    for (int group : *pairs) {
        // Keeps each group once: members with pairs {1, 2} and then {2, 3} leave {1, 2, 3}.
        if (std::find(collideTypes.begin(), collideTypes.end(), group) == collideTypes.end()) {
            collideTypes.push_back(group);
        }
    }
    return _masks.back();
}

std::shared_ptr<Mask> Masklist::remove(std::shared_ptr<Mask> mask) {
    if (std::find(_masks.begin(), _masks.end(), mask) == _masks.end()) return mask;
    _temp.clear();
    for (std::shared_ptr<Mask>& member : _masks) {
        if (member == mask) {
            member->list = nullptr;
            member->parent = nullptr;
            _count -= 1;
        } else {
            _temp.push_back(std::move(member));
        }
    }
    // The survivors keep their order; the old vector, now in _temp, still holds the removed
    // entries until it is cleared.
    std::swap(_masks, _temp);
    _temp.clear();
    update();
    return mask;
}

int Masklist::wrapped(int position) const {
    if (_count == 0) throw std::domain_error("Modulo by zero: the mask list is empty");
    // The remainder takes the sign of position: with three members, 4 gives 1 and -1 stays -1.
    return position % _count;
}

void Masklist::removeAt(int position) {
    const int p = wrapped(position);
    _temp.clear();
    for (int i = 0; i < static_cast<int>(_masks.size()); ++i) {
        if (i == p) {
            _masks[static_cast<size_t>(i)]->list = nullptr;
            _count -= 1;
        } else {
            _temp.push_back(std::move(_masks[static_cast<size_t>(i)]));
        }
    }
    std::swap(_masks, _temp);
    _temp.clear();
    update();
}

void Masklist::removeAll() {
    for (const std::shared_ptr<Mask>& member : _masks) member->list = nullptr;
    _count = 0;
    _masks.clear();
    _temp.clear();
    update();
}

std::shared_ptr<Mask> Masklist::getMask(int position) const {
    const int p = wrapped(position);
    return p < 0 ? nullptr : _masks[static_cast<size_t>(p)];
}

bool Masklist::collide(Mask& other) {
    const physics::CollisionMatrix& matrix = physics::CollisionMatrix::current();
    for (const std::shared_ptr<Mask>& member : _masks) {
        resolveInherited(*member);
        // Another list is not filtered here, since its own group says nothing about its members.
        // The member's test calls back into that list's collide, where the matrix is checked for
        // each pair of members.
        if (other.className() != MASKLIST_CLASS && other.groupID != physics::REGION_ID &&
            !matrix.collides(member->groupID, other.groupID)) {
            continue;
        }
        if (member->collide(other)) {
            lastBounds = member->lastBounds;
            lastCheckedMask = member.get();
            lastColID = other.groupID;
            return true;
        }
    }
    return false;
}

bool Masklist::collideMasklist(Masklist& other) {
    for (const std::shared_ptr<Mask>& a : _masks) {
        resolveInherited(*a);
        for (const std::shared_ptr<Mask>& b : other._masks) {
            resolveInherited(*b);
            if (a->collide(*b)) {
                // Hitbox::collideHitbox fills the other box's lastBounds on a hit, so b already
                // holds its own scene box here.
                other.lastBounds = b->lastBounds;
                other.lastCheckedMask = b.get();
                other.lastColID = a->groupID;
                // This side's record too: the moving actor places itself by the member that hit.
                lastCheckedMask = a.get();
                a->lastColID = b->groupID;
                return true;
            }
        }
    }
    return false;
}

void Masklist::assignTo(MaskOwner* owner) {
    // Sets the pointers directly rather than through each member's assignTo, which would make a
    // Hitbox update this whole list every time; the base call below updates once.
    for (const std::shared_ptr<Mask>& member : _masks) member->parent = owner;
    Mask::assignTo(owner);
}

void Masklist::update() {
    int left = 100000;
    int top = 100000;
    int right = 0;
    int bottom = 0;
    for (auto it = _masks.rbegin(); it != _masks.rend(); ++it) {
        if (!*it) continue;
        const auto* box = dynamic_cast<const Hitbox*>(it->get());
        // Thrown before any bound is stored, so the previous box stays in place.
        if (box == nullptr) throw std::bad_cast();
        left = std::min(left, box->x());
        top = std::min(top, box->y());
        right = std::max(right, box->x() + box->width());
        bottom = std::max(bottom, box->y() + box->height());
    }
    _x = left;
    _y = top;
    // Members at x 4 with width 10 and x -2 with width 3 give left -2, right 14 and width 16.
    _width = right - left;
    _height = bottom - top;
    // Passes the change on when this list itself sits in another list and has a parent.
    Hitbox::update();
}

} // namespace zorvane::models::collision
