#pragma once

#include "tools/builder/GameDescription.h"

namespace zorvane::testsupport {

// Small games for engine tests. Scene 1 (320 x 480, 32-pixel tiles, gravity 10 m/s^2 down,
// one actor layer with ID 0) with two actor types: 1 "Crate", a dynamic 32 x 32 box in group 3,
// and 2 "Ground", a static 320 x 32 box in group 4. Groups: 4 "Floor" collides with 3.
tools::builder::Game crateGame();

// The crate game with a crate at (x, y) (element ID id) added to scene 1.
void placeCrate(tools::builder::Game& game, int32_t id, int32_t x, int32_t y);
// The ground of the crate game at (x, y) (element ID id).
void placeGround(tools::builder::Game& game, int32_t id, int32_t x, int32_t y);

} // namespace zorvane::testsupport
