#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayingSound.h"
#include "zorvane/models/Resource.h"

namespace zorvane::models {

// A sound effect or piece of music. An effect is decoded whole while its atlas is on; music is
// streamed from its file, opened at its first play and kept for every later one.
class Sound : public Resource {
public:
    // The extension argument is not used: every sound file is Ogg Vorbis.
    Sound(int32_t ID, std::string name, bool streaming, bool looping, double panning, double volume,
          const std::string& extension, int32_t atlasID);

    bool streaming;
    bool looping;   // kept; whether a sound loops is the player's choice
    double panning; // kept; the channel's panning applies
    double volume;  // kept; the channel's volume applies
    std::string ext = "ogg";
    // The decoded effect or the opened music; empty until loaded (effects) or first played (music),
    // and for a file that cannot be played.
    platform::audio::AudioClipPtr src;

    void loadGraphics() override;
    void unloadGraphics() override;

    // One play from `position` ms; the channel number is not used. Nothing when the sound is not
    // loaded (traced) or no voice is free.
    platform::audio::PlayingSoundPtr play(int32_t channelNum = 0, double position = 0);
    // The same, repeating until stopped.
    platform::audio::PlayingSoundPtr loop(int32_t channelNum = 0, double position = 0);
    // A new source over the music file; null (traced) when it cannot be played.
    platform::audio::AudioClipPtr getStreamingSource();
    // Stops every sound channel that plays this sound, without end notices.
    void stopInstances();

    std::string effectPath() const;
    std::string musicPath() const;

private:
    platform::audio::PlayingSoundPtr start(double position, bool endless);
};

using SoundPtr = std::shared_ptr<Sound>;

} // namespace zorvane::models
