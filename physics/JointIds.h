#pragma once

#include <box2d/box2d.h>

#include <map>

namespace physics {

// The engine's id of a joint (its key in the engine's joint table), carried in the joint's
// user data. 0 until the engine sets it.
int jointID(const b2Joint& joint);
void setJointID(b2Joint& joint, int id);

// The ids a scene's joint definition carries besides the library's values.
struct JointIds {
    int ID = 0;     // -1 asks for the next free id
    int actor1 = 0; // actor whose body is the first body
    int actor2 = 0; // second body's actor; -1 is the world's ground body (hinge and sliding)
};

// The engine's joints by id. Not owned: the world owns the joints; remove an entry before
// destroying its joint.
class JointTable {
public:
    // The highest id present plus 1; 0 when empty.
    int nextJointID() const;
    // Gives the joint the id (nextJointID() for -1) and files it, replacing an earlier joint of
    // that id in the table (which stays in the world). Returns the id.
    int add(b2Joint& joint, int id);
    b2Joint* get(int id) const;
    // Takes the joint out of the table and returns it for the caller to destroy.
    b2Joint* remove(int id);
    void clear() { joints.clear(); }

private:
    std::map<int, b2Joint*> joints; // ordered, so the highest id is the last
};

} // namespace physics
