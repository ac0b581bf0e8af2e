#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/geom/Matrix.h"

namespace platform::render::gles2 {

class Gles2Renderer;

// A display object that draws itself with GL calls of its own (a full-screen shader pass).
// The GL renderer calls renderGl at its place in the tree with its own state saved; the
// object may bind programs, buffers and textures freely and may redirect the renderer's output
// (Gles2Renderer::setOutput). Renderers without GL skip it.
class GlDrawable : public display::DisplayObject {
public:
    GlDrawable() : DisplayObject(display::DisplayKind::Custom) {}

    // `toDevice` maps the object's coordinates to device pixels.
    virtual void renderGl(Gles2Renderer& renderer, const geom::Matrix& toDevice) = 0;
};

} // namespace platform::render::gles2
