#pragma once

#include "zorvane/lang/Value.h"
#include "zorvane/models/Actor.h"

namespace scripts::terrain {

// The shaking state of the blocks the hero stands on. A block's contact handler notes the hero
// (`heroInContact`) for every collision record of a step; its update, which the engine runs
// after the step's contacts, takes that note and clears it, so the block knows whether the hero
// touched it in this very step, from any side. While active the block then shows "Shaking",
// with the rattle (561) as it starts, and "Normal" again in the first step without him.
bool heroInContact(const zorvane::lang::Value& collision);
void showShaking(zorvane::models::Actor& block, bool heroOnSelf);

} // namespace scripts::terrain
