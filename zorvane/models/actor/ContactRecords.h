#pragma once

#include "physics/BodyOwner.h"

namespace zorvane::models::actor {

// The physics-mode record step of one actor's collision pass: a record per filed contact,
// made when the contact is first seen (flags, actors and shapes fixed then) and its points
// refreshed on every later pass. Dispatching the records is the actor's business.
void updateContactRecords(physics::BodyOwner& self, physics::ContactTables& tables);

} // namespace zorvane::models::actor
