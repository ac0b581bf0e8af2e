#include "platform/app/EmbeddedResources.h"

#include <unordered_map>

namespace platform::app {

namespace {

std::unordered_map<std::string, std::string>& texts()
{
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

void clearEmbeddedTexts() { texts().clear(); }

} // namespace platform::app
