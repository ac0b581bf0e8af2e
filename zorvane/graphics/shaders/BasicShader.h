#pragma once

#include "zorvane/graphics/shaders/PostProcess.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"
#include "zorvane/utils/motion/EasingFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvane::graphics::shaders {

// What a script holds to lay a full-screen effect over the game: it owns one pass, offers the
// pass's uniforms as properties to set, read and tween, shows the pass as the screen's effect
// through the engine, and links with other shaders into a chain in which each pass feeds the
// next. A chain is shown through its last shader. Make shaders with make_shared.
class BasicShader : public lang::Object {
public:
    BasicShader() = default;
    ~BasicShader() override;

    // The shader whose output this one takes. It keeps that shader alive, so that a script
    // holding only the last shader of a chain holds the chain.
    std::shared_ptr<BasicShader> multipassParent;
    // The shader that takes this one's output.
    std::weak_ptr<BasicShader> multipassTarget;
    // The pass; null for a plain BasicShader, which is not used by itself.
    PostProcessPtr model;

    void setProperty(const std::string& name, const lang::Value& value);
    // -1 for a property never set or that the program does not declare.
    double getProperty(const std::string& name) const;
    // Seconds; a duration of 0 sets the value at once.
    void tweenProperty(const std::string& name, double target, double duration = 1,
                       utils::motion::EasingPtr easing = nullptr);
    // Shows this shader's chain, up to this shader, as the screen's effect, in place of
    // whatever was shown. False, with a trace, when a pass of the chain cannot draw (its
    // program is missing or did not build): the picture then stays as it is.
    bool enable();
    // Removes every installed pass, whichever shader it belongs to.
    void disable();
    void setTimeScale(double scale);
    // Feeds this shader's output to `shader` and returns it, so calls chain. The links either
    // had before go. A link that would close a loop (a shader with itself or with one of its
    // own parents) is refused with a trace and nothing changes.
    std::shared_ptr<BasicShader> combine(const std::shared_ptr<BasicShader>& shader);
    // The passes from the first shader of the chain to this one.
    std::vector<PostProcessPtr> chain() const;

protected:
    // Makes the pass: `program` is the fragment program when `literal`, else a shader file.
    void makePass(const std::string& program, bool literal);
};

using BasicShaderPtr = std::shared_ptr<BasicShader>;

} // namespace zorvane::graphics::shaders
