/*
 * Turns the embedded JSON text into one flat record and copies that record into the Config
 * statics. The text is parsed, the sections for this build's platforms are folded in, the result
 * replaces data, and the static fields are refilled from it. On a later load the old and new
 * records are compared and the differences are passed to the installed ConfigReloadActions. The
 * fields have to be refilled before that comparison, because the actions are given the new values
 * from them. Text that is refused throws before anything is replaced.
 */
#include "zorvane/Config.h"

#include "platform/app/EmbeddedResources.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/ScaleMode.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/PhysicsMode.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace zorvane {

using lang::MapPtr;
using lang::Value;
using lang::ValueMap;

namespace {

constexpr std::string_view SECTION_PREFIX = "config-";

// Returned by reference so that setReloadActions can swap the object. The pointer is never null:
// it starts as the do-nothing base class, and the setter puts that back when given null.
std::shared_ptr<ConfigReloadActions>& reloadActions()
{
    static std::shared_ptr<ConfigReloadActions> actions = std::make_shared<ConfigReloadActions>();
    return actions;
}

// Deeper records than this are refused: converting them would exhaust the stack.
constexpr int MAX_DEPTH = 64;

// Converts depth first, each list or object passing depth + 1 to its items. The root has depth 0,
// so a value at depth 64 is still accepted and one at depth 65 throws.
Value fromJson(const nlohmann::ordered_json& json, int depth = 0)
{
    if (depth > MAX_DEPTH) throw lang::TextError("Invalid configuration: values are nested too deeply.");
    switch (json.type()) {
    case nlohmann::json::value_t::boolean: return json.get<bool>();
    case nlohmann::json::value_t::number_integer: {
        const auto n = json.get<int64_t>();
        // Only what fits 32 bits stays an integer. The parser reports negative whole numbers here
        // and the others as unsigned, so -5 stays whole while -3000000000 becomes a double.
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) return n;
        return static_cast<double>(n);
    }
    case nlohmann::json::value_t::number_unsigned: {
        const auto n = json.get<uint64_t>();
        // The same limit for numbers without a sign: 2147483647 stays an integer, 2147483648
        // becomes a double.
        if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return n;
        return static_cast<double>(n);
    }
    case nlohmann::json::value_t::number_float: return json.get<double>();
    case nlohmann::json::value_t::string: return json.get<std::string>();
    case nlohmann::json::value_t::array: {
        auto list = lang::makeList();
        for (const auto& item : json) list->push_back(fromJson(item, depth + 1));
        return list;
    }
    case nlohmann::json::value_t::object: {
        auto map = lang::makeMap();
        for (const auto& [key, item] : json.items()) map->set(key, fromJson(item, depth + 1));
        return map;
    }
    // A JSON null ends here and becomes the empty Value.
    default: return {};
    }
}

MapPtr parseRecord(std::string_view text)
{
    // The reader's own error (with its position) is the message the start-up prints.
    Value parsed = fromJson(nlohmann::ordered_json::parse(text));
    if (!parsed.isMap()) throw lang::TextError("Invalid configuration: the text is not a JSON object.");
    return parsed.map();
}

// A number counts as true unless it is zero. Text does not count, so the string "true" gives
// false, as does a missing key.
bool boolField(const ValueMap& record, std::string_view key)
{
    const Value v = record.get(key);
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) return v.asDouble() != 0;
    return false;
}

int32_t intField(const ValueMap& record, std::string_view key)
{
    const Value v = record.get(key);
    return v.isNumber() ? v.asInt() : 0;
}

// Null gives no text at all, which lets callers tell a missing setting from an empty string.
// Numbers and other values are turned into their text.
std::optional<std::string> textOf(const Value& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

// The result points into the given string. In setStaticFields that string is a temporary, so the
// view has to be used up within the same statement.
std::optional<std::string_view> view(const std::optional<std::string>& text)
{
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// Empty when the record has no such key, so that a dropped key differs from a stored null.
std::optional<std::string> textForm(const ValueMap& record, const std::string& key)
{
    if (!record.has(key)) return std::nullopt;
    return record.get(key).toString();
}

void report(const ValueMap& oldData, const ValueMap& newData)
{
    ConfigReloadActions& actions = *reloadActions();
    // Restart and re-fit are only noted during the walk, so changing both stageWidth and
    // stageHeight re-fits once. A restart takes the place of a re-fit when both are due.
    bool restart = false;
    bool refit = false;
    for (const auto& [name, unused] : oldData) {
        const auto before = textForm(oldData, name);
        const auto after = textForm(newData, name);
        if (before == after) continue;
        lang::trace("value of " + name + " changed: " + before.value_or("null") + " -> " + after.value_or("null"));
        if (name == "debugDraw") {
            Engine::DEBUG_DRAW = Config::debugDraw;
            if (!Config::debugDraw) actions.clearDebugDrawing();
        } else if (name == "disposeImages" || name == "physicsMode") {
            restart = true;
        } else if (name == "antialias" || name == "forceHiResAssets" || name == "gameScale" || name == "scaleMode" ||
                   name == "scales" || name == "stageHeight" || name == "stageWidth") {
            refit = true;
        } else if (name == "keys") {
            actions.reloadControls();
        } else if (name == "releaseMode" || name == "useGciLogging") {
            actions.setupTracing(!Config::releaseMode);
        } else if (name == "showConsole") {
            actions.setStatsVisible(Config::showConsole);
        }
    }
    if (restart) {
        actions.restartGame();
    } else if (refit) {
        actions.refitScreen();
    }
}

} // namespace

void Config::load(const std::function<void()>& enableAmbientAudio)
{
    if (enableAmbientAudio) enableAmbientAudio();
    const auto text = platform::app::embeddedConfigText("config/game-config.json");
    if (!text) throw lang::TextError("Invalid configuration: the embedded config/game-config.json is missing.");
    loadFromString(*text);
}

void Config::loadFromString(std::string_view text, bool reportChanges)
{
    // Parsing and merging finish before data is touched, so a text that throws leaves the earlier
    // configuration in force.
    MapPtr parsed = parseRecord(text);
    // Merging starts from a new map, so a key dropped from the text does not live on from the
    // previous load.
    MapPtr merged = loadMap(*parsed, lang::makeMap());
    // Keeps the previous record alive for the comparison. It is null on the first load, which is
    // why that load reports nothing.
    MapPtr old = data;
    data = merged;
    setStaticFields();
    if (reportChanges && old) report(*old, *data);
}

// Flattens source into target, where a name met later replaces the same name met earlier. With
// "ios" among the defines, the entries of "config-ios" are written straight into target, while
// "config-android" is dropped. The recursion passes on the same map, so its return value can be
// ignored.
MapPtr Config::loadMap(const ValueMap& source, MapPtr target)
{
    for (const auto& [name, value] : source) {
        if (name.starts_with(SECTION_PREFIX)) {
            const std::string platform = name.substr(SECTION_PREFIX.size());
            // A section that does not apply is skipped whole, nested sections included.
            if (defines.contains(platform) && value.isMap()) loadMap(*value.map(), target);
            // A section's own name never enters the record, even when its value is not an object.
            continue;
        }
        target->set(name, value);
    }
    return target;
}

void Config::setStaticFields()
{
    // Stands in when there is no data, so that resetStatics can use this method to bring the
    // fields back to what an empty record gives.
    static const ValueMap empty;
    const ValueMap& d = data ? *data : empty;
    landscape = boolField(d, "landscape");
    autorotate = boolField(d, "autorotate");
    scaleMode = graphics::ScaleMode::fromString(view(textOf(d.get("scaleMode"))));
    stageWidth = intField(d, "stageWidth");
    stageHeight = intField(d, "stageHeight");
    initSceneID = intField(d, "initSceneID");
    physicsMode = physicsModeFromString(view(textOf(d.get("physicsMode"))));
    gameScale = d.get("gameScale").isNumber() ? d.get("gameScale").asDouble() : 0;
    forceHiResAssets = boolField(d, "forceHiResAssets");
    antialias = boolField(d, "antialias");
    pixelsnap = boolField(d, "pixelsnap");
    startInFullScreen = boolField(d, "startInFullScreen");
    disposeImages = boolField(d, "disposeImages");
    // A map of its own: adding or replacing a control here leaves data as it was loaded, which the
    // next reload compares against.
    keys = asMap(d.get("keys"));
    // Cleared first, so a reload whose list is missing or empty does not keep the earlier scales.
    scales.reset();
    if (auto list = d.get("scales").list(); list && !list->empty()) {
        scales.emplace();
        for (const Value& item : *list) {
            // An item that is not text is passed on as nothing rather than skipped, so scales has
            // one entry for each item. Only the address is stored, so the Scale referred to has to
            // outlive this list.
            scales->push_back(&graphics::Scale::fromString(
                item.isString() ? std::optional<std::string_view>(item.string()) : std::nullopt));
        }
    }
    toolsetInterfaceHost = textOf(d.get("toolsetInterfaceHost"));
    toolsetInterfacePort = d.get("toolsetInterfacePort");
    projectName = textOf(d.get("projectName"));
    buildConfig = d.get("buildConfig");
    adPositionBottom = boolField(d, "adPositionBottom");
    testAds = boolField(d, "testAds");
    releaseMode = boolField(d, "releaseMode");
    useGciLogging = boolField(d, "useGciLogging");
    showConsole = boolField(d, "showConsole");
    debugDraw = boolField(d, "debugDraw");
    disableBackButton = boolField(d, "disableBackButton");
}

MapPtr Config::asMap(const Value& record)
{
    auto map = lang::makeMap();
    if (auto source = record.map()) {
        for (const auto& [key, value] : *source) map->set(key, value);
    }
    return map;
}

void Config::setReloadActions(std::shared_ptr<ConfigReloadActions> actions)
{
    reloadActions() = actions ? std::move(actions) : std::make_shared<ConfigReloadActions>();
}

void Config::resetStatics()
{
    // Has to go before setStaticFields, which would otherwise refill the fields from the old
    // record.
    data.reset();
    setStaticFields();
    // setStaticFields leaves an empty map here, whereas before the first load the pointer is null.
    keys.reset();
    toolsetInterfacePort = {};
    buildConfig = {};
    setReloadActions(nullptr);
}

int32_t Config::physicsModeFromString(std::optional<std::string_view> text)
{
    // The models:: prefix is needed: without it the name would find this method itself. A missing
    // setting means normal physics.
    return text ? models::physicsModeFromString(*text) : models::NORMAL_PHYSICS;
}

} // namespace zorvane
