#pragma once

#include <cstdint>
#include <string>

namespace platform::app {

// Milliseconds since the application layer started.
uint32_t getTimer();

// Sets a variable of the process environment (read by the window system when it starts).
// False when the system refuses it.
bool setEnvironmentVariable(const std::string& name, const std::string& value);

// The application layer's own messages: 0 none, 1 errors, 2 warnings, 3 information,
// 4 debugging, 5 everything, verbose included.
void setLogLevel(int level);
int logLevel();

} // namespace platform::app
