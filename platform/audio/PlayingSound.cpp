#include "platform/audio/PlayingSound.h"

#include <algorithm>

namespace platform::audio {

void PlayingSound::addCompleteListener(const std::string& name, Listener listener)
{
    listeners.emplace_back(name, std::move(listener));
}

void PlayingSound::removeCompleteListener(const std::string& name)
{
    std::erase_if(listeners, [&name](const auto& entry) { return entry.first == name; });
}

bool PlayingSound::hasCompleteListener(const std::string& name) const
{
    return std::any_of(listeners.begin(), listeners.end(), [&name](const auto& entry) { return entry.first == name; });
}

void PlayingSound::complete()
{
    if (completed || stoppedFlag) return;
    completed = true;
    // A copy: the listeners take themselves off, and may start a new sound that adds its own.
    const auto present = listeners;
    for (const auto& entry : present) entry.second();
}

} // namespace platform::audio
