/*
 * Translates between key names and key codes. keyboardNameMap shares one table of upper-case
 * names, filled by makeNameMap, and keyFromName looks names up in it. nameOfKey goes the other way
 * without that table, by range tests and a switch, and follows another numbering, so the two are
 * not inverses: "P" gives 80, while the code that gives "p" is 112.
 */
#include "zorvane/Key.h"

#include "zorvane/utils/Utf8.h"

#include <utility>

namespace zorvane {

namespace {

std::unordered_map<std::string, int32_t> makeNameMap()
{
    std::unordered_map<std::string, int32_t> names;
    for (int32_t i = 0; i <= 9; ++i) {
        // Both digit rows are runs of ten codes, so NUMBER_7 is 48 + 7 = 55 and NUMPAD_7 is 96 + 7
        // = 103.
        names["NUMBER_" + std::to_string(i)] = 48 + i;
        names["NUMPAD_" + std::to_string(i)] = 96 + i;
    }
    for (char c = 'A'; c <= 'Z'; ++c) names[std::string(1, c)] = c;
    for (int32_t i = 1; i <= 15; ++i) names["F" + std::to_string(i)] = 111 + i;
    const std::pair<const char*, int32_t> rest[] = {
        {"BACKSPACE", 8},     {"TAB", 9},
        {"ENTER", 13},        {"COMMAND", 15},
        {"SHIFT", 16},        {"CONTROL", 17},
        {"ALTERNATE", 18},    {"BREAK", 19},
        {"CAPS_LOCK", 20},    {"NUMPAD", 21},
        {"ESCAPE", 27},       {"SPACE", 32},
        {"PAGE_UP", 33},      {"PAGE_DOWN", 34},
        {"END", 35},          {"HOME", 36},
        {"LEFT", 37},         {"UP", 38},
        {"RIGHT", 39},        {"DOWN", 40},
        {"INSERT", 45},       {"DELETE", 46},
        {"NUMPAD_MULTIPLY", 106}, {"NUMPAD_ADD", 107},
        {"NUMPAD_ENTER", 108},    {"NUMPAD_SUBTRACT", 109},
        {"NUMPAD_DECIMAL", 110},  {"NUMPAD_DIVIDE", 111},
        {"NUMLOCK", 144},     {"SEMICOLON", 186},
        {"EQUAL", 187},       {"COMMA", 188},
        {"MINUS", 189},       {"PERIOD", 190},
        {"SLASH", 191},       {"BACKQUOTE", 192},
        {"LEFTBRACKET", 219}, {"BACKSLASH", 220},
        {"RIGHTBRACKET", 221}, {"QUOTE", 222},
    };
    for (const auto& [name, code] : rest) names[name] = code;
    return names;
}

} // namespace

const std::unordered_map<std::string, int32_t>& Key::keyboardNameMap()
{
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::unordered_map<std::string, int32_t> names = makeNameMap();
    return names;
}

int32_t Key::keyFromName(std::string_view name)
{
    const auto& names = keyboardNameMap();
    auto found = names.find(std::string(name));
    // 0 can mean "not found" because no name in the table has that code.
    return found == names.end() ? 0 : found->second;
}

std::string Key::nameOfKey(int32_t code)
{
    if (code >= 97 && code <= 122) return std::string(1, static_cast<char>(code));
    // The letter test has already taken 112 to 122, so only 123 to 126 get this far and give F12
    // to F15; likewise only 96 reaches the keypad result.
    if (code >= 112 && code <= 126) return "F" + std::to_string(code - 111);
    if (code >= 96 && code <= 105) return "NUMPAD " + std::to_string(code - 96);
    switch (code) {
    // Names here have spaces where the table has underscores, so "PAGE UP" passed to keyFromName
    // gives 0.
    case 8: return "BACKSPACE";
    case 9: return "TAB";
    case 13: return "ENTER";
    case 15: return "COMMAND";
    case 16: return "SHIFT";
    case 17: return "CONTROL";
    case 20: return "CAPS LOCK";
    case 27: return "ESCAPE";
    case 32: return "SPACE";
    case 33: return "PAGE UP";
    case 34: return "PAGE DOWN";
    case 35: return "END";
    case 36: return "HOME";
    case 37: return "LEFT";
    case 38: return "UP";
    case 39: return "RIGHT";
    case 40: return "DOWN";
    case 45: return "INSERT";
    case 46: return "DELETE";
    default: break;
    }
    return utils::utf8(code);
}

} // namespace zorvane
