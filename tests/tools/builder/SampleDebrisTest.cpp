// What the sample throws and lays over the action: a death's and a coin box's shards are neither
// the hero's colour nor the chips', and puffs and speed lines leave what lies behind them in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "tools/builder/SampleArt.h"

namespace sample_debris_test {

using namespace sample_art;

// The shards a death throws from the hero are the ones a coin box throws as it breaks, so they
// are neither his colour, which would make a box's break look like him breaking apart, nor the
// gold chips of a smash: pale grey splinters, a third of his width or more, that stand out on the
// dark red a death turns the screen and on a level's dark blue, where a coin box breaks.
TEST(SampleDebris, TheShardsOfADeathAndOfACoinBoxAreNeitherHisColourNorTheChips)
{
    const Animation* hero = sampleAnimation(3000, "Box");
    const Animation* shard = sampleAnimation(3003, "Shard");
    const Animation* chip = sampleAnimation(1082, "Normal");
    ASSERT_TRUE(hero && shard && chip);
    // Channel by channel, as far apart as the eye tells colours apart at a glance.
    auto apart = [](uint32_t a, uint32_t b) {
        int most = 0;
        for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int(channel(a, shift)) - int(channel(b, shift))));
        return most;
    };
    EXPECT_GE(apart(shard->colour, hero->colour), 0x60) << std::hex << shard->colour << " beside the hero's " << hero->colour;
    EXPECT_GE(apart(shard->colour, chip->colour), 0x30) << std::hex << shard->colour << " beside the chips' " << chip->colour;
    // Grey: no channel far from the others.
    const int high = int(std::max({channel(shard->colour, 16), channel(shard->colour, 8), channel(shard->colour, 0)}));
    const int low = int(std::min({channel(shard->colour, 16), channel(shard->colour, 8), channel(shard->colour, 0)}));
    EXPECT_LE(high - low, 0x20) << std::hex << shard->colour;
    for (const uint32_t ground : {0xFFB95C48u, 0xFF2B3A55u}) EXPECT_GE(apart(shard->colour, ground), 0x60) << std::hex << ground;
    EXPECT_GE(shard->width / shard->across * 3, hero->width / hero->across);
    EXPECT_GE(shard->height / shard->down * 3, hero->width / hero->across);
}

// What flies over the action never hides it: the dust and smoke puffs, which a boss hit throws
// over its "HIT!", are see-through everywhere, and the speed lines over a falling hero are thin
// streaks, never a box that reads as something falling with him.
TEST(SampleDebris, PuffsAndSpeedLinesLeaveWhatLiesBehindThemInSight)
{
    struct Overlay {
        int sprite;
        const char* animation;
        uint32_t mostAlpha;    // no pixel more opaque than this
        double mostCovered;    // the share of each frame drawn at all
    };
    constexpr Overlay OVERLAYS[] = {{3002, "Puff", 0xA0, 1.0}, {3001, "Lines", 0xFF, 0.25}};
    for (const Overlay& overlay : OVERLAYS) {
        SCOPED_TRACE(overlay.animation);
        const Animation* animation = sampleAnimation(overlay.sprite, overlay.animation);
        ASSERT_TRUE(animation);
        auto strip = spriteStrip(*animation, 1);
        ASSERT_TRUE(strip);
        const int frameWidth = animation->width / animation->across, frameHeight = animation->height / animation->down;
        for (int frame = 0; frame < animation->numFrames; ++frame) {
            const int left = (frame % animation->across) * frameWidth, top = (frame / animation->across) * frameHeight;
            uint32_t most = 0;
            int covered = 0;
            for (int y = top; y < top + frameHeight; ++y) {
                for (int x = left; x < left + frameWidth; ++x) {
                    const uint32_t alpha = strip->getPixel32(x, y) >> 24;
                    most = std::max(most, alpha);
                    covered += alpha > 0x20;
                }
            }
            EXPECT_LE(most, overlay.mostAlpha) << "frame " << frame;
            EXPECT_LE(covered, overlay.mostCovered * frameWidth * frameHeight) << "frame " << frame;
        }
    }
}

} // namespace sample_debris_test
