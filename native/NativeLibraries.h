#pragma once

namespace native {

// Registers the primitives of every native library, haptics and audio session first as the
// program entry always has, then the device and game-service libraries. Called once by the
// program entry before any primitive is looked up; tests call it after clearing the table.
void registerNativeLibraries();

} // namespace native
