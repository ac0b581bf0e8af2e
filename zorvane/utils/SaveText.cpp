#include "zorvane/utils/SaveText.h"

#include "zorvane/lang/TextError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace zorvane::utils {

namespace {

using Json = nlohmann::ordered_json; // keeps the maps' insertion order
using lang::Value;

constexpr const char* TAG = "$";

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): the JSON
// writer refuses anything else, so such texts take the tagged byte form.
bool isUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if (!isContinuation(next)) return false;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string toHex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0F]);
    }
    return out;
}

std::optional<std::string> fromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

Json tagged(std::string_view tag) { return Json::object({{TAG, tag}}); }

std::string writeKey(const std::string& key)
{
    if (!isUtf8(key)) return "$#" + toHex(key);
    if (!key.empty() && key.front() == '$') return "$" + key;
    return key;
}

std::optional<std::string> readKey(const std::string& key)
{
    if (key.empty() || key.front() != '$') return key;
    if (key.size() >= 2 && key[1] == '$') return key.substr(1);
    if (key.size() >= 2 && key[1] == '#') return fromHex(std::string_view(key).substr(2));
    return std::nullopt;
}

Json writeValue(const Value& value, int depth);

Json writeMap(const lang::ValueMap& map, int depth)
{
    Json out = Json::object();
    for (const auto& [key, item] : map) out[writeKey(key)] = writeValue(item, depth + 1);
    return out;
}

Json writeValue(const Value& value, int depth)
{
    if (depth > SAVE_TEXT_MAX_DEPTH) {
        throw lang::TextError("Cannot save a value nested more than " + std::to_string(SAVE_TEXT_MAX_DEPTH) +
                              " deep (does a list or map contain itself?)");
    }
    switch (value.kind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return value.asBool();
    case Value::Kind::Int: return value.asInt();
    case Value::Kind::Double: {
        const double d = value.asDouble();
        if (std::isnan(d)) return tagged("NaN");
        if (std::isinf(d)) return tagged(d > 0 ? "Infinity" : "-Infinity");
        return d;
    }
    case Value::Kind::String: {
        const std::string& s = value.string();
        if (isUtf8(s)) return s;
        Json bytes = tagged("bytes");
        bytes["hex"] = toHex(s);
        return bytes;
    }
    case Value::Kind::List: {
        Json out = Json::array();
        for (const Value& item : *value.list()) out.push_back(writeValue(item, depth + 1));
        return out;
    }
    case Value::Kind::Map: return writeMap(*value.map(), depth);
    case Value::Kind::Function: throw lang::TextError("Cannot save a function value");
    case Value::Kind::Object: throw lang::TextError("Cannot save an object value");
    }
    throw lang::TextError("Cannot save a value of unknown kind");
}

std::optional<Value> readValue(const Json& json, int depth);

std::optional<Value> readTagged(const Json& json)
{
    const Json& tag = json[TAG];
    if (!tag.is_string()) return std::nullopt;
    const auto& name = tag.get_ref<const std::string&>();
    if (json.size() == 1) {
        if (name == "NaN") return Value(std::numeric_limits<double>::quiet_NaN());
        if (name == "Infinity") return Value(std::numeric_limits<double>::infinity());
        if (name == "-Infinity") return Value(-std::numeric_limits<double>::infinity());
        return std::nullopt;
    }
    if (name == "bytes" && json.size() == 2 && json.contains("hex") && json["hex"].is_string()) {
        auto bytes = fromHex(json["hex"].get_ref<const std::string&>());
        if (bytes) return Value(std::move(*bytes));
    }
    return std::nullopt;
}

std::optional<lang::MapPtr> readMap(const Json& json, int depth)
{
    auto map = lang::makeMap();
    for (const auto& [key, item] : json.items()) {
        auto name = readKey(key);
        auto value = readValue(item, depth + 1);
        if (!name || !value) return std::nullopt;
        map->set(*name, std::move(*value));
    }
    return map;
}

std::optional<Value> readValue(const Json& json, int depth)
{
    if (depth > SAVE_TEXT_MAX_DEPTH) return std::nullopt;
    switch (json.type()) {
    case Json::value_t::null: return Value();
    case Json::value_t::boolean: return Value(json.get<bool>());
    case Json::value_t::number_integer: {
        const auto i = json.get<int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) return Value(i);
        return Value(static_cast<double>(i));
    }
    case Json::value_t::number_unsigned: {
        const auto u = json.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return Value(static_cast<int32_t>(u));
        return Value(static_cast<double>(u));
    }
    case Json::value_t::number_float: return Value(json.get<double>());
    case Json::value_t::string: return Value(json.get<std::string>());
    case Json::value_t::array: {
        auto list = lang::makeList();
        list->reserve(json.size());
        for (const Json& item : json) {
            auto value = readValue(item, depth + 1);
            if (!value) return std::nullopt;
            list->push_back(std::move(*value));
        }
        return Value(list);
    }
    case Json::value_t::object: {
        if (json.contains(TAG)) return readTagged(json);
        auto map = readMap(json, depth);
        if (!map) return std::nullopt;
        return Value(*map);
    }
    default: return std::nullopt;
    }
}

} // namespace

std::string writeSaveText(const lang::ValueMap& data) { return writeMap(data, 0).dump(); }

std::optional<lang::MapPtr> readSaveText(std::string_view text)
{
    // Depth is limited while parsing, before the document is built: a file of a million
    // '[' must not be turned into a million nested arrays.
    bool tooDeep = false;
    Json::parser_callback_t limit = [&](int level, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && level > SAVE_TEXT_MAX_DEPTH + 1) tooDeep = true;
        return !tooDeep;
    };
    Json json = Json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
    if (tooDeep || json.is_discarded() || !json.is_object() || json.contains(TAG)) return std::nullopt;
    return readMap(json, 0);
}

} // namespace zorvane::utils
