// The builder's options that draw into parts of a frame: a look and a label in parts of their
// own, and rows of spike teeth laid over a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/SampleArt.h"

namespace frame_parts_test {

using namespace sample_art;

// `art=` puts the look into a part of the frame; the rest of the frame stays see-through, and a
// part outside the frame is refused. `art-frames=` gives each frame a part of its own, or none
// ("-"), so a hazard can be drawn where its contact shape lies frame by frame; one part for each
// frame, inside the frame, and not beside `art=`. `label-at=` and `label-ink=` set the label in a
// part of its own, in a colour of its own, `label-from=` and `label-to=` in some frames only;
// `label-size=` sets it larger, and `label-width=` narrows its letters so that a narrow part holds
// them taller.
TEST(FrameParts, ALookFillsOnlyTheArtPartOfItsFrame)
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
    // A part for each frame: none in the first, a low one in the second.
    Game framed;
    ASSERT_TRUE(readGameSource(framed, "sprite 9 S look=spike\nanimation 9 0 Up frame=40x60 frames=2 colour=#c03030 art-frames=-;4,30,32x20\n",
                               "game.txt", error))
        << error;
    auto perFrame = spriteStrip(framed.sprites.at(0).animations.at(0), 1);
    ASSERT_TRUE(perFrame);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool inPart = x >= 40 + 4 && x < 40 + 36 && y >= 30 && y < 50;
            if (!inPart) {
                EXPECT_EQ(perFrame->getPixel32(x, y) >> 24, 0u) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(perFrame->getPixel32(40 + 20, 49) >> 24, 0xFFu) << "the spike row's foot";
    // A label set in a part of its own and coloured apart from the ink.
    Game labelled;
    ASSERT_TRUE(readGameSource(labelled, "sprite 9 S look=figure ink=#000000\nanimation 9 0 Up frame=40x60 colour=#ffffff art=0,0,20x20 "
                                         "label=\"H\" label-at=0,30,40x30 label-ink=#00ff00\n", "game.txt", error))
        << error;
    auto withLabel = spriteStrip(labelled.sprites.at(0).animations.at(0), 1);
    ASSERT_TRUE(withLabel);
    int green = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 40; ++x) {
            const uint32_t p = withLabel->getPixel32(x, y);
            if ((p >> 24) < 0x80 || channel(p, 16) > 0x40 || channel(p, 8) < 0xC0 || channel(p, 0) > 0x40) continue;
            ++green;
            EXPECT_GE(y, 30) << x << "," << y;
        }
    }
    EXPECT_GT(green, 20);
    // A label shown only in the frames from `label-from=` to `label-to=`, here the second of three.
    Game someFrames;
    ASSERT_TRUE(readGameSource(someFrames, "sprite 9 S look=panel\nanimation 9 0 Up frame=40x30 frames=3 colour=#000000 label=\"H\" "
                                           "label-ink=#00ff00 label-from=1 label-to=1\n", "game.txt", error))
        << error;
    auto inSome = spriteStrip(someFrames.sprites.at(0).animations.at(0), 1);
    ASSERT_TRUE(inSome);
    for (int frame = 0; frame < 3; ++frame) {
        int inked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) inked += inSome->getPixel32(frame * 40 + x, y) == 0xFF00FF00u;
        EXPECT_EQ(inked > 0, frame == 1) << "frame " << frame << ": " << inked << " pixels of the label";
    }
    // A label set larger than usual in a thin part, and one narrowed to stand taller in a narrow
    // part: the rows and columns its letters take.
    struct Extent {
        int rows = 0, columns = 0;
    };
    auto letters = [&](const std::string& frame, const std::string& text, const std::string& options) {
        Game sized;
        EXPECT_TRUE(readGameSource(sized, "sprite 9 S look=panel ink=#ffffff\nanimation 9 0 Up frame=" + frame + " colour=#000000 label=\"" + text +
                                              "\" " + options + "\n",
                                   "game.txt", error))
            << error;
        Animation plain = sized.sprites.at(0).animations.at(0);
        auto strip = spriteStrip(plain, 1);
        plain.label.clear();
        auto bare = spriteStrip(plain, 1);
        Extent extent;
        std::vector<bool> column(static_cast<std::size_t>(plain.width), false);
        for (int y = 0; strip && bare && y < plain.height; ++y) {
            bool changed = false;
            for (int x = 0; x < plain.width; ++x) {
                if (strip->getPixel32(x, y) == bare->getPixel32(x, y)) continue;
                changed = true;
                column[static_cast<std::size_t>(x)] = true;
            }
            extent.rows += changed;
        }
        extent.columns = static_cast<int>(std::count(column.begin(), column.end(), true));
        return extent;
    };
    const int usual = letters("64x16", "H", "").rows, larger = letters("64x16", "H", "label-size=110").rows;
    EXPECT_GE(larger, usual + 4) << "from " << usual << " rows";
    EXPECT_LE(larger, 16);
    const Extent plainDigit = letters("9x22", "8", "label-size=95"), narrowed = letters("9x22", "8", "label-size=95 label-width=55");
    EXPECT_GE(narrowed.rows, plainDigit.rows + 5) << "from " << plainDigit.rows << " rows";
    EXPECT_LE(narrowed.columns, 8);
    for (const char* bad : {"art=0,50,40x20", "art=-1,0,4x4", "art=0,0,0x4", "art=1,2", "label-at=0,50,40x20", "label-at=1,2", "label-from=1",
                            "label-from=-1", "label-to=1", "label-to=-1", "art-frames=-;0,0,4x4", "art-frames=0,50,40x20", "art-frames=;0,0,4x4",
                            "art=0,0,4x4 art-frames=0,0,4x4", "label-size=5", "label-size=300", "label-width=10", "label-width=150"}) {
        Game refused;
        const std::string text = std::string("sprite 9 S\nanimation 9 0 Up frame=40x60 ") + bad + "\n";
        EXPECT_FALSE(readGameSource(refused, text, "game.txt", error)) << bad;
    }
}

// `spikes=` lays rows of teeth over a look, in parts of the frame: each row fills its part, its
// base solid along the edge opposite the way it points and its tips along that edge, with the
// look showing between the teeth; the rest of the frame keeps the look as it was, and every frame
// of the animation shows the same rows. Teeth take the levels' spike red unless `spike-colour=`
// names another. A row that points no known way, or a part outside the frame, is refused.
TEST(FrameParts, SpikesLaidOverALookFillTheirPartsPointingTheWayGiven)
{
    struct Case {
        const char* options;
        uint32_t teeth;
    };
    constexpr Case CASES[] = {{"spikes=0,10,10x40,left;20,0,20x10", 0xFFC03030u},
                              {"spikes=0,10,10x40,left;20,0,20x10,up spike-colour=#ff0000", 0xFFFF0000u}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.options);
        Game game;
        std::string error;
        const std::string text = std::string("sprite 9 S look=panel\nanimation 9 0 Up frame=40x60 frames=2 colour=#808080 ") + c.options + "\n";
        ASSERT_TRUE(readGameSource(game, text, "game.txt", error)) << error;
        const Animation& a = game.sprites.at(0).animations.at(0);
        Animation plain = a;
        plain.spikes.clear();
        auto strip = spriteStrip(a, 1), bare = spriteStrip(plain, 1);
        ASSERT_TRUE(strip && bare);
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            const int left = frame * 40;
            auto tooth = [&](int x, int y) { return strip->getPixel32(left + x, y) != bare->getPixel32(left + x, y); };
            // How much of a band of the frame (x0 <= x < x1, y0 <= y < y1) the teeth cover.
            auto covered = [&](int x0, int y0, int x1, int y1) {
                int n = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) n += tooth(x, y);
                return double(n) / ((x1 - x0) * (y1 - y0));
            };
            // Outside the two parts the frame is the plain panel's.
            int changed = 0, inTeethColour = 0;
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const bool inPart = (x < 10 && y >= 10 && y < 50) || (x >= 20 && y < 10);
                    if (!inPart) changed += tooth(x, y);
                    inTeethColour += strip->getPixel32(left + x, y) == c.teeth;
                }
            }
            EXPECT_EQ(changed, 0);
            EXPECT_GT(inTeethColour, 30);
            // The left row stands on x 8-9 and points to x 0; the other stands on y 8-9 and points up.
            EXPECT_GE(covered(8, 10, 10, 50), 0.8) << "the base is solid";
            EXPECT_LE(covered(0, 10, 2, 50), 0.35) << "the tips stand apart, the panel between them";
            EXPECT_GT(covered(0, 10, 2, 50), 0.0);
            EXPECT_GE(covered(20, 8, 40, 10), 0.8);
            EXPECT_LE(covered(20, 0, 40, 2), 0.35);
        }
    }
    for (const char* bad :
         {"spikes=0,0,4x4,sideways", "spikes=0,50,40x20", "spikes=1,2", "spikes=0,0,4x4;", "spikes=0,0,4x4,", "spikes=-1,0,4x4,up"}) {
        Game refused;
        std::string error;
        const std::string text = std::string("sprite 9 S\nanimation 9 0 Up frame=40x60 ") + bad + "\n";
        EXPECT_FALSE(readGameSource(refused, text, "game.txt", error)) << bad;
    }
}

// `marks=` lays a row of round marks over a look: as many as asked, evenly along the part, the
// first ones as many as spent dark and the others lit (in `mark-colour=` when named); the rest of
// the frame keeps the look. A row with no room, a count out of 1 to 16 or more spent than there
// are is refused.
TEST(FrameParts, MarksLaidOverALookAreLitButForTheSpentOnes)
{
    Game game;
    std::string error;
    ASSERT_TRUE(readGameSource(game, "sprite 9 S look=panel\nanimation 9 0 Up frame=60x40 colour=#808080 marks=0,10,60x20,3,1 mark-colour=#ffff00\n",
                               "game.txt", error))
        << error;
    const Animation& a = game.sprites.at(0).animations.at(0);
    Animation plain = a;
    plain.marks.reset();
    auto strip = spriteStrip(a, 1), bare = spriteStrip(plain, 1);
    ASSERT_TRUE(strip && bare);
    EXPECT_EQ(strip->getPixel32(10, 20), SPENT_MARK_COLOUR) << "the first is spent";
    EXPECT_EQ(strip->getPixel32(30, 20), 0xFFFFFF00u);
    EXPECT_EQ(strip->getPixel32(50, 20), 0xFFFFFF00u);
    for (int y = 0; y < 40; ++y) {
        if (y >= 10 && y < 30) continue;
        for (int x = 0; x < 60; ++x) EXPECT_EQ(strip->getPixel32(x, y), bare->getPixel32(x, y)) << x << "," << y;
    }
    for (const char* bad : {"marks=0,0,60x20", "marks=0,0,60x20,3", "marks=0,30,60x20,3,0", "marks=0,0,60x20,0,0", "marks=0,0,60x20,17,0",
                            "marks=0,0,60x20,3,4", "marks=0,0,60x20,3,-1", "marks=0,0,60x20,x,0"}) {
        Game refused;
        const std::string text = std::string("sprite 9 S\nanimation 9 0 Up frame=60x40 ") + bad + "\n";
        EXPECT_FALSE(readGameSource(refused, text, "game.txt", error)) << bad;
    }
}

} // namespace frame_parts_test
