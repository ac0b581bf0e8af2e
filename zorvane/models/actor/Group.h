#pragma once

#include "zorvane/lang/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zorvane::models {
class Actor;
}

namespace zorvane::models::actor {

// One collision group of the current scene with the actors the engine put in it. The list
// never shrinks during the scene (removed and recycled actors stay in it, kept alive until the
// scene goes); readers skip dead and recycled actors themselves.
class Group : public lang::Object {
public:
    Group(int32_t ID, std::string name);

    std::vector<std::shared_ptr<Actor>> list;
    std::string name;
    int32_t ID;
    // "[Group <ID>,<name>]"
    std::string sID;

    void addChild(const std::shared_ptr<Actor>& actor) { list.push_back(actor); }
    // Keeps the actor in the list.
    void removeChild(const std::shared_ptr<Actor>& actor) { (void)actor; }
    std::string toString() const { return sID; }
};

using GroupPtr = std::shared_ptr<Group>;

} // namespace zorvane::models::actor
