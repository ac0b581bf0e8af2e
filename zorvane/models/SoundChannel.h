#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayingSound.h"
#include "zorvane/lang/Object.h"
#include "zorvane/models/Sound.h"
#include "zorvane/utils/motion/TweenFloat.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zorvane::models {

// One of the engine's 32 numbered playback slots. It plays one sound at a time, once or in a loop
// (by restarting the sound at each end), pauses and resumes at the remembered position, applies
// its volume (times the master volume) and panning, fades its volume linearly, and reports the
// natural end of a single play through its end notice, on the main thread between frames.
// A channel is free while `currentSound` is empty.
class SoundChannel : public lang::Object {
public:
    static constexpr int32_t CHANNEL_COUNT = 32;
    // Told the channel number when a single play ends by itself; the engine points it at its
    // soundFinished, which empties the channel's currentSound and runs the end listeners.
    using EndNotice = std::function<void(int32_t channelNum)>;

    SoundChannel(EndNotice engine, int32_t channelNum);

    platform::audio::AudioClipPtr currentSource;     // the source of the clip last started; cleared by stopSound
    platform::audio::PlayingSoundPtr currentSound;   // playing or paused now; empty when free
    SoundPtr currentClip;                            // the clip last started
    double volume = 1.0;                             // before the master factor
    double panning = 0.0;
    int32_t channelNum;
    bool looping = false;
    bool paused = false;
    double position = 0;                             // ms, remembered by a pause
    EndNotice engine;
    platform::audio::SoundTransform transform;       // what every play of this channel is given
    std::shared_ptr<utils::motion::TweenFloat> tweenVolume;

    inline static double masterVolume = 1.0;
    inline static bool muted = false; // kept for scripts; nothing reads it

    // Stops what plays, then starts the clip (none: the channel is held, busy and silent, until
    // the next play or stopSound). Returns the new play, or nothing when the clip cannot play,
    // which leaves the channel free.
    platform::audio::PlayingSoundPtr playSound(const SoundPtr& clip, double position = 0);
    platform::audio::PlayingSoundPtr loopSound(const SoundPtr& clip, double position = 0);
    void setPause(bool pause);
    // Frees the channel without an end notice.
    void stopSound();
    void setVolume(double volume);
    void setPanning(double panning);
    // Linear fades over seconds, from the volume applied now; nothing on a free channel.
    void fadeInSound(double time);
    void fadeOutSound(double time);
    void fadeSound(double time, double volume);

    // Completion handlers of the platform sound, and the fade's update callback.
    void stopped();
    void looped();
    void tweenUpdated();

    static void resetStatics();

    // The engine's 32 channels, numbered 0 to 31 in that order, all sending their end notices to
    // `notice`. The set made last is the one that sounds stop when they are unloaded.
    static std::vector<std::shared_ptr<SoundChannel>> createChannels(const EndNotice& notice);
    // The channels of the set made last that are still alive, in number order.
    static std::vector<std::shared_ptr<SoundChannel>> channels();
    // Channel n of that set; null, with a trace, for a number outside 0 to 31 or a gone channel.
    static std::shared_ptr<SoundChannel> channelAt(int32_t channelNum);

private:
    platform::audio::PlayingSoundPtr start(const SoundPtr& clip, double position, bool loop);
    void listen(const std::string& handler);
    void applyTransform();

    inline static std::vector<std::weak_ptr<SoundChannel>> made;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

} // namespace zorvane::models
