#pragma once

#include "zorvane/lang/Value.h"
#include "zorvane/lang/ValueMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::app {

// How the window's rendering context is made.
struct ContextAttributes {
    bool stencil = true;
    bool depth = true;
    int colorDepth = 32;
    uint32_t background = 0; // 0xRRGGBB the context is cleared to
    bool vsync = true;
    int antialiasing = 0; // samples; 0 is none
    std::optional<std::string> type;
    bool hardware = true;
};

// The one window of the application. A width or height of 0 means the screen's own size.
struct WindowAttributes {
    bool resizable = false;
    bool allowHighDPI = true;
    int width = 0;
    int height = 0;
    bool fullscreen = true;
    bool maximized = false;
    bool minimized = false;
    std::optional<int> x;
    std::optional<int> y;
    std::optional<std::string> element;
    std::string title;
    bool alwaysOnTop = false;
    bool borderless = false;
    bool hidden = false;
    int frameRate = 65; // enter-frame events per second
    // The smallest size (points) the player may give a resizable window; 0 sets none.
    int minWidth = 0;
    int minHeight = 0;
    // The class the window system files the window under (X11's WM_CLASS), so that a desktop
    // shows it under its launcher's entry and icon; empty leaves the backend's own.
    std::string windowClass;
    zorvane::lang::Value parameters = zorvane::lang::makeMap();
    ContextAttributes context;
};

// Sets the attribute of that name from a value; false when the record has no such attribute.
bool setWindowAttribute(WindowAttributes& attributes, std::string_view name, const zorvane::lang::Value& value);
bool setContextAttribute(ContextAttributes& attributes, std::string_view name, const zorvane::lang::Value& value);

} // namespace platform::app
