// The game-control operations of the script API: pause, full screen, the screen and stage
// sizes, the off-screen tolerance, random numbers, screen shake, debug drawing and leaving.
#include "zorvane/behavior/Script.h"

#include "physics/DebugDraw.h"
#include "platform/audio/AudioOutput.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/SharedObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zorvane::behavior {

// Works on the running engine and does nothing when there is none; unpause mirrors it.
void Script::pause()
{
    if (Engine* engine = api::runningEngine()) engine->pause();
}

void Script::unpause()
{
    if (Engine* engine = api::runningEngine()) engine->unpause();
}

// Sets the static flag directly instead of calling the engine's pause(), so it also takes effect
// with no engine running, and whatever else pause() does is not done.
void Script::pauseAll() { Engine::paused = true; }

void Script::unpauseAll() { Engine::paused = false; }

void Script::toggleFullScreen()
{
    // The new state is derived from the engine's own flag at the time of the call, so two calls in
    // a row ask for opposite states.
    if (Engine* engine = api::runningEngine()) engine->setFullScreen(!engine->isFullScreen);
}

int32_t Script::getScreenWidth() { return Engine::screenWidth; }

int32_t Script::getScreenHeight() { return Engine::screenHeight; }

// Reads 0 while there is no stage, so a script that divides by the stage size must allow for that.
// The height behaves the same way.
int32_t Script::getStageWidth() { return Engine::stage ? Engine::stage->stageWidth : 0; }

int32_t Script::getStageHeight() { return Engine::stage ? Engine::stage->stageHeight : 0; }

void Script::setOffscreenTolerance(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    // The engine adds two paddings to a screen size in 32 bits; far beyond any scene, a larger
    // padding would overflow that sum.
    constexpr int32_t limit = 1 << 28;
    // The limit is 268,435,456, so two paddings add at most 536,870,912 to a screen size, far
    // below the 32-bit maximum of 2,147,483,647. Negative paddings remain possible, down to the
    // same limit.
    top = std::clamp(top, -limit, limit);
    left = std::clamp(left, -limit, limit);
    bottom = std::clamp(bottom, -limit, limit);
    right = std::clamp(right, -limit, limit);
    // With an engine running the change goes through its setter; without one the values are
    // written to the static paddings directly.
    if (Engine* engine = api::runningEngine()) {
        engine->setOffscreenTolerance(top, left, bottom, right);
    } else {
        Engine::paddingTop = top;
        Engine::paddingLeft = left;
        Engine::paddingBottom = bottom;
        Engine::paddingRight = right;
    }
}

bool Script::isTransitioning()
{
    Engine* engine = api::runningEngine();
    return engine && engine->isTransitioning();
}

// The scale is stored without a range check, so zero and negative values are kept as given.
void Script::setTimeScale(double scale) { Engine::timeScale = scale; }

double Script::randomFloat() { return utils::Random::next(); }

// The bounds may come in either order: for 5 and 2 the result is 2 plus a random share of 3, so a
// draw of 0.5 gives 3.5.
double Script::randomFloatBetween(double a, double b) { return std::min(a, b) + utils::Random::next() * std::abs(b - a); }

int32_t Script::randomInt(int32_t a, int32_t b)
{
    // In 64 bits: the span of two 32-bit bounds does not fit in 32.
    const int64_t low = std::min(a, b);
    // The added 1 makes the higher bound reachable. For bounds 3 and 1, low is 1 and count is 3: a
    // draw of 0.5 gives floor(1.5) = 1 and so 2, and a draw of 0.99 gives 3. Equal bounds give a
    // count of 1 and return that bound.
    const int64_t count = std::abs(int64_t(b) - int64_t(a)) + 1;
    return static_cast<int32_t>(low + static_cast<int64_t>(std::floor(utils::Random::next() * double(count))));
}

void Script::startShakingScreen(double intensity, double duration)
{
    if (Engine* engine = api::runningEngine()) engine->shakeScreen(intensity, duration);
}

void Script::stopShakingScreen()
{
    if (Engine* engine = api::runningEngine()) engine->stopShakingScreen();
}

namespace {

// Empties what the drawer has already drawn. It is skipped when physics is off or no drawer
// exists, so both switches below may be called at any time.
void clearDebugDrawing()
{
    if (!Engine::NO_PHYSICS && Engine::debugDrawer) Engine::debugDrawer->graphics().clear();
}

} // namespace

void Script::enableDebugDrawing()
{
    Engine::DEBUG_DRAW = true;
    clearDebugDrawing();
}

void Script::disableDebugDrawing()
{
    Engine::DEBUG_DRAW = false;
    // Clearing the flag does not remove shapes already in the drawer's graphics, so they are wiped
    // here.
    clearDebugDrawing();
}

std::string Script::gameURL() { return ""; }

void Script::exitGame()
{
    // Ending at once would lose the saves not yet on disk and cut the sound mid-buffer.
    utils::SharedObject::flushAll();
    platform::audio::closeAudioOutput();
    // When the exitProgram hook is set it replaces std::exit, and if it returns, so does this
    // method. Saves are flushed and the audio output is closed by then in either case.
    if (exitProgram) {
        exitProgram(0);
    } else {
        std::exit(0);
    }
}

void Script::registerGameApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    addStatic(b, "pause", &Script::pause);
    addStatic(b, "unpause", &Script::unpause);
    addStatic(b, "pauseAll", &Script::pauseAll);
    addStatic(b, "unpauseAll", &Script::unpauseAll);
    addStatic(b, "toggleFullScreen", &Script::toggleFullScreen);
    addStatic(b, "getScreenWidth", &Script::getScreenWidth);
    addStatic(b, "getScreenHeight", &Script::getScreenHeight);
    addStatic(b, "getStageWidth", &Script::getStageWidth);
    addStatic(b, "getStageHeight", &Script::getStageHeight);
    addStatic(b, "setOffscreenTolerance", &Script::setOffscreenTolerance);
    addStatic(b, "isTransitioning", &Script::isTransitioning);
    addStatic(b, "setTimeScale", &Script::setTimeScale);
    addStatic(b, "randomFloat", &Script::randomFloat);
    addStatic(b, "randomFloatBetween", &Script::randomFloatBetween);
    addStatic(b, "randomInt", &Script::randomInt);
    // Needs an adapter for its fallbacks: intensity 0.05 and duration 0.5.
    api::addStaticWith(b, "startShakingScreen", +[](const api::ApiArgs& a) {
        startShakingScreen(a.number(0, 0.05), a.number(1, 0.5));
        return lang::Value();
    });
    addStatic(b, "stopShakingScreen", &Script::stopShakingScreen);
    addStatic(b, "enableDebugDrawing", &Script::enableDebugDrawing);
    addStatic(b, "disableDebugDrawing", &Script::disableDebugDrawing);
    addStatic(b, "gameURL", &Script::gameURL);
    addStatic(b, "exitGame", &Script::exitGame);
}

} // namespace zorvane::behavior
