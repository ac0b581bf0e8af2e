#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::audio {

// 16-bit samples, channels interleaved.
struct DecodedSound {
    int channels = 1;
    int rate = 44100; // frames per second
    std::vector<int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double lengthMs() const { return rate > 0 ? static_cast<double>(frames()) * 1000.0 / rate : 0; }
};

// The longest effect decoded whole; anything longer belongs in the streamed music folder, and the
// limit keeps a hostile file from expanding into gigabytes of samples.
inline constexpr double MAX_EFFECT_MS = 5 * 60 * 1000;

// Checks the Ogg framing of a whole file: every page intact, nothing after the last page, and the
// last page marks the end of its stream. A file cut short fails here even where the decoder would
// quietly play what is left. `read` fills the buffer and returns the byte count, 0 at the end.
bool isWholeOggStream(const std::function<std::size_t(uint8_t*, std::size_t)>& read, std::string& error);

// Decodes one whole Ogg Vorbis file of one or two channels. Nothing, with the reason in `error`,
// when the bytes are not such a file, are cut short, or decode to more than MAX_EFFECT_MS.
std::optional<DecodedSound> decodeVorbis(std::span<const uint8_t> bytes, std::string& error);

// An Ogg Vorbis file decoded a piece at a time while it plays, so memory does not grow with the
// file's length. One reader per playing sound.
class VorbisFileStream {
public:
    // Nothing, with the reason in `error`, when the file cannot be read or is no whole Ogg
    // Vorbis stream of one or two channels. A file checked once may skip the framing check,
    // which reads it through.
    static std::unique_ptr<VorbisFileStream> open(const std::filesystem::path& file, std::string& error,
                                                  bool checkFraming = true);
    ~VorbisFileStream();
    VorbisFileStream(const VorbisFileStream&) = delete;
    VorbisFileStream& operator=(const VorbisFileStream&) = delete;

    int channels() const { return channelCount; }
    int rate() const { return sampleRate; }
    double lengthMs() const { return length; }

    // Up to `frames` frames into `out` (frames x channels samples). 0 at the end of the file;
    // a decoding error ends the stream early, with a trace, and also gives 0.
    std::size_t read(int16_t* out, std::size_t frames);
    // Positions the next read at `ms` from the start; false when the file cannot seek there.
    bool seekMs(double ms);

private:
    VorbisFileStream() = default;
    struct State;
    std::unique_ptr<State> state;
    std::filesystem::path path;
    int channelCount = 1;
    int sampleRate = 44100;
    double length = 0;
    bool failed = false;
};

} // namespace platform::audio
