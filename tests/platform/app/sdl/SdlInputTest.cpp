/*
 * Drives the SDL input layer from plain tables and from hand-filled SDL events, without opening a
 * window. Key codes are looked up one by one, and points of a window are mapped to the stage both
 * as SDL points and as fractions. The last test sends whole events through deliverInput into a
 * real Stage, where listeners write down what arrives. The StageInput and the PressFilter are
 * shared by the calls in that test, so the order of the events is part of what it checks.
 */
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

// Letters come out as their capital's ASCII code although SDL names them by the small one: SDLK_a
// is 97 and must give 65. Keypad digits have a range of their own, 96 to 105, apart from 48 to 57
// for the main row. A key without a number gives -1, as SDLK_EXCLAIM does.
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

// The stage keeps its own size and is shown as large as fits, centred: a point of the window
// (SDL's points, fewer than the drawable's pixels on a high-DPI screen) lands on the stage
// pixel drawn under it, and a point on the bars lies outside the stage.
TEST(SdlInput, AWindowsPointsLandOnTheStagePixelDrawnUnderThem)
{
    struct Case {
        const char* window;
        int windowWidth, windowHeight, pixelWidth, pixelHeight;
        double x, y;
        geom::Point stage;
        bool onStage;
    };
    // A 640 x 960 stage. In a 900 x 500 window it is drawn 333 x 500 from x 283.
    const Case cases[] = {
        {"as large as the stage", 640, 960, 640, 960, 100, 50, {100, 50}, true},
        {"high-DPI, half the points", 320, 480, 640, 960, 100, 50, {200, 100}, true},
        {"smaller, same shape", 400, 600, 400, 600, 200, 300, {320, 480}, true},
        {"landscape, the stage's middle", 900, 500, 900, 500, 283 + 166.5, 250, {320, 480}, true},
        {"landscape, the stage's top-left", 900, 500, 900, 500, 283, 0, {0, 0}, true},
        {"landscape, on the left bar", 900, 500, 900, 500, 100, 250, {(100 - 283) * 640 / 333.0, 480}, false},
        {"landscape high-DPI", 450, 250, 900, 500, (283 + 166.5) / 2, 125, {320, 480}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The view is fitted to the drawable's pixels, not to the window's points, so a point is
        // first scaled by pixels over points. In the last case x 224.75 becomes 449.5 pixels, less
        // the bar's 283 leaves 166.5, and times 640 / 333 that is 320.
        const app::sdl::WindowScale scale{.windowWidth = c.windowWidth,
                                          .windowHeight = c.windowHeight,
                                          .pixelWidth = c.pixelWidth,
                                          .pixelHeight = c.pixelHeight,
                                          .view = app::StageView::fit(640, 960, c.pixelWidth, c.pixelHeight)};
        const geom::Point p = scale.pointToStage(c.x, c.y);
        // A tolerance is needed because the factors, such as 640 / 333, have no exact binary form.
        EXPECT_NEAR(p.x, c.stage.x, 1e-9);
        EXPECT_NEAR(p.y, c.stage.y, 1e-9);
        // A point on a bar still gets a stage coordinate, here a negative x of about -351.7, so
        // whether it shows the stage is asked separately.
        EXPECT_EQ(scale.pointShowsStage(c.x, c.y), c.onStage);
        // A finger at the same place, as a fraction of the window.
        const geom::Point f = scale.fractionToStage(c.x / c.windowWidth, c.y / c.windowHeight);
        EXPECT_NEAR(f.x, c.stage.x, 1e-9);
        EXPECT_NEAR(f.y, c.stage.y, 1e-9);
    }
}

TEST(SdlInput, TheMouseMadeFromAFingerIsNotTakenForASecondFinger)
{
    auto stage = display::Stage::create(640, 960);
    app::StageInput input{stage};
    std::vector<std::string> seen;
    // One closure listens to both types, so seen keeps the order in which touches and mouse
    // presses reach the stage.
    for (const char* type : {display::TOUCH_BEGIN, display::MOUSE_DOWN})
        stage->addEventListener(type, zorvane::lang::Function::closure([&](const zorvane::lang::Args& args) {
            auto event = args[0].as<display::Event>();
            // The cast gives null for a mouse event, which is then logged by its type alone; a
            // touch adds its id and its whole stage coordinates.
            auto touch = std::dynamic_pointer_cast<display::TouchEvent>(event);
            seen.push_back(event->type + (touch ? " " + std::to_string(touch->touchPointID) + " at " +
                                                     std::to_string(int(touch->stageX)) + "," + std::to_string(int(touch->stageY))
                                                 : ""));
            return Value();
        }));
    const app::sdl::WindowScale scale{.windowWidth = 320,
                                      .windowHeight = 480,
                                      .pixelWidth = 640,
                                      .pixelHeight = 960,
                                      .view = app::StageView::fit(640, 960, 640, 960)};
    app::PressFilter presses;

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's own finger id does not reach the listeners: 77 is expected to arrive as touch point 1.
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    EXPECT_TRUE(app::sdl::deliverInput(finger, scale, input, presses));

    SDL_Event fromFinger{};
    fromFinger.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes up from a touch with this id. Such a press may still
    // give a mouseDown, but no touchBegin, or one finger would count as two.
    fromFinger.button.which = SDL_TOUCH_MOUSEID;
    fromFinger.button.button = SDL_BUTTON_LEFT;
    // Mouse positions are in window points: 160, 240 in the 320 x 480 window is the same spot as
    // the finger's 0.5, 0.5.
    fromFinger.button.x = 160;
    fromFinger.button.y = 240;
    app::sdl::deliverInput(fromFinger, scale, input, presses);

    SDL_Event mouse = fromFinger;
    // With another id the same event stands for a real mouse. Its release leaves nothing in seen,
    // as no listener is set for it.
    mouse.button.which = 0;
    mouse.type = SDL_MOUSEBUTTONUP;
    app::sdl::deliverInput(mouse, scale, input, presses);
    mouse.type = SDL_MOUSEBUTTONDOWN;
    app::sdl::deliverInput(mouse, scale, input, presses);

    // The first two entries come from the finger and its made-up mouse press, the last two from
    // the single press of the real mouse, which also acts as touch point 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"touchBegin 1 at 320,480", "mouseDown", "mouseDown", "touchBegin 0 at 320,480"}));
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // An event that is no input is reported as not handled.
    EXPECT_FALSE(app::sdl::deliverInput(other, scale, input, presses));
}

} // namespace sdl_input_test
