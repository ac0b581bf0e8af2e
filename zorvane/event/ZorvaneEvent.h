/*
 * Carries one native event to the listeners, which compare `type` with the code they wait for and
 * get the text from `data1`; the codes run in hundreds, ads from 100, the game service from 300
 * and the keyboard from 400.
 */
#pragma once

#include <cstdint>
#include <string>

namespace zorvane::event {

// One queued native event: a code of the table below and its text (never null).
struct ZorvaneEvent {
    static constexpr int32_t AD_USER_OPEN = 100;
    static constexpr int32_t AD_USER_CLOSE = 101;
    static constexpr int32_t AD_LOADED = 102;
    static constexpr int32_t AD_FAILED = 103;
    static constexpr int32_t AD_CLICKED = 104;
    static constexpr int32_t FULL_AD_USER_OPEN = 105;
    static constexpr int32_t FULL_AD_USER_CLOSE = 106;
    static constexpr int32_t FULL_AD_LOADED = 107;
    static constexpr int32_t FULL_AD_FAILED = 108;
    static constexpr int32_t FULL_AD_CLICKED = 109;
    // In this group each failure code is its success code plus four: 300 pairs with 304, 301 with
    // 305, 302 with 306 and 303 with 307.
    static constexpr int32_t GAME_CENTER_READY = 300;
    static constexpr int32_t GAME_CENTER_SCORE = 301;
    static constexpr int32_t GAME_CENTER_ACHIEVEMENT = 302;
    static constexpr int32_t GAME_CENTER_ACHIEVEMENT_RESET = 303;
    static constexpr int32_t GAME_CENTER_READY_FAIL = 304;
    static constexpr int32_t GAME_CENTER_SCORE_FAIL = 305;
    static constexpr int32_t GAME_CENTER_ACHIEVEMENT_FAIL = 306;
    static constexpr int32_t GAME_CENTER_ACHIEVEMENT_RESET_FAIL = 307;
    static constexpr int32_t KEYBOARD_EVENT = 400;
    static constexpr int32_t KEYBOARD_DONE = 401;
    static constexpr int32_t KEYBOARD_SHOW = 402;
    static constexpr int32_t KEYBOARD_HIDE = 403;

    int32_t type = 0;
    std::string data1;

    // Not explicit, so a bare code converts to an event with an empty text.
    ZorvaneEvent(int32_t type, std::string data = "") : type(type), data1(std::move(data)) {}
};

} // namespace zorvane::event
