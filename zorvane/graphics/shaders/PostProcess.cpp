/*
 * Runs one full-screen pass: it builds the program when a GL context allows, captures the picture
 * on request and draws it through the program into the next pass or the output. Uniform values
 * live in shared records; setUniform and the tweens change a record and queue it, and the next
 * draw empties the queue. prepareGl is the gate for all GL work and may be called again and again,
 * since it builds at most once. Whatever is set before the build is kept and settled there.
 */
#include "zorvane/graphics/shaders/PostProcess.h"

#include "platform/image/PixelImage.h"
#include "platform/render/gles2/GlQueries.h"
#include "platform/render/gles2/Gles2Renderer.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/ScriptArguments.h"
#include "zorvane/graphics/shaders/BasicShader.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace zorvane::graphics::shaders {

namespace gles2 = platform::render::gles2;

namespace {

// A uniform set before the program existed: its location is asked once the program is built.
constexpr int32_t NOT_ASKED_YET = -2;

// Used for reading, for a tween's start and for sending, so a value that is no number counts as 0
// in all three.
double numberOf(const lang::Value& value) { return value.isNumber() ? value.asDouble() : 0.0; }

// A logical size from a device size: 0 when the scale is not yet known.
float logical(int device, double scale)
{
    // The fraction is cut off: 1280 device pixels at scale 1.5 give 853. A scale so small that the
    // quotient is infinite gives 0 below.
    double size = scale > 0 ? std::trunc(device / scale) : 0.0;
    return std::isfinite(size) ? float(size) : 0.0f;
}

} // namespace

// The quad's x and y go straight to clip space, so no matrix takes part.
const std::string PostProcess::vertexShader = R"(#ifdef GL_ES
precision mediump float;
#endif
attribute vec4 aVertex;
attribute vec2 aTexCoord;
varying vec2 vTexCoord;
void main() {
    vTexCoord = aTexCoord;
    gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);
}
)";

std::vector<double> PostProcess::vertices()
{
    return {gles2::ScreenPass::QUAD.begin(), gles2::ScreenPass::QUAD.end()};
}

PostProcess::PostProcess(BasicShader* owner, const std::string& program, bool literal) : basicShader(owner)
{
    sources = literal ? std::optional(PassSources{vertexShader, program}) : readShaderFile(program, vertexShader);
    broken = !sources;
    // The result may be ignored: without a context the sources stay, and a later draw tries again.
    prepareGl();
}

// A tween's callback holds the pass only weakly, so a running tween does not keep the pass from
// getting here.
PostProcess::~PostProcess() { cancelTweens(); }

void PostProcess::cancelTweens()
{
    // A running tween would otherwise stay with the tween manager until its end.
    for (auto& [name, tween] : uniformTweens)
        utils::motion::TweenManager::cancel(*tween);
    uniformTweens.clear();
}

bool PostProcess::prepareGl()
{
    if (broken)
        return false;
    if (fullScreenShader)
        return true;
    // Not marked as broken, so that a later call can still build the program.
    if (!gles2::contextIsCurrent())
        return false;
    fullScreenShader = std::make_unique<Shader>(std::vector<gles2::ShaderSource>{{sources->vertex, false}, {sources->fragment, true}});
    // No second build follows: from here on either fullScreenShader answers the call or broken
    // does.
    sources.reset();
    if (!fullScreenShader->linked()) {
        // Every location of a program that did not build is -1: nothing set before it stays.
        broken = true;
        // Tweens go before the records, because a running tween holds its record and would queue
        // it again.
        cancelTweens();
        uniforms.clear();
        changedUniforms.clear();
        return false;
    }
    surface = std::make_unique<gles2::ScreenPass>();
    if (wantedTexture)
        surface->makeTexture(wantedTexture->first, wantedTexture->second);
    const Shader& shader = *fullScreenShader;
    slots = {shader.attribute("aVertex"), shader.attribute("aTexCoord"), shader.uniform("uImage0"),
             shader.uniform("uTime"),     shader.uniform("uResolution"),   shader.uniform("uResolutionUs")};
    resolveUniforms();
    return true;
}

// Visits every record once and moves on either by ++it or by the iterator erase returns. A name
// the program lacks leaves the queue, the tweens and the map together, so nothing keeps sending or
// changing it.
void PostProcess::resolveUniforms()
{
    for (auto it = uniforms.begin(); it != uniforms.end();) {
        UniformPtr record = it->second;
        if (record->id == NOT_ASKED_YET)
            record->id = fullScreenShader->uniform(it->first);
        if (record->id != UNIFORM_NOT_FOUND) {
            ++it;
            continue;
        }
        std::erase(changedUniforms, record);
        if (auto tween = uniformTweens.find(it->first); tween != uniformTweens.end()) {
            utils::motion::TweenManager::cancel(*tween->second);
            uniformTweens.erase(tween);
        }
        // Erased last, since the tween lookup above still reads the name from this entry.
        it = uniforms.erase(it);
    }
}

bool PostProcess::usable() const { return !broken; }

// Below the limit a record may be queued twice, which only sends the same value twice. From 64
// entries on, only records not yet in the queue are added, so it can grow past 64 by no more than
// the number of distinct records.
void PostProcess::queue(const UniformPtr& uniform)
{
    if (changedUniforms.size() >= MAX_QUEUED_CHANGES &&
        std::find(changedUniforms.begin(), changedUniforms.end(), uniform) != changedUniforms.end())
        return;
    changedUniforms.push_back(uniform);
}

void PostProcess::setUniform(const std::string& name, const lang::Value& value)
{
    // The record is changed in place, because a tween of this name holds the same record. Such a
    // tween is not stopped here, and its next update overwrites the value.
    if (auto found = uniforms.find(name); found != uniforms.end()) {
        found->second->value = value;
        queue(found->second);
        return;
    }
    if (broken)
        return;
    int32_t id = fullScreenShader ? fullScreenShader->uniform(name) : NOT_ASKED_YET;
    if (id == UNIFORM_NOT_FOUND)
        return;
    auto record = std::make_shared<Uniform>(Uniform{id, value});
    uniforms[name] = record;
    queue(record);
}

double PostProcess::getUniform(const std::string& name) const
{
    auto found = uniforms.find(name);
    return found == uniforms.end() ? -1.0 : numberOf(found->second->value);
}

void PostProcess::tweenUniform(const std::string& name, double target, double duration, utils::motion::EasingPtr easing)
{
    auto found = uniforms.find(name);
    if (found == uniforms.end())
        return;
    // The callback below keeps this record, so the tween and setUniform work on one value.
    UniformPtr record = found->second;
    auto& tween = uniformTweens[name];
    if (!tween) {
        tween = std::make_shared<utils::motion::TweenFloat>();
        // The tween manager may still hold the tween after the pass is gone.
        std::weak_ptr<lang::Object> self = weak_from_this();
        // The callback belongs to the tween, so the tween is there whenever it runs.
        const utils::motion::TweenFloat* running = tween.get();
        // The tween is captured as a plain pointer: a shared one inside its own callback would
        // keep the tween alive for ever.
        tween->doOnUpdate([self, record, running] {
            auto pass = std::dynamic_pointer_cast<PostProcess>(self.lock());
            if (!pass)
                return;
            record->value = running->value;
            pass->queue(record);
        });
    }
    tween->tween(numberOf(record->value), target, std::move(easing), wholeMilliseconds(duration));
}

void PostProcess::rebuild()
{
    // The size asked for is forgotten too, otherwise a later build would make the texture in that
    // size again.
    wantedTexture.reset();
    if (surface)
        surface->dropTexture();
}

void PostProcess::createTexture(int32_t width, int32_t height)
{
    using platform::image::PixelImage;
    if (width < 1 || height < 1 || width > PixelImage::MAX_SIDE || height > PixelImage::MAX_SIDE) {
        lang::trace("Invalid capture texture size: " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Remembered even without a surface; prepareGl then makes the texture once the surface exists.
    wantedTexture = {width, height};
    if (surface)
        surface->makeTexture(width, height);
}

// Only sets a flag that renderGl takes up, so several calls before a draw make one capture.
void PostProcess::capture() { captureRequested = true; }

// Null for a pass without an owner, for an owner without a living target and for a target without
// a model; drawStep then uses the output.
PostProcess* PostProcess::nextPass() const
{
    if (!basicShader)
        return nullptr;
    auto target = basicShader->multipassTarget.lock();
    return target ? target->model.get() : nullptr;
}

std::vector<gles2::ScreenPass::UniformWrite> PostProcess::takeChanges()
{
    std::vector<gles2::ScreenPass::UniformWrite> writes;
    // Values are read here, not when queued: a uniform set to 1 and then to 2 before the draw is
    // sent twice as 2.
    while (!changedUniforms.empty()) {
        UniformPtr record = std::move(changedUniforms.back());
        changedUniforms.pop_back();
        if (record->id < 0)
            continue;
        gles2::ScreenPass::UniformWrite write{record->id, {}, record->value.isList()};
        if (write.array) {
            for (const lang::Value& item : *record->value.list())
                write.values.push_back(float(numberOf(item)));
            // An empty list keeps the uniform's previous value.
            if (write.values.empty())
                continue;
        } else {
            write.values.push_back(float(numberOf(record->value)));
        }
        writes.push_back(std::move(write));
    }
    return writes;
}

void PostProcess::renderGl(gles2::Gles2Renderer& renderer, const platform::geom::Matrix&)
{
    const int width = renderer.frameWidth(), height = renderer.frameHeight();
    // Read before the steps below can bind another framebuffer, as this is where the picture has
    // to end up.
    const GLuint output = gles2::ScreenPass::boundFramebuffer();
    if (captureRequested) {
        // Cleared before the build is tried, so a capture that cannot be made is dropped, and the
        // return leaves the picture untouched.
        captureRequested = false;
        // The engine installs a whole chain and captures into its first pass, this one; the
        // later passes draw from the texture this pass draws into.
        if (!prepareGl())
            return;
        surface->captureBound(width, height);
    }
    drawStep(width, height, output);
}

void PostProcess::drawStep(int width, int height, GLuint output)
{
    // Counted before the check below, so time also moves on in a step that cannot draw: 16 ms at
    // timeScale 0.5 adds 8.
    time += Engine::elapsedTime * timeScale;
    if (!prepareGl())
        return;
    GLuint into = output;
    int intoWidth = width, intoHeight = height;
    // A next pass that cannot draw is passed over, and this one draws to the output instead. The
    // target's size is read from its texture, because createTexture can make it differ from the
    // frame.
    if (PostProcess* next = nextPass(); next && next->prepareGl()) {
        const gles2::RenderTarget& target = next->surface->textureOf(width, height);
        into = target.framebuffer();
        intoWidth = target.width();
        intoHeight = target.height();
    }
    // Called only so that a texture exists before the draw, for example after rebuild dropped it.
    surface->textureOf(width, height);
    gles2::ScreenPass::Inputs inputs;
    inputs.time = float(time);
    inputs.width = float(width);
    inputs.height = float(height);
    inputs.widthUs = logical(width, Engine::SCALE * Engine::screenScaleX);
    inputs.heightUs = logical(height, Engine::SCALE * Engine::screenScaleY);
    inputs.uniforms = takeChanges();
    surface->draw(*fullScreenShader->program, slots, inputs, into, intoWidth, intoHeight);
}

} // namespace zorvane::graphics::shaders
