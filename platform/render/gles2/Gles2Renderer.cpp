/*
 * Draws a tree of display objects with OpenGL ES 2 by gathering textured quads into one batch and
 * handing it to GL when the texture, smoothing, program, blending, clip or target changes. The
 * render method resets the frame's state, walks the tree, and flushes what is left before the
 * frame is ended and, if it was drawn off the window, presented. Images reach the batch through a
 * texture cache backed by a shared atlas or by textures of their own. Groups draw into layer
 * targets that are later composited over a copy of what lies below, and clips use the scissor box,
 * with stencil counts for turned ones. The batch, the clip stack and the layer stack are shared by
 * nearly all methods, so a method that alters GL state has to flush first and put the clip state
 * back afterwards.
 */
#include "platform/render/gles2/Gles2Renderer.h"

#include "platform/geom/Pixel.h"
#include "platform/render/gles2/GlDrawable.h"
#include "platform/render/gles2/Gles2Programs.h"
#include "zorvane/lang/Trace.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform::render::gles2 {

namespace {

// Per vertex: position (2), texture coordinate (2), colour multiplier (4), colour offset (4).
constexpr int FLOATS_PER_VERTEX = 12;

// Images covering at least this many device pixels that show in less than this share of
// their area are drawn as the tiles that show: the rest would only shade transparent pixels.
constexpr double TILED_AREA = 64.0 * 64.0;
// With both limits, an image covering 200 x 100 device pixels (20000, above 4096) is split into
// tiles when half of it shows, but goes out as one quad when 85% of it shows.
constexpr double TILED_SHARE = 0.8;

// A colour transform the plain program applies: no offsets, multipliers within 0..1.
bool plainTransform(const geom::ColorTransform& ct)
{
    // A NaN multiplier fails both comparisons, so such a transform counts as not plain.
    auto unit = [](double m) { return m >= 0.0 && m <= 1.0; };
    return ct.redOffset == 0.0 && ct.greenOffset == 0.0 && ct.blueOffset == 0.0 && ct.alphaOffset == 0.0 &&
           unit(ct.redMultiplier) && unit(ct.greenMultiplier) && unit(ct.blueMultiplier) && unit(ct.alphaMultiplier);
}

// An empty rectangle is neutral here. Without the two early returns, uniting an empty {0, 0, 0, 0}
// with a box at (100, 100) would stretch the result to the origin, and layers would be cleared and
// composited over far more than was drawn.
geom::Rectangle unite(const geom::Rectangle& a, const geom::Rectangle& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

// The whole device pixels that triangles with these corners can touch.
geom::Rectangle boundsOf(const float* vertices, size_t vertexCount, size_t stride)
{
    // With no vertices there is no first corner to start from, so the result is the empty
    // rectangle, which unite ignores.
    if (vertexCount == 0)
        return {};
    float l = vertices[0], t = vertices[1], r = l, b = t;
    for (size_t i = 1; i < vertexCount; ++i) {
        const float* v = vertices + i * stride;
        l = std::min(l, v[0]);
        r = std::max(r, v[0]);
        t = std::min(t, v[1]);
        b = std::max(b, v[1]);
    }
    // Rounds outward so that partly touched pixels count: corners from 10.3 to 20.1 give left 10
    // and width 11, that is pixels 10 to 20.
    double left = std::floor(l), top = std::floor(t);
    return {left, top, std::ceil(r) - left, std::ceil(b) - top};
}

// A group whose layer holds nothing still changes what lies below: in Alpha mode it clears
// it, and a filter that gives transparent pixels a colour paints it.
bool reachesBeyondItsPixels(geom::BlendMode mode, const std::vector<geom::ColorMatrixFilter>& filters)
{
    if (mode == geom::BlendMode::Alpha)
        return true;
    // Runs one fully transparent pixel through the filters in order, as they would act on the
    // untouched parts of the layer.
    uint32_t clear = 0;
    for (const auto& filter : filters)
        clear = filter.apply(clear);
    // Premultiplied, because a colour whose alpha is still zero adds nothing visible and should
    // not force a composite of the whole frame.
    return geom::premultiply(clear) != 0;
}

} // namespace

// On failure the half-built renderer is destroyed on return and the caller gets null. The reason
// goes into `why`, which may itself be null.
std::unique_ptr<Gles2Renderer> Gles2Renderer::create(std::string* why)
{
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
    if (!renderer->start(why))
        return nullptr;
    return renderer;
}

bool Gles2Renderer::start(std::string* why)
{
    // This has to come first: the shader programs and textures made below are GL objects and need
    // a current context.
    if (!SDL_GL_GetCurrentContext()) {
        if (why)
            *why = "no GL context is current";
        return false;
    }
    imageProgram = std::make_unique<ShaderProgram>(IMAGE_VERTEX_PROGRAM, IMAGE_FRAGMENT_PROGRAM);
    plainProgram = std::make_unique<ShaderProgram>(PLAIN_VERTEX_PROGRAM, PLAIN_FRAGMENT_PROGRAM);
    for (const ShaderProgram* program : {imageProgram.get(), plainProgram.get()}) {
        if (!program->ok()) {
            if (why)
                *why = "GL programs do not build: " + program->error();
            return false;
        }
    }
    imageSlots = {imageProgram->uniform("uFrameSize"), imageProgram->uniform("uTexture"),
                  imageProgram->attribute("aPosition"), imageProgram->attribute("aTexCoord"),
                  imageProgram->attribute("aMultiplier"), imageProgram->attribute("aOffset")};
    // The plain program has no offset attribute. Its slot is set to -1, which useImageProgram
    // skips when it binds the vertex arrays.
    plainSlots = {plainProgram->uniform("uFrameSize"), plainProgram->uniform("uTexture"),
                  plainProgram->attribute("aPosition"), plainProgram->attribute("aTexCoord"),
                  plainProgram->attribute("aMultiplier"), -1};
    // A sampler uniform belongs to its program and keeps its value, so pointing both at texture
    // unit 0 once is enough. It can only be set while that program is in use.
    for (const ShaderProgram* program : {imageProgram.get(), plainProgram.get()}) {
        glUseProgram(program->id());
        glUniform1i(program->uniform("uTexture"), 0);
    }
    glUseProgram(0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureLimit);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    // A first answer for callers that ask supports() before any frame. The render method replaces
    // it with what the frame's own framebuffer offers.
    stencilAvailable = stencilBits >= 8;
    backdrop = std::make_unique<GlTexture>();
    // Translucent solid fills are drawn as quads of this white texture tinted by the vertex
    // colour, so they can share the image path and its batch.
    whiteImage = image::PixelImage::create(4, 4, false, 0xFFFFFFFF);
    // The blend modes' programs build when first used; one built now shows they can build.
    if (const CompositeProgram* normal = compositeFor(geom::BlendMode::Normal, false); !normal) {
        // compositePrograms holds just the one entry made by the call above, so begin() is the
        // program that failed.
        if (why)
            *why = "GL programs do not build: " + compositePrograms.begin()->second.program->error();
        return false;
    }
    return true;
}

Gles2Renderer::~Gles2Renderer() = default;

// Turned clips depend on a stencil buffer, and render() looks again at which bits its target has,
// so the answer can change from one frame to the next.
bool Gles2Renderer::supports(Feature feature) const
{
    return feature == Feature::CustomGlDrawing || (feature == Feature::RotatedClipping && stencilAvailable);
}

// Draws one frame into the framebuffer bound on entry, or into the presenter's target when the
// setup asks for a window presentation and a target is available. State left by the previous frame
// is reset before the walk, because both GL and this object may hold leftovers.
void Gles2Renderer::render(const display::DisplayObject& root, const FrameSetup& setup)
{
    // Kept beyond this call: drawing methods read the frame size from here, and capture() uses it
    // after the frame is done.
    setupNow = setup;
    stats = {};
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    frameFramebuffer = outputFramebuffer = GLuint(bound);
    const GLuint windowFramebuffer = GLuint(bound);
    const RenderTarget* offWindow = setup.onWindow ? presenter.targetOf(setup.width, setup.height) : nullptr;
    if (offWindow) {
        frameFramebuffer = outputFramebuffer = offWindow->framebuffer();
        bindFramebuffer(frameFramebuffer);
    }
    frameOpaque = geom::alphaOf(setup.background) == 255;
    blending = false;
    layerStack.clear();
    clipStack.clear();
    atlasClearedThisFrame = false;
    // Zero matches no built program, so the first batch binds its own whatever was in use between
    // frames.
    currentProgram = 0;
    glViewport(0, 0, setup.width, setup.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    // The clear colour is stored premultiplied, like all colour in the framebuffer. A background
    // of 0x80FF0000 has a = 128 / 255 = 0.502, so red is cleared to 0.502 and not to 1.
    double a = geom::alphaOf(setup.background) / 255.0;
    frameClear = {float(geom::redOf(setup.background) / 255.0 * a), float(geom::greenOf(setup.background) / 255.0 * a),
                  float(geom::blueOf(setup.background) / 255.0 * a), float(a)};
    // The presenter's target is a RenderTarget: 8 stencil bits, no depth.
    const FramebufferBits bits = offWindow ? FramebufferBits{.stencil = true, .depth = false} : bitsOf(frameFramebuffer);
    stencilAvailable = bits.stencil;
    frameHasDepth = bits.depth;
    // The clear waits for the first draw: a fill over the whole frame can take its place. The
    // stencil waits for the first turned clip: most frames have none, and clearing a stencil
    // (shared with depth, multisampled) costs as much as clearing the colour.
    clearPending = true;
    frameStencilClear = false;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    walk(root, setup.transform);
    // Sends the last batch. If nothing was drawn at all, this is also what carries out the pending
    // clear, so an empty tree still shows the background.
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    bindFramebuffer(frameFramebuffer);
    endFrame();
    if (offWindow) {
        // Presenting may change the blend state, so the usual blending is set again after it.
        presenter.present(windowFramebuffer, *setup.onWindow);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // This points to the filter value inside a cache entry or the atlas. It must be dropped before
    // the erase below, which can destroy the entry it points into.
    batchFilter = nullptr;
    batchTexture = 0;
    // The cache is keyed by weak references, so it does not keep images alive. Entries whose image
    // is gone are dropped here, together with the textures they own.
    std::erase_if(textures, [](const auto& item) { return item.first.expired(); });
    frameDrawn = true;
}

// GL answers for the framebuffer that is bound, so the caller must have bound `framebuffer`
// already. The argument itself only decides whether the answer is taken from and put into the
// cache kept for framebuffer 0.
Gles2Renderer::FramebufferBits Gles2Renderer::bitsOf(GLuint framebuffer)
{
    // The window's buffers are fixed for the context's life: asking again each frame would make
    // the frame wait for the GPU where the GPU runs apart (a browser's).
    if (framebuffer == 0 && windowBits)
        return *windowBits;
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    const FramebufferBits bits{.stencil = stencilBits >= 8, .depth = depthBits > 0};
    if (framebuffer == 0)
        windowBits = bits;
    return bits;
}

// Reads the last frame back as an image with straight alpha. Returns null before the first frame
// or when no image of that size can be made, and leaves the framebuffer binding as it found it.
image::PixelImagePtr Gles2Renderer::capture()
{
    if (!frameDrawn)
        return nullptr;
    int width = setupNow.width, height = setupNow.height;
    auto image = image::PixelImage::create(width, height, true, 0);
    if (!image)
        return nullptr;
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    bindFramebuffer(frameFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    bindFramebuffer(GLuint(bound));
    auto pixels = image->mutablePixels();
    for (int y = 0; y < height; ++y) {
        // GL rows run bottom to top.
        const uint8_t* row = &rgba[size_t(height - 1 - y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            // The framebuffer holds premultiplied bytes in the order red, green, blue, alpha.
            // Bytes 128, 0, 0, 128 become half-transparent full red once the alpha is divided out.
            pixels[size_t(y) * size_t(width) + size_t(x)] = geom::unpremultiply(geom::packArgb(p[3], p[0], p[1], p[2]));
        }
    }
    image->touch();
    return image;
}

// Redirects drawing to another target, or back to the frame when null. Flushing first sends queued
// quads, and a pending frame clear, to the old output. While a layer is open only the choice is
// stored, and endGroup binds it once the outermost layer closes.
void Gles2Renderer::setOutput(const RenderTarget* target)
{
    flush();
    outputFramebuffer = target ? target->framebuffer() : frameFramebuffer;
    if (layerStack.empty())
        bindFramebuffer(outputFramebuffer);
}

void Gles2Renderer::bindFramebuffer(GLuint framebuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// Finds or makes the texture for an image and tells where in it the image lies. An image gets
// uploaded again when its version differs from the one cached. Small images go to the atlas if it
// has room and others get their own texture. No value is returned for an image GL cannot hold.
std::optional<Gles2Renderer::TextureView> Gles2Renderer::textureFor(const image::PixelImagePtr& image)
{
    CachedTexture& cached = textures[image];
    bool seen = cached.width > 0;
    bool changed = !seen || cached.version != image->version();
    cached.version = image->version();
    cached.width = image->width();
    cached.height = image->height();
    if (changed) {
        cached.coverage = ImageCoverage(*image);
        // The refusal is remembered with the version, so the trace below is written once per
        // change of the image and not at each draw.
        cached.refused = image->width() > textureLimit || image->height() > textureLimit;
        if (cached.refused) {
            zorvane::lang::trace("Image of " + std::to_string(image->width()) + " x " +
                                 std::to_string(image->height()) +
                                 " pixels refused: larger than the largest texture size, " +
                                 std::to_string(textureLimit));
            cached.texture.reset();
            cached.spot.reset();
        }
    }
    if (cached.refused)
        return std::nullopt;
    // The atlas is used only if it can be at least four of the largest small images wide and high,
    // that is room for 16 of them. With a lower texture limit, small images get textures of their
    // own.
    bool small = image->width() <= ATLAS_IMAGE_SIDE && image->height() <= ATLAS_IMAGE_SIDE &&
                 std::min(ATLAS_SIDE, textureLimit) >= 4 * ATLAS_IMAGE_SIDE;
    // An image that once fell back to its own texture keeps it while unchanged, and tries the
    // atlas again when its pixels change.
    if (small && (!cached.texture || changed) && placeInAtlas(cached, *image, changed)) {
        cached.texture.reset();
        return TextureView{atlas->texture(), &atlas->filter(), double(cached.spot->x), double(cached.spot->y),
                           double(atlas->side()), double(atlas->side()), &cached.coverage};
    }
    cached.spot.reset();
    if (changed || !cached.texture)
        uploadOwnTexture(cached, *image);
    return TextureView{cached.texture->id(), &cached.filter, 0.0,
                       0.0, double(cached.width), double(cached.height), &cached.coverage};
}

// Returns whether the image now has a valid place in the atlas. False sends textureFor to a
// texture of the image's own.
bool Gles2Renderer::placeInAtlas(CachedTexture& cached, const image::PixelImage& image, bool changed)
{
    if (!atlas)
        atlas = std::make_unique<TextureAtlas>(ATLAS_SIDE);
    // Clearing the atlas starts a new generation. A spot noted under an older one may by now
    // belong to another image, so it counts as not placed and the image is added again.
    bool placed = cached.spot && cached.atlasGeneration == atlas->generation();
    if (placed && !changed)
        return true;
    // Quads waiting in the batch may show the pixels about to be replaced.
    if (batchTexture == atlas->texture())
        flush();
    if (placed) {
        atlas->update(*cached.spot, image);
        return true;
    }
    cached.spot = atlas->add(image);
    if (!cached.spot && !atlasClearedThisFrame) {
        // Full of images that may be gone: start again with what this frame draws.
        atlas->clear();
        // At most one clear per frame. If one frame draws more small images than fit, clearing
        // again and again would upload the same images repeatedly; the surplus gets separate
        // textures instead.
        atlasClearedThisFrame = true;
        cached.spot = atlas->add(image);
    }
    // Read after a possible clear, so that the spot is stored with the generation it was given in.
    cached.atlasGeneration = atlas->generation();
    return cached.spot.has_value();
}

void Gles2Renderer::uploadOwnTexture(CachedTexture& cached, const image::PixelImage& image)
{
    std::vector<uint8_t> rgba = premultipliedRgba(image);
    if (!cached.texture)
        cached.texture.emplace();
    // Zero is neither GL_LINEAR nor GL_NEAREST, so the next flush is sure to set the filters. A
    // new texture starts with a filter that needs mipmaps, and without them it could not be
    // sampled.
    cached.filter = 0;
    glBindTexture(GL_TEXTURE_2D, cached.texture->id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL ES 2 samples textures whose sides are not powers of two only with clamped edges, and
    // images come in any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Queues the visible part of an image region as one quad, or as several when much of it is
// transparent. The matrix maps positions counted from the region's own top left corner, while
// texels are counted from the image's corner, so both sets of coordinates are carried along.
void Gles2Renderer::drawImage(const ImageDraw& draw)
{
    if (!draw.image->readable())
        return;
    geom::Rectangle source = draw.source.intersection(draw.image->rect());
    source = {std::floor(source.x), std::floor(source.y), std::floor(source.width), std::floor(source.height)};
    const geom::ColorTransform& ct = draw.colorTransform;
    if (source.isEmpty() || (ct.alphaMultiplier <= 0.0 && ct.alphaOffset <= 0.0))
        return;
    // Only the part that can reach the drawable pixels matters, with one pixel around it that
    // smoothing reads: a large image shown magnified is mostly off the frame.
    geom::Matrix toSource = draw.matrix;
    // A matrix without an inverse flattens the image to a line or a point, which covers no pixels.
    if (!toSource.invert())
        return;
    geom::Rectangle reach = toSource.transformRect(drawableBox());
    // Grows the reach by the pixel that smoothing reads and makes up for the rounding. A reach
    // from 10.4 with width 5.2 ends at 15.6; it becomes start 9 and width 6 + 3 = 9, so it ends at
    // 18 and still covers 15.6 plus one pixel.
    reach = {source.x + std::floor(reach.x) - 1, source.y + std::floor(reach.y) - 1, std::ceil(reach.width) + 3,
             std::ceil(reach.height) + 3};
    geom::Rectangle visible = source.intersection(reach);
    if (visible.isEmpty())
        return;
    std::optional<TextureView> view = textureFor(draw.image);
    if (!view)
        return;
    const float colour[8] = {float(ct.redMultiplier), float(ct.greenMultiplier), float(ct.blueMultiplier),
                             float(ct.alphaMultiplier), float(ct.redOffset / 255.0), float(ct.greenOffset / 255.0),
                             float(ct.blueOffset / 255.0), float(ct.alphaOffset / 255.0)};
    bool plain = plainTransform(ct);
    // Pixels the image leaves transparent stay so unless the transform adds alpha.
    if (ct.alphaOffset <= 0.0) {
        if (view->coverage->empty())
            return;
        const geom::Matrix& m = draw.matrix;
        // The determinant is the factor by which the matrix scales areas: 50 x 50 texels drawn at
        // double size cover 2500 x 4 = 10000 device pixels, whatever the rotation.
        double deviceArea = visible.width * visible.height * std::abs(m.a * m.d - m.b * m.c);
        if (deviceArea >= TILED_AREA && view->coverage->shownShare(visible) < TILED_SHARE) {
            for (const geom::Rectangle& part : view->coverage->shownParts(visible)) {
                // With a source starting at x = 32, a part at texel 40 is placed at 8, the
                // position the matrix expects.
                geom::Rectangle within{part.x - source.x, part.y - source.y, part.width, part.height};
                queueQuad(*view, draw.smooth, plain, draw.matrix, within, part, colour);
            }
            return;
        }
    }
    geom::Rectangle within{visible.x - source.x, visible.y - source.y, visible.width, visible.height};
    queueQuad(*view, draw.smooth, plain, draw.matrix, within, visible, colour);
}

// Appends one rectangle as two triangles. `part` is where it goes before the matrix is applied,
// `texels` is what it shows in image pixels. The corners are transformed here on the CPU, so quads
// with different matrices and colours can share a draw call.
void Gles2Renderer::queueQuad(const TextureView& view, bool smooth, bool plain, const geom::Matrix& matrix,
                              const geom::Rectangle& part, const geom::Rectangle& texels, const float (&colour)[8])
{
    // One draw call has one texture, one filter and one program. The flush must come before the
    // new values are stored, because it draws the waiting quads with the old ones.
    if (view.texture != batchTexture || smooth != batchSmooth || plain != batchPlain) {
        flush();
        batchTexture = view.texture;
        batchFilter = view.filter;
        batchSmooth = smooth;
        batchPlain = plain;
    }
    // The view's position moves image pixels to their place in the atlas. For an image placed at
    // 100 in a texture 1000 wide, texel 20 gets the coordinate 0.12.
    double left = (view.x + texels.x) / view.width, top = (view.y + texels.y) / view.height;
    double right = (view.x + texels.right()) / view.width, bottom = (view.y + texels.bottom()) / view.height;
    const double corners[4][4] = {{part.x, part.y, left, top},
                                  {part.right(), part.y, right, top},
                                  {part.x, part.bottom(), left, bottom},
                                  {part.right(), part.bottom(), right, bottom}};
    // Corners 0, 1, 2 and 2, 1, 3 form two triangles sharing a diagonal. Four floats of position
    // and texture plus eight of colour make up FLOATS_PER_VERTEX.
    for (int corner : {0, 1, 2, 2, 1, 3}) {
        geom::Point p = matrix.transformPoint({corners[corner][0], corners[corner][1]});
        batch.insert(batch.end(), {float(p.x), float(p.y), float(corners[corner][2]), float(corners[corner][3])});
        batch.insert(batch.end(), std::begin(colour), std::end(colour));
    }
}

// Fills a rectangle, by a clear where that gives the same pixels and by a tinted quad otherwise.
// Returns false if the fill was not drawn, and true also when there was nothing to draw.
bool Gles2Renderer::fillColor(const ColorFill& fill)
{
    const geom::ColorTransform& ct = fill.colorTransform;
    if (!plainTransform(ct))
        return false;
    // The colour as the drawing's raster would hold it: premultiplied, in whole steps of 1/255.
    uint32_t texel = geom::premultiply(fill.color);
    double alpha = geom::alphaOf(texel) / 255.0;
    geom::Rectangle box = fill.rect.intersection(drawableBox());
    // Fully transparent or entirely clipped away: handled, with nothing to queue.
    if (alpha * ct.alphaMultiplier <= 0.0 || box.isEmpty())
        return true;
    double a = alpha * ct.alphaMultiplier;
    // A clear ignores blending and the stencil test, so it can stand in for the quad only under
    // normal blending and with no turned clip open.
    if (a >= 1.0 && !blending && stencilDepth() == 0) {
        // Opaque over everything below: the same pixels as a clear of its box.
        const float rgba[4] = {float(geom::redOf(texel) / 255.0 * ct.redMultiplier),
                               float(geom::greenOf(texel) / 255.0 * ct.greenMultiplier),
                               float(geom::blueOf(texel) / 255.0 * ct.blueMultiplier), 1.0f};
        bool wholeFrame = box == geom::Rectangle{0, 0, double(setupNow.width), double(setupNow.height)};
        // Quads still queued were drawn before it and lie under it: they must not follow the clear.
        bool onFrame = layerStack.empty() && outputFramebuffer == frameFramebuffer;
        // Nothing has been drawn yet and the fill hides the whole background, so its colour simply
        // becomes the colour of the waiting clear. The frame is then filled once instead of twice.
        if (clearPending && batch.empty() && wholeFrame && onFrame) {
            std::copy(std::begin(rgba), std::end(rgba), frameClear.begin());
            frameOpaque = true;
            return true;
        }
        flush();
        clearBox(box, GL_COLOR_BUFFER_BIT, rgba);
        // clearBox leaves the scissor on its own box, which has to go back to that of the current
        // clip.
        applyClipState();
        if (!layerStack.empty())
            layerStack.back().drawn = unite(layerStack.back().drawn, box);
        return true;
    }
    std::optional<TextureView> view = textureFor(whiteImage);
    if (!view)
        return false;
    // The plain program multiplies the white texel by (rgb x a, a): give it the straight colour.
    auto straight = [&](uint32_t channel) { return float(channel / 255.0 / alpha); };
    // Take 0x80FF0000: premultiplied red is 128 and alpha 128 / 255, so the straight red is 1. The
    // program multiplies it by the alpha again and arrives at 128 / 255.
    const float colour[8] = {straight(geom::redOf(texel)) * float(ct.redMultiplier),
                             straight(geom::greenOf(texel)) * float(ct.greenMultiplier),
                             straight(geom::blueOf(texel)) * float(ct.blueMultiplier), float(a), 0, 0, 0, 0};
    // Any filter samples the middle of the white square alike.
    bool smooth = view->texture == batchTexture && batchSmooth;
    // A rectangle of zero size gives all four corners the same texture coordinate, the centre of
    // the 4 x 4 square. Neighbours in the atlas are therefore out of reach of smoothing.
    geom::Rectangle middle{2, 2, 0, 0};
    queueQuad(*view, smooth, true, geom::Matrix::translation(fill.rect.x, fill.rect.y),
              {0, 0, fill.rect.width, fill.rect.height}, middle, colour);
    return true;
}

// True means the mode is set and lasts until endBlend; false leaves the state as it was.
bool Gles2Renderer::beginBlend(geom::BlendMode mode)
{
    // What a group computes over an opaque backdrop, in the GPU's own blending (colour
    // factors; alpha as Normal's except in Add). Over a translucent one Multiply also keeps the
    // part of the source outside the backdrop's alpha, which blending cannot give.
    if (!layerStack.empty() || outputFramebuffer != frameFramebuffer || !frameOpaque)
        return false;
    GLenum source = GL_ONE, destination = GL_ONE_MINUS_SRC_ALPHA, sourceAlpha = GL_ONE,
           destinationAlpha = GL_ONE_MINUS_SRC_ALPHA;
    switch (mode) {
    case geom::BlendMode::Multiply:
        // Gives source x below + below x (1 - source alpha). An opaque source of 0.5 over 0.4
        // results in 0.2.
        source = GL_DST_COLOR;
        break;
    case geom::BlendMode::Screen:
        // Gives source x (1 - below) + below. A source of 0.5 over 0.4 results in 0.3 + 0.4 = 0.7.
        source = GL_ONE_MINUS_DST_COLOR;
        destination = GL_ONE;
        break;
    case geom::BlendMode::Add:
        destination = destinationAlpha = GL_ONE;
        break;
    default:
        return false;
    }
    // Quads queued so far belong to the normal blending and must be drawn before it changes.
    flush();
    glBlendFuncSeparate(source, destination, sourceAlpha, destinationAlpha);
    // Keeps fillColor from using a clear, which would overwrite the pixels instead of blending
    // with them.
    blending = true;
    return true;
}

void Gles2Renderer::endBlend()
{
    flush();
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blending = false;
}

// Makes one of the two quad programs current and points its attributes into the batch. The
// pointers refer to the batch's own memory, so the batch must not grow or be cleared until the
// draw call is made.
void Gles2Renderer::useImageProgram(bool plain)
{
    ImageSlots& slots = plain ? plainSlots : imageSlots;
    // The other program's offset slot must not read past the buffer.
    if (plain && imageSlots.offset >= 0)
        glDisableVertexAttribArray(GLuint(imageSlots.offset));
    GLuint program = plain ? plainProgram->id() : imageProgram->id();
    if (program != currentProgram) {
        glUseProgram(program);
        currentProgram = program;
    }
    // Each program has its own copy of the uniform, so the size last sent is remembered per
    // program and sent again when the frame size differs.
    if (slots.setWidth != setupNow.width || slots.setHeight != setupNow.height) {
        glUniform2f(slots.frameSize, float(setupNow.width), float(setupNow.height));
        slots.setWidth = setupNow.width;
        slots.setHeight = setupNow.height;
    }
    // Client-side arrays: the driver streams them into its own upload buffer, where replacing
    // one buffer object for every batch made it copy and reallocate storage per draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    struct Attribute {
        GLint slot;
        int size;
        int offset;
    };
    for (const Attribute& a : {Attribute{slots.position, 2, 0}, Attribute{slots.texCoord, 2, 2},
                               Attribute{slots.multiplier, 4, 4}, Attribute{slots.offset, 4, 8}}) {
        if (a.slot < 0)
            continue;
        glEnableVertexAttribArray(GLuint(a.slot));
        // Offsets are counted in floats from the start of a vertex. Consecutive vertices lie 12
        // floats apart, which is 48 bytes.
        glVertexAttribPointer(GLuint(a.slot), a.size, GL_FLOAT, GL_FALSE, FLOATS_PER_VERTEX * sizeof(float),
                              batch.data() + a.offset);
    }
}

// Carries out the clear that render() put off. The scissor would limit it to the open clip, so it
// is switched off meanwhile; its box is untouched and applies again once switched back on.
void Gles2Renderer::clearFrameNow()
{
    clearPending = false;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frameClear[0], frameClear[1], frameClear[2], frameClear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    stats.clearedPixels += double(setupNow.width) * double(setupNow.height);
    if (!clipStack.empty())
        glEnable(GL_SCISSOR_TEST);
}

// Draws the waiting batch with the texture, filter and program it was queued for. Callers use it
// before changing GL state, so that earlier drawing is not affected by the change.
void Gles2Renderer::flush()
{
    // Every change of target, clip or program flushes first, so the frame's framebuffer is
    // still the bound one and the colour mask is on.
    if (clearPending)
        clearFrameNow();
    // Checked after the clear, so a flush with nothing queued still clears a waiting frame. Other
    // methods count on this before they switch targets or turn the colour mask off.
    if (batch.empty())
        return;
    useImageProgram(batchPlain);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture);
    GLint filter = batchSmooth ? GL_LINEAR : GL_NEAREST;
    // Sampler changes make the driver revalidate the texture: only set what differs.
    if (!batchFilter || *batchFilter != filter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        if (batchFilter)
            *batchFilter = filter;
    }
    // One quad has 6 x 12 = 72 floats, which gives 6 vertices.
    size_t vertices = batch.size() / FLOATS_PER_VERTEX;
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices));
    stats.shadedPixels += coveredArea(batch.data(), vertices, FLOATS_PER_VERTEX, drawableBox());
    ++stats.draws;
    // Notes where the open layer was touched. endGroup composites only that area in most modes,
    // and the next layer at this depth clears only that much.
    if (!layerStack.empty()) {
        geom::Rectangle reached = boundsOf(batch.data(), vertices, FLOATS_PER_VERTEX).intersection(drawableBox());
        layerStack.back().drawn = unite(layerStack.back().drawn, reached);
    }
    batch.clear();
}

// One target is kept for each nesting depth and used again by later groups and frames. Targets
// have the size of the whole frame, so a layer needs no shift of coordinates. A missing or wrongly
// sized one is made anew.
RenderTarget& Gles2Renderer::layerTarget(size_t depth)
{
    if (layerTargets.size() <= depth) {
        layerTargets.resize(depth + 1);
        layerDirty.resize(depth + 1);
    }
    auto& target = layerTargets[depth];
    if (!target || target->width() != setupNow.width || target->height() != setupNow.height) {
        target = std::make_unique<RenderTarget>(setupNow.width, setupNow.height);
        layerDirty[depth] = {0, 0, double(setupNow.width), double(setupNow.height)}; // undefined until cleared
    }
    return *target;
}

// Clears part of the bound framebuffer and leaves the scissor on that box, so the clip state has
// to be applied again afterwards. The casts cut off fractions, so the box should have whole pixel
// edges.
void Gles2Renderer::clearBox(const geom::Rectangle& box, GLbitfield buffers, const float (&rgba)[4])
{
    if (box.isEmpty())
        return;
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom: in a frame 600 high, a box from y = 100 to 150 starts at GL
    // row 450.
    glScissor(GLint(box.x), GLint(setupNow.height - box.bottom()), GLsizei(box.width), GLsizei(box.height));
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClearStencil(0);
    glClear(buffers);
    stats.clearedPixels += box.width * box.height;
}

// Sends the drawing that follows into a transparent layer, until endGroup with the same nesting
// lays it over what is below.
void Gles2Renderer::beginGroup()
{
    // Quads queued before the group belong to the target below and must reach it before the layer
    // is bound.
    flush();
    size_t depth = layerStack.size();
    RenderTarget& target = layerTarget(depth);
    layerStack.push_back({target.framebuffer(), {}});
    bindFramebuffer(target.framebuffer());
    const float transparent[4] = {0, 0, 0, 0};
    clearBox(layerDirty[depth], GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, transparent);
    layerDirty[depth] = {};
    // The layer has a stencil of its own: lay the open turned clips into it again.
    int below = 0;
    for (const Clip& clip : clipStack)
        if (clip.needsStencil)
            writeStencil(clip, below++, true);
    applyClipState();
}

// Closes the innermost layer and lays it over the target it was opened on, either the next layer
// out or the current output.
void Gles2Renderer::endGroup(geom::BlendMode mode, const std::vector<geom::ColorMatrixFilter>& filters)
{
    // Must run while the layer is still on the stack: it draws the last quads into the layer and
    // adds them to the drawn area read next.
    flush();
    assert(!layerStack.empty());
    OpenLayer layer = layerStack.back();
    layerStack.pop_back();
    size_t depth = layerStack.size();
    // After the pop, the stack size is the index of the closed layer. Its touched area is kept so
    // that the next group at this depth knows what to clear.
    layerDirty[depth] = layer.drawn;
    bindFramebuffer(layerStack.empty() ? outputFramebuffer : layerStack.back().framebuffer);
    geom::Rectangle frame{0, 0, double(setupNow.width), double(setupNow.height)};
    // Where the layer is transparent the group changes nothing, in most modes.
    geom::Rectangle box = (reachesBeyondItsPixels(mode, filters) ? frame : layer.drawn).intersection(drawableBox());
    if (box.isEmpty())
        return;
    // The composite writes into the layer below, so that layer's touched area has to grow by the
    // box.
    if (!layerStack.empty())
        layerStack.back().drawn = unite(layerStack.back().drawn, box);
    else if (outputFramebuffer == frameFramebuffer)
        frameOpaque = frameOpaque && mode != geom::BlendMode::Alpha && mode != geom::BlendMode::Erase;
    // The layer is off the stack, but its target stays in layerTargets, so its texture can still
    // be read.
    composite(box, layerTargets[depth]->texture(), mode, filters);
}

// Draws the layer's box into the bound framebuffer through the mode's program, which reads both
// the layer and a copy of what is there. The copy is needed because a shader here cannot sample
// the framebuffer it is drawing to.
void Gles2Renderer::composite(const geom::Rectangle& box, GLuint layerTexture, geom::BlendMode mode,
                              const std::vector<geom::ColorMatrixFilter>& filters)
{
    const CompositeProgram* program = compositeFor(mode, !filters.empty());
    if (!program)
        return;
    // The blend formulas read what lies below: copy that part of it first. GL rows run
    // bottom to top, in the layer, the copy and the frame alike.
    int width = setupNow.width, height = setupNow.height;
    GLint x = GLint(box.x), y = GLint(height - box.bottom()), w = GLsizei(box.width), h = GLsizei(box.height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, backdrop->id());
    // Storage is made anew only when the frame size changes; otherwise the copy below overwrites
    // the part it needs.
    if (backdropWidth != width || backdropHeight != height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        backdropWidth = width;
        backdropHeight = height;
    }
    // Source and destination positions are the same, so one frame position finds matching pixels
    // in the layer and in the copy.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, x, y, w, h);
    stats.copiedPixels += box.width * box.height;
    ++stats.frameCopies;
    // Back to unit 0, where the image programs read and where textures are bound and uploaded
    // elsewhere.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerTexture);

    // Arrays left enabled by an earlier batch still point into that batch's memory, which the draw
    // below must not read.
    for (const ImageSlots* slots : {&imageSlots, &plainSlots})
        for (GLint slot : {slots->position, slots->texCoord, slots->multiplier, slots->offset})
            if (slot >= 0)
                glDisableVertexAttribArray(GLuint(slot));
    glUseProgram(program->program->id());
    // Recorded so that the next batch sees a different program in use and binds its own again.
    currentProgram = program->program->id();
    glUniform1i(program->layer, 0);
    glUniform1i(program->backdrop, 1);
    glUniform2f(program->frameSize, float(width), float(height));
    if (!filters.empty()) {
        int count = std::min(int(filters.size()), MAX_FILTERS);
        if (int(filters.size()) > MAX_FILTERS)
            zorvane::lang::trace("Only the first " + std::to_string(MAX_FILTERS) +
                                 " colour filters of an object are drawn");
        glUniform1i(program->filterCount, count);
        float matrices[MAX_FILTERS * 16] = {};
        float offsets[MAX_FILTERS * 4] = {};
        for (int f = 0; f < count; ++f) {
            const auto& m = filters[size_t(f)].matrix;
            for (int row = 0; row < 4; ++row) {
                for (int col = 0; col < 4; ++col)
                    matrices[f * 16 + col * 4 + row] = float(m[size_t(row * 5 + col)]); // column-major
                // The filter's matrix has rows of five: four factors, then the offset. For the
                // second filter (f = 1) and row 2, m[14] goes to offsets[6].
                offsets[f * 4 + row] = float(m[size_t(row * 5 + 4)]);
            }
        }
        // Unused places are sent as zeros; the count set above tells the program how many to
        // apply.
        glUniformMatrix4fv(program->filterMatrix, MAX_FILTERS, GL_FALSE, matrices);
        glUniform4fv(program->filterOffset, MAX_FILTERS, offsets);
    }
    // The box in GL's window pixels.
    const float left = float(x), right = float(x + w), bottom = float(y), top = float(y + h);
    const float corners[] = {left, bottom, right, bottom, left, top, left, top, right, bottom, right, top};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLuint slot = GLuint(program->position);
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, 2, GL_FLOAT, GL_FALSE, 0, corners);
    // The program computes the finished pixel, including what lies below, so blending it again
    // would count the backdrop twice.
    glDisable(GL_BLEND);
    applyClipState();
    glDrawArrays(GL_TRIANGLES, 0, 6);
    stats.shadedPixels += box.width * box.height;
    ++stats.draws;
    glEnable(GL_BLEND);
    // The array points at local variables that are gone after this method, so it must not stay
    // enabled for a later draw.
    glDisableVertexAttribArray(slot);
}

// Builds a mode's program at first use and keeps it. A failed one stays in the map too, so it is
// traced once and later calls return null without another attempt.
const Gles2Renderer::CompositeProgram* Gles2Renderer::compositeFor(geom::BlendMode mode, bool filtered)
{
    auto [it, made] = compositePrograms.try_emplace({static_cast<int>(mode), filtered});
    CompositeProgram& entry = it->second;
    if (made) {
        std::string fragment = compositeFragmentProgram(mode, filtered);
        entry.program = std::make_unique<ShaderProgram>(COMPOSITE_VERTEX_PROGRAM, fragment.c_str());
        if (!entry.program->ok()) {
            zorvane::lang::trace("The blend program of mode " + std::to_string(static_cast<int>(mode)) +
                                 " does not build: " + entry.program->error());
            return nullptr;
        }
        const ShaderProgram& p = *entry.program;
        entry.layer = p.uniform("uLayer");
        entry.backdrop = p.uniform("uBackdrop");
        entry.frameSize = p.uniform("uFrameSize");
        entry.position = p.attribute("aPosition");
        entry.filterCount = p.uniform("uFilterCount");
        entry.filterMatrix = p.uniform("uFilterMatrix");
        entry.filterOffset = p.uniform("uFilterOffset");
    }
    return entry.program->ok() ? &entry : nullptr;
}

// Narrows drawing to a rectangle under a matrix, within the clips already open. The scissor
// handles upright rectangles, and turned ones also raise the stencil count inside their shape.
// Must be matched by popClip.
void Gles2Renderer::pushClip(const geom::Rectangle& rect, const geom::Matrix& matrix)
{
    flush();
    geom::Rectangle bounds = matrix.transformRect(rect);
    // Edges are rounded to the nearest pixel, since the scissor takes whole ones: an area from
    // 10.4 to 20.6 is clipped to 10 to 21.
    double left = std::round(bounds.x), top = std::round(bounds.y);
    geom::Rectangle device{left, top, std::round(bounds.right()) - left, std::round(bounds.bottom()) - top};
    geom::Rectangle within = clipStack.empty() ? geom::Rectangle{0, 0, double(setupNow.width), double(setupNow.height)}
                                               : clipStack.back().box;
    // Without a stencil buffer a turned clip is widened to its bounding box.
    Clip clip{rect, matrix, device.intersection(within), stencilAvailable && !matrix.isAxisAligned()};
    // Counted before the new clip joins the stack, so it is the stencil value of pixels inside the
    // turned clips already open.
    int below = stencilDepth();
    clipStack.push_back(clip);
    if (clip.needsStencil)
        writeStencil(clip, below, true);
    applyClipState();
}

// Needs an open clip. The flush draws what was queued under it while the clip still holds.
void Gles2Renderer::popClip()
{
    flush();
    Clip clip = clipStack.back();
    // Runs before the pop, so stencilDepth() still counts this clip. Pixels at that value go down
    // by one, back to the value of the clips around it.
    if (clip.needsStencil)
        writeStencil(clip, stencilDepth(), false);
    clipStack.pop_back();
    applyClipState();
}

geom::Rectangle Gles2Renderer::drawableBox() const
{
    return clipStack.empty() ? geom::Rectangle{0, 0, double(setupNow.width), double(setupNow.height)}
                             : clipStack.back().box;
}

// The number of open turned clips, which is also the stencil value of the pixels inside all of
// them.
int Gles2Renderer::stencilDepth() const
{
    return int(std::count_if(clipStack.begin(), clipStack.end(), [](const Clip& c) { return c.needsStencil; }));
}

// Draws the clip's shape into the stencil alone, raising or lowering by one the pixels that hold
// `ref`. The batch must be empty on entry, or waiting quads would be written to the stencil as
// well; the callers flush beforehand.
void Gles2Renderer::writeStencil(const Clip& clip, int ref, bool add)
{
    if (layerStack.empty() && outputFramebuffer == frameFramebuffer && !frameStencilClear) {
        // Depth is unused, but where it shares a buffer with the stencil, clearing both is one
        // fill where the stencil alone would be a masked write of every sample.
        GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
        // The stencil must be cleared over the whole frame, not just within the clip, because it
        // is done once and later clips may lie elsewhere.
        glDisable(GL_SCISSOR_TEST);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT | (frameHasDepth ? GL_DEPTH_BUFFER_BIT : 0));
        stats.clearedPixels += double(setupNow.width) * double(setupNow.height);
        if (scissored)
            glEnable(GL_SCISSOR_TEST);
        frameStencilClear = true;
    }
    glEnable(GL_STENCIL_TEST);
    // Testing for `ref` nests the clips: the first raises 0 to 1, the second raises to 2 only
    // where it finds 1, so 2 marks the overlap of both.
    glStencilFunc(GL_EQUAL, ref, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, add ? GL_INCR : GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const float none[8] = {};
    const geom::Rectangle& r = clip.rect;
    const double corners[4][2] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
    for (int corner : {0, 1, 2, 2, 1, 3}) {
        geom::Point p = clip.matrix.transformPoint({corners[corner][0], corners[corner][1]});
        // Texture coordinates and colour do not matter, as colour writes are off, but they are
        // filled in because the batch has one fixed vertex layout.
        batch.insert(batch.end(), {float(p.x), float(p.y), 0.0f, 0.0f});
        batch.insert(batch.end(), std::begin(none), std::end(none));
    }
    // Drawn at once, while the stencil operation and the colour mask set above are in force.
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Sets scissor and stencil test to match the clip stack. It is called after anything that changes
// either, and draws nothing itself.
void Gles2Renderer::applyClipState()
{
    if (clipStack.empty()) {
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const geom::Rectangle& r = clipStack.back().box;
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(r.x), GLint(setupNow.height - r.bottom()), GLsizei(r.width), GLsizei(r.height));
    int depth = stencilDepth();
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // A pixel passes if it lies inside all open turned clips: with two of them open it must hold
    // 2, and a 1 means it is inside the outer one alone.
    glStencilFunc(GL_EQUAL, depth, 0xFF);
    // Ordinary drawing leaves the counts alone, so they stay valid until the clip is popped.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Lets an object issue its own GL calls in the middle of the frame. Objects that are not a
// GlDrawable are skipped.
void Gles2Renderer::drawCustom(const display::DisplayObject& object, const geom::Matrix& matrix)
{
    auto* drawable = dynamic_cast<const GlDrawable*>(&object);
    if (!drawable)
        return;
    // What was queued before lies under the custom drawing, so it has to be drawn first.
    flush();
    // The tree is handed over for drawing only, but a GL drawable keeps GPU state of its own
    // (its clock, its textures) that drawing advances.
    const_cast<GlDrawable*>(drawable)->renderGl(*this, matrix);
    // The object may have left another program in use; zero makes the next batch bind its own.
    currentProgram = 0;
    // What it drew is its own affair: the frame may no longer be opaque.
    frameOpaque = false;
    // Take the GL state back: the next batch binds its program, buffer and texture anew.
    glViewport(0, 0, setupNow.width, setupNow.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // The object may have bound framebuffers of its own, so drawing is directed back to the
    // innermost layer, or to the output if none is open.
    bindFramebuffer(layerStack.empty() ? outputFramebuffer : layerStack.back().framebuffer);
    applyClipState();
}

} // namespace platform::render::gles2
