// The sample's pictures as a player reads them (the signs, the hazards, the level buttons, the boss
// hits and the debris have files of their own): the full-view overlays are see-through inside, a
// block that is a gap is an outline, and only coins look like coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "tools/builder/SampleArt.h"

namespace sample_art_test {

using namespace sample_art;

// The screen frame, the film scratches and the frost lie over the whole view of every level:
// inside their border band every frame is see-through, with no mark in the middle of the view.
// A flash is the one exception, and brief: played once, its veiled frames last a third of a
// second at most, and the frame it settles into and keeps is see-through.
TEST(SampleArt, EveryFrameOfAFullViewOverlayIsSeeThroughInside)
{
    struct Overlay {
        int sprite;
        const char* role;
    };
    constexpr Overlay OVERLAYS[] = {{1096, "screen frame"}, {1102, "film scratches"}, {1283, "frost"}};
    for (const Overlay& overlay : OVERLAYS) {
        SCOPED_TRACE(overlay.role);
        const Sprite* sprite = spriteOf(sampleGame(), overlay.sprite);
        ASSERT_TRUE(sprite);
        for (const Animation& animation : sprite->animations) {
            SCOPED_TRACE(animation.name);
            auto strip = spriteStrip(animation, 1);
            ASSERT_TRUE(strip);
            const int frameWidth = animation.width / animation.across, frameHeight = animation.height / animation.down;
            // Inside the band (a 24th of the short side) and its edge line, every frame.
            const int margin = std::min(frameWidth, frameHeight) / 24 + 2;
            int veiled = 0;
            if (animation.look == "flash") {
                EXPECT_FALSE(animation.loop) << "a flash that loops never settles";
                veiled = animation.numFrames - 1;
                int veiledMs = 0;
                for (int frame = 0; frame < veiled; ++frame) veiledMs += animation.durations.at(static_cast<std::size_t>(frame));
                EXPECT_LE(veiledMs, 330);
            }
            int opaque = 0;
            for (int frame = veiled; frame < animation.numFrames; ++frame) {
                const int left = (frame % animation.across) * frameWidth, top = (frame / animation.across) * frameHeight;
                for (int y = top + margin; y < top + frameHeight - margin; ++y) {
                    for (int x = left + margin; x < left + frameWidth - margin; ++x) opaque += (strip->getPixel32(x, y) >> 24) > 0x60;
                }
            }
            EXPECT_EQ(opaque, 0);
        }
    }
}

// A toggle or connected block that is a gap, and a mole hole that is in, show the outline of the
// missing block, see-through inside, and not a dim block that reads as floor or as nothing.
TEST(SampleArt, ABlockThatIsAGapIsDrawnAsAnOutline)
{
    for (const int id : {3016, 3017, 3965, 3710}) {
        SCOPED_TRACE(id);
        const Sprite* sprite = spriteOf(sampleGame(), id);
        ASSERT_TRUE(sprite);
        const Animation* gap = animationOf(*sprite, "In");
        ASSERT_TRUE(gap);
        auto strip = spriteStrip(*gap, 1);
        ASSERT_TRUE(strip);
        EXPECT_GE(strip->getPixel32(0, gap->height / 2) >> 24, 0x80u);
        EXPECT_GE(strip->getPixel32(gap->width / 2, 0) >> 24, 0x80u);
        int filled = 0;
        for (int y = 4; y < gap->height - 4; ++y) {
            for (int x = 4; x < gap->width - 4; ++x) filled += (strip->getPixel32(x, y) >> 24) > 0x60;
        }
        // The label's letter may sit inside; a filled block would cover it all.
        EXPECT_LT(filled, (gap->width - 8) * (gap->height - 8) / 4);
    }
}

// A small golden disc reads as a coin, so the levels draw nothing else that way: a lamp is a lamp,
// not a coin out of reach in a corner.
TEST(SampleArt, OnlyCoinsAreSmallGoldenDiscs)
{
    const Game& game = sampleGame();
    auto golden = [](uint32_t argb) {
        const double r = channel(argb, 16) / 255.0, g = channel(argb, 8) / 255.0, b = channel(argb, 0) / 255.0;
        const double high = std::max({r, g, b}), low = std::min({r, g, b});
        if ((argb >> 24) < 0x80 || high < 0.75 || high - low < 0.3 * high || high != r) return false;
        // Hue from red (0) over orange to yellow (60 degrees): gold lies between 35 and 60.
        const double hue = 60 * (g - b) / (high - low);
        return hue >= 35 && hue <= 60;
    };
    int coins = 0;
    for (const Scene& scene : game.scenes) {
        for (const ActorInstance& placed : scene.actors) {
            const ActorType* type = placedType(game, placed);
            const Sprite* sprite = placedSprite(game, placed);
            if (!type || !sprite) continue;
            const bool coin = type->name.find("Coin") != std::string::npos;
            for (const Animation& animation : sprite->animations) {
                const bool small = animation.width / animation.across <= 32 && animation.height / animation.down <= 32;
                if (animation.look != "round" || !small || !golden(animation.colour)) continue;
                if (coin) {
                    ++coins;
                    continue;
                }
                ADD_FAILURE() << "scene " << scene.id << ", placed " << placed.aid << " (" << type->name << ", " << animation.name
                              << ") is drawn as a coin";
            }
        }
    }
    EXPECT_GT(coins, 0) << "the coins themselves are golden discs";
}

} // namespace sample_art_test
