#pragma once

#include <optional>

namespace platform::render::gles2 {

// Whether a GL context is current on this thread, so GL objects can be made now.
bool contextIsCurrent();
// GL_MAX_TEXTURE_SIZE of the current context; nothing without one.
std::optional<int> maxTextureSize();

} // namespace platform::render::gles2
