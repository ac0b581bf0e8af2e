/*
 * Turns SDL's mouse, touch and key events into calls on the stage's input, with positions
 * converted to stage pixels. windowScale measures the window once, and deliverInput takes every
 * position through that result: mouse points become drawable pixels and then stage pixels, while
 * finger fractions skip the first step. Button and finger events must also pass the caller's
 * PressFilter, which decides by a number for each button or finger; mouse motion, the wheel and
 * keys go straight through. Nothing is remembered here between events.
 */
#include "platform/app/sdl/SdlInput.h"

#include <utility>

namespace platform::app::sdl {

namespace {

// Keys that the ranges in keyCodeOf don't cover, searched from the front. Left and right modifiers
// share one number. Keypad 0 stands here because SDL numbers it after keypad 9, not before keypad
// 1.
constexpr std::pair<SDL_Keycode, int> NAMED_KEYS[] = {
    {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},           {SDLK_RETURN, 13},       {SDLK_LGUI, 15},
    {SDLK_RGUI, 15},         {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},       {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},        {SDLK_LALT, 18},         {SDLK_RALT, 18},         {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},     {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},     {SDLK_END, 35},          {SDLK_HOME, 36},         {SDLK_LEFT, 37},
    {SDLK_UP, 38},           {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},         {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},       {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},     {SDLK_KP_ENTER, 108},
    {SDLK_KP_MINUS, 109},    {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},   {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SEMICOLON, 186},   {SDLK_EQUALS, 187},      {SDLK_COMMA, 188},       {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},      {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},   {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},   {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},      {SDLK_F13, 124},
    {SDLK_F14, 125},         {SDLK_F15, 126},         {SDLK_KP_0, 96},
};

// Each KMOD mask covers the left and the right key, so either one sets the flag.
KeyModifiers modifiersOf(Uint16 mod)
{
    return {.ctrl = (mod & KMOD_CTRL) != 0,
            .alt = (mod & KMOD_ALT) != 0,
            .shift = (mod & KMOD_SHIFT) != 0,
            .command = (mod & KMOD_GUI) != 0};
}

} // namespace

int keyCodeOf(SDL_Keycode key)
{
    // SDL's letter keys carry the lowercase character codes: SDLK_c is 99, two past SDLK_a, and
    // gives 67.
    if (key >= SDLK_a && key <= SDLK_z) return 65 + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return 48 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 112 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + (key - SDLK_KP_1);
    for (const auto& [sdl, code] : NAMED_KEYS)
        if (sdl == key) return code;
    return -1;
}

geom::Point WindowScale::pointToPixels(double x, double y) const
{
    // With 800 points over 1600 pixels the factor is 2, so x = 100 becomes 200. A window without
    // width or height gets factor 1 instead of a division by zero.
    const double sx = windowWidth > 0 ? double(pixelWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? double(pixelHeight) / windowHeight : 1.0;
    return {x * sx, y * sy};
}

geom::Point WindowScale::pointToStage(double x, double y) const
{
    const geom::Point p = pointToPixels(x, y);
    return view.toStage(p.x, p.y);
}

// Needs no point sizes: 0.5 across a drawable of 1600 pixels is pixel 800.
geom::Point WindowScale::fractionToStage(double x, double y) const { return view.toStage(x * pixelWidth, y * pixelHeight); }

bool WindowScale::pointShowsStage(double x, double y) const
{
    const geom::Point p = pointToPixels(x, y);
    return view.showsStageAt(p.x, p.y);
}

bool WindowScale::fractionShowsStage(double x, double y) const { return view.showsStageAt(x * pixelWidth, y * pixelHeight); }

WindowScale windowScale(SDL_Window* window, int stageWidth, int stageHeight)
{
    WindowScale scale;
    if (window) {
        SDL_GetWindowSize(window, &scale.windowWidth, &scale.windowHeight);
        SDL_GL_GetDrawableSize(window, &scale.pixelWidth, &scale.pixelHeight);
    }
    // The fit uses the drawable's size, so it comes after the measuring. Without a window the
    // sizes keep their default of 1.
    scale.view = StageView::fit(stageWidth, stageHeight, scale.pixelWidth, scale.pixelHeight);
    return scale;
}

bool deliverInput(const SDL_Event& event, const WindowScale& scale, StageInput& input, PressFilter& presses)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto& b = event.button;
        const MouseButton button = b.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                                   : b.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                   : MouseButton::Left;
        // Further buttons fell into the Left case above, so they must be dropped here. They still
        // count as input, hence true.
        if (b.button != SDL_BUTTON_LEFT && b.button != SDL_BUTTON_RIGHT && b.button != SDL_BUTTON_MIDDLE) return true;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Only a press is tested against the area that shows the stage; a release is asked by
        // button number alone, wherever the pointer is by then.
        const bool taken = down ? presses.takePress(b.button, b.timestamp, scale.pointShowsStage(b.x, b.y))
                                : presses.takeRelease(b.button);
        if (!taken) return true;
        const geom::Point p = scale.pointToStage(b.x, b.y);
        input.mouseButton(button, down, p.x, p.y, b.timestamp, b.which == SDL_TOUCH_MOUSEID);
        return true;
    }
    case SDL_MOUSEMOTION: {
        const geom::Point p = scale.pointToStage(event.motion.x, event.motion.y);
        input.mouseMove(p.x, p.y, event.motion.timestamp, event.motion.which == SDL_TOUCH_MOUSEID);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign, so 1 becomes -1 here and the stage gets one
        // sense of direction.
        const int delta = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        input.mouseWheel(delta, event.wheel.timestamp);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto& f = event.tfinger;
        // Touches that SDL would make from the mouse; the stage input makes its own.
        if (f.touchId == SDL_MOUSE_TOUCHID) return true;
        // Fingers are told apart from the mouse's buttons, whose numbers are small.
        const int64_t pointer = -1 - int64_t(f.fingerId & 0x3FFFFFFFFFFFFFFF);
        const FingerPhase phase = event.type == SDL_FINGERDOWN ? FingerPhase::Down
                                  : event.type == SDL_FINGERUP ? FingerPhase::Up
                                                               : FingerPhase::Move;
        // The masked id is never negative, so pointers start at -1 and go down: finger 0 asks as
        // -1, finger 5 as -6. The stage itself is given SDL's own finger id.
        const bool taken = phase == FingerPhase::Down ? presses.takePress(pointer, f.timestamp, scale.fractionShowsStage(f.x, f.y))
                           : phase == FingerPhase::Up ? presses.takeRelease(pointer)
                                                      : presses.movesReachStage(pointer);
        if (!taken) return true;
        const geom::Point p = scale.fractionToStage(f.x, f.y);
        input.finger(phase, f.fingerId, p.x, p.y, f.timestamp, f.pressure);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto& k = event.key;
        const SDL_Keycode sym = k.keysym.sym;
        // The keycode ignores Shift: Shift with A still gives 97, and the modifiers tell the rest.
        // Keys outside printable ASCII, such as Enter or F1, give 0.
        const unsigned charCode = sym >= 32 && sym < 127 ? unsigned(sym) : 0;
        input.key(event.type == SDL_KEYDOWN, keyCodeOf(sym), charCode, modifiersOf(k.keysym.mod), k.repeat != 0);
        return true;
    }
    default: return false;
    }
}

} // namespace platform::app::sdl
