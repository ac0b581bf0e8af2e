#pragma once

#include "zorvane/lang/Value.h"

#include <optional>
#include <string>

// The level state strings of the game attribute "LevelsCompleted": for each level scene name a
// text "<state>,<coins>", state 0 locked, 1 open, 2 completed; coins 0 to 3, 5 for a beaten boss.
namespace scripts::levelstate {

// The entry of a level, or null when the map or the entry is missing.
zorvane::lang::Value entry(const std::string& level);
// A digit of an entry by its position (0 state, 2 coins); none when it is no digit.
std::optional<int> digit(const std::string& level, std::size_t index);
// The entry with its state digit replaced and every later character kept; an entry without a
// coin part gets ",0" so the goal can still store its coins.
std::string withState(const std::string& text, char state);
// The entry with its coin part replaced by `coins`.
std::string withCoins(const std::string& text, int coins);
// Writes an entry in the map the game-attribute store holds; a missing map or entry is left.
void write(const std::string& level, const std::string& text);

// Marks `level` completed when it reads 0 or 1.
void markCompleted(const std::string& level);
// Opens `level` when it reads 0.
void open(const std::string& level);

} // namespace scripts::levelstate
