#include "platform/device/UserAgent.h"

namespace platform::device {

namespace {

// The version that starts at `at` in `agent`: digits, with "_" or "." between the parts, as
// dots. Empty when no digit follows.
std::string versionAfter(std::string_view agent, std::size_t at)
{
    std::string version;
    for (; at < agent.size(); ++at) {
        const char c = agent[at];
        if (c >= '0' && c <= '9') {
            version += c;
        } else if ((c == '_' || c == '.') && !version.empty() && version.back() != '.' && at + 1 < agent.size() &&
                   agent[at + 1] >= '0' && agent[at + 1] <= '9') {
            version += '.';
        } else {
            break;
        }
    }
    return version;
}

struct Marker {
    std::string_view text; // followed by the version
    std::string_view system;
};

} // namespace

SystemOfAgent systemOfUserAgent(std::string_view agent)
{
    // In this order: a phone's agent also names the desktop system it resembles ("like Mac OS X",
    // "Linux; Android").
    static constexpr Marker MARKERS[] = {
        {"iPhone OS ", "iOS"}, {"CPU OS ", "iOS"},   {"Android ", "Android"}, {"Android", "Android"},
        {"Windows NT ", "Windows"}, {"Mac OS X ", "macOS"}, {"CrOS ", "ChromeOS"}, {"Linux", "Linux"},
    };
    for (const Marker& marker : MARKERS) {
        const std::size_t at = agent.find(marker.text);
        if (at == std::string_view::npos) continue;
        std::size_t from = at + marker.text.size();
        // ChromeOS names its processor before its version.
        if (marker.system == "ChromeOS") {
            const std::size_t blank = agent.find(' ', from);
            from = blank == std::string_view::npos ? agent.size() : blank + 1;
        }
        return {std::string(marker.system), versionAfter(agent, from)};
    }
    return {};
}

} // namespace platform::device
