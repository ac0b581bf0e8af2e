/*
 * Generates a tone sample by sample and compresses it in memory to an Ogg Vorbis stream. The sound
 * is checked first, then the three Vorbis headers are written, then samples go through the encoder
 * in chunks. Each chunk passes from analysis buffer to blocks, from blocks to packets and from
 * packets to pages, and finished pages are appended to the result. A write of zero samples ends
 * the stream and drains what the encoder still holds.
 */
#include "tools/builder/ToneEncoder.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/builder/ToneWave.h"

namespace tools::builder {

namespace {

constexpr int RATE = ToneWave::RATE;
constexpr int CHUNK = 1024;

// The libvorbis and libogg states in the order they must be released.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp and block are initialised, so that an early return on refused settings releases
    // only what was set up.
    bool dspReady = false;

    Encoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, 0x5A0A5A0A);
    }
    ~Encoder()
    {
        ogg_stream_clear(&stream);
        if (dspReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would release the same library memory a second time.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    // The page only points into the stream's own memory, so its bytes are copied before the next
    // libogg call can reuse them.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::optional<std::vector<uint8_t>> encodeTone(const Sound& sound, std::string& error, int32_t maxMs)
{
    // Must come before the ToneWave is built, which relies on a sound without faults.
    if (auto fault = ToneWave::fault(sound, maxMs)) {
        error = *fault;
        return std::nullopt;
    }
    ToneWave tone(sound);
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, RATE, 0.1F) != 0) {
        error = "the Vorbis encoder refused its settings";
        return std::nullopt;
    }
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.dspReady = true;

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codeHeader);
    // Flushing forces the headers out even though they do not fill a page, so the audio starts on
    // a fresh one, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);

    const long total = tone.length();
    long written = 0;
    bool ended = false;
    while (!ended) {
        // One second is 22050 samples: 21 full chunks and one of 546. The next pass finds 0 left
        // and signals the end.
        const long count = std::min<long>(CHUNK, total - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
            for (long i = 0; i < count; ++i) buffer[0][i] = tone.sample(written + i);
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
            written += count;
        } else {
            vorbis_analysis_wrote(&e.dsp, 0); // end of stream
        }
        // A chunk may complete no block or several, so each stage is emptied before more samples
        // go in.
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            // No packet is taken here, because the bitrate manager hands them out below.
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // The pass that signalled the end is the last one even if no page carried the end mark;
        // any packets still waiting are flushed.
        if (count <= 0 && !ended) {
            while (ogg_stream_flush(&e.stream, &page) != 0) appendPage(out, page);
            ended = true;
        }
    }
    return out;
}

} // namespace tools::builder
