#include "support/FrontEndGame.h"

#include "zorvane/models/SoundChannel.h"

#include <gtest/gtest.h>

namespace design_260_260_test {

namespace {

using zorvane::lang::Value;
using AudioToggles = zorvane::testsupport::FrontEndGame;

// World one's page: the music toggle (type 384) and the sound-effects toggle.
constexpr int MUSIC = 102, EFFECTS = 104;

} // namespace

TEST_F(AudioToggles, FlipTheSettingsWithoutSavingAndOnlyTheMusicToggleTouchesAChannel)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    run(1300); // the page music plays at 40 % and both toggles have popped in
    auto music = engine().channels[20];
    auto ambience = engine().channels[21];
    ASSERT_TRUE(music->currentSound);
    EXPECT_NEAR(music->volume, 0.4, 1e-9);
    const double ambienceVolume = ambience->volume;
    EXPECT_EQ(actor(MUSIC)->getAnimation(), "In");

    tapActor(MUSIC);
    EXPECT_FALSE(attribute("MusicON").asBool());
    EXPECT_EQ(actor(MUSIC)->getAnimation(), "Out");
    run(400);
    EXPECT_NEAR(music->volume, 0, 1e-9);
    EXPECT_TRUE(saved("MusicON").asBool()); // the next page start saves it

    tapActor(MUSIC);
    EXPECT_TRUE(attribute("MusicON").asBool());
    run(300);
    EXPECT_NEAR(music->volume, 0.75, 1e-9);

    tapActor(EFFECTS);
    EXPECT_FALSE(attribute("SoundEffectsON").asBool());
    EXPECT_EQ(actor(EFFECTS)->getAnimation(), "Out");
    run(400);
    EXPECT_NEAR(music->volume, 0.75, 1e-9);
    EXPECT_EQ(ambience->volume, ambienceVolume);
    EXPECT_TRUE(saved("SoundEffectsON").asBool());

    // A new page saves the settings as they stand.
    enter(16);
    EXPECT_FALSE(saved("SoundEffectsON").asBool());
    EXPECT_EQ(actor(EFFECTS)->getAnimation(), "Out");
}

} // namespace design_260_260_test
