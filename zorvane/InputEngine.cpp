#include "zorvane/InputEngine.h"

#include "zorvane/Engine.h"

namespace zorvane {

// The running engine when there is one; otherwise the link a test harness set.
behavior::ScriptEnginePtr InputEngine::lists()
{
    if (Engine::engine) return Engine::engine;
    return link.engine.lock();
}

std::shared_ptr<platform::display::DisplayObjectContainer> InputEngine::root()
{
    if (Engine::engine) return Engine::engine->root;
    return link.root.lock();
}

bool InputEngine::keyPollOccurred()
{
    if (Engine::engine) return Engine::engine->keyPollOccurred;
    return link.keyPollOccurred && !link.engine.expired();
}

} // namespace zorvane
