#pragma once

#include "platform/audio/PlayingSound.h"
#include "platform/audio/VorbisDecoder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform::audio {

// What an output keeps with a clip it has played (an OpenAL buffer), made at the first play.
class ClipCache {
public:
    virtual ~ClipCache() = default;
    // The output that made it; another output makes its own.
    const void* owner = nullptr;
};

// A sound that can be played: an effect decoded whole into memory, or music streamed from its
// file by every play. Independent of the output, so sounds can load before audio starts.
class AudioClip {
public:
    // Null, with a trace naming `name`, when the bytes are no whole Ogg Vorbis file.
    static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, const std::string& name);
    // Checks the file through once; null, with a trace naming it, when it cannot be played.
    static std::shared_ptr<AudioClip> stream(const std::filesystem::path& file);

    bool streamed() const { return !decoded && !file.empty(); }
    // The samples of an effect; null for music and after close().
    const DecodedSound* pcm() const { return decoded ? &*decoded : nullptr; }
    const std::filesystem::path& path() const { return file; }
    double lengthMs() const { return length; }
    int channels() const { return channelCount; }
    int rate() const { return sampleRate; }

    // Plays from `startMs`, once or over and over until stopped, on the open audio output.
    // Null when no output is open, the clip was closed or the output has no free voice.
    PlayingSoundPtr play(double startMs = 0, bool endless = false);

    // Releases the samples and the output's copy; plays afterwards give nothing.
    void close();
    bool closed() const { return isClosed; }

    std::shared_ptr<ClipCache> cache;

private:
    std::optional<DecodedSound> decoded;
    std::filesystem::path file;
    double length = 0;
    int channelCount = 1;
    int sampleRate = 44100;
    bool isClosed = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

} // namespace platform::audio
