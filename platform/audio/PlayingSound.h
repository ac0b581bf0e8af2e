#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::audio {

// Volume (0 silent, 1 as recorded) and pan (-1 left, 0 centre, 1 right) of one playing sound.
struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;
};

// One play of a clip: the platform's sound channel. It can be stopped, reports its position and
// takes a transform. When it plays to its end (never when it is stopped) the output calls its
// completion listeners, on the main thread between frames.
class PlayingSound {
public:
    using Listener = std::function<void()>;
    virtual ~PlayingSound() = default;

    // Silences the sound for good; no completion follows and position() reads 0 afterwards.
    virtual void stop() = 0;
    // Milliseconds from the clip's start.
    virtual double position() const = 0;
    virtual void setTransform(const SoundTransform& transform) = 0;
    bool isStopped() const { return stoppedFlag; }

    // Listeners by name, run in the order they were added. Every listener present when the sound
    // ends runs, also when an earlier one removes it or itself.
    void addCompleteListener(const std::string& name, Listener listener);
    void removeCompleteListener(const std::string& name);
    bool hasCompleteListener(const std::string& name) const;

    // Called by the output when the sound has played to its end; once at most.
    void complete();

protected:
    // Backends call this from stop().
    void markStopped() { stoppedFlag = true; }

private:
    std::vector<std::pair<std::string, Listener>> listeners;
    bool stoppedFlag = false;
    bool completed = false;
};

using PlayingSoundPtr = std::shared_ptr<PlayingSound>;

// An output's pass between frames: takes the stopped sounds, and those `ended` finds played to
// their end, out of `voices`, then completes the ended ones once the list is settled, since
// their listeners may start new sounds.
template <class Voice, class Ended>
void settleVoices(std::vector<std::shared_ptr<Voice>>& voices, Ended ended)
{
    std::vector<std::shared_ptr<Voice>> done;
    std::erase_if(voices, [&done, &ended](const std::shared_ptr<Voice>& voice) {
        if (voice->isStopped()) return true;
        if (!ended(*voice)) return false;
        done.push_back(voice);
        return true;
    });
    for (const auto& voice : done) voice->complete();
}

} // namespace platform::audio
