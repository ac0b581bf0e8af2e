/*
 * Wraps one post-processing pass and links shaders into chains. A subclass calls makePass() first;
 * until then property calls have no pass to reach and do nothing. combine() keeps two links in
 * step, an owning one to the parent and a weak one to the target, so a chain holds no ownership
 * cycle. chain() follows the parents, and enable() checks every pass it returns before the engine
 * is touched.
 */
#include "zorvane/graphics/shaders/BasicShader.h"

#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>

namespace zorvane::graphics::shaders {

BasicShader::~BasicShader()
{
    // The engine may keep the pass installed after the script let the shader go.
    if (model)
        model->basicShader = nullptr;
}

void BasicShader::makePass(const std::string& program, bool literal)
{
    model = std::make_shared<PostProcess>(this, program, literal);
}

void BasicShader::setProperty(const std::string& name, const lang::Value& value)
{
    if (model)
        model->setUniform(name, value);
}

double BasicShader::getProperty(const std::string& name) const { return model ? model->getUniform(name) : -1.0; }

void BasicShader::tweenProperty(const std::string& name, double target, double duration, utils::motion::EasingPtr easing)
{
    if (model)
        model->tweenUniform(name, target, duration, std::move(easing));
}

void BasicShader::setTimeScale(double scale)
{
    if (model)
        model->timeScale = scale;
}

std::vector<PostProcessPtr> BasicShader::chain() const
{
    std::vector<PostProcessPtr> passes;
    // combine() keeps the links free of loops, so the walk ends.
    for (const BasicShader* shader = this; shader; shader = shader->multipassParent.get()) {
        if (shader->model)
            passes.push_back(shader->model);
    }
    // The walk starts at this shader and goes back, so three linked shaders are collected as
    // third, second, first and must be turned round.
    std::reverse(passes.begin(), passes.end());
    return passes;
}

std::shared_ptr<BasicShader> BasicShader::combine(const std::shared_ptr<BasicShader>& shader)
{
    if (!shader) {
        lang::trace("combine needs a shader to feed");
        return nullptr;
    }
    auto self = std::dynamic_pointer_cast<BasicShader>(weak_from_this().lock());
    // Starting at this shader itself also catches combining it with itself. The check runs before
    // any link is changed.
    for (const BasicShader* parent = this; parent; parent = parent->multipassParent.get()) {
        if (parent == shader.get()) {
            lang::trace("Shaders cannot be combined into a loop");
            return shader;
        }
    }
    if (!self) {
        lang::trace("combine works on shaders made with make_shared");
        return shader;
    }
    // A shader has at most one target and one parent, so stale links on both sides are cut before
    // the new pair is set. Combining the same pair again cuts nothing.
    if (auto old = multipassTarget.lock(); old && old != shader)
        old->multipassParent.reset();
    if (shader->multipassParent && shader->multipassParent != self)
        shader->multipassParent->multipassTarget.reset();
    multipassTarget = shader;
    shader->multipassParent = self;
    return shader;
}

bool BasicShader::enable()
{
    if (!model) {
        lang::trace("A shader without a pass cannot be enabled");
        return false;
    }
    for (const PostProcessPtr& pass : chain()) {
        if (!pass->usable()) {
            lang::trace("Shader not enabled: its program is missing or did not build");
            return false;
        }
    }
    if (!Engine::engine) {
        lang::trace("Shader not enabled: no engine runs");
        return false;
    }
    Engine::engine->addShader(model);
    return true;
}

void BasicShader::disable()
{
    if (Engine::engine)
        Engine::engine->clearShaders();
}

} // namespace zorvane::graphics::shaders
