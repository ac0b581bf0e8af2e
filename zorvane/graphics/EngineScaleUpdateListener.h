#pragma once

namespace zorvane::graphics {

// A display object whose geometry is built in scaled pixels and must be rebuilt when the asset
// scale changes. The engine calls updateScale on every such object below its root, each
// container's descendants before the container, after the resources have reloaded.
class EngineScaleUpdateListener {
public:
    virtual ~EngineScaleUpdateListener() = default;
    virtual void updateScale() = 0;
};

} // namespace zorvane::graphics
