/*
 * Reads the texture size limit only when SDL reports a current context on this thread; a limit of
 * zero or less counts as unknown.
 */
#include "platform/render/gles2/GlQueries.h"

#include <GLES2/gl2.h>
#include <SDL.h>

namespace platform::render::gles2 {

bool contextIsCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

std::optional<int> maxTextureSize()
{
    if (!contextIsCurrent())
        return std::nullopt;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    if (size <= 0)
        return std::nullopt;
    return int(size);
}

} // namespace platform::render::gles2
