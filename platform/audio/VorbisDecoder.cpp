/*
 * Turns Ogg Vorbis data into interleaved 16-bit samples, either a whole effect from memory or a
 * file read piece by piece. Both routes open libvorbisfile through their own read, seek and tell
 * callbacks, check the format, and pull samples through the same decode loop. Before that the Ogg
 * pages are walked once to see that the stream is complete, which the file route can skip.
 * Failures travel as a short phrase in `error`. A file stream keeps its decoder state between
 * reads, so reads and seeks share one position.
 */
#include "platform/audio/VorbisDecoder.h"

#include "zorvane/lang/ReadFile.h"
#include "zorvane/lang/Trace.h"

#include <ogg/ogg.h>
// The header's own stdio callbacks are unused statics; ours are below.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace platform::audio {

namespace {

constexpr std::size_t CHUNK_BYTES = 64 * 1024;

// `at` never passes the end of `bytes`; memoryRead relies on that, since its unsigned subtraction
// would otherwise wrap.
struct MemorySource {
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
};

std::size_t memoryRead(void* out, std::size_t size, std::size_t count, void* source)
{
    auto& s = *static_cast<MemorySource*>(source);
    if (size == 0) return 0;
    // Only whole items are copied, as with fread: with 10 bytes left and a size of 4, at most 2
    // items go out and 2 bytes stay unread.
    const std::size_t wanted = std::min(count, (s.bytes.size() - s.at) / size);
    if (wanted == 0) return 0;
    std::memcpy(out, s.bytes.data() + s.at, wanted * size);
    s.at += wanted * size;
    return wanted;
}

// Follows fseek: 0 on success, -1 with the position unchanged when the target lies outside the
// data. SEEK_SET keeps the base at 0. A target equal to the size is allowed, because the decoder
// seeks to the end to measure the stream.
int memorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto& s = *static_cast<MemorySource*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(s.at);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(s.bytes.size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(s.bytes.size())) return -1;
    s.at = static_cast<std::size_t>(target);
    return 0;
}

long memoryTell(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->at); }

std::size_t fileRead(void* out, std::size_t size, std::size_t count, void* file)
{
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}

int fileSeek(void* file, ogg_int64_t offset, int whence)
{
    return std::fseek(static_cast<std::FILE*>(file), static_cast<long>(offset), whence);
}

long fileTell(void* file) { return std::ftell(static_cast<std::FILE*>(file)); }

const char* vorbisErrorText(long code)
{
    switch (code) {
    case OV_ENOTVORBIS: return "it is not Ogg Vorbis";
    case OV_EBADHEADER: return "its Vorbis header is damaged";
    case OV_EVERSION: return "its Vorbis version is unknown";
    case OV_EREAD: return "it cannot be read";
    case OV_EFAULT: return "the decoder failed";
    default: return "its Vorbis data is damaged";
    }
}

// Channel layout and rate of the stream; false (with the reason) for what we do not play.
bool readFormat(OggVorbis_File& file, int& channels, int& rate, std::string& error)
{
    // Link -1 means the link now being decoded.
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > 192000) {
        error = "it is not mono or stereo Vorbis at a usable rate";
        return false;
    }
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    return true;
}

// Decodes up to `frames` frames; stops early at the end. Returns frames decoded, or -1 on damage.
long decodeFrames(OggVorbis_File& file, int channels, int16_t* out, std::size_t frames, std::string& error)
{
    // Counts frames, not samples or bytes; a stereo frame is two samples, so 4 bytes.
    std::size_t done = 0;
    while (done < frames) {
        int section = 0;
        // 4096 stereo frames ask for 16384 bytes. ov_read may give far less than asked, hence the
        // loop, and the cap of 1 << 20 keeps the request within an int.
        const std::size_t bytes = (frames - done) * static_cast<std::size_t>(channels) * sizeof(int16_t);
        const long got = ov_read(&file, reinterpret_cast<char*>(out + done * static_cast<std::size_t>(channels)),
                                 static_cast<int>(std::min<std::size_t>(bytes, 1 << 20)), 0, 2, 1, &section);
        if (got == OV_HOLE) continue; // a gap in the data; the decoder resynchronises by itself
        if (got < 0) {
            error = vorbisErrorText(got);
            return -1;
        }
        // The end of the stream is no error: the caller gets the frames decoded so far, perhaps 0.
        if (got == 0) break;
        // A chained file may switch layout between its links; mixing layouts would garble the output.
        const vorbis_info* info = ov_info(&file, section);
        if (!info || info->channels != channels) {
            error = "its channel layout changes part way";
            return -1;
        }
        // 4096 bytes of stereo add 1024 frames.
        done += static_cast<std::size_t>(got) / (sizeof(int16_t) * static_cast<std::size_t>(channels));
    }
    return static_cast<long>(done);
}

} // namespace

// Passes the data through libogg's page layer, which checks each page's checksum, without decoding
// any audio. The verdict rests on four facts: whether a page was seen, whether bytes had to be
// skipped, whether bytes remain, and whether the last page closes its stream.
bool isWholeOggStream(const std::function<std::size_t(uint8_t*, std::size_t)>& read, std::string& error)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool lastEnds = false;
    bool damaged = false;
    long pages = 0;
    for (;;) {
        char* buffer = ogg_sync_buffer(&sync, CHUNK_BYTES);
        const std::size_t got = buffer ? read(reinterpret_cast<uint8_t*>(buffer), CHUNK_BYTES) : 0;
        ogg_sync_wrote(&sync, static_cast<long>(got));
        ogg_page page;
        int result = 0;
        // A positive result is a page, 0 means more data is needed, and a negative one means bytes
        // were skipped to find the next page.
        while ((result = ogg_sync_pageout(&sync, &page)) != 0) {
            if (result < 0) {
                damaged = true;
                break;
            }
            ++pages;
            // Overwritten by each page, so only the last page's flag counts; earlier end marks, as
            // in a chained file, do no harm.
            lastEnds = ogg_page_eos(&page) != 0;
        }
        if (damaged || got == 0) break;
    }
    // Bytes that never became a page. This must be read before ogg_sync_clear, which resets the
    // counters.
    const bool leftover = sync.fill > sync.returned;
    ogg_sync_clear(&sync);
    // Tested first because data without any Ogg page also sets `damaged`, and "not an Ogg file" is
    // the more useful reason.
    if (pages == 0) error = "it is not an Ogg file";
    else if (damaged) error = "its Ogg pages are damaged";
    else if (leftover) error = "it is cut short or has stray bytes after its last page";
    else if (!lastEnds) error = "it is cut short";
    else return true;
    return false;
}

std::optional<DecodedSound> decodeVorbis(std::span<const uint8_t> bytes, std::string& error)
{
    MemorySource scan{bytes};
    const auto readScan = [&scan](uint8_t* out, std::size_t size) { return memoryRead(out, 1, size, &scan); };
    if (!isWholeOggStream(readScan, error)) return std::nullopt;

    // A second source, so that the decoder starts at byte 0 while `scan` stands at the end.
    MemorySource source{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{memoryRead, memorySeek, nullptr, memoryTell};
    // A failed open leaves nothing to clear, so ov_clear is needed only from here on.
    if (const int opened = ov_open_callbacks(&source, &file, nullptr, 0, callbacks); opened != 0) {
        error = vorbisErrorText(opened);
        return std::nullopt;
    }
    DecodedSound sound;
    std::optional<DecodedSound> result;
    if (readFormat(file, sound.channels, sound.rate, error)) {
        // At 44100 frames per second the limit is 300 * 44100 = 13230000 frames.
        const auto limit = static_cast<std::size_t>(MAX_EFFECT_MS / 1000 * sound.rate);
        const std::size_t piece = 4096;
        std::size_t frames = 0;
        for (;;) {
            // Makes room for one more piece before decoding. The resize may move the samples, so
            // the output pointer is worked out anew each time round.
            sound.samples.resize((frames + piece) * static_cast<std::size_t>(sound.channels));
            const long got = decodeFrames(file, sound.channels, sound.samples.data() + frames * sound.channels, piece, error);
            if (got < 0) break;
            frames += static_cast<std::size_t>(got);
            // Checked after every piece, so a long file is given up at most one piece past the
            // limit.
            if (frames > limit) {
                error = "it is longer than an effect may be";
                break;
            }
            // Only an empty piece ends the loop; a short one just leads to another try. The resize
            // then cuts off the room that was not filled.
            if (got == 0) {
                sound.samples.resize(frames * static_cast<std::size_t>(sound.channels));
                sound.samples.shrink_to_fit();
                result = std::move(sound);
                break;
            }
        }
    }
    ov_clear(&file);
    return result;
}

struct VorbisFileStream::State {
    zorvane::lang::FileHandle file; // closed after ov_clear, which leaves it open (no close callback)
    OggVorbis_File vorbis{};
    // Set only after the decoder has opened, so an early return from VorbisFileStream::open
    // destroys the State without clearing a decoder that never started.
    bool open = false;

    ~State()
    {
        if (open) ov_clear(&vorbis);
    }
};

std::unique_ptr<VorbisFileStream> VorbisFileStream::open(const std::filesystem::path& file, std::string& error,
                                                         bool checkFraming)
{
    std::unique_ptr<VorbisFileStream> stream(new VorbisFileStream());
    stream->path = file;
    // The decoder is given the address of `vorbis`, which stays put on the heap when the stream's
    // owner changes.
    stream->state = std::make_unique<State>();
    State& s = *stream->state;
    std::string why;
    s.file = zorvane::lang::openRegularFile(file, why);
    if (!s.file) {
        error = "it cannot be opened (" + why + ")";
        return nullptr;
    }
    // The framing check reads the file once, a chunk at a time, so memory stays flat.
    const auto readFile = [&s](uint8_t* out, std::size_t size) { return std::fread(out, 1, size, s.file.get()); };
    if (checkFraming) {
        if (!isWholeOggStream(readFile, error)) return nullptr;
        // The check leaves the file at its end, and the decoder must start from the first page.
        std::rewind(s.file.get());
    }
    const ov_callbacks callbacks{fileRead, fileSeek, nullptr, fileTell};
    if (const int opened = ov_open_callbacks(s.file.get(), &s.vorbis, nullptr, 0, callbacks); opened != 0) {
        error = vorbisErrorText(opened);
        return nullptr;
    }
    s.open = true;
    if (!readFormat(s.vorbis, stream->channelCount, stream->sampleRate, error)) return nullptr;
    // ov_time_total gives a negative code when the length is unknown; the length then becomes 0.
    const double seconds = ov_time_total(&s.vorbis, -1);
    stream->length = seconds > 0 ? seconds * 1000.0 : 0;
    return stream;
}

// Defined here because the unique_ptr can only delete State where the type is complete.
VorbisFileStream::~VorbisFileStream() = default;

std::size_t VorbisFileStream::read(int16_t* out, std::size_t frames)
{
    if (failed) return 0;
    std::string error;
    const long got = decodeFrames(state->vorbis, channelCount, out, frames, error);
    if (got < 0) {
        // Damage is final: later reads give 0 and seeks give false, so the trace appears once.
        // Frames decoded earlier in the failing call are not reported.
        failed = true;
        zorvane::lang::trace("Error: the music file " + path.string() + " stops early: " + error);
        return 0;
    }
    return static_cast<std::size_t>(got);
}

bool VorbisFileStream::seekMs(double ms)
{
    if (failed) return false;
    // 1500 ms at 44100 frames per second is frame 66150; a negative time counts as 0.
    const auto frame = static_cast<ogg_int64_t>(std::max(0.0, ms) * sampleRate / 1000.0);
    return ov_pcm_seek(&state->vorbis, frame) == 0;
}

} // namespace platform::audio
