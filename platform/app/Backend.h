#pragma once

#include "platform/app/Application.h"

#include <memory>
#include <string>

namespace platform::app {

struct BackendChoice {
    bool headless = false; // skip the display and draw offscreen
};

struct StartedApplication {
    std::unique_ptr<Application> application; // null when no backend starts
    std::string fellBack;                     // why the display was not used, when it was asked for
    std::string failures;                     // why each backend failed, when none started
};

// The application on the first backend that starts: the display, then offscreen drawing.
StartedApplication createApplication(const BackendChoice& choice);

} // namespace platform::app
