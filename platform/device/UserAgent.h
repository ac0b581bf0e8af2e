#pragma once

#include <string>
#include <string_view>

namespace platform::device {

struct SystemOfAgent {
    std::string name;    // "iOS", "Android", "Windows", "macOS", "ChromeOS", "Linux"; empty when unknown
    std::string version; // dotted ("17.1", "10.15.7"); empty when the agent does not say
};

// The operating system a browser's user-agent text names, as a phone's system name and version
// would be asked for. A phone's browser names its system ("iPhone OS 17_1", "Android 14"); an
// iPad's may pass for a Mac and then is one here.
SystemOfAgent systemOfUserAgent(std::string_view userAgent);

} // namespace platform::device
