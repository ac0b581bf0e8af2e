#pragma once

#include "zorvane/graphics/Scale.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// What a configuration reload may do to the running game. The start-up installs the real
// actions; until it has (and in tests) nothing beyond the trace happens.
class ConfigReloadActions {
public:
    virtual ~ConfigReloadActions() = default;
    virtual void restartGame() {}
    virtual void refitScreen() {}
    virtual void reloadControls() {}
    virtual void setupTracing(bool /*enable*/) {}
    // Debug drawing was switched off: wipe what the physics debug drawer left on screen.
    virtual void clearDebugDrawing() {}
    virtual void setStatsVisible(bool /*visible*/) {}
};

// The game's configuration, read once at start-up from the embedded JSON object into these
// statics. Sections named "config-<name>" are merged, flattened, only for this build's names.
class Config {
public:
    inline static bool landscape = false;
    inline static bool autorotate = false;
    inline static int32_t scaleMode = 0;
    // Logical stage size, stage pixels.
    inline static int32_t stageWidth = 0;
    inline static int32_t stageHeight = 0;
    inline static int32_t initSceneID = 0;
    inline static int32_t physicsMode = 0;
    inline static double gameScale = 0;
    inline static bool forceHiResAssets = false;
    inline static bool antialias = false;
    inline static bool pixelsnap = false;
    inline static bool startInFullScreen = false;
    inline static bool disposeImages = false;
    // Control name -> list of key names.
    inline static lang::MapPtr keys;
    // The asset scales that may be chosen; nothing when the list is missing or empty.
    inline static std::optional<std::vector<const graphics::Scale*>> scales;
    inline static std::optional<std::string> toolsetInterfaceHost;
    inline static lang::Value toolsetInterfacePort;
    inline static std::optional<std::string> projectName;
    inline static lang::Value buildConfig;
    inline static bool adPositionBottom = false;
    inline static bool testAds = false;
    inline static bool releaseMode = false;
    inline static bool useGciLogging = false;
    inline static bool showConsole = false;
    inline static bool debugDraw = false;
    inline static bool disableBackButton = false;
    // The flat record after merging, kept to compare against on a reload.
    inline static lang::MapPtr data;
    // This build's platform names: the "config-<name>" sections that apply.
    inline static const std::set<std::string> defines{"cpp", "mobile", "ios", "iphone"};

    // The embedded text "config/game-config.json". Switches the audio session to its mixing
    // ambient category first, through the given hook (none until the audio service exists).
    // Throws when the text is missing or is not a JSON object.
    static void load(const std::function<void()>& enableAmbientAudio = {});
    // A first load, or report == false, only applies; a later load also traces every changed
    // value and acts on it (controls, tracing, debug drawing, overlay, screen re-fit, restart).
    static void loadFromString(std::string_view text, bool report = true);
    static lang::MapPtr loadMap(const lang::ValueMap& source, lang::MapPtr target);
    static void setStaticFields();
    // One entry per field of the record; an empty map for anything else.
    static lang::MapPtr asMap(const lang::Value& record);

    static void setReloadActions(std::shared_ptr<ConfigReloadActions> actions);
    // Back to the state before the first load (tests; a game restart keeps the configuration).
    static void resetStatics();

    static int32_t physicsModeFromString(std::optional<std::string_view> text);
};

} // namespace zorvane
