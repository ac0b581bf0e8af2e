#pragma once

#include "platform/render/FrameWalker.h"
#include "platform/render/Renderer.h"
#include "platform/render/software/CairoImage.h"

#include <map>
#include <memory>
#include <vector>

namespace platform::render::software {

// Draws display trees on the CPU with cairo: headless pixel tests, drawing a subtree into a
// pixel image, and the fallback when no GL context can be had.
class SoftwareRenderer final : public Renderer, private FrameWalker {
public:
    SoftwareRenderer() = default;

    std::string_view name() const override { return "software"; }
    bool supports(Feature feature) const override;
    void render(const display::DisplayObject& root, const FrameSetup& setup) override;
    image::PixelImagePtr capture() override;

    // Draws `root` with `setup.transform` over the premultiplied pixels of `target` (not
    // cleared), laid over them by `mode` and clipped to `clip` (device pixels) when given.
    void drawOnto(cairo_surface_t* target, const display::DisplayObject& root, const geom::Matrix& transform,
                  const geom::ColorTransform& colorTransform, geom::BlendMode mode,
                  const std::optional<geom::Rectangle>& clip);

private:
    // What a layer's draws land on (the frame, for the bottom one) and the context drawing
    // there. A group is laid onto the surface below it as kept here: a context in an error
    // state reports an empty surface as its target.
    struct Layer {
        CairoSurface surface;
        CairoContext cr;
    };
    struct CachedSurface {
        uint64_t version = 0;
        CairoSurface surface;
    };

    void drawImage(const ImageDraw& draw) override;
    void beginGroup() override;
    void endGroup(geom::BlendMode mode, const std::vector<geom::ColorMatrixFilter>& filters) override;
    void pushClip(const geom::Rectangle& rect, const geom::Matrix& matrix) override;
    void popClip() override;
    // Objects that draw themselves with GL (full-screen shader passes) are left out: the
    // picture under them stays as it is. Said once, on the first frame that has one.
    void drawCustom(const display::DisplayObject& object, const geom::Matrix& matrix) override;

    cairo_surface_t* surfaceFor(const image::PixelImagePtr& image);
    // Draws from now on go to `surface`, within the clips in force.
    void pushLayer(CairoSurface surface);
    void applyClips(cairo_t* cr) const;
    void drawTree(const display::DisplayObject& root, const geom::Matrix& transform,
                  const geom::ColorTransform& colorTransform);

    CairoSurface frame;
    int frameWidth = 0;
    int frameHeight = 0;
    // The bottom layer draws into the target; groups push layers above it.
    std::vector<Layer> layers;
    std::vector<std::pair<geom::Rectangle, geom::Matrix>> clips;
    // Drawing a frame for the screen, not into an image.
    bool drawingFrame = false;
    bool toldGlNeeded = false;
    std::map<std::weak_ptr<image::PixelImage>, CachedSurface, std::owner_less<std::weak_ptr<image::PixelImage>>> surfaces;
};

// Lays the premultiplied `layer` over the premultiplied `target` by `mode`, after filtering it;
// both renderers composite groups by these rules. Only the area both surfaces cover changes.
void compositeLayer(cairo_surface_t* layer, cairo_surface_t* target, geom::BlendMode mode,
                    const std::vector<geom::ColorMatrixFilter>& filters);

} // namespace platform::render::software
