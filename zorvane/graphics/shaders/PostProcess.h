#pragma once

#include "platform/render/gles2/GlDrawable.h"
#include "platform/render/gles2/ScreenPass.h"
#include "zorvane/graphics/shaders/Shader.h"
#include "zorvane/graphics/shaders/ShaderFile.h"
#include "zorvane/lang/Value.h"
#include "zorvane/utils/motion/EasingFunction.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvane::graphics::shaders {

class BasicShader;

// One full-screen pass over the game's picture: a capture texture the size of the frame and
// a program (a fixed vertex program and the pass's fragment program) that draws the texture
// over the whole target. The first pass of a chain captures, in the frame in which capture()
// was called, everything the display list drew before it; each pass then draws its texture
// into the texture of the next pass of its chain, or onto the screen.
//
// Programs see vTexCoord, uImage0 (the texture), uTime (time), uResolution (the frame in
// device pixels) and uResolutionUs (the same in logical pixels), and their own uniforms set by
// name. GL objects are made once a GL context is current (at creation, or at the first draw)
// and freed with the pass, which must then still be current. Renderers without GL skip the
// pass and the picture stays as it is.
class PostProcess : public platform::render::gles2::GlDrawable {
public:
    static constexpr int32_t UNIFORM_NOT_FOUND = -1;
    // Queued uniform changes beyond which a uniform already in the queue is not queued again:
    // a pass that is not drawn would otherwise queue every tween step for ever.
    static constexpr size_t MAX_QUEUED_CHANGES = 64;
    // The built-in vertex program.
    static const std::string vertexShader;
    // A new list of the screen quad's 24 numbers (x, y, u, v per vertex) on each call.
    static std::vector<double> vertices();
    static bool isSupported() { return true; }

    // `program` is the fragment program itself when `literal`, otherwise the asset path of a
    // shader file (see readShaderFile). A file that cannot be read, or has no fragment
    // program, is traced and leaves the pass unusable. `owner` may be null.
    PostProcess(BasicShader* owner, const std::string& program, bool literal = false);
    ~PostProcess() override;

    // The shader that made this pass and owns it; cleared when that shader goes.
    BasicShader* basicShader = nullptr;
    // ms times timeScale, advanced each time the pass draws; programs read it as uTime.
    double time = 0;
    double timeScale = 1;

    struct Uniform {
        int32_t id = UNIFORM_NOT_FOUND;
        // A number, or a list of numbers for an array uniform; anything else is sent as 0.
        lang::Value value;
    };
    using UniformPtr = std::shared_ptr<Uniform>;
    std::map<std::string, UniformPtr> uniforms;
    // Sent at the next draw, last first, each with its record's value at that moment. A record
    // set twice before a draw stands here twice (up to MAX_QUEUED_CHANGES).
    std::vector<UniformPtr> changedUniforms;
    std::map<std::string, std::shared_ptr<utils::motion::TweenFloat>> uniformTweens;

    // A name the program does not declare is dropped. Before the program is built (no GL yet)
    // every name is kept; those the program lacks go when it is built.
    void setUniform(const std::string& name, const lang::Value& value);
    // The value last set or tweened; -1 for a name without a record, 0 for a value that is no number.
    double getUniform(const std::string& name) const;
    // From the present value to `target` over `duration` seconds (whole ms). A name that has
    // not been set is not tweened; a running tween of the name restarts from where it is.
    void tweenUniform(const std::string& name, double target, double duration = 1,
                      utils::motion::EasingPtr easing = nullptr);
    // Frees the capture texture; the next draw makes one of the frame's present size.
    void rebuild();
    // Replaces the capture texture by one of width x height (the old one is freed).
    void createTexture(int32_t width, int32_t height);
    // Makes this frame's rendering so far the input of this pass. The engine calls it on the
    // first pass of the chain it installed; later passes read what the pass before drew.
    void capture();
    // False when the pass has no program to draw with: its file was missing or had no fragment
    // program, or its program did not build (each traced when found).
    bool usable() const;

    void renderGl(platform::render::gles2::Gles2Renderer& renderer, const platform::geom::Matrix& toDevice) override;

private:
    // Builds the program and the GL side if a GL context is current; false when the pass
    // cannot draw (yet).
    bool prepareGl();
    // Draws this pass's texture into the next pass's texture, or into `output` (width x height).
    void drawStep(int width, int height, GLuint output);
    PostProcess* nextPass() const;
    // Asks the built program for the uniforms set before it existed; drops those it lacks.
    void resolveUniforms();
    void queue(const UniformPtr& uniform);
    void cancelTweens();
    std::vector<platform::render::gles2::ScreenPass::UniformWrite> takeChanges();

    std::optional<PassSources> sources; // until the program is built
    bool broken = false;
    std::unique_ptr<Shader> fullScreenShader;
    std::unique_ptr<platform::render::gles2::ScreenPass> surface;
    platform::render::gles2::ScreenPass::Slots slots;
    std::optional<std::pair<int, int>> wantedTexture; // asked for before GL was there
    bool captureRequested = false;
};

using PostProcessPtr = std::shared_ptr<PostProcess>;

} // namespace zorvane::graphics::shaders
