#pragma once

#include "platform/render/FrameWalker.h"
#include "platform/render/ImageCoverage.h"
#include "platform/render/Renderer.h"
#include "platform/render/gles2/DrawStatistics.h"
#include "platform/render/gles2/FramePresenter.h"
#include "platform/render/gles2/GlResources.h"
#include "platform/render/gles2/TextureAtlas.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render::gles2 {

// Draws display trees with OpenGL ES 2 into the GL context current on this thread, into its
// bound framebuffer at the frame's size (or into a RenderTarget given with setOutput). It
// does not own the context or the window: they must outlive it, and it must be destroyed
// while the context is current.
class Gles2Renderer final : public Renderer, private FrameWalker {
public:
    // Null, with the reason in `why`, when the context cannot run its programs.
    static std::unique_ptr<Gles2Renderer> create(std::string* why = nullptr);
    ~Gles2Renderer() override;

    std::string_view name() const override { return "gles2"; }
    bool supports(Feature feature) const override;
    void render(const display::DisplayObject& root, const FrameSetup& setup) override;
    image::PixelImagePtr capture() override;

    // The largest image side a texture can hold; larger images are not drawn (traced once).
    int maxTextureSize() const { return textureLimit; }
    // Lowers that limit below the context's own (devices short of texture memory, tests).
    void limitTextureSize(int side) { textureLimit = std::min(textureLimit, side); }
    // Textures held for images that were drawn; those of images that are gone are freed
    // after each frame.
    size_t textureCount() const { return textures.size(); }

    // Where the frame goes from now on: `target`, or the framebuffer that was bound when the
    // frame started (null). Only between groups; GlDrawables use it to capture what follows.
    void setOutput(const RenderTarget* target);
    // The size of the frame being drawn, in device pixels.
    int frameWidth() const { return setupNow.width; }
    int frameHeight() const { return setupNow.height; }
    // What the last frame drawn asked of the GPU.
    const FrameStatistics& statistics() const { return stats; }

private:
    Gles2Renderer() = default;
    bool start(std::string* why);

    // Images no larger than this on either side share the atlas.
    static constexpr int ATLAS_IMAGE_SIDE = 256;
    static constexpr int ATLAS_SIDE = 2048;

    struct CachedTexture {
        uint64_t version = 0;
        std::optional<GlTexture> texture; // an image of its own; none in the atlas or when refused
        std::optional<ShelfPacker::Spot> spot; // where it lies in the atlas
        uint64_t atlasGeneration = 0; // the atlas's generation when `spot` was given
        bool refused = false; // too large for a texture (this version)
        int width = 0;
        int height = 0;
        GLint filter = 0; // the sampling filter last set on `texture`
        ImageCoverage coverage; // of this version's pixels
    };

    // Where an image's pixels lie: a texture, the image's corner in it and the texture's size.
    struct TextureView {
        GLuint texture = 0;
        GLint* filter = nullptr; // the filter last set on `texture`, kept by its owner
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
        const ImageCoverage* coverage = nullptr; // kept by the texture cache
    };

    // A group's layer: what draws into it and the device pixels they reached so far.
    struct OpenLayer {
        GLuint framebuffer = 0;
        geom::Rectangle drawn;
    };

    // Compiled on first use, one per blend mode with and without filters.
    struct CompositeProgram {
        std::unique_ptr<ShaderProgram> program;
        GLint layer = -1, backdrop = -1, frameSize = -1, position = -1, filterCount = -1, filterMatrix = -1,
              filterOffset = -1;
    };

    void drawImage(const ImageDraw& draw) override;
    bool fillColor(const ColorFill& fill) override;
    bool beginBlend(geom::BlendMode mode) override;
    void endBlend() override;
    void beginGroup() override;
    void endGroup(geom::BlendMode mode, const std::vector<geom::ColorMatrixFilter>& filters) override;
    void pushClip(const geom::Rectangle& rect, const geom::Matrix& matrix) override;
    void popClip() override;
    void drawCustom(const display::DisplayObject& object, const geom::Matrix& matrix) override;

    std::optional<TextureView> textureFor(const image::PixelImagePtr& image);
    // Puts `image` into the atlas (again); false when it does not fit even in an emptied one.
    bool placeInAtlas(CachedTexture& cached, const image::PixelImage& image, bool changed);
    void uploadOwnTexture(CachedTexture& cached, const image::PixelImage& image);
    // Adds the quad `matrix` maps `part` (the rectangle's own pixels) to, showing `texels` of
    // `view` (texture pixels) in `colour` (multipliers and offsets / 255).
    void queueQuad(const TextureView& view, bool smooth, bool plain, const geom::Matrix& matrix,
                   const geom::Rectangle& part, const geom::Rectangle& texels, const float (&colour)[8]);
    // Clears `box` (device pixels) of the bound framebuffer to `rgba` (premultiplied).
    void clearBox(const geom::Rectangle& box, GLbitfield buffers, const float (&rgba)[4]);
    const CompositeProgram* compositeFor(geom::BlendMode mode, bool filtered);
    void composite(const geom::Rectangle& box, GLuint layerTexture, geom::BlendMode mode,
                   const std::vector<geom::ColorMatrixFilter>& filters);
    // Clears the frame's framebuffer as render() asked.
    void clearFrameNow();
    void flush();
    void useImageProgram(bool plain);
    void bindFramebuffer(GLuint framebuffer);
    // What the bound framebuffer, `framebuffer`, holds beside its colour.
    struct FramebufferBits {
        bool stencil = false; // 8 bits or more
        bool depth = false;
    };
    FramebufferBits bitsOf(GLuint framebuffer);
    struct Clip {
        geom::Rectangle rect;  // in the clipped object's coordinates
        geom::Matrix matrix;   // to device pixels
        geom::Rectangle box;   // device pixels, within the clips below
        bool needsStencil = false; // turned: the scissor box alone would be too wide
    };

    // Scissor to the innermost box; stencil test against the count of turned clips.
    void applyClipState();
    // Raises (or lowers) by one the stencil count over a turned clip's area where it equals `ref`.
    void writeStencil(const Clip& clip, int ref, bool add);
    int stencilDepth() const;
    // Device pixels that draws reach now: the scissor box, or the whole frame.
    geom::Rectangle drawableBox() const;
    RenderTarget& layerTarget(size_t depth);

    // Locations looked up once: the image program runs for every batch.
    struct ImageSlots {
        GLint frameSize = -1, texture = -1, position = -1, texCoord = -1, multiplier = -1, offset = -1;
        // The frame size last given to the program: a uniform change makes the driver copy state.
        int setWidth = 0, setHeight = 0;
    };

    std::unique_ptr<ShaderProgram> imageProgram;
    ImageSlots imageSlots;
    std::unique_ptr<ShaderProgram> plainProgram;
    ImageSlots plainSlots;
    std::map<std::pair<int, bool>, CompositeProgram> compositePrograms;
    image::PixelImagePtr whiteImage; // sampled by quads of one colour
    std::unique_ptr<GlTexture> backdrop;
    int textureLimit = 0;
    std::unique_ptr<TextureAtlas> atlas; // made at the first small image
    bool atlasClearedThisFrame = false; // a second clear in one frame would only thrash
    GLuint currentProgram = 0; // 0 when unknown (after a group or a GL drawable)

    FrameSetup setupNow;
    GLuint frameFramebuffer = 0;  // what the frame is drawn into: the window's, or the presenter's target
    GLuint outputFramebuffer = 0; // where layer 0 draws
    std::vector<OpenLayer> layerStack; // open groups, innermost last
    std::vector<std::unique_ptr<RenderTarget>> layerTargets; // reused from frame to frame
    // Per layer target, the device pixels its last group reached: outside them it is still
    // transparent with a clear stencil, so only they need clearing before its next group.
    std::vector<geom::Rectangle> layerDirty;
    // Every pixel of the frame's framebuffer is opaque: Multiply can then blend straight onto it.
    bool frameOpaque = false;
    bool blending = false; // between beginBlend and endBlend
    // The frame's clear colour (premultiplied) and whether the clear is still to be done.
    std::array<float, 4> frameClear{};
    bool clearPending = false;
    std::vector<Clip> clipStack;
    bool stencilAvailable = false; // the frame's framebuffer has a stencil buffer
    std::optional<FramebufferBits> windowBits; // of the window's own framebuffer, once asked
    bool frameHasDepth = false;
    bool frameStencilClear = false; // cleared in this frame
    int backdropWidth = 0;
    int backdropHeight = 0;

    // Quads waiting to be drawn with one texture: position, uv, multiplier, offset per vertex.
    std::vector<float> batch;
    GLuint batchTexture = 0;
    bool batchSmooth = false;
    bool batchPlain = false; // drawn with the plain program
    GLint* batchFilter = nullptr; // the batch texture's filter record, kept until the frame ends

    std::map<std::weak_ptr<image::PixelImage>, CachedTexture, std::owner_less<std::weak_ptr<image::PixelImage>>> textures;
    bool frameDrawn = false;
    // Frames shown scaled in a window are drawn into its target first.
    FramePresenter presenter;
    FrameStatistics stats;
};

} // namespace platform::render::gles2
