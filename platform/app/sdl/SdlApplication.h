#pragma once

#include "platform/app/Application.h"
#include "platform/app/PressFilter.h"
#include "platform/app/StageInput.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <memory>
#include <string>

#include <signal.h>

namespace platform::app::sdl {

class SdlWindow;

// The application over SDL2 with an OpenGL ES 2 context. One per process: SDL's video
// subsystem is process-wide.
class SdlApplication : public Application {
public:
    // Starts SDL's video with the given driver (null: the system's choice). Throws
    // std::runtime_error with SDL's reason when it cannot. A hang-up (SIGHUP: the terminal the
    // game was started from closed) ends the event loop as SDL's SIGTERM and SIGINT do, so
    // that the program's normal end keeps what it keeps.
    explicit SdlApplication(const char* videoDriver);
    ~SdlApplication() override;
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    geom::Rectangle usableDisplayArea() const override;
    Window* createWindow(const WindowAttributes& attributes) override;
    Window* window() override;
    display::StagePtr stage() override { return windowStage; }
    StageInput* stageInput() override { return input.get(); }
    int exec() override;
    void quit(int code = 0) override;
    image::PixelImagePtr capture() override;

    // One turn of the event loop: the window's events; then, unless the window is away, the
    // posted work, the ends of sounds, the frame's game work, the drawing and its showing.
    enum class Turn { Stopped, Away, Shown };
    Turn turn();
    // The browser hid the page (another tab, the phone's home screen) or showed it again: while
    // hidden, as while the window is minimized, no frame runs and the sound stands still.
    void setPageHidden(bool hidden);

private:
    void handleEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    // F11, and Alt with Enter, switch full screen: the window system's business, not the game's.
    bool switchesFullscreen(const SDL_Event& event);
    // Tells the stage and the window's listeners what the window system changed.
    void reportWindowChanges(Uint8 windowEvent);
    void renderFrame();

    std::unique_ptr<SdlWindow> mainWindow;
    display::StagePtr windowStage;
    std::unique_ptr<render::Renderer> renderer; // draws the stage in the window's context
    std::unique_ptr<StageInput> input;           // sends the window's input to windowStage
    PressFilter presses;
    // Sound stands still while away (`windowAway` or `pageHidden`), and starts again after.
    void updateAway();

    // Minimized or hidden: no frames run and the sound stands still until the window is back.
    bool away = false;
    bool windowAway = false;
    bool pageHidden = false;
    const void* suspendedSound = nullptr; // the audio context paused while away, not owned
    bool running = false;
    int exitCode = 0;
    struct sigaction hangUpBefore {};
};

} // namespace platform::app::sdl
