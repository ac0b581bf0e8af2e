#include "platform/app/sdl/web/PageLoop.h"

#include "platform/app/PageInsets.h"
#include "platform/app/sdl/SdlApplication.h"
#include "platform/device/DeviceScreen.h"
#include "platform/device/KeptFiles.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace platform::app::sdl::web {

namespace {

SdlApplication* looping = nullptr; // the application the frames drive, not owned

// The computed style of the page's probe (index.html), whose padding is env(safe-area-inset-*):
// one side's length as the style gives it.
std::string probedInset(const char* side)
{
    // clang-format off
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var probe = document.getElementById("safe-area-probe");
        var value = (probe && getComputedStyle(probe).getPropertyValue("padding-" + UTF8ToString($0))) || "";
        var size = lengthBytesUTF8(value) + 1;
        var copy = _malloc(size);
        stringToUTF8(value, copy, size);
        return copy;
    }, side));
    // clang-format on
    std::string value = text ? text : "";
    std::free(text);
    return value;
}

// The canvas's CSS size in the drawable's pixels (the device pixel ratio's); the canvas fills
// the viewport, before the window exists too.
bool drawableSize(int& width, int& height)
{
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    const double ratio = emscripten_get_device_pixel_ratio();
    width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    return true;
}

// The page's insets as the emulated phone's: the part of each that reaches into the stage where
// the canvas shows it. True when they changed; the page's console says what they became (at the
// start, also what they are).
bool takeInsets(bool atStart = false)
{
    int width = 0, height = 0;
    if (!drawableSize(width, height)) return false;
    const double ratio = emscripten_get_device_pixel_ratio();
    const auto side = [ratio](const char* name) { return cssPixels(probedInset(name)).value_or(0) * ratio; };
    const device::Insets drawable{side("left"), side("top"), side("right"), side("bottom")};
    if (!takePageInsets(width, height, drawable) && !atStart) return false;
    const device::Insets& onStage = device::deviceScreen().insets;
    std::printf("Safe area of the page (CSS pixels at %.3g): %g %g %g %g; on the stage: %g %g %g %g\n", ratio,
                drawable.left / ratio, drawable.top / ratio, drawable.right / ratio, drawable.bottom / ratio,
                onStage.left, onStage.top, onStage.right, onStage.bottom);
    return !atStart;
}

// A rotation, a resize or a new notch changes the viewport or the probe's padding (its box): the
// page notes it, and the next frame reads the insets again. Reading them every frame would make
// the browser work out the page's style each frame.
void watchSafeArea()
{
    EM_ASM({
        Module.gloamwhirlSafeAreaMoved = false;
        var moved = function() { Module.gloamwhirlSafeAreaMoved = true; };
        window.addEventListener("resize", moved);
        window.addEventListener("orientationchange", moved);
        var probe = document.getElementById("safe-area-probe");
        if (probe && window.ResizeObserver) new ResizeObserver(moved).observe(probe, {box : "border-box"});
    });
}

bool safeAreaMoved()
{
    return EM_ASM_INT({
               var moved = Module.gloamwhirlSafeAreaMoved;
               Module.gloamwhirlSafeAreaMoved = false;
               return moved ? 1 : 0;
           }) != 0;
}

void keepSavesInBrowser()
{
    // The page's storage script (page-storage.js) copies the save folder to IndexedDB.
    device::setFileWrittenListener([](const std::filesystem::path&) {
        EM_ASM({
            if (Module.gloamwhirlSaves) Module.gloamwhirlSaves.persist();
        });
    });
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (!looping) return EM_FALSE;
    looping->setPageHidden(event->hidden != 0);
    // Browsers slow a hidden page's animation frames without always stopping them.
    if (event->hidden) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

// The canvas's drawing buffer is its CSS size times the device pixel ratio: sharp on a phone, and
// a tap lands where it is seen. SDL keeps to that only while it believes its window is not full
// screen; the page's own full screen (of the whole page) it takes for the window's, so each frame
// sees to it here.
void fitDrawingBuffer()
{
    int width = 0, height = 0;
    if (!drawableSize(width, height)) return;
    int now[2] = {0, 0};
    emscripten_get_canvas_element_size("#canvas", &now[0], &now[1]);
    if (now[0] != width || now[1] != height) emscripten_set_canvas_element_size("#canvas", width, height);
}

void frame(void*)
{
    if (!looping) return;
    fitDrawingBuffer();
    try {
        // As at the start, before the frame's game work: the stage keeps clear of the notch
        // where it is now.
        if (safeAreaMoved() && takeInsets()) {
            const auto listeners = looping->onScreenChanged;
            for (const auto& listener : listeners) listener();
        }
        if (looping->turn() == SdlApplication::Turn::Stopped) {
            emscripten_cancel_main_loop();
            looping = nullptr;
        }
    } catch (const std::exception& failure) {
        emscripten_cancel_main_loop();
        // The handler may take the application down: nothing of it is touched after.
        const auto handler = looping->onLoopError;
        looping = nullptr;
        if (handler) {
            handler(failure.what());
        } else {
            std::printf("Error %s\n", failure.what());
        }
    }
}

} // namespace

void preparePage()
{
    takeInsets(true);
    watchSafeArea();
    keepSavesInBrowser();
}

void startPageLoop(SdlApplication& application)
{
    looping = &application;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden) {
        visibilityChanged(0, &now, nullptr);
    }
    // 0 frames a second: the browser's animation frames; the call returns at once.
    emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
    if (now.hidden) emscripten_pause_main_loop();
}

} // namespace platform::app::sdl::web
