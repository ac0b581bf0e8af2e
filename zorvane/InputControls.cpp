// The control side of the input layer: keys, controls, their edges and key bindings.
#include "zorvane/Config.h"
#include "zorvane/Input.h"
#include "zorvane/InputEngine.h"
#include "zorvane/Key.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"

namespace zorvane {

namespace {

// Key codes above this are not keys of any keyboard; they are ignored, listeners included.
constexpr int32_t MAX_KEY_CODE = 7000;

// Hands an edge made inside a logic step, after the engine's key polling, straight to the
// control's listeners; edges made before the polling reach them through it.
void runKeyStateList(const Control& control, bool isPressed, bool isReleased)
{
    if (!InputEngine::keyPollOccurred()) return;
    auto engine = InputEngine::lists();
    if (!engine || !engine->whenKeyPressedEvents) return;
    event::dispatch(engine->whenKeyPressedEvents->getEvent(control.name), {lang::Value(isPressed), lang::Value(isReleased)});
}

bool held(int32_t code) { return code >= 0 && static_cast<std::size_t>(code) < Input::_key.size() && Input::_key[code]; }

// A copy of the controls under a code: pressing one runs listeners that may rebind keys.
std::vector<ControlPtr> controlsUnder(int32_t code)
{
    const auto* controls = Input::_keyInput.controlsOf(code);
    return controls ? *controls : std::vector<ControlPtr>{};
}

} // namespace

ControlPtr Input::control(const std::string& name)
{
    auto found = _controlMap.find(name);
    return found == _controlMap.end() ? nullptr : found->second;
}

bool Input::check(const std::string& name)
{
    auto c = control(name);
    return c && c->down;
}

bool Input::pressed(const std::string& name)
{
    auto c = control(name);
    return c && c->pressed;
}

bool Input::released(const std::string& name)
{
    auto c = control(name);
    return c && c->released;
}

double Input::getButtonPressure(const std::string& name)
{
    auto c = control(name);
    return c ? c->pressure : 0.0;
}

void Input::simulateKeyPress(const std::string& name)
{
    if (auto c = control(name)) controlPressed(c, 1.0);
}

void Input::simulateKeyRelease(const std::string& name)
{
    if (auto c = control(name)) controlReleased(c);
}

void Input::define(const std::string& name, const std::vector<int32_t>& codes)
{
    ControlPtr c = control(name);
    if (c) {
        _keyInput.removeAllInputsFromControl(c);
    } else {
        c = std::make_shared<Control>(name);
        _controlMap[name] = c;
    }
    for (int32_t code : codes) _keyInput.addInputToControl(code, c);
}

void Input::loadInputConfig()
{
    if (!Config::keys) return;
    for (const auto& [name, keyNames] : *Config::keys) {
        const auto names = keyNames.list();
        if (!names) {
            lang::trace("Input: the keys of control \"" + name + "\" are not a list; the control is not made");
            continue;
        }
        std::vector<int32_t> codes;
        for (const lang::Value& keyName : *names) {
            const int32_t code = keyName.isString() ? Key::keyFromName(keyName.string()) : 0;
            if (code == 0) {
                // The table has no code 0: binding it would press the control with any key
                // that has no number of its own.
                lang::trace("Input: unknown key \"" + keyName.toString() + "\" for control \"" + name + "\" is left out");
                continue;
            }
            codes.push_back(code);
        }
        // A control of an earlier load gives up its keys, so no binding points to a control
        // that is no longer in the map.
        if (auto earlier = control(name)) _keyInput.removeAllInputsFromControl(earlier);
        auto c = std::make_shared<Control>(name);
        _controlMap[name] = c;
        for (int32_t code : codes) _keyInput.addInputToControl(code, c);
    }
}

void Input::mapKey(int32_t code, const std::string& name)
{
    if (auto c = control(name)) _keyInput.mapInputToControl(code, c);
}

void Input::unmapKey(int32_t code) { _keyInput.unmapInput(code); }

void Input::addKeyToControl(int32_t code, const std::string& name)
{
    if (auto c = control(name)) _keyInput.addInputToControl(code, c);
}

void Input::removeKeyFromControl(int32_t code, const std::string& name)
{
    if (auto c = control(name)) _keyInput.removeInputFromControl(code, c);
}

std::vector<int32_t>* Input::getKeys(const std::string& name)
{
    auto c = control(name);
    return c ? &c->keys : nullptr;
}

void Input::unmapControl(const std::string& name)
{
    if (auto c = control(name)) _keyInput.removeAllInputsFromControl(c);
}

void Input::unmapKeyboardFromControl(const std::string& name) { unmapControl(name); }

void Input::controlPressed(const ControlPtr& c, double pressure)
{
    if (!c) return;
    if (c->down) {
        c->pressure = pressure;
        return;
    }
    c->down = true;
    c->pressed = true;
    c->pressure = pressure;
    _controlsToReset.push_back(c);
    runKeyStateList(*c, true, false);
}

void Input::controlReleased(const ControlPtr& c)
{
    if (!c || !c->down) return;
    c->released = true;
    c->down = false;
    c->pressure = 0;
    _controlsToReset.push_back(c);
    runKeyStateList(*c, false, true);
}

void Input::controlsPressed(const std::vector<ControlPtr>& controls, double pressure)
{
    for (const auto& c : controls) controlPressed(c, pressure);
}

void Input::controlsReleased(const std::vector<ControlPtr>& controls)
{
    for (const auto& c : controls) controlReleased(c);
}

void Input::controlStateUpdated(const ControlPtr& c)
{
    if (!c) return;
    if (c->keys.empty()) {
        c->pressure = 0;
        if (c->down) controlReleased(c);
        return;
    }
    bool anyHeld = false;
    for (int32_t code : c->keys) anyHeld = anyHeld || held(code);
    c->pressure = anyHeld ? 1.0 : 0.0;
    if (!c->down && anyHeld) {
        controlPressed(c, c->pressure);
    } else if (c->down && !anyHeld) {
        controlReleased(c);
    }
}

void Input::onKeyDown(const platform::display::KeyboardEventPtr& event)
{
    const int32_t code = event->keyCode;
    if (code > MAX_KEY_CODE) return;
    if (code >= 0) {
        if (_key.size() <= static_cast<std::size_t>(code)) _key.resize(static_cast<std::size_t>(code) + 1, false);
        if (!_key[code]) {
            _key[code] = true;
            for (const auto& c : controlsUnder(code)) controlPressed(c, 1.0);
        }
    }
    // Also for the system's repeats of a held key.
    if (auto engine = InputEngine::lists()) event::dispatch(engine->whenAnyKeyPressed, {lang::Value(event)});
}

void Input::onKeyUp(const platform::display::KeyboardEventPtr& event)
{
    const int32_t code = event->keyCode;
    if (code > MAX_KEY_CODE) return;
    if (held(code)) {
        _key[code] = false;
        for (const auto& c : controlsUnder(code)) controlReleased(c);
    }
    if (auto engine = InputEngine::lists()) event::dispatch(engine->whenAnyKeyReleased, {lang::Value(event)});
}

} // namespace zorvane
