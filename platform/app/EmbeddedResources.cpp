/*
 * Keeps one process-wide table of named texts: registration fills it, a lookup hands back a copy
 * or nothing, and a configuration path is flattened to its table name before it is looked up.
 */
#include "platform/app/EmbeddedResources.h"

#include <unordered_map>

namespace platform::app {

namespace {

std::unordered_map<std::string, std::string>& texts()
{
    // Built on first use, so registrations made during static initialisation already find a live
    // table.
    static std::unordered_map<std::string, std::string> table;
    return table;
}

} // namespace

void registerEmbeddedText(std::string name, std::string text) { texts()[std::move(name)] = std::move(text); }

std::optional<std::string> embeddedText(std::string_view name)
{
    auto found = texts().find(std::string(name));
    if (found == texts().end()) return std::nullopt;
    return found->second;
}

std::string flatResourceName(std::string_view path)
{
    std::string name(path);
    for (char& c : name) {
        if (c == '/' || c == '.' || c == '-') c = '_';
    }
    return name;
}

std::optional<std::string> embeddedConfigText(std::string_view path) { return embeddedText(flatResourceName(path)); }

void clearEmbeddedTexts() { texts().clear(); }

} // namespace platform::app
