/*
 * Gives the program its millisecond clock, environment variables and log level, by way of SDL and
 * the C library.
 */
#include "platform/app/System.h"

#include <SDL.h>

#include <cstdlib>

namespace platform::app {

namespace {

int currentLevel = 5;

void dropMessage(void*, int, SDL_LogPriority, const char*) {}

} // namespace

uint32_t getTimer() { return SDL_GetTicks(); }

bool setEnvironmentVariable(const std::string& name, const std::string& value)
{
    // The 1 lets a new value replace an existing one.
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

void setLogLevel(int level)
{
    currentLevel = level;
    static SDL_LogOutputFunction defaultOutput = nullptr;
    static void* defaultData = nullptr;
    static bool saved = false;
    // Saved once, before the first replacement: a later save could pick up dropMessage, and
    // raising the level would no longer bring messages back.
    if (!saved) {
        SDL_LogGetOutputFunction(&defaultOutput, &defaultData);
        saved = true;
    }
    if (level <= 0) {
        SDL_LogSetOutputFunction(dropMessage, nullptr);
        return;
    }
    SDL_LogSetOutputFunction(defaultOutput, defaultData);
    // 5 shows verbose messages, 1 only errors.
    const int priority = SDL_LOG_PRIORITY_CRITICAL - (level > 5 ? 5 : level);
    SDL_LogSetAllPriority(static_cast<SDL_LogPriority>(priority));
}

int logLevel() { return currentLevel; }

} // namespace platform::app
