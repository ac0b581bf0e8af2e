#pragma once

namespace zorvane::native {

// Fills the primitive statics of the native service classes (haptics, audio session, device,
// game service). Called once at start-up, after the native libraries registered their tables.
void loadNativePrimitives();

} // namespace zorvane::native
