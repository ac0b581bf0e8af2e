#include "zorvane/utils/SaveText.h"

#include "zorvane/lang/TextError.h"
#include "zorvane/utils/SaveTextForm.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace zorvane::utils {

namespace {

using lang::Value;

// The text goes straight into one string, in the maps' order: building a JSON document
// first would hold the save twice in memory, and an ordered JSON object finds each key it
// adds by walking all the keys before it.
class SaveTextWriter {
public:
    std::string text;

    void writeMap(const lang::ValueMap& map, int depth)
    {
        text += '{';
        bool first = true;
        for (const auto& [key, item] : map) {
            if (!first) text += ',';
            first = false;
            writeString(writeSaveKey(key));
            text += ':';
            writeValue(item, depth + 1);
        }
        text += '}';
    }

private:
    void writeValue(const Value& value, int depth)
    {
        if (depth > SAVE_TEXT_MAX_DEPTH) {
            throw lang::TextError("Cannot save a value nested more than " + std::to_string(SAVE_TEXT_MAX_DEPTH) +
                                  " deep (does a list or map contain itself?)");
        }
        switch (value.kind()) {
        case Value::Kind::Null: text += "null"; return;
        case Value::Kind::Bool: text += value.asBool() ? "true" : "false"; return;
        case Value::Kind::Int: text += std::to_string(value.asInt()); return;
        case Value::Kind::Double: writeDouble(value.asDouble()); return;
        case Value::Kind::String: writeText(value.string()); return;
        case Value::Kind::List: writeList(*value.list(), depth); return;
        case Value::Kind::Map: writeMap(*value.map(), depth); return;
        case Value::Kind::Function: throw lang::TextError("Cannot save a function value");
        case Value::Kind::Object: throw lang::TextError("Cannot save an object value");
        }
        throw lang::TextError("Cannot save a value of unknown kind");
    }

    void writeList(const lang::List& list, int depth)
    {
        text += '[';
        bool first = true;
        for (const Value& item : list) {
            if (!first) text += ',';
            first = false;
            writeValue(item, depth + 1);
        }
        text += ']';
    }

    void writeTag(std::string_view name)
    {
        text += "{\"";
        text += SAVE_TAG;
        text += "\":\"";
        text += name;
        text += '"';
    }

    void writeDouble(double d)
    {
        if (std::isnan(d)) {
            writeTag("NaN");
            text += '}';
        } else if (std::isinf(d)) {
            writeTag(d > 0 ? "Infinity" : "-Infinity");
            text += '}';
        } else {
            // The JSON library's shortest round-trip form ("5.0", "1e+21"), as saves have always had.
            text += nlohmann::ordered_json(d).dump();
        }
    }

    void writeText(const std::string& s)
    {
        if (isUtf8(s)) {
            writeString(s);
            return;
        }
        writeTag("bytes");
        text += ",\"";
        text += SAVE_HEX;
        text += "\":\"";
        text += toHex(s);
        text += "\"}";
    }

    // `s` is UTF-8. Most texts need no escape and are copied as they are; the others take the
    // JSON library's escapes, so the bytes stay those of every earlier save.
    void writeString(const std::string& s)
    {
        const bool plain = std::none_of(s.begin(), s.end(), [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        });
        if (plain) {
            text += '"';
            text += s;
            text += '"';
        } else {
            text += nlohmann::ordered_json(s).dump();
        }
    }
};

} // namespace

std::string writeSaveText(const lang::ValueMap& data)
{
    SaveTextWriter writer;
    writer.writeMap(data, 0);
    return std::move(writer.text);
}

} // namespace zorvane::utils
