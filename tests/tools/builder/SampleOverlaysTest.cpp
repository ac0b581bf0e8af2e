// The sample's full-view overlays, laid over every level: each of their pictures is a border
// band or a faint tint, see-through inside, with no mark in the middle of the view.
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

struct Overlay {
    int sprite;
    const char* role;
};

// The screen frame, the film scratches and the frost, all sized to the view and over it.
constexpr Overlay OVERLAYS[] = {{1096, "screen frame"}, {1102, "film scratches"}, {1283, "frost"}};

} // namespace

TEST(SampleOverlays, EveryFrameOfAFullViewOverlayIsSeeThroughInside)
{
    std::string error;
    const auto game = readSampleSources(fs::path(ZORVANE_SOURCE_DIR) / "sample", error);
    ASSERT_TRUE(game) << error;
    for (const Overlay& overlay : OVERLAYS) {
        SCOPED_TRACE(overlay.role);
        auto sprite = std::find_if(game->sprites.begin(), game->sprites.end(), [&](const Sprite& s) { return s.id == overlay.sprite; });
        ASSERT_NE(sprite, game->sprites.end());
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
