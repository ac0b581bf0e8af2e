#pragma once

namespace scripts {

// Registers the level scripts that differ only in their constants: the level they open, a flag
// they set at the goal, and what their scene start does (lamps of type 94 switched on, placed
// actors kept simulating off screen, types kept on top of their layers in every step).
void registerLevelSceneTable();

} // namespace scripts
