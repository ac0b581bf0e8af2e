#pragma once

#include "zorvane/graphics/shaders/PostProcess.h"
#include "zorvane/lang/Object.h"

#include <memory>

namespace zorvane::graphics::shaders {

// What a script holds to lay a full-screen effect over the game: one pass, linked into a chain
// in which each shader takes the output of its multipassParent. A chain is shown through its
// last shader.
class BasicShader : public lang::Object {
public:
    // The shader whose output this one takes; keeps it alive, so the last shader holds the chain.
    std::shared_ptr<BasicShader> multipassParent;
    // The pass; null for a plain BasicShader.
    PostProcessPtr model;
};

} // namespace zorvane::graphics::shaders
