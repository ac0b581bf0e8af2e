/*
 * Stores ids directly in the joint's pointer-sized user data and keeps an ordered table from id to
 * joint. Casting through intptr_t lets negative ids survive the round trip.
 */
#include "physics/JointIds.h"

namespace physics {

int jointID(const b2Joint& joint) {
    return static_cast<int>(static_cast<intptr_t>(const_cast<b2Joint&>(joint).GetUserData().pointer));
}

void setJointID(b2Joint& joint, int id) { joint.GetUserData().pointer = static_cast<uintptr_t>(static_cast<intptr_t>(id)); }

int JointTable::nextJointID() const { return joints.empty() ? 0 : joints.rbegin()->first + 1; }

int JointTable::add(b2Joint& joint, int id) {
    // With ids 0 and 5 filed, -1 yields 6: gaps are not refilled, but a removed highest id is
    // given out again.
    if (id == -1) id = nextJointID();
    setJointID(joint, id);
    joints[id] = &joint;
    return id;
}

b2Joint* JointTable::get(int id) const {
    auto found = joints.find(id);
    return found == joints.end() ? nullptr : found->second;
}

b2Joint* JointTable::remove(int id) {
    auto found = joints.find(id);
    if (found == joints.end()) return nullptr;
    b2Joint* joint = found->second;
    joints.erase(found);
    return joint;
}

} // namespace physics
