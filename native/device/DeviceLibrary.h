#pragma once

#include "zorvane/lang/Value.h"

#include <string>

// The device library: system and model names, network, vibration, badge, the hidden keyboard
// field, alerts and the loading overlay, text preferences and the safe-area insets.
namespace native {

std::string os();
std::string vervion();
std::string deviceName();
std::string model();
// False, after the trace "Error. Could not recover network reachability flags", when the system
// cannot tell.
bool networkAvailable();
void vibrate(float time); // the time is not used: the system vibration has one length
void setBadgeNumber(int number);
void showKeyboard();
void hideKeyboard();
// Replaces the field's text once it exists; before the first show nothing happens.
void setKeyboardText(const std::string& text);
void showSystemAlert(const std::string& title, const std::string& message);
void showLoadingScreen();
void hideLoadingScreen();
std::string GetUserPreference(const std::string& key);
bool SetUserPreference(const std::string& key, const std::string& value);
bool ClearUserPreference(const std::string& key);
int getSafeInsetLeft();
int getSafeInsetTop();
int getSafeInsetRight();
int getSafeInsetBottom();

// The keyboard's event handle: called with one payload record per change of the field's text
// ({data}) and per return key ({data: "@SUBMIT@", data2}). Installing again replaces it.
void setKeyEventHandle(const zorvane::lang::Value& handle);
// Back to the start state: no field, no handle, keyboard and overlay down (tests).
void resetNativeState();

} // namespace native

// Registers the library's primitives; the program entry calls it before anything looks one up.
int native_register_prims();
