/*
 * Offers device services as primitives of the library "native", mostly by passing calls on to the
 * platform services, with a little shared state for the keyboard, the loading overlay and the
 * event handle. Edits and return keys in the hidden field come in through two delegate functions,
 * which turn them into payload maps for the installed handle. The delegate is set by the first
 * showKeyboard, so setKeyboardText has no effect before that.
 */
#include "native/device/DeviceLibrary.h"

#include "platform/device/DeviceScreen.h"
#include "platform/device/DeviceServices.h"
#include "platform/text/Utf8.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/native/Primitives.h"

#include <cmath>

namespace native {

namespace {

using platform::device::services;
using zorvane::lang::Value;

struct State {
    bool textFieldMade = false; // the field keeps its delegate and text for the run once made
    // True from showKeyboard until hideKeyboard or the return key; it keeps repeated calls from
    // changing the focus again.
    bool mKeyboardEnabled = false;
    bool loadingShown = false;
    Value keyEventHandle;
};

State& state()
{
    static State s;
    return s;
}

void send(const zorvane::lang::MapPtr& payload)
{
    // Works on a copy, because the handler may install another handle while it runs and so replace
    // the stored value in the middle of its own call.
    const Value handle = state().keyEventHandle;
    if (!handle.isFunction()) return; // no handle installed: the payload is dropped
    try {
        handle.call({Value(payload)});
    } catch (const zorvane::lang::TextError& error) {
        // A TextError from the handler is traced and ends here, so it doesn't travel up into the
        // keyboard code that called the delegate.
        zorvane::lang::traceException(error.text());
    }
}

void sendTextFieldEvent(const std::string& text)
{
    auto payload = zorvane::lang::makeMap();
    payload->set("data", Value(text));
    send(payload);
}

void sendTextFieldEvent2(const std::string& text)
{
    auto payload = zorvane::lang::makeMap();
    // An ordinary edit has no data2 key. Here the marker takes the place of the text in data, and
    // the text moves to data2.
    payload->set("data", Value("@SUBMIT@"));
    payload->set("data2", Value(text));
    send(payload);
}

// The delegate of the hidden field.
bool shouldChange(std::size_t from, std::size_t length, const std::string& replacement)
{
    // This is taken as the content before the edit, which is why the new content is worked out
    // here before it is sent.
    const std::string current = services().keyboard->text();
    // An empty replacement means a deletion: "ab" is reported as "a", and nothing is sent when the
    // text is already empty.
    if (!replacement.empty()) {
        std::string changed = current;
        // Positions count bytes, and the length is cut to what is left: for "abc" with from 2,
        // length 5 and replacement "x", one byte goes and "abx" is sent. A start equal to the size
        // appends. A start beyond it would make replace throw, so the text is then sent unchanged.
        if (from <= changed.size()) changed.replace(from, std::min(length, changed.size() - from), replacement);
        sendTextFieldEvent(changed);
    } else if (!current.empty()) {
        // One whole character goes, never half of one, so the text stays valid UTF-8.
        sendTextFieldEvent(current.substr(0, current.size() - platform::text::lastCharacterBytes(current)));
    }
    return true;
}

bool shouldReturn()
{
    // The event goes out before the focus is given up. A handler that calls hideKeyboard itself
    // has then cleared the flag, and the check below does nothing more.
    sendTextFieldEvent2(services().keyboard->text());
    if (state().mKeyboardEnabled) {
        state().mKeyboardEnabled = false;
        services().keyboard->setFocused(false);
    }
    return true;
}

int inset(double pixels) { return static_cast<int>(std::lround(static_cast<float>(pixels))); }

} // namespace

std::string os() { return services().info->systemName(); }
std::string vervion() { return services().info->systemVersion(); }
std::string deviceName() { return services().info->localizedModel(); }
std::string model() { return services().info->model(); }
// Only two flags count: reachable must be set and connection-required must not be. With both set
// the answer is false, and other flags change nothing.
bool networkAvailable()
{
    const std::optional<uint32_t> flags = services().info->reachabilityFlags();
    if (!flags) {
        zorvane::lang::trace("Error. Could not recover network reachability flags");
        return false;
    }
    // Reachable without first having to bring a connection up.
    return (*flags & (platform::device::REACHABLE | platform::device::CONNECTION_REQUIRED)) == platform::device::REACHABLE;
}
void vibrate(float) { services().info->vibrate(); }
void setBadgeNumber(int number) { services().info->setBadgeNumber(number); }

void showKeyboard()
{
    State& s = state();
    if (s.mKeyboardEnabled) return;
    s.mKeyboardEnabled = true;
    if (!s.textFieldMade) {
        s.textFieldMade = true;
        services().keyboard->setDelegate({.shouldChange = shouldChange, .shouldReturn = shouldReturn});
        // Starting from one space, the first deletion finds a character to remove and so sends an
        // event with empty data; in an empty field it would send none.
        services().keyboard->setText(" ");
    }
    services().keyboard->setFocused(true);
}

void hideKeyboard()
{
    State& s = state();
    // After the return key has closed the keyboard the flag is already false, so a later call
    // changes nothing.
    if (!s.mKeyboardEnabled) return;
    s.mKeyboardEnabled = false;
    services().keyboard->setFocused(false);
}

void setKeyboardText(const std::string& text)
{
    if (state().textFieldMade) services().keyboard->setText(text);
}

void showSystemAlert(const std::string& title, const std::string& message)
{
    services().alerts->showAlert(title, message, "OK");
}

void showLoadingScreen()
{
    // One overlay at most: a second one could never be taken down.
    if (state().loadingShown) return;
    state().loadingShown = true;
    services().alerts->showLoadingOverlay();
}

void hideLoadingScreen()
{
    if (!state().loadingShown) return;
    state().loadingShown = false;
    services().alerts->hideLoadingOverlay();
}

// A key that isn't stored reads as empty text, so callers can't tell it from one stored as empty.
std::string GetUserPreference(const std::string& key) { return services().defaults->get(key).value_or(""); }

bool SetUserPreference(const std::string& key, const std::string& value)
{
    services().defaults->set(key, value);
    // True in every case; the answer doesn't tell whether the store kept the value.
    return true;
}

// Stores empty text under the key and doesn't remove it. GetUserPreference answers "" in both
// cases, so readers see no difference.
bool ClearUserPreference(const std::string& key) { return SetUserPreference(key, ""); }

int getSafeInsetLeft() { return inset(platform::device::safeAreaInsets().left); }
int getSafeInsetTop() { return inset(platform::device::safeAreaInsets().top); }
int getSafeInsetRight() { return inset(platform::device::safeAreaInsets().right); }
int getSafeInsetBottom() { return inset(platform::device::safeAreaInsets().bottom); }

void setKeyEventHandle(const Value& handle) { state().keyEventHandle = handle; }

// Resets only the flags and the handle and calls no platform service. The next showKeyboard then
// sets the delegate and the starting text again.
void resetNativeState() { state() = State{}; }

} // namespace native

int native_register_prims()
{
    using zorvane::lang::Args;
    using zorvane::lang::Value;
    using zorvane::native::answeringNothing;
    using zorvane::native::textArgument;
    // Fixes the library name, so each registration below gives only the primitive's name, its
    // argument count and its body.
    const auto add = [](const std::string& name, int argc, zorvane::native::PrimitiveBody body) {
        zorvane::native::registerPrimitive("native", name, argc, std::move(body));
    };
    // Without an argument an empty Value is installed, which takes the old handle away.
    add("keyboard_set_event_handle", 1,
        answeringNothing([](const Args& a) { native::setKeyEventHandle(a.empty() ? Value() : a[0]); }));
    add("native_device_os", 0, [](const Args&) { return Value(native::os()); });
    // The name is the key by which callers look the primitive up, so its spelling can't be changed
    // here alone.
    add("native_device_vervion", 0, [](const Args&) { return Value(native::vervion()); });
    add("native_device_name", 0, [](const Args&) { return Value(native::deviceName()); });
    add("native_device_model", 0, [](const Args&) { return Value(native::model()); });
    add("native_device_network_available", 0, [](const Args&) { return Value(native::networkAvailable()); });
    add("native_device_vibrate", 1, answeringNothing([](const Args& a) {
            native::vibrate(a.empty() ? 0.0F : static_cast<float>(a[0].asDouble()));
        }));
    add("native_device_badge", 1, answeringNothing([](const Args& a) { native::setBadgeNumber(a.empty() ? 0 : a[0].asInt()); }));
    add("native_device_show_keyboard", 0, answeringNothing([](const Args&) { native::showKeyboard(); }));
    add("native_device_hide_keyboard", 0, answeringNothing([](const Args&) { native::hideKeyboard(); }));
    add("native_setKeyboardText", 1, answeringNothing([](const Args& a) { native::setKeyboardText(textArgument(a, 0)); }));
    add("native_system_ui_show_alert", 2,
        answeringNothing([](const Args& a) { native::showSystemAlert(textArgument(a, 0), textArgument(a, 1)); }));
    add("native_system_ui_show_system_loading_view", 0, answeringNothing([](const Args&) { native::showLoadingScreen(); }));
    add("native_system_ui_hide_system_loading_view", 0, answeringNothing([](const Args&) { native::hideLoadingScreen(); }));
    // A desktop window opens on the game's own first frame: there is no launch picture to take down.
    add("native_system_ui_hide_launch_storyboard", 0, answeringNothing([](const Args&) {}));
    add("native_get_user_preference", 1,
        [](const Args& a) { return Value(native::GetUserPreference(textArgument(a, 0))); });
    add("native_set_user_preference", 2,
        [](const Args& a) { return Value(native::SetUserPreference(textArgument(a, 0), textArgument(a, 1))); });
    add("native_clear_user_preference", 1,
        [](const Args& a) { return Value(native::ClearUserPreference(textArgument(a, 0))); });
    add("native_get_safe_inset_left", 0, [](const Args&) { return Value(native::getSafeInsetLeft()); });
    add("native_get_safe_inset_top", 0, [](const Args&) { return Value(native::getSafeInsetTop()); });
    add("native_get_safe_inset_right", 0, [](const Args&) { return Value(native::getSafeInsetRight()); });
    add("native_get_safe_inset_bottom", 0, [](const Args&) { return Value(native::getSafeInsetBottom()); });
    return 0;
}
