#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zorvane {

// Key names and codes. The configuration names keys through `keyboardNameMap` (letters 65 to
// 90); the named constants below are another, older numbering in which the letters are the
// lower-case character codes 97 to 122 and so overlap the keypad digits and F1 to F11.
class Key {
public:
    // The key names of the configuration: 101 entries.
    static const std::unordered_map<std::string, int32_t>& keyboardNameMap();

    static constexpr int32_t ANY = -1;
    static constexpr int32_t BACKSPACE = 8, TAB = 9, ENTER = 13, COMMAND = 15, SHIFT = 16, CONTROL = 17;
    static constexpr int32_t CAPS_LOCK = 20, ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34, END = 35;
    static constexpr int32_t HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46;
    static constexpr int32_t LEFT_SQUARE_BRACKET = 219, RIGHT_SQUARE_BRACKET = 221;
    static constexpr int32_t DIGIT_0 = 48, DIGIT_1 = 49, DIGIT_2 = 50, DIGIT_3 = 51, DIGIT_4 = 52;
    static constexpr int32_t DIGIT_5 = 53, DIGIT_6 = 54, DIGIT_7 = 55, DIGIT_8 = 56, DIGIT_9 = 57;
    static constexpr int32_t NUMPAD_0 = 96, NUMPAD_1 = 97, NUMPAD_2 = 98, NUMPAD_3 = 99, NUMPAD_4 = 100;
    static constexpr int32_t NUMPAD_5 = 101, NUMPAD_6 = 102, NUMPAD_7 = 103, NUMPAD_8 = 104, NUMPAD_9 = 105;
    static constexpr int32_t NUMPAD_MULTIPLY = 106, NUMPAD_ADD = 107, NUMPAD_ENTER = 108, NUMPAD_SUBTRACT = 109;
    static constexpr int32_t NUMPAD_DECIMAL = 110, NUMPAD_DIVIDE = 111;
    static constexpr int32_t F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119;
    static constexpr int32_t F9 = 120, F10 = 121, F11 = 122, F12 = 123, F13 = 124, F14 = 125, F15 = 126;
    static constexpr int32_t A = 97, B = 98, C = 99, D = 100, E = 101, F = 102, G = 103, H = 104, I = 105;
    static constexpr int32_t J = 106, K = 107, L = 108, M = 109, N = 110, O = 111, P = 112, Q = 113, R = 114;
    static constexpr int32_t S = 115, T = 116, U = 117, V = 118, W = 119, X = 120, Y = 121, Z = 122;

    // The code of a configuration key name; 0 for a name that is not there (names are
    // upper-case: "Z" is 90, "z" is 0).
    static int32_t keyFromName(std::string_view name);
    // A readable name for a code. The lower-case letter range is tested first, so 112 is "p",
    // not "F1", and 97 to 105 are letters, not keypad digits.
    static std::string nameOfKey(int32_t code);
};

} // namespace zorvane
