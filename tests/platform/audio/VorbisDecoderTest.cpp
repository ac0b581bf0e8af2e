/*
 * Decodes generated Ogg Vorbis tones, both whole from memory and piece by piece from a file, and
 * checks lengths, seeking and refusals. The decoders hand back an error text, while AudioClip,
 * built on the same input, returns nothing and leaves a trace naming the clip. Broken input is
 * made by cutting or altering good bytes, so each case differs from a valid file in one known way.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisDecoder.h"
#include "support/TemporaryFolder.h"
#include "support/audio/Tones.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform::audio {
namespace {

using zorvane::testsupport::toneBytes;

// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path is returned.
std::filesystem::path writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

TEST(VorbisDecoder, DecodesAWholeFileToItsExactLength)
{
    std::string error;
    const auto sound = decodeVorbis(toneBytes(250), error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->rate, 22050);
    EXPECT_EQ(sound->frames(), 22050u / 4); // 5512.5 frames, whole ones kept
    // Dropping the half frame costs a little: 5512 / 22050 s is about 249.98 ms, within the
    // tolerance.
    EXPECT_NEAR(sound->lengthMs(), 250, 0.05);
}

TEST(VorbisDecoder, RefusesWhatIsNotOneWholeOggVorbisFileAndSaysWhy)
{
    const auto good = toneBytes(400);
    auto half = good;
    half.resize(good.size() / 2);
    auto lastPageCut = good;
    // Three missing bytes are enough, as the last page then holds less than its header announces.
    lastPageCut.resize(good.size() - 3);
    auto trailing = good;
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    auto damagedPage = good;
    // Flipping bits keeps the length, so only the page's checksum can tell that something changed.
    damagedPage[good.size() / 2] ^= 0x55;
    // Starts with the four letters that open an Ogg page, so a check of those alone would let it
    // through.
    const std::string text = "OggS but really just some text";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not an Ogg file"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not an Ogg file"},
        {"half", half, "cut short"},
        {"last page cut", lastPageCut, "cut short"},
        {"trailing bytes", trailing, "stray bytes"},
        {"damaged page", damagedPage, "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(decodeVorbis(c.bytes, error));
        // Only a part of the message is compared, which leaves its full wording free.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(VorbisDecoder, AClipThatCannotBeDecodedIsTracedWithItsFileNameAndStaysSilent)
{
    zorvane::lang::TraceCapture traces;
    auto bytes = toneBytes(300);
    bytes.resize(bytes.size() - 40);
    EXPECT_FALSE(AudioClip::decode(bytes, "assets/sfx/sound-9.ogg"));
    // A failure must leave exactly one line, holding both the name and the reason.
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("assets/sfx/sound-9.ogg"), std::string::npos);
    EXPECT_NE(traces.lines()[0].find("cut short"), std::string::npos);
}

TEST(VorbisFileStream, ReadsAFileInPiecesSeeksAndEnds)
{
    zorvane::testsupport::TemporaryFolder folder;
    const auto file = writeFile(folder.path() / "music.ogg", toneBytes(1000, 220));
    std::string error;
    auto stream = VorbisFileStream::open(file, error);
    ASSERT_TRUE(stream) << error;
    EXPECT_DOUBLE_EQ(stream->lengthMs(), 1000);
    std::vector<int16_t> piece(4096);
    std::size_t total = 0;
    while (const std::size_t got = stream->read(piece.data(), piece.size())) total += got;
    EXPECT_EQ(total, 22050u);
    // Seeking must work even after the end was reached. From 500 ms half the samples remain,
    // 11025.
    ASSERT_TRUE(stream->seekMs(500));
    total = 0;
    while (const std::size_t got = stream->read(piece.data(), piece.size())) total += got;
    EXPECT_EQ(total, 22050u / 2);
}

TEST(VorbisFileStream, RefusesAMissingOrCutShortFileAndTheClipTracesItsName)
{
    zorvane::testsupport::TemporaryFolder folder;
    auto bytes = toneBytes(800);
    bytes.resize(bytes.size() * 2 / 3);
    const auto cut = writeFile(folder.path() / "cut.ogg", bytes);
    std::string error;
    EXPECT_FALSE(VorbisFileStream::open(folder.path() / "missing.ogg", error));
    EXPECT_FALSE(VorbisFileStream::open(cut, error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    // Capturing starts after the direct opens above, so what it holds comes from AudioClip::stream
    // alone.
    zorvane::lang::TraceCapture traces;
    EXPECT_FALSE(AudioClip::stream(cut));
    EXPECT_TRUE(traces.contains(cut.string()));
}

} // namespace
} // namespace platform::audio
