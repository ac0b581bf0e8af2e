/*
 * Builds a group and its fixed label; `name` is initialised before `sID` reads it.
 */
#include "zorvane/models/actor/Group.h"

namespace zorvane::models::actor {

Group::Group(int32_t ID, std::string name)
    : name(std::move(name)), ID(ID), sID("[Group " + std::to_string(ID) + "," + this->name + "]")
{
}

} // namespace zorvane::models::actor
