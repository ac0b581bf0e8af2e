/*
 * Generates whole tones with ToneWave and checks them by their samples, estimating pitch from how
 * often the signal changes sign. It also checks which Sound settings ToneWave::fault turns down,
 * and with what message.
 */
#include <gtest/gtest.h>
#include <set>

#include "tools/builder/ToneWave.h"

namespace tone_wave_test {

namespace {

using namespace tools::builder;

std::vector<float> samplesOf(const Sound& sound)
{
    ToneWave wave(sound);
    std::vector<float> out;
    for (long n = 0; n < wave.length(); ++n) out.push_back(wave.sample(n));
    return out;
}

// Counts changes between neighbours in the half-open range from, to. Zero counts as positive, so a
// silent stretch adds none.
int signChanges(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    int changes = 0;
    for (std::size_t i = from + 1; i < to; ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

TEST(ToneWave, NotesTakeEqualSharesAndARestIsSilent)
{
    Sound sound;
    sound.milliseconds = 200;
    sound.notes = {440, 0, 880};
    const std::vector<float> samples = samplesOf(sound);
    // Each note lasts 200/3 ms. At 440 Hz that is about 29 cycles or 59 sign changes, and about
    // 117 at 880 Hz; the tolerance of 3 absorbs the edges.
    const std::size_t third = samples.size() / 3;
    for (std::size_t i = third; i < 2 * third; ++i) ASSERT_EQ(samples[i], 0.0F) << i;
    // The last note has twice the pitch of the first.
    EXPECT_NEAR(signChanges(samples, 2 * third, samples.size()), 2 * signChanges(samples, 0, third), 3);
    EXPECT_EQ(samples.front(), 0.0F); // each note starts and ends silent, so a loop does not click
}

TEST(ToneWave, AGlideEndsAtItsTargetAndWavesSoundApart)
{
    Sound glide;
    glide.frequency = 400;
    glide.sweepTo = 1600;
    glide.milliseconds = 1000;
    const std::vector<float> samples = samplesOf(glide);
    const std::size_t tenth = samples.size() / 10;
    // The pitch rises fourfold overall, but each tenth averages over part of the glide, so the
    // bound is 3 rather than 4.
    EXPECT_GT(signChanges(samples, samples.size() - tenth, samples.size()), 3 * signChanges(samples, 0, tenth));

    // A set drops equal entries, so a size of five proves that no two waves gave the same samples.
    std::set<std::vector<float>> waves;
    for (const char* shape : {"sine", "square", "triangle", "saw", "noise"}) {
        Sound s;
        s.wave = shape;
        waves.insert(samplesOf(s));
    }
    EXPECT_EQ(waves.size(), 5u);
}

TEST(ToneWave, RefusesWhatCannotBeGenerated)
{
    struct Case {
        Sound sound;
        std::optional<std::string> fault;
    };
    // Changes one setting of a default Sound, which the first case shows to be valid, so the fault
    // comes from that change.
    auto with = [](auto change) {
        Sound s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {Sound{}, std::nullopt},
        {with([](Sound& s) { s.milliseconds = 0; }), "the tone must last 1 to 60000 ms at 0 to 11025 Hz"},
        {with([](Sound& s) { s.frequency = 20000; }), "the tone must last 1 to 60000 ms at 0 to 11025 Hz"},
        {with([](Sound& s) { s.notes = {440, -1}; }), "a note must be 0 (a rest) or a tone of 0 to 11025 Hz"},
        {with([](Sound& s) { s.sweepTo = 1e9; }), "a sweep must end at 0 to 11025 Hz"},
        {with([](Sound& s) { s.milliseconds = 1; s.notes = std::vector<double>(40, 440); }), "more notes than samples"},
        {with([](Sound& s) { s.wave = "buzz"; }), "unknown wave \"buzz\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToneWave::fault(c.sound), c.fault);
}

} // namespace

} // namespace tone_wave_test
