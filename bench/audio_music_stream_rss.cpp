// Resident memory added while a 10-minute music file is decoded from start to end the way the
// sound output streams it, in KiB. Flat memory means music is never decoded whole.
#include "ResidentMemory.h"
#include "platform/audio/VorbisDecoder.h"
#include "tools/builder/ToneEncoder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main()
{
    constexpr int32_t TEN_MINUTES_MS = 10 * 60 * 1000;
    const auto file = std::filesystem::temp_directory_path() / ("bench-music-" + std::to_string(getpid()) + ".ogg");
    {
        // This block ends before the first memory reading, so the encoded track is destroyed by
        // then and is not held during decoding.
        tools::builder::Sound track;
        track.milliseconds = TEN_MINUTES_MS;
        track.frequency = 220;
        std::string error;
        const auto bytes = tools::builder::encodeTone(track, error, TEN_MINUTES_MS);
        if (!bytes) {
            std::fprintf(stderr, "cannot make the track: %s\n", error.c_str());
            return 1;
        }
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before it is opened for decoding.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    // Allocated and zero-filled before the first reading, so the buffer is not counted as growth,
    // while what the decoder allocates is.
    std::vector<int16_t> piece(8192);
    const long before = bench::residentKiB();
    long peak = before;
    std::string error;
    auto stream = platform::audio::VorbisFileStream::open(file, error);
    if (!stream) {
        std::fprintf(stderr, "cannot open the track: %s\n", error.c_str());
        return 1;
    }
    std::size_t frames = 0;
    while (const std::size_t got = stream->read(piece.data(), piece.size())) {
        frames += got;
        // True only when the total has just passed a multiple of 8192 * 64 = 524,288, which keeps
        // memory readings rare. With reads of 4096, a total of 524,288 leaves 0 and is sampled;
        // the next leaves 4096 and is not.
        if (frames % (piece.size() * 64) < got) peak = std::max(peak, bench::residentKiB());
    }
    peak = std::max(peak, bench::residentKiB());
    stream.reset();
    std::filesystem::remove(file);
    // Ten minutes at 22,050 frames a second is 13,230,000; a shorter decode would not show the
    // memory of a whole track.
    if (frames < std::size_t{22050} * 600) {
        std::fprintf(stderr, "the track ended early\n");
        return 1;
    }
    std::printf("audio_music_stream_rss_growth %ld KiB\n", peak - before);
    return 0;
}
