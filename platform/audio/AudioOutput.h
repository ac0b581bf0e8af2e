#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayingSound.h"

#include <memory>
#include <string>

namespace platform::audio {

// Where sounds are heard. All calls on the main thread; the output starts no thread of ours and
// reports the end of a sound only from pump().
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual std::string name() const = 0;
    // A new play of the clip from `startMs`; null when no voice is free. A start at or past the
    // end plays nothing and completes at the next pump.
    virtual PlayingSoundPtr play(AudioClip& clip, double startMs, bool endless) = 0;
    // Between frames: feeds streamed music and completes every sound that has played to its end.
    virtual void pump() = 0;

    // The output's mixing context, as the audio session handles it around an interruption:
    // while no context is current or the context is suspended, nothing is heard and playing
    // positions stand still.
    using Context = const void*;
    virtual Context currentContext() const = 0;
    virtual void makeContextCurrent(Context context) = 0;
    virtual void suspendContext(Context context) = 0;
    virtual void processContext(Context context) = 0;
};

// The output the program plays through; null before one is set and after closeAudioOutput().
AudioOutput* audioOutput();
void setAudioOutput(std::unique_ptr<AudioOutput> output);
void closeAudioOutput();
// pump() of the open output, if any: the application calls it between frames.
void pumpAudioOutput();

} // namespace platform::audio
