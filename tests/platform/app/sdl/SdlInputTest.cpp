#include "platform/app/sdl/SdlInput.h"

#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sdl_input_test {

using namespace platform;
using zorvane::lang::Value;

TEST(SdlInput, KeysGetTheBrowserNumbering)
{
    struct Case {
        SDL_Keycode key;
        int code;
    };
    const Case cases[] = {{SDLK_a, 65},       {SDLK_z, 90},      {SDLK_0, 48},     {SDLK_9, 57},       {SDLK_LEFT, 37},
                          {SDLK_DOWN, 40},    {SDLK_RETURN, 13}, {SDLK_ESCAPE, 27}, {SDLK_LSHIFT, 16},  {SDLK_RCTRL, 17},
                          {SDLK_LGUI, 15},    {SDLK_F1, 112},    {SDLK_F12, 123},  {SDLK_F15, 126},    {SDLK_KP_0, 96},
                          {SDLK_KP_9, 105},   {SDLK_SPACE, 32},  {SDLK_QUOTE, 222}, {SDLK_EXCLAIM, -1}, {SDLK_UNKNOWN, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(app::sdl::keyCodeOf(c.key), c.code);
    }
}

TEST(SdlInput, AHighDpiWindowsPointsBecomeDrawablePixels)
{
    const app::sdl::WindowScale scale{.windowWidth = 320, .windowHeight = 480, .pixelWidth = 640, .pixelHeight = 960};
    EXPECT_EQ(scale.pointToPixels(100, 50), (geom::Point{200, 100}));
    EXPECT_EQ(scale.fractionToPixels(0.5, 0.25), (geom::Point{320, 240}));
}

TEST(SdlInput, TheMouseMadeFromAFingerIsNotTakenForASecondFinger)
{
    auto stage = display::Stage::create(640, 960);
    app::StageInput input{stage};
    std::vector<std::string> seen;
    for (const char* type : {display::TOUCH_BEGIN, display::MOUSE_DOWN})
        stage->addEventListener(type, zorvane::lang::Function::closure([&](const zorvane::lang::Args& args) {
            auto event = args[0].as<display::Event>();
            auto touch = std::dynamic_pointer_cast<display::TouchEvent>(event);
            seen.push_back(event->type + (touch ? " " + std::to_string(touch->touchPointID) + " at " +
                                                     std::to_string(int(touch->stageX)) + "," + std::to_string(int(touch->stageY))
                                                 : ""));
            return Value();
        }));
    const app::sdl::WindowScale scale{.windowWidth = 320, .windowHeight = 480, .pixelWidth = 640, .pixelHeight = 960};

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    EXPECT_TRUE(app::sdl::deliverInput(finger, scale, input));

    SDL_Event fromFinger{};
    fromFinger.type = SDL_MOUSEBUTTONDOWN;
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    fromFinger.button.button = SDL_BUTTON_LEFT;
    fromFinger.button.x = 160;
    fromFinger.button.y = 240;
    app::sdl::deliverInput(fromFinger, scale, input);

    SDL_Event mouse = fromFinger;
    mouse.button.which = 0;
    mouse.type = SDL_MOUSEBUTTONUP;
    app::sdl::deliverInput(mouse, scale, input);
    mouse.type = SDL_MOUSEBUTTONDOWN;
    app::sdl::deliverInput(mouse, scale, input);

    EXPECT_EQ(seen, (std::vector<std::string>{"touchBegin 1 at 320,480", "mouseDown", "mouseDown", "touchBegin 0 at 320,480"}));
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(app::sdl::deliverInput(other, scale, input));
}

} // namespace sdl_input_test
