#include "zorvane/InputEngine.h"

namespace zorvane {

// The engine object is declared but not yet built, so nothing can read it yet. Once it is,
// these three read Engine::engine when it is set (Engine::engine, Engine::engine->root,
// Engine::engine->keyPollOccurred) and the link only otherwise.
behavior::ScriptEnginePtr InputEngine::lists() { return link.engine.lock(); }

std::shared_ptr<platform::display::DisplayObjectContainer> InputEngine::root() { return link.root.lock(); }

bool InputEngine::keyPollOccurred() { return link.keyPollOccurred && !link.engine.expired(); }

} // namespace zorvane
