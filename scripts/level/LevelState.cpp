/*
 * Reads and rewrites the progress texts of the levels. withState and withCoins only build a new
 * text, and nothing is stored until write is called; markCompleted and open chain the steps: test
 * the state digit, build the text, write it.
 */
#include "scripts/level/LevelState.h"

#include "zorvane/behavior/Script.h"

namespace scripts::levelstate {

using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

zorvane::lang::MapPtr levels() { return Script::getGameAttribute("LevelsCompleted").map(); }

} // namespace

Value entry(const std::string& level)
{
    auto map = levels();
    return map && map->has(level) ? map->get(level) : Value();
}

std::optional<int> digit(const std::string& level, std::size_t index)
{
    const Value value = entry(level);
    if (value.isNull()) return std::nullopt;
    const std::string text = value.toString();
    // The length is tested first, so no character past the end is read. For "2,3" index 0 gives 2,
    // index 2 gives 3, and index 1, the comma, gives none.
    if (index >= text.size() || text[index] < '0' || text[index] > '9') return std::nullopt;
    return text[index] - '0';
}

std::string withState(const std::string& text, char state)
{
    // The size test keeps substr(1, 2) from throwing on an empty text.
    return state + (text.size() > 1 ? text.substr(1, 2) : std::string());
}

std::string withCoins(const std::string& text, int coins) { return text.substr(0, 2) + std::to_string(coins); }

void write(const std::string& level, const std::string& text)
{
    auto map = levels();
    if (map && map->has(level)) map->set(level, Value(text));
}

void markCompleted(const std::string& level)
{
    // The second test reads the entry again, as every step of the handler does.
    if (digit(level, 0) == 0 || digit(level, 0) == 1) write(level, withState(entry(level).toString(), '2'));
}

void open(const std::string& level)
{
    if (digit(level, 0) == 0) write(level, withState(entry(level).toString(), '1'));
}

} // namespace scripts::levelstate
