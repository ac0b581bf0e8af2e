#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the desktop window was when the game last closed, so the next start opens the same way:
// its size out of full screen (points) and whether it was full screen. Kept in a small file of
// its own beside the save, apart from the game's save and the scripts' preferences.
struct WindowMemory {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    friend bool operator==(const WindowMemory&, const WindowMemory&) = default;
};

// "window.json" in the save folder.
std::filesystem::path windowMemoryFile();

// Nothing, with `problem` empty, when there is no file; nothing with `problem` saying why when
// the file cannot be used (unreadable, not the expected JSON, a size that is no whole number
// from 1 to 16384). Keys it does not know are ignored.
std::optional<WindowMemory> readWindowMemory(const std::filesystem::path& file, std::string& problem);
// Replaces the file whole (never a half-written one); false with `error` when it cannot. The
// file is always the game's own, in its folder: a link in its place is replaced, and whatever
// it pointed to is never written.
bool writeWindowMemory(const std::filesystem::path& file, const WindowMemory& memory, std::string& error);

// A file that nobody may write (a player's way of keeping a size): the game leaves it as it is.
bool isReadOnly(const std::filesystem::path& file);

} // namespace app
