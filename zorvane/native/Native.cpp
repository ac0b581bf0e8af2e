/*
 * Bridges the game to device functions through primitives of the "native" library: device details,
 * keyboard, alerts, preferences and safe insets. loadPrimitives fills the static handles and must
 * run before the other calls. Most methods convert their arguments to Values, call one primitive
 * and convert its answer back. The keyboard also works in the other direction: a registered
 * callback, notifyListeners, turns incoming text into events queued on Engine::events.
 */
#include "zorvane/native/Native.h"

#include "platform/app/MainQueue.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::native {

namespace {

constexpr int32_t ALERT_DELAY_MS = 30;

} // namespace

void Native::loadPrimitives()
{
    // The string is the lookup key exactly as spelled, so tidying a name such as
    // native_device_vervion would look up something else. The number is the argument count and has
    // to match the calls below.
    const auto load = [](const char* name, int argc) { return Primitive::load("native", name, argc); };
    keyboard_set_event_handle = load("keyboard_set_event_handle", 1);
    native_device_os = load("native_device_os", 0);
    native_device_vervion = load("native_device_vervion", 0);
    native_device_name = load("native_device_name", 0);
    native_device_model = load("native_device_model", 0);
    native_device_network_available = load("native_device_network_available", 0);
    native_device_vibrate = load("native_device_vibrate", 1);
    native_device_badge = load("native_device_badge", 1);
    native_device_show_keyboard = load("native_device_show_keyboard", 0);
    native_device_hide_keyboard = load("native_device_hide_keyboard", 0);
    native_setKeyboardText = load("native_setKeyboardText", 1);
    native_system_ui_show_alert = load("native_system_ui_show_alert", 2);
    native_system_ui_show_system_loading_view = load("native_system_ui_show_system_loading_view", 0);
    native_system_ui_hide_system_loading_view = load("native_system_ui_hide_system_loading_view", 0);
    native_system_ui_hide_launch_storyboard = load("native_system_ui_hide_launch_storyboard", 0);
    native_get_user_preference = load("native_get_user_preference", 1);
    native_set_user_preference = load("native_set_user_preference", 2);
    native_clear_user_preference = load("native_clear_user_preference", 1);
    native_get_safe_inset_left = load("native_get_safe_inset_left", 0);
    native_get_safe_inset_top = load("native_get_safe_inset_top", 0);
    native_get_safe_inset_right = load("native_get_safe_inset_right", 0);
    native_get_safe_inset_bottom = load("native_get_safe_inset_bottom", 0);
}

std::string Native::osName() { return native_device_os().toString(); }
std::string Native::osVersion() { return native_device_vervion().toString(); }
std::string Native::deviceName() { return native_device_name().toString(); }
std::string Native::model() { return native_device_model().toString(); }
bool Native::networkAvailable() { return native_device_network_available().asBool(); }
void Native::vibrate(double time) { native_device_vibrate({lang::Value(time)}); }
void Native::setIconBadgeNumber(int32_t n) { native_device_badge({lang::Value(n)}); }

void Native::initKeyboard()
{
    // The callback is registered once, on the first show or hide. The flag is set after the call,
    // so a registration that throws is tried again next time.
    if (keyboardInitialized) return;
    keyboard_set_event_handle({eventHandle(notifyListeners)});
    keyboardInitialized = true;
}

void Native::showKeyboard()
{
    // The callback is in place before the keyboard appears, so typed text has somewhere to go. The
    // show event is queued here, right after the request, and does not wait for an answer from the
    // device.
    initKeyboard();
    native_device_show_keyboard();
    Engine::events->addKeyboardEvent(event::ZorvaneEvent(event::ZorvaneEvent::KEYBOARD_SHOW, ""));
}

void Native::hideKeyboard()
{
    initKeyboard();
    native_device_hide_keyboard();
    Engine::events->addKeyboardEvent(event::ZorvaneEvent(event::ZorvaneEvent::KEYBOARD_HIDE, ""));
}

void Native::setKeyboardText(const std::string& text) { native_setKeyboardText({lang::Value(text)}); }

// Receives the keyboard's messages. A payload with data "abc" queues KEYBOARD_EVENT with "abc";
// one with data "@SUBMIT@" and data2 "abc" queues KEYBOARD_DONE with "abc". Null text becomes an
// empty string in both cases.
void Native::notifyListeners(const lang::Value& payload)
{
    const lang::Value data = lang::getProperty(payload, "data");
    lang::trace("Text: " + data.toString());
    if (data.isString() && data.string() == "@SUBMIT@") {
        const lang::Value text = lang::getProperty(payload, "data2");
        Engine::events->addKeyboardEvent(
            event::ZorvaneEvent(event::ZorvaneEvent::KEYBOARD_DONE, text.isNull() ? "" : text.toString()));
        // Without this return the submit marker would also be queued as if it were typed text.
        return;
    }
    Engine::events->addKeyboardEvent(
        event::ZorvaneEvent(event::ZorvaneEvent::KEYBOARD_EVENT, data.isNull() ? "" : data.toString()));
}

void Native::showAlert(const std::string& title, const std::string& message)
{
    // The delayed task captures nothing: it reads these static fields when it runs, not when
    // showAlert is called.
    alertTitle = title;
    alertMSG = message;
    platform::app::postToMainThreadAfter(ALERT_DELAY_MS, [] {
        // showAlert has already returned when the task runs, so its caller cannot catch a
        // TextError; it is traced here instead.
        try {
            native_system_ui_show_alert({lang::Value(alertTitle), lang::Value(alertMSG)});
        } catch (const lang::TextError& error) {
            lang::traceException(error.text());
        }
    });
}

void Native::showLoadingScreen() { native_system_ui_show_system_loading_view(); }
void Native::hideLoadingScreen() { native_system_ui_hide_system_loading_view(); }

std::string Native::getUserPreference(const std::string& key)
{
    return native_get_user_preference({lang::Value(key)}).toString();
}

bool Native::setUserPreference(const std::string& key, const std::string& value)
{
    // The result is the primitive's own answer, read as a bool; nothing is cached on this side, so
    // getUserPreference asks the device each time.
    return native_set_user_preference({lang::Value(key), lang::Value(value)}).asBool();
}

bool Native::clearUserPreference(const std::string& key)
{
    return native_clear_user_preference({lang::Value(key)}).asBool();
}

// The Rectangle serves only as a carrier of four numbers: its third and fourth values are the
// right and bottom insets, not a width and height. Insets of 47 at the top and 34 at the bottom
// come back as {0, 47, 0, 34}.
platform::geom::Rectangle Native::getSafeInsets()
{
    const double left = native_get_safe_inset_left().asDouble();
    const double top = native_get_safe_inset_top().asDouble();
    const double right = native_get_safe_inset_right().asDouble();
    const double bottom = native_get_safe_inset_bottom().asDouble();
    return {left, top, right, bottom};
}

} // namespace zorvane::native
