#include "scripts/ZorvanePreloader.h"

#include <gtest/gtest.h>

using scripts::ZorvanePreloader;

TEST(ZorvanePreloader, StaysUpThroughProgressAndGoesAwayOnCompletion)
{
    ZorvanePreloader screen;
    int completions = 0;
    screen.onComplete.push_back([&] {
        EXPECT_FALSE(screen.attached()); // detached before the engine starts
        ++completions;
    });
    screen.onUpdate(1, 3);
    screen.onUpdate(2, 3);
    EXPECT_TRUE(screen.attached());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(screen.loadedSoFar(), 2);

    screen.onLoaded();
    EXPECT_TRUE(screen.ready);
    EXPECT_EQ(completions, 1);
}

TEST(ZorvanePreloader, WaitsForAPlayingAdBeforeGoingAway)
{
    ZorvanePreloader screen;
    int completions = 0;
    screen.onComplete.push_back([&] { ++completions; });
    screen.adPlaying = true;
    screen.onLoaded();
    EXPECT_TRUE(screen.ready);
    EXPECT_TRUE(screen.attached());
    EXPECT_EQ(completions, 0);

    screen.adFinished();
    EXPECT_FALSE(screen.attached());
    EXPECT_EQ(completions, 1);
}

TEST(ZorvanePreloader, AnAdEndingBeforeTheAssetsAreLoadedChangesNothing)
{
    ZorvanePreloader screen;
    int completions = 0;
    screen.onComplete.push_back([&] { ++completions; });
    screen.adPlaying = true;
    screen.adFinished();
    EXPECT_TRUE(screen.attached());
    EXPECT_EQ(completions, 0);
}
