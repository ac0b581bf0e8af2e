#include "platform/app/sdl/SdlApplication.h"

#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdl_application_test {

using namespace platform;

// The desktop's mouse, through SDL's own queue and the application's event loop, reaches the
// stage as a mouse event and as the finger it stands in for.
TEST(SdlApplication, TheWindowsMouseReachesTheStageAsAMouseAndAsOneFinger)
{
    app::sdl::SdlApplication application("offscreen");
    app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 480;
    attributes.context.antialiasing = 0;
    ASSERT_NE(application.createWindow(attributes), nullptr);
    ASSERT_NE(application.stageInput(), nullptr);

    std::vector<std::string> seen;
    for (const char* type : {display::MOUSE_DOWN, display::TOUCH_BEGIN, display::MOUSE_UP, display::TOUCH_END, display::KEY_DOWN})
        application.stage()->addEventListener(type, zorvane::lang::Function::closure([&](const zorvane::lang::Args& args) {
            auto event = args[0].as<display::Event>();
            auto touch = std::dynamic_pointer_cast<display::TouchEvent>(event);
            seen.push_back(event->type + (touch ? " " + std::to_string(touch->touchPointID) : ""));
            return zorvane::lang::Value();
        }));

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 200;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    for (SDL_Event* event : {&press, &release, &key}) ASSERT_EQ(SDL_PushEvent(event), 1);

    application.onEnterFrame.push_back([&] { application.quit(0); });
    EXPECT_EQ(application.exec(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "touchBegin 0", "mouseUp", "touchEnd 0", "keyDown"}));
    EXPECT_EQ(application.stage()->mouseX, 100 * application.window()->pixelWidth() / 320.0);
}

} // namespace sdl_application_test
