// The sample's pictures as a player reads them: the full-view overlays are see-through inside,
// hazards are red spikes and their safe states are not drawn as grass; and a look drawn into a
// part of its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/builder/Pictures.h"
#include "tools/builder/SampleSource.h"

namespace {

namespace fs = std::filesystem;
using namespace tools::builder;

const Game& sampleGame()
{
    static const std::optional<Game> game = [] {
        std::string error;
        auto read = readSampleSources(fs::path(ZORVANE_SOURCE_DIR) / "sample", error);
        EXPECT_TRUE(read) << error;
        return read;
    }();
    return *game;
}

const Sprite* spriteOf(const Game& game, int id)
{
    auto found = std::find_if(game.sprites.begin(), game.sprites.end(), [&](const Sprite& s) { return s.id == id; });
    return found == game.sprites.end() ? nullptr : &*found;
}

const Animation* animationOf(const Sprite& sprite, const std::string& name)
{
    auto found = std::find_if(sprite.animations.begin(), sprite.animations.end(), [&](const Animation& a) { return a.name == name; });
    return found == sprite.animations.end() ? nullptr : &*found;
}

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

} // namespace

// The screen frame, the film scratches and the frost lie over the whole view of every level:
// inside their border band every frame is see-through, with no mark in the middle of the view.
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
            int opaque = 0;
            for (int frame = 0; frame < animation.numFrames; ++frame) {
                const int left = (frame % animation.across) * frameWidth, top = (frame / animation.across) * frameHeight;
                for (int y = top + margin; y < top + frameHeight - margin; ++y) {
                    for (int x = left + margin; x < left + frameWidth - margin; ++x) opaque += (strip->getPixel32(x, y) >> 24) > 0x60;
                }
            }
            EXPECT_EQ(opaque, 0);
        }
    }
}

// The hazards of the ordinary levels are spikes drawn red; the safe states of the blocks that
// turn their spikes away are grey, never the green of grass.
TEST(SampleArt, HazardsAreRedSpikesAndSafeStatesAreGrey)
{
    struct Look {
        int sprite;
        const char* animation;
        bool hazard;
    };
    constexpr Look LOOKS[] = {
        {3020, "Normal", true},         // spikes (levels 1, 2, 4)
        {4715, "UP_OUT", true},         // spike toggle, spikes up (level 11)
        {4715, "UP_PRESSED", true},     //
        {4715, "DOWN_OUT", false},      // spike toggle, spikes down
        {4715, "DOWN_PRESSED", false},  //
        {4716, "Out_SpikeUp", true},    // rotating spike block, spikes up (level 11)
        {4716, "Press_SpikeUp", true},  //
        {4716, "Out_SpikeDown", false}, // rotating spike block, spikes down: the floor
        {4716, "Press_SpikeDown", false},
        {1047, "Normal", true},         // moving spike 47 (level 35)
        {4725, "Normal", true},         // vertical mover's spikes (level 4)
    };
    for (const Look& look : LOOKS) {
        SCOPED_TRACE(std::to_string(look.sprite) + " " + look.animation);
        const Sprite* sprite = spriteOf(sampleGame(), look.sprite);
        ASSERT_TRUE(sprite);
        const Animation* animation = animationOf(*sprite, look.animation);
        ASSERT_TRUE(animation);
        const uint32_t r = channel(animation->colour, 16), g = channel(animation->colour, 8), b = channel(animation->colour, 0);
        if (look.hazard) {
            EXPECT_EQ(animation->look, "spike");
            EXPECT_GE(r, 0xA0u);
            EXPECT_GE(r, g + 0x50);
            EXPECT_GE(r, b + 0x40);
        } else {
            const uint32_t high = std::max({r, g, b}), low = std::min({r, g, b});
            EXPECT_LE(high - low, 0x20u) << "a safe state is grey";
        }
    }
}

// `art=` puts the look into a part of the frame; the rest of the frame stays see-through, and a
// part outside the frame is refused.
TEST(SampleArt, ALookFillsOnlyTheArtPartOfItsFrame)
{
    Game game;
    std::string error;
    ASSERT_TRUE(readGameSource(game, "sprite 9 S look=block\nanimation 9 0 Up frame=40x60 frames=2 colour=#c03030 art=4,0,32x20\n", "game.txt",
                               error))
        << error;
    const Animation& a = game.sprites.at(0).animations.at(0);
    auto strip = spriteStrip(a, 1);
    ASSERT_TRUE(strip);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const int left = frame * 40;
        EXPECT_EQ(strip->getPixel32(left + 20, 10) >> 24, 0xFFu);
        for (const auto& [x, y] : {std::pair{2, 10}, std::pair{38, 10}, std::pair{20, 30}, std::pair{20, 59}}) {
            EXPECT_EQ(strip->getPixel32(left + x, y) >> 24, 0u) << x << "," << y;
        }
    }
    for (const char* bad : {"art=0,50,40x20", "art=-1,0,4x4", "art=0,0,0x4", "art=1,2"}) {
        Game refused;
        const std::string text = std::string("sprite 9 S\nanimation 9 0 Up frame=40x60 ") + bad + "\n";
        EXPECT_FALSE(readGameSource(refused, text, "game.txt", error)) << bad;
    }
}
