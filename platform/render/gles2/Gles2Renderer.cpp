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

constexpr float FULL_SCREEN_QUAD[] = {-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};

} // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(std::string* why)
{
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
    if (!renderer->start(why))
        return nullptr;
    return renderer;
}

bool Gles2Renderer::start(std::string* why)
{
    if (!SDL_GL_GetCurrentContext()) {
        if (why)
            *why = "no GL context is current";
        return false;
    }
    imageProgram = std::make_unique<ShaderProgram>(IMAGE_VERTEX_PROGRAM, IMAGE_FRAGMENT_PROGRAM);
    plainProgram = std::make_unique<ShaderProgram>(PLAIN_VERTEX_PROGRAM, PLAIN_FRAGMENT_PROGRAM);
    compositeProgram = std::make_unique<ShaderProgram>(COMPOSITE_VERTEX_PROGRAM, COMPOSITE_FRAGMENT_PROGRAM);
    for (const ShaderProgram* program : {imageProgram.get(), plainProgram.get(), compositeProgram.get()}) {
        if (!program->ok()) {
            if (why)
                *why = "GL programs do not build: " + program->error();
            return false;
        }
    }
    imageSlots = {imageProgram->uniform("uFrameSize"), imageProgram->uniform("uTexture"),
                  imageProgram->attribute("aPosition"), imageProgram->attribute("aTexCoord"),
                  imageProgram->attribute("aMultiplier"), imageProgram->attribute("aOffset")};
    plainSlots = {plainProgram->uniform("uFrameSize"), plainProgram->uniform("uTexture"),
                  plainProgram->attribute("aPosition"), plainProgram->attribute("aTexCoord"),
                  plainProgram->attribute("aMultiplier"), -1};
    for (const ShaderProgram* program : {imageProgram.get(), plainProgram.get()}) {
        glUseProgram(program->id());
        glUniform1i(program->uniform("uTexture"), 0);
    }
    glUseProgram(0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureLimit);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    stencilAvailable = stencilBits >= 8;
    quadBuffer = std::make_unique<GlBuffer>();
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer->id());
    glBufferData(GL_ARRAY_BUFFER, sizeof FULL_SCREEN_QUAD, FULL_SCREEN_QUAD, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    backdrop = std::make_unique<GlTexture>();
    return true;
}

Gles2Renderer::~Gles2Renderer() = default;

bool Gles2Renderer::supports(Feature feature) const
{
    return feature == Feature::CustomGlDrawing || (feature == Feature::RotatedClipping && stencilAvailable);
}

void Gles2Renderer::render(const display::DisplayObject& root, const FrameSetup& setup)
{
    setupNow = setup;
    stats = {};
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    frameFramebuffer = outputFramebuffer = GLuint(bound);
    layerStack.clear();
    clipStack.clear();
    atlasClearedThisFrame = false;
    currentProgram = 0;
    glViewport(0, 0, setup.width, setup.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    double a = geom::alphaOf(setup.background) / 255.0;
    glClearColor(float(geom::redOf(setup.background) / 255.0 * a), float(geom::greenOf(setup.background) / 255.0 * a),
                 float(geom::blueOf(setup.background) / 255.0 * a), float(a));
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    stencilAvailable = stencilBits >= 8;
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (stencilAvailable ? GL_STENCIL_BUFFER_BIT : 0));
    stats.clearedPixels += double(setup.width) * double(setup.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    walk(root, setup.transform);
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    bindFramebuffer(frameFramebuffer);
    endFrame();
    batchFilter = nullptr;
    batchTexture = 0;
    std::erase_if(textures, [](const auto& item) { return item.first.expired(); });
    frameDrawn = true;
}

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
            pixels[size_t(y) * size_t(width) + size_t(x)] = geom::unpremultiply(geom::packArgb(p[3], p[0], p[1], p[2]));
        }
    }
    image->touch();
    return image;
}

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

std::optional<Gles2Renderer::TextureView> Gles2Renderer::textureFor(const image::PixelImagePtr& image)
{
    CachedTexture& cached = textures[image];
    bool seen = cached.width > 0;
    bool changed = !seen || cached.version != image->version();
    cached.version = image->version();
    cached.width = image->width();
    cached.height = image->height();
    if (changed) {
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
    bool small = image->width() <= ATLAS_IMAGE_SIDE && image->height() <= ATLAS_IMAGE_SIDE &&
                 std::min(ATLAS_SIDE, textureLimit) >= 4 * ATLAS_IMAGE_SIDE;
    if (small && (!cached.texture || changed) && placeInAtlas(cached, *image, changed)) {
        cached.texture.reset();
        return TextureView{atlas->texture(), &atlas->filter(), double(cached.spot->x), double(cached.spot->y),
                           double(atlas->side()), double(atlas->side())};
    }
    cached.spot.reset();
    if (changed || !cached.texture)
        uploadOwnTexture(cached, *image);
    return TextureView{cached.texture->id(), &cached.filter, 0.0, 0.0, double(cached.width), double(cached.height)};
}

bool Gles2Renderer::placeInAtlas(CachedTexture& cached, const image::PixelImage& image, bool changed)
{
    if (!atlas)
        atlas = std::make_unique<TextureAtlas>(ATLAS_SIDE);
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
        atlasClearedThisFrame = true;
        cached.spot = atlas->add(image);
    }
    cached.atlasGeneration = atlas->generation();
    return cached.spot.has_value();
}

void Gles2Renderer::uploadOwnTexture(CachedTexture& cached, const image::PixelImage& image)
{
    std::vector<uint8_t> rgba = premultipliedRgba(image);
    if (!cached.texture)
        cached.texture.emplace();
    cached.filter = 0;
    glBindTexture(GL_TEXTURE_2D, cached.texture->id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Gles2Renderer::drawImage(const ImageDraw& draw)
{
    if (!draw.image->readable())
        return;
    geom::Rectangle source = draw.source.intersection(draw.image->rect());
    source = {std::floor(source.x), std::floor(source.y), std::floor(source.width), std::floor(source.height)};
    const geom::ColorTransform& ct = draw.colorTransform;
    if (source.isEmpty() || (ct.alphaMultiplier <= 0.0 && ct.alphaOffset <= 0.0))
        return;
    std::optional<TextureView> view = textureFor(draw.image);
    if (!view)
        return;
    auto unit = [](double m) { return m >= 0.0 && m <= 1.0; };
    bool plain = ct.redOffset == 0.0 && ct.greenOffset == 0.0 && ct.blueOffset == 0.0 && ct.alphaOffset == 0.0 &&
                 unit(ct.redMultiplier) && unit(ct.greenMultiplier) && unit(ct.blueMultiplier) &&
                 unit(ct.alphaMultiplier);
    if (view->texture != batchTexture || draw.smooth != batchSmooth || plain != batchPlain) {
        flush();
        batchTexture = view->texture;
        batchFilter = view->filter;
        batchSmooth = draw.smooth;
        batchPlain = plain;
    }
    double left = (view->x + source.x) / view->width, top = (view->y + source.y) / view->height;
    double right = (view->x + source.right()) / view->width, bottom = (view->y + source.bottom()) / view->height;
    const double corners[4][4] = {{0, 0, left, top},
                                  {source.width, 0, right, top},
                                  {0, source.height, left, bottom},
                                  {source.width, source.height, right, bottom}};
    const float colour[8] = {float(ct.redMultiplier), float(ct.greenMultiplier), float(ct.blueMultiplier),
                             float(ct.alphaMultiplier), float(ct.redOffset / 255.0), float(ct.greenOffset / 255.0),
                             float(ct.blueOffset / 255.0), float(ct.alphaOffset / 255.0)};
    for (int corner : {0, 1, 2, 2, 1, 3}) {
        geom::Point p = draw.matrix.transformPoint({corners[corner][0], corners[corner][1]});
        batch.insert(batch.end(), {float(p.x), float(p.y), float(corners[corner][2]), float(corners[corner][3])});
        batch.insert(batch.end(), std::begin(colour), std::end(colour));
    }
}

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
        glVertexAttribPointer(GLuint(a.slot), a.size, GL_FLOAT, GL_FALSE, FLOATS_PER_VERTEX * sizeof(float),
                              batch.data() + a.offset);
    }
}

void Gles2Renderer::flush()
{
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
    size_t vertices = batch.size() / FLOATS_PER_VERTEX;
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices));
    stats.shadedPixels += coveredArea(batch.data(), vertices, FLOATS_PER_VERTEX, drawableBox());
    ++stats.draws;
    batch.clear();
}

RenderTarget& Gles2Renderer::layerTarget(size_t depth)
{
    if (layerTargets.size() <= depth)
        layerTargets.resize(depth + 1);
    auto& target = layerTargets[depth];
    if (!target || target->width() != setupNow.width || target->height() != setupNow.height)
        target = std::make_unique<RenderTarget>(setupNow.width, setupNow.height);
    return *target;
}

void Gles2Renderer::beginGroup()
{
    flush();
    RenderTarget& target = layerTarget(layerStack.size());
    layerStack.push_back(target.framebuffer());
    bindFramebuffer(target.framebuffer());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    stats.clearedPixels += double(target.width()) * double(target.height());
    // The layer has a stencil of its own: lay the open turned clips into it again.
    int below = 0;
    for (const Clip& clip : clipStack)
        if (clip.needsStencil)
            writeStencil(clip, below++, true);
    applyClipState();
}

void Gles2Renderer::endGroup(geom::BlendMode mode, const std::vector<geom::ColorMatrixFilter>& filters)
{
    flush();
    assert(!layerStack.empty());
    size_t depth = layerStack.size() - 1;
    layerStack.pop_back();
    GLuint layerTexture = layerTargets[depth]->texture();
    bindFramebuffer(layerStack.empty() ? outputFramebuffer : layerStack.back());

    // The blend formulas read what lies below: copy it first.
    int width = setupNow.width, height = setupNow.height;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, backdrop->id());
    if (backdropWidth != width || backdropHeight != height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        backdropWidth = width;
        backdropHeight = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    stats.copiedPixels += double(width) * double(height);
    ++stats.frameCopies;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layerTexture);

    for (const ImageSlots* slots : {&imageSlots, &plainSlots})
        for (GLint slot : {slots->position, slots->texCoord, slots->multiplier, slots->offset})
            if (slot >= 0)
                glDisableVertexAttribArray(GLuint(slot));
    const ShaderProgram& program = *compositeProgram;
    glUseProgram(program.id());
    currentProgram = program.id();
    glUniform1i(program.uniform("uLayer"), 0);
    glUniform1i(program.uniform("uBackdrop"), 1);
    glUniform2f(program.uniform("uFrameSize"), float(width), float(height));
    glUniform1i(program.uniform("uMode"), static_cast<int>(mode));
    int count = std::min(int(filters.size()), MAX_FILTERS);
    if (int(filters.size()) > MAX_FILTERS)
        zorvane::lang::trace("Only the first " + std::to_string(MAX_FILTERS) + " colour filters of an object are drawn");
    glUniform1i(program.uniform("uFilterCount"), count);
    float matrices[MAX_FILTERS * 16] = {};
    float offsets[MAX_FILTERS * 4] = {};
    for (int f = 0; f < count; ++f) {
        const auto& m = filters[size_t(f)].matrix;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col)
                matrices[f * 16 + col * 4 + row] = float(m[size_t(row * 5 + col)]); // column-major
            offsets[f * 4 + row] = float(m[size_t(row * 5 + 4)]);
        }
    }
    glUniformMatrix4fv(program.uniform("uFilterMatrix"), MAX_FILTERS, GL_FALSE, matrices);
    glUniform4fv(program.uniform("uFilterOffset"), MAX_FILTERS, offsets);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer->id());
    GLint slot = program.attribute("aPosition");
    glEnableVertexAttribArray(GLuint(slot));
    glVertexAttribPointer(GLuint(slot), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDisable(GL_BLEND);
    applyClipState();
    glDrawArrays(GL_TRIANGLES, 0, 6);
    stats.shadedPixels += drawableBox().width * drawableBox().height;
    ++stats.draws;
    glEnable(GL_BLEND);
    glDisableVertexAttribArray(GLuint(slot));
}

void Gles2Renderer::pushClip(const geom::Rectangle& rect, const geom::Matrix& matrix)
{
    flush();
    geom::Rectangle bounds = matrix.transformRect(rect);
    double left = std::round(bounds.x), top = std::round(bounds.y);
    geom::Rectangle device{left, top, std::round(bounds.right()) - left, std::round(bounds.bottom()) - top};
    geom::Rectangle within = clipStack.empty() ? geom::Rectangle{0, 0, double(setupNow.width), double(setupNow.height)}
                                               : clipStack.back().box;
    // Without a stencil buffer a turned clip is widened to its bounding box.
    Clip clip{rect, matrix, device.intersection(within), stencilAvailable && !matrix.isAxisAligned()};
    int below = stencilDepth();
    clipStack.push_back(clip);
    if (clip.needsStencil)
        writeStencil(clip, below, true);
    applyClipState();
}

void Gles2Renderer::popClip()
{
    flush();
    Clip clip = clipStack.back();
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

int Gles2Renderer::stencilDepth() const
{
    return int(std::count_if(clipStack.begin(), clipStack.end(), [](const Clip& c) { return c.needsStencil; }));
}

void Gles2Renderer::writeStencil(const Clip& clip, int ref, bool add)
{
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, ref, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, add ? GL_INCR : GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const float none[8] = {};
    const geom::Rectangle& r = clip.rect;
    const double corners[4][2] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
    for (int corner : {0, 1, 2, 2, 1, 3}) {
        geom::Point p = clip.matrix.transformPoint({corners[corner][0], corners[corner][1]});
        batch.insert(batch.end(), {float(p.x), float(p.y), 0.0f, 0.0f});
        batch.insert(batch.end(), std::begin(none), std::end(none));
    }
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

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
    glStencilFunc(GL_EQUAL, depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Gles2Renderer::drawCustom(const display::DisplayObject& object, const geom::Matrix& matrix)
{
    auto* drawable = dynamic_cast<const GlDrawable*>(&object);
    if (!drawable)
        return;
    flush();
    // The tree is handed over for drawing only, but a GL drawable keeps GPU state of its own
    // (its clock, its textures) that drawing advances.
    const_cast<GlDrawable*>(drawable)->renderGl(*this, matrix);
    currentProgram = 0;
    // Take the GL state back: the next batch binds its program, buffer and texture anew.
    glViewport(0, 0, setupNow.width, setupNow.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    bindFramebuffer(layerStack.empty() ? outputFramebuffer : layerStack.back());
    applyClipState();
}

} // namespace platform::render::gles2
