/*
 * Asks Engine::engine at the moment of each call and answers null or false while there is no
 * engine.
 */
#include "zorvane/InputEngine.h"

#include "zorvane/Engine.h"

namespace zorvane {

behavior::ScriptEnginePtr InputEngine::lists() { return Engine::engine; }

std::shared_ptr<platform::display::DisplayObjectContainer> InputEngine::root()
{
    return Engine::engine ? Engine::engine->root : nullptr;
}

bool InputEngine::keyPollOccurred() { return Engine::engine && Engine::engine->keyPollOccurred; }

} // namespace zorvane
