#pragma once

#include "platform/net/Browser.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace zorvane::testsupport {

// Stands in for the desktop's browser opener while it lives: a small program that writes the
// number of arguments it was given and each argument, one per line, to a file.
class RecordingOpener {
public:
    RecordingOpener()
    {
        const auto program = folder.path() / "opener";
        std::ofstream(program) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
                               << (folder.path() / "seen.tmp").string() << "\"\nmv \"" << (folder.path() / "seen.tmp").string()
                               << "\" \"" << seenFile().string() << "\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        platform::net::setBrowserOpener(program.string());
    }
    ~RecordingOpener() { platform::net::resetBrowserOpener(); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // What the opener wrote, waiting for it a bounded while; nothing when it never ran.
    std::optional<std::string> seen(int waitMs = 5000) const
    {
        for (int waited = 0; waited < waitMs; waited += 10) {
            if (std::filesystem::exists(seenFile())) {
                std::ifstream in(seenFile());
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
    std::filesystem::path seenFile() const { return folder.path() / "seen"; }
    const std::filesystem::path& path() const { return folder.path(); }

private:
    TemporaryFolder folder;
};

} // namespace zorvane::testsupport
