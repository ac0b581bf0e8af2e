#pragma once

#include <string>

namespace platform::audio {

// Opens the first output that starts, OpenAL then the silent one on the system clock, and makes
// it the program's output. Returns why OpenAL failed when the silent one was chosen, else "".
std::string openAudioOutput();

} // namespace platform::audio
