#include "zorvane/InputEngine.h"

namespace zorvane {

// Once the engine object derives from ScriptEngine and has `root` and `keyPollOccurred`,
// these three read Engine::engine instead of the link.
behavior::ScriptEnginePtr InputEngine::lists() { return link.engine.lock(); }

std::shared_ptr<platform::display::DisplayObjectContainer> InputEngine::root() { return link.root.lock(); }

bool InputEngine::keyPollOccurred() { return link.keyPollOccurred && !link.engine.expired(); }

} // namespace zorvane
