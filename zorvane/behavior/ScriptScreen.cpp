// The script API's view, keyboard-control, pointer and character-code queries: one-line reads
// of the engine's and the input's state, in scene pixels.
#include "zorvane/behavior/Script.h"

#include "platform/app/Application.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"
#include "zorvane/behavior/ScriptArgs.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/Utf8.h"

namespace zorvane::behavior {

namespace {

// With no engine or no window there is no cursor to change, and the request is dropped, not kept
// for later.
void setCursor(bool visible)
{
    Engine* game = args::engine();
    if (game && game->window) game->window->setCursorVisible(visible);
}

} // namespace

// The engine keeps the camera in scaled pixels, and the division brings it back to scene pixels: a
// cameraX of 300 at SCALE 2 gives 150.
double Script::getScreenX() { return Engine::cameraX / Engine::SCALE; }

double Script::getScreenY() { return Engine::cameraY / Engine::SCALE; }

// Only the camera is divided; the screen width is added as it stands. With cameraX 300, SCALE 2
// and a screenWidth of 640 the centre is 150 + 320 = 470.
double Script::getScreenXCenter() { return Engine::cameraX / Engine::SCALE + Engine::screenWidth * 0.5; }

double Script::getScreenYCenter() { return Engine::cameraY / Engine::SCALE + Engine::screenHeight * 0.5; }

// Null without an engine, so a script has to test the result before using it as an actor.
std::shared_ptr<models::Actor> Script::getCamera()
{
    Engine* game = args::engine();
    return game ? game->camera : nullptr;
}

// The three key queries pass the control's name straight to Input. Down, pressed and released are
// separate states there, and no engine is needed to ask.
bool Script::isKeyDown(const std::string& control) { return Input::check(control); }

bool Script::isKeyPressed(const std::string& control) { return Input::pressed(control); }

bool Script::isKeyReleased(const std::string& control) { return Input::released(control); }

// Goes through Input under the same control names that the key queries use.
void Script::simulateKeyPress(const std::string& control) { Input::simulateKeyPress(control); }

void Script::simulateKeyRelease(const std::string& control) { Input::simulateKeyRelease(control); }

// Either key counts, so a shortcut tested through this works with Ctrl as well as with Command.
bool Script::isCtrlDown() { return Input::check(Engine::INTERNAL_CTRL) || Input::check(Engine::INTERNAL_COMMAND); }

bool Script::isShiftDown() { return Input::check(Engine::INTERNAL_SHIFT); }

bool Script::isMouseDown() { return Input::mouseDown; }

bool Script::isMousePressed() { return Input::mousePressed; }

bool Script::isMouseReleased() { return Input::mouseReleased; }

// The pointer's position within the view, brought to scene pixels by the division; the camera
// plays no part until getMouseWorldX().
double Script::getMouseX() { return Input::mouseX / Engine::SCALE; }

double Script::getMouseY() { return Input::mouseY / Engine::SCALE; }

// The camera is added as the engine keeps it (scaled): at asset scale 1 this is the scene position.
double Script::getMouseWorldX() { return Input::mouseX / Engine::SCALE + Engine::cameraX; }

// Follows the same rule as getMouseWorldX(): at SCALE 1 a mouseY of 120 with a cameraY of 400
// gives 520.
double Script::getMouseWorldY() { return Input::mouseY / Engine::SCALE + Engine::cameraY; }

// The press and release positions are values stored earlier, not live reads of Input. They are
// returned without a division by SCALE, so the code that writes them has to store them in the unit
// scripts expect.
double Script::getMousePressedX() { return mpx; }

double Script::getMousePressedY() { return mpy; }

double Script::getMouseReleasedX() { return mrx; }

double Script::getMouseReleasedY() { return mry; }

void Script::showCursor() { setCursor(true); }

void Script::hideCursor() { setCursor(false); }

// Gives the character as UTF-8 text, or the empty text for null and for control codes.
std::string Script::charFromCharCode(const lang::Value& code)
{
    // Tested ahead of the conversion, so that null is never treated as a number.
    if (code.isNull()) return {};
    // The value is wrapped as a one-element argument list to get the same integer conversion as
    // the registered operations.
    const int32_t c = args::integer({code}, 0);
    // The codes below 32 and from 127 to 159 are control characters without a visible form. So 10
    // gives the empty text, 65 gives "A" and 160 is the first code accepted again after the gap.
    // Negative codes fall under the first test.
    if (c < 32 || (c >= 127 && c <= 159)) return {};
    // The result can be longer than one byte: code 233 takes two in UTF-8.
    return utils::utf8(c);
}

// Two local helpers build the wrappers for operations without a result; the queries spell out
// their own lambdas because their result has to be put into a Value.
void Script::registerScreenMembers(lang::ClassBuilder<Script>& builder)
{
    using lang::Args;
    using lang::Value;
    using namespace args;
    // The function pointer is captured by copy, since the returned lambda is used long after this
    // helper and its parameter are gone.
    const auto none = [](void (*act)()) {
        return [act](Script&, const Args&) {
            act();
            return Value();
        };
    };
    // The same for operations that take one control name, read as text from the first argument.
    const auto control = [](void (*act)(const std::string&)) {
        return [act](Script&, const Args& a) {
            act(text(a, 0));
            return Value();
        };
    };
    builder.operation("getScreenX", [](Script&, const Args&) { return Value(getScreenX()); })
        .operation("getScreenY", [](Script&, const Args&) { return Value(getScreenY()); })
        .operation("getScreenXCenter", [](Script&, const Args&) { return Value(getScreenXCenter()); })
        .operation("getScreenYCenter", [](Script&, const Args&) { return Value(getScreenYCenter()); })
        .operation("getCamera", [](Script&, const Args&) { return Value(getCamera()); })
        .operation("isKeyDown", [](Script&, const Args& a) { return Value(isKeyDown(text(a, 0))); })
        .operation("isKeyPressed", [](Script&, const Args& a) { return Value(isKeyPressed(text(a, 0))); })
        .operation("isKeyReleased", [](Script&, const Args& a) { return Value(isKeyReleased(text(a, 0))); })
        .operation("simulateKeyPress", control(simulateKeyPress))
        .operation("simulateKeyRelease", control(simulateKeyRelease))
        .operation("isCtrlDown", [](Script&, const Args&) { return Value(isCtrlDown()); })
        .operation("isShiftDown", [](Script&, const Args&) { return Value(isShiftDown()); })
        .operation("isMouseDown", [](Script&, const Args&) { return Value(isMouseDown()); })
        .operation("isMousePressed", [](Script&, const Args&) { return Value(isMousePressed()); })
        .operation("isMouseReleased", [](Script&, const Args&) { return Value(isMouseReleased()); })
        .operation("getMouseX", [](Script&, const Args&) { return Value(getMouseX()); })
        .operation("getMouseY", [](Script&, const Args&) { return Value(getMouseY()); })
        .operation("getMouseWorldX", [](Script&, const Args&) { return Value(getMouseWorldX()); })
        .operation("getMouseWorldY", [](Script&, const Args&) { return Value(getMouseWorldY()); })
        .operation("getMousePressedX", [](Script&, const Args&) { return Value(getMousePressedX()); })
        .operation("getMousePressedY", [](Script&, const Args&) { return Value(getMousePressedY()); })
        .operation("getMouseReleasedX", [](Script&, const Args&) { return Value(getMouseReleasedX()); })
        .operation("getMouseReleasedY", [](Script&, const Args&) { return Value(getMouseReleasedY()); })
        .operation("showCursor", none(showCursor))
        .operation("hideCursor", none(hideCursor))
        .operation("charFromCharCode", [](Script&, const Args& a) { return Value(charFromCharCode(at(a, 0))); });
}

} // namespace zorvane::behavior
