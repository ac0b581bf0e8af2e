#pragma once

#include "zorvane/lang/Value.h"

#include <optional>
#include <string>

// The level state strings of the game attribute "LevelsCompleted": for each level scene name a
// text "<state>,<coins>", state 0 locked, 1 open, 2 completed; coins 0 to 3, 5 for a beaten boss.
namespace scripts::levelstate {

// The entry of a level, or null when the map or the entry is missing.
zorvane::lang::Value entry(const std::string& level);
// A digit of an entry by its position (0 state, 2 coins), read from the entry's text (a missing
// entry reads "null"); none when the character there is no decimal digit or lies past the end.
std::optional<int> digit(const std::string& level, std::size_t index);
// `state` followed by the characters at positions 1 and 2 of the entry, as many as it has: the
// comma and the coin digit stay, a longer entry is cut to three characters ("1,23" -> "2,2")
// and a one-character entry becomes `state` alone.
std::string withState(const std::string& text, char state);
// The entry's first two characters (state digit and comma) followed by `coins`.
std::string withCoins(const std::string& text, int coins);
// Writes an entry in the map the game-attribute store holds; a missing map or entry is left.
void write(const std::string& level, const std::string& text);

// Marks `level` completed when it reads 0 or 1; every read and the write look the map up anew.
void markCompleted(const std::string& level);
// Opens `level` when it reads 0. A missing entry is never created.
void open(const std::string& level);

} // namespace scripts::levelstate
