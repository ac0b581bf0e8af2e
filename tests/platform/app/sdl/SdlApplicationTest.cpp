#include "platform/app/sdl/SdlApplication.h"

#include "platform/app/sdl/SdlWindow.h"

#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace sdl_application_test {

using namespace platform;

namespace {

// An offscreen window of `width` x `height` points showing a 320 x 480 stage, and the names of
// the stage's events, in order, as they arrive.
struct ShownStage {
    explicit ShownStage(int width, int height) : application("offscreen")
    {
        app::WindowAttributes attributes;
        attributes.width = 320;
        attributes.height = 480;
        attributes.fullscreen = false;
        attributes.context.antialiasing = 0;
        application.placement = {.width = width, .height = height};
        window = application.createWindow(attributes);
        if (!window) return;
        for (const char* type : {display::MOUSE_DOWN, display::TOUCH_BEGIN, display::MOUSE_UP, display::TOUCH_END,
                                 display::KEY_DOWN, display::ACTIVATE, display::DEACTIVATE, display::RESIZE})
            application.stage()->addEventListener(type, zorvane::lang::Function::closure([this](const zorvane::lang::Args& args) {
                auto event = args[0].as<display::Event>();
                auto touch = std::dynamic_pointer_cast<display::TouchEvent>(event);
                seen.push_back(event->type + (touch ? " at " + std::to_string(int(touch->stageX)) : ""));
                return zorvane::lang::Value();
            }));
        application.onEnterFrame.push_back([this] {
            ++frames;
            application.quit(0);
        });
    }

    // Runs the event loop until its next frame, or until SDL's quit event.
    void runUntilFrame()
    {
        seen.clear();
        application.exec();
    }

    app::sdl::SdlApplication application;
    app::Window* window = nullptr;
    std::vector<std::string> seen;
    int frames = 0;
};

void pushWindowEvent(app::Window* window, Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = static_cast<app::sdl::SdlWindow*>(window)->id();
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void pushClick(int x, int y)
{
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = x;
    press.button.y = y;
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    ASSERT_EQ(SDL_PushEvent(&release), 1);
}

void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE)
{
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = key;
    down.key.keysym.mod = modifiers;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
}

Uint32 pushQuit(Uint32, void*)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;
}

} // namespace

// The desktop's mouse, through SDL's own queue and the application's event loop, reaches the
// stage as a mouse event and as the finger it stands in for.
TEST(SdlApplication, TheWindowsMouseReachesTheStageAsAMouseAndAsOneFinger)
{
    app::sdl::SdlApplication application("offscreen");
    app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 480;
    attributes.fullscreen = false;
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
    EXPECT_EQ(application.stage()->mouseX, 100);
}

// A window twice as wide as the stage's shape shows it in the middle, with a bar either side.
// The click that brings the window back to the front is the player's way to the window, not a
// tap: it and its release stay away from the stage, and so does a press on a bar, where a
// phone has no screen. The next click on the stage lands where the stage is drawn.
TEST(SdlApplication, NeitherTheClickThatBringsTheWindowBackNorOneOnTheBarsReachesTheStage)
{
    ShownStage shown(640, 480);
    ASSERT_NE(shown.window, nullptr);
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_FOCUS_GAINED);
    pushClick(320, 240); // as the window system passes it on, with the focus
    shown.runUntilFrame();
    EXPECT_EQ(shown.seen, (std::vector<std::string>{"deactivate", "activate"}));

    SDL_Delay(app::PressFilter::FOCUS_CLICK_MS + 20);
    pushClick(100, 240); // on the left bar: the stage is drawn from x 160 to 480
    pushClick(400, 240);
    shown.runUntilFrame();
    EXPECT_EQ(shown.seen, (std::vector<std::string>{"mouseDown", "touchBegin at 240", "mouseUp", "touchEnd at 240"}));
}

// While the window is minimized no frame runs, until the window is back; a change of its size
// is the stage's "resize".
TEST(SdlApplication, AMinimizedWindowRunsNoFrameUntilItIsRestoredAndAResizeReachesTheStage)
{
    ShownStage shown(320, 480);
    ASSERT_NE(shown.window, nullptr);
    int restored = 0;
    shown.window->onRestore.push_back([&] { ++restored; });
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_MINIMIZED);
    const SDL_TimerID quitLater = SDL_AddTimer(300, pushQuit, nullptr);
    shown.runUntilFrame();
    SDL_RemoveTimer(quitLater);
    EXPECT_EQ(shown.frames, 0);
    EXPECT_TRUE(shown.window->minimized());

    pushWindowEvent(shown.window, SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_SIZE_CHANGED);
    shown.runUntilFrame();
    EXPECT_EQ(shown.frames, 1);
    EXPECT_FALSE(shown.window->minimized());
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(shown.seen, (std::vector<std::string>{"resize"}));
}

// F11, and Alt with Enter, take the window to full screen and back; the keys are the window's,
// not the game's. Going full screen is the window's full-screen event; coming back, with the
// window's own size again, the stage's "resize".
TEST(SdlApplication, FElevenAndAltEnterSwitchFullScreenAndTellTheWindowsListenersAndTheStage)
{
    ShownStage shown(320, 480);
    ASSERT_NE(shown.window, nullptr);
    int fullScreenEvents = 0;
    shown.window->onFullScreen.push_back([&] { ++fullScreenEvents; });
    const auto seenOf = [&](const char* type) { return std::count(shown.seen.begin(), shown.seen.end(), type); };
    struct Case {
        const char* keys;
        SDL_Keycode key;
        Uint16 modifiers;
    };
    for (const Case& c : {Case{"F11", SDLK_F11, KMOD_NONE}, Case{"Alt+Enter", SDLK_RETURN, KMOD_LALT}}) {
        SCOPED_TRACE(c.keys);
        fullScreenEvents = 0;
        pushKey(c.key, c.modifiers);
        shown.runUntilFrame();
        EXPECT_TRUE(shown.window->fullscreen());
        EXPECT_EQ(fullScreenEvents, 1);
        EXPECT_EQ(seenOf(display::KEY_DOWN), 0);

        pushKey(c.key, c.modifiers);
        shown.runUntilFrame();
        EXPECT_FALSE(shown.window->fullscreen());
        EXPECT_EQ(fullScreenEvents, 1);
        EXPECT_GE(seenOf(display::RESIZE), 1);
        EXPECT_EQ(seenOf(display::KEY_DOWN), 0);
    }
    // Enter alone is the game's.
    pushKey(SDLK_RETURN);
    shown.runUntilFrame();
    EXPECT_FALSE(shown.window->fullscreen());
    EXPECT_EQ(seenOf(display::KEY_DOWN), 1);
}

} // namespace sdl_application_test

namespace sdl_application_test {

// A window or a stage larger than the renderer can draw is refused before anything is drawn,
// with the renderer's limit in the reason; a window that may be resized can be made no larger
// than the renderer's limit nor the largest display, and no smaller than its attributes ask.
TEST(SdlApplication, AWindowIsNeverLargerThanTheRendererCanDrawNorSmallerThanItsAttributesAllow)
{
    struct Case {
        const char* name;
        int placedWidth;
        int stageWidth;
        const char* refused; // what the reason starts with
    };
    for (const Case& c : {Case{"the window", 0, 99999, "a window of 99999 x 480 points"},
                          Case{"the stage in a small window", 320, 99999, "the screen of 99999 x 480 pixels"}}) {
        SCOPED_TRACE(c.name);
        app::sdl::SdlApplication application("offscreen");
        app::WindowAttributes attributes;
        attributes.width = c.stageWidth;
        attributes.height = 480;
        attributes.fullscreen = false;
        application.placement = {.width = c.placedWidth, .height = c.placedWidth ? 480 : 0};
        EXPECT_EQ(application.createWindow(attributes), nullptr);
        const std::string& why = application.windowFailure();
        EXPECT_EQ(why.rfind(c.refused, 0), 0u) << why;
        EXPECT_NE(why.find("is larger than the renderer can draw ("), std::string::npos) << why;
        EXPECT_TRUE(why.ends_with(" at most)")) << why;
    }

    app::sdl::SdlApplication resizable("offscreen");
    app::WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 480;
    attributes.fullscreen = false;
    attributes.resizable = true;
    attributes.minWidth = 240;
    attributes.minHeight = 360;
    auto* window = static_cast<app::sdl::SdlWindow*>(resizable.createWindow(attributes));
    ASSERT_NE(window, nullptr);
    const int limit = window->largestSide();
    EXPECT_GE(limit, 2048);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    int width = 0;
    int height = 0;
    SDL_GetWindowMaximumSize(window->sdlWindow(), &width, &height);
    EXPECT_EQ(width, std::min(limit, display.w));
    EXPECT_EQ(height, std::min(limit, display.h));
    SDL_GetWindowMinimumSize(window->sdlWindow(), &width, &height);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 360);
    SDL_SetWindowSize(window->sdlWindow(), 32767, 32767);
    SDL_GetWindowSize(window->sdlWindow(), &width, &height);
    EXPECT_EQ(width, std::min(limit, display.w));
    EXPECT_EQ(height, std::min(limit, display.h));
}

// Closing the terminal the game was started from (SIGHUP) ends the event loop as SDL's own quit
// does, so the program's normal end writes what it keeps.
TEST(SdlApplication, AHangUpEndsTheEventLoop)
{
    ShownStage shown(320, 480);
    ASSERT_NE(shown.window, nullptr);
    ASSERT_EQ(raise(SIGHUP), 0);
    shown.runUntilFrame();
    EXPECT_EQ(shown.frames, 0);
    // Once: the next run of the loop goes on.
    shown.runUntilFrame();
    EXPECT_EQ(shown.frames, 1);
}

// Full screen is what the window system shows, not what was last asked of it. Asked to leave
// full screen while it iconifies the window, a window manager may keep it full screen: when the
// window comes back that is noticed (the window's full-screen event), Escape's request to leave
// is then really sent, and F11 goes from what shows.
TEST(SdlApplication, FullScreenIsTheStateTheWindowSystemShows)
{
    ShownStage shown(320, 480);
    ASSERT_NE(shown.window, nullptr);
    auto* window = static_cast<app::sdl::SdlWindow*>(shown.window);
    app::sdl::WindowSystemState shows;
    window->readStateWith([&] { return std::optional<app::sdl::WindowSystemState>(shows); });
    int fullScreenEvents = 0;
    shown.window->onFullScreen.push_back([&] { ++fullScreenEvents; });
    const auto sdlFullscreen = [&] { return (SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0; };

    pushKey(SDLK_F11);
    shown.runUntilFrame();
    EXPECT_TRUE(sdlFullscreen());
    EXPECT_FALSE(shown.window->fullscreen()); // asked for, not shown yet
    shows.fullscreen = true;                    // the window manager acts
    shown.runUntilFrame();
    EXPECT_TRUE(shown.window->fullscreen());
    EXPECT_EQ(fullScreenEvents, 1);

    // Escape, as the engine passes it on, while the window manager iconifies the window and so
    // leaves it full screen.
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_MINIMIZED);
    shown.window->requestFullscreen(false);
    EXPECT_FALSE(sdlFullscreen());
    EXPECT_FALSE(shown.window->fullscreen());
    SDL_Delay(app::sdl::SdlWindow::AWAIT_MS + 50);
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_SHOWN);
    shown.runUntilFrame();
    ASSERT_TRUE(shown.window->fullscreen()) << "the window came back full screen";
    EXPECT_EQ(fullScreenEvents, 2);

    // Escape again: now the request is sent, as SDL's flag is put back to what shows first.
    shown.window->requestFullscreen(false);
    EXPECT_FALSE(sdlFullscreen());
    EXPECT_TRUE(window->awaitingWindowSystem());
    shows.fullscreen = false;
    shown.runUntilFrame();
    EXPECT_FALSE(shown.window->fullscreen());

    // The same for F11 while SDL's flag is wrong the other way: it toggles what shows.
    shows.fullscreen = true;
    pushWindowEvent(shown.window, SDL_WINDOWEVENT_SIZE_CHANGED);
    shown.runUntilFrame();
    ASSERT_TRUE(shown.window->fullscreen());
    EXPECT_FALSE(sdlFullscreen());
    pushKey(SDLK_F11);
    shown.runUntilFrame();
    EXPECT_TRUE(window->awaitingWindowSystem()) << "F11 asked to leave full screen";
    shows.fullscreen = false;
    shown.runUntilFrame();
    EXPECT_FALSE(shown.window->fullscreen());
}

} // namespace sdl_application_test
