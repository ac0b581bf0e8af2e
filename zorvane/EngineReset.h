#pragma once

namespace zorvane {

// Puts the static state of every engine class back to its start-up state, in the game
// restart's order. Engine::resetStatics comes last: it takes the old engine's listeners off the
// stage and the window, so Engine::engine must still hold that engine (null is allowed: a
// restart asked for before the engine exists skips that part).
void resetEngineStatics();

} // namespace zorvane
