#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayingSound.h"
#include "platform/audio/VorbisDecoder.h"
#include "platform/audio/openal/AlDevice.h"

#include <array>
#include <memory>

namespace platform::audio::openal {

// An effect's samples as one OpenAL buffer, kept with the clip after its first play.
class AlClipCache : public ClipCache {
public:
    std::shared_ptr<AlBuffer> buffer;
};

// One play on an OpenAL source: an effect from its whole buffer, or music fed from its file a
// few buffers ahead, so memory does not grow with the file's length.
class OpenAlVoice : public PlayingSound {
public:
    // Null when OpenAL has no source left or the music file cannot be opened.
    static std::shared_ptr<OpenAlVoice> start(const std::shared_ptr<AlDevice>& device, AudioClip& clip,
                                              double startMs, bool endless);
    ~OpenAlVoice() override;

    void stop() override;
    double position() const override;
    void setTransform(const SoundTransform& transform) override;

    // Between frames: refills the music's buffers; true once the sound has played to its end.
    bool update();

private:
    static constexpr std::size_t STREAM_BUFFERS = 4;
    static constexpr std::size_t STREAM_FRAMES = 8192;

    OpenAlVoice() = default;
    bool startEffect(AudioClip& clip, double startMs);
    bool startStream(AudioClip& clip, double startMs);
    // Decodes the next piece into the buffer; false at the end of a single play.
    bool fill(ALuint buffer);
    void release();

    std::shared_ptr<AlDevice> device;
    ALuint source = 0;
    bool hasSource = false;
    std::shared_ptr<AlBuffer> effect;
    std::unique_ptr<VorbisFileStream> stream;
    std::array<ALuint, STREAM_BUFFERS> buffers{};
    bool hasBuffers = false;
    ALenum format = AL_FORMAT_MONO16;
    int rate = 44100;
    double lengthMs = 0;
    double startFrame = 0;   // where the play began, or the last wrap of endless music
    double framesDone = 0;   // frames of music buffers already played through
    bool streamEnded = false;
    bool endless = false;
    bool emptyStart = false; // started at or past the end: nothing to play
};

} // namespace platform::audio::openal
