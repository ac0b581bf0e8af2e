#include "support/FrontEndGame.h"

#include "zorvane/models/SoundChannel.h"

#include <gtest/gtest.h>

namespace scene_events_28_test {

namespace {

using zorvane::lang::Value;

using Boot = zorvane::testsupport::FrontEndGame;

} // namespace

TEST_F(Boot, HandsOverToTheTitleWithTheGameDataValuesWhenThereIsNoSave)
{
    if (!start(28)) GTEST_SKIP() << skipReason;
    EXPECT_EQ(sceneID(), 28);
    ASSERT_TRUE(runUntilScene(17, 200));
    EXPECT_EQ(sceneName(), "TitleScreen");
    // The title took scheme 1 and advanced it for the next visit.
    EXPECT_EQ(attribute("TitleBackgroundColor").asInt(), 2);
    EXPECT_TRUE(attribute("MusicON").asBool());
}

TEST_F(Boot, LoadsTheSaveBeforeTheTitleReadsIt)
{
    auto saved = zorvane::lang::makeMap();
    saved->set("Level_001", Value("2,3"));
    writeSave({{"TitleBackgroundColor", Value(3)},
               {"MusicON", Value(false)},
               {"CurrentLevelSelectScene", Value("LevelSelect_BONUS")},
               {"LevelsCompleted", Value(saved)}});
    if (!start(28)) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(runUntilScene(17, 200));

    // Scheme 3 was the one read: the frame shows its animation and the next visit takes 4.
    ASSERT_TRUE(frame());
    EXPECT_EQ(frame()->getAnimation(), "Pink");
    EXPECT_EQ(attribute("TitleBackgroundColor").asInt(), 4);
    EXPECT_EQ(attribute("CurrentLevelSelectScene").toString(), "LevelSelect_005");
    ASSERT_TRUE(levels());
    EXPECT_EQ(levels()->get("Level_001").toString(), "2,3");

    // The music runs from 800 ms on, silent since the save turned it off.
    run(900);
    auto channel = engine().channels[20];
    EXPECT_TRUE(channel->currentSound);
    EXPECT_DOUBLE_EQ(channel->volume, 0);
}

} // namespace scene_events_28_test
