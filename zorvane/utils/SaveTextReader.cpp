#include "zorvane/utils/SaveText.h"

#include "zorvane/utils/SaveTextForm.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zorvane::utils {

namespace {

using Json = nlohmann::json;
using lang::Value;

// Builds the values while the parser walks the text, so no JSON document is made: a map's
// keys are found through the map's own index, not by walking the keys before them, and the
// save is not held twice in memory.
//
// A map is read as a JSON document would hold it, then turned into values: a key written
// twice keeps its first place and its last value (an unreadable value that a later one
// replaces does no harm), and the keys are read, and a tagged object recognised, when the
// map ends. A value that cannot be read (a bad tag, nesting too deep) makes every list and
// map around it unreadable, up to the save itself.
class SaveTextReader {
public:
    std::optional<lang::MapPtr> result;

    bool null() { return deliver(Value()); }
    bool boolean(bool b) { return deliver(Value(b)); }
    bool number_integer(Json::number_integer_t i)
    {
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
            return deliver(Value(i));
        }
        return deliver(Value(static_cast<double>(i)));
    }
    bool number_unsigned(Json::number_unsigned_t u)
    {
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return deliver(Value(u));
        return deliver(Value(static_cast<double>(u)));
    }
    bool number_float(Json::number_float_t d, const Json::string_t&) { return deliver(Value(d)); }
    bool string(Json::string_t& s)
    {
        std::optional<std::string> text;
        if (nextIsTagPart()) text = s;
        return deliver(Value(std::move(s)), std::move(text));
    }
    bool binary(Json::binary_t&) { return false; }

    bool start_object(std::size_t) { return open(true); }
    bool key(Json::string_t& key)
    {
        Frame& map = frames.back();
        if (!key.empty() && key.front() == '$') map.keysToRead = true;
        map.key = std::move(key);
        return true;
    }
    bool end_object()
    {
        Frame map = std::move(frames.back());
        frames.pop_back();
        std::optional<Value> value = finishMap(map);
        if (frames.empty()) {
            if (value) result = value->map();
            return true;
        }
        return deliver(std::move(value));
    }

    bool start_array(std::size_t) { return !frames.empty() && open(false); }
    bool end_array()
    {
        Frame list = std::move(frames.back());
        frames.pop_back();
        return deliver(list.dead ? std::nullopt : std::optional<Value>(std::move(list.list)));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        int depth = 0; // the save itself is 0
        bool isMap = false;
        // Nothing under it matters any more: it lies too deep, or (a list) an item is unreadable.
        bool dead = false;
        lang::ListPtr list;
        // Maps: the entries under their keys as written.
        lang::MapPtr entries;
        std::unordered_set<std::string> unreadable; // keys whose last value cannot be read
        std::optional<std::string> tag;             // the last "$" value, when it is a JSON string
        std::optional<std::string> hex;             // the last "hex" value, when it is a JSON string
        bool keysToRead = false;                    // some key starts with "$"
        std::string key;                            // the key whose value comes next
    };

    bool open(bool isMap)
    {
        // A text of a million '[' must not become a million nested frames.
        if (frames.size() > static_cast<std::size_t>(SAVE_TEXT_MAX_DEPTH) + 1) return false;
        Frame frame;
        frame.depth = static_cast<int>(frames.size());
        frame.isMap = isMap;
        frame.dead = (!frames.empty() && frames.back().dead) || frame.depth > SAVE_TEXT_MAX_DEPTH;
        if (!frame.dead) {
            if (isMap) {
                frame.entries = lang::makeMap();
            } else {
                frame.list = lang::makeList();
            }
        }
        frames.push_back(std::move(frame));
        return true;
    }

    bool nextIsTagPart() const
    {
        return !frames.empty() && frames.back().isMap && (frames.back().key == SAVE_TAG || frames.back().key == SAVE_HEX);
    }

    // Places a value read (or nothing, for one that cannot be read) in the list or map being read.
    bool deliver(std::optional<Value> value, std::optional<std::string> text = std::nullopt)
    {
        if (frames.empty()) return false; // the save is a map, not a single value
        Frame& parent = frames.back();
        if (parent.dead) return true;
        if (parent.depth + 1 > SAVE_TEXT_MAX_DEPTH) value.reset();
        if (!parent.isMap) {
            if (value) {
                parent.list->push_back(std::move(*value));
            } else {
                parent.dead = true;
                parent.list.reset();
            }
            return true;
        }
        if (parent.key == SAVE_TAG) parent.tag = std::move(text);
        if (parent.key == SAVE_HEX) parent.hex = std::move(text);
        if (value) {
            parent.entries->set(parent.key, std::move(*value));
            if (!parent.unreadable.empty()) parent.unreadable.erase(parent.key);
        } else {
            parent.entries->set(parent.key, Value()); // keeps the key's place for a later value
            parent.unreadable.insert(parent.key);
        }
        return true;
    }

    static std::optional<Value> finishMap(const Frame& map)
    {
        if (map.dead) return std::nullopt;
        if (map.entries->has(SAVE_TAG)) return map.depth == 0 ? std::nullopt : readTagged(map);
        if (!map.unreadable.empty()) return std::nullopt;
        if (!map.keysToRead) return Value(map.entries);
        auto read = lang::makeMap();
        for (const auto& [key, item] : *map.entries) {
            auto name = readSaveKey(key);
            if (!name) return std::nullopt;
            read->set(*name, item);
        }
        return Value(read);
    }

    static std::optional<Value> readTagged(const Frame& map)
    {
        if (!map.tag) return std::nullopt;
        const std::string& name = *map.tag;
        const std::size_t size = map.entries->size();
        if (size == 1) {
            if (name == "NaN") return Value(std::numeric_limits<double>::quiet_NaN());
            if (name == "Infinity") return Value(std::numeric_limits<double>::infinity());
            if (name == "-Infinity") return Value(-std::numeric_limits<double>::infinity());
            return std::nullopt;
        }
        if (name == "bytes" && size == 2 && map.entries->has(SAVE_HEX) && map.hex) {
            if (auto bytes = fromHex(*map.hex)) return Value(std::move(*bytes));
        }
        return std::nullopt;
    }

    std::vector<Frame> frames;
};

} // namespace

std::optional<lang::MapPtr> readSaveText(std::string_view text)
{
    SaveTextReader reader;
    if (!Json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    return reader.result;
}

} // namespace zorvane::utils
