#pragma once

#include "platform/geom/Rectangle.h"
#include "zorvane/lang/Value.h"
#include "zorvane/native/Primitives.h"
#include "zorvane/utils/UserPreferences.h"

#include <cstdint>
#include <string>

namespace zorvane::native {

// The device services for scripts and the engine: system and model names, network, vibration,
// badge, the on-screen keyboard (whose answers come back as keyboard events), alerts, the
// loading overlay, text preferences and the safe-area insets.
class Native {
public:
    inline static Primitive keyboard_set_event_handle;
    inline static Primitive native_device_os;
    inline static Primitive native_device_vervion;
    inline static Primitive native_device_name;
    inline static Primitive native_device_model;
    inline static Primitive native_device_network_available;
    inline static Primitive native_device_vibrate;
    inline static Primitive native_device_badge;
    inline static Primitive native_device_show_keyboard;
    inline static Primitive native_device_hide_keyboard;
    inline static Primitive native_setKeyboardText;
    inline static Primitive native_system_ui_show_alert;
    inline static Primitive native_system_ui_show_system_loading_view;
    inline static Primitive native_system_ui_hide_system_loading_view;
    inline static Primitive native_system_ui_hide_launch_storyboard;
    inline static Primitive native_get_user_preference;
    inline static Primitive native_set_user_preference;
    inline static Primitive native_clear_user_preference;
    inline static Primitive native_get_safe_inset_left;
    inline static Primitive native_get_safe_inset_top;
    inline static Primitive native_get_safe_inset_right;
    inline static Primitive native_get_safe_inset_bottom;

    inline static bool keyboardInitialized = false;
    inline static std::string alertTitle;
    inline static std::string alertMSG;

    // Looks the primitives up once at start-up (library "native").
    static void loadPrimitives();

    static std::string osName();
    static std::string osVersion();
    static std::string deviceName();
    static std::string model();
    static bool networkAvailable();
    static void vibrate(double time);
    static void setIconBadgeNumber(int32_t n);
    // Installs the keyboard event handle once.
    static void initKeyboard();
    // Each also queues KEYBOARD_SHOW or KEYBOARD_HIDE, whatever the keyboard did.
    static void showKeyboard();
    static void hideKeyboard();
    static void setKeyboardText(const std::string& text);
    // The keyboard event handle: turns a payload into a queued keyboard event.
    static void notifyListeners(const lang::Value& payload);
    // Shows the alert 30 ms later, with the title and message stored by the last call by then.
    static void showAlert(const std::string& title, const std::string& message);
    static void showLoadingScreen();
    static void hideLoadingScreen();
    static std::string getUserPreference(const std::string& key);
    static bool setUserPreference(const std::string& key, const std::string& value);
    static bool clearUserPreference(const std::string& key);
    // x left, y top, width right, height bottom, in device pixels.
    static platform::geom::Rectangle getSafeInsets();
};

// The device's preferences as the save layer reads them when it converts old save data.
class NativePreferences : public utils::UserPreferences {
public:
    std::string getUserPreference(const std::string& name) const override { return Native::getUserPreference(name); }
};

} // namespace zorvane::native
