// How the sample draws what kills: hazards are red spikes and their safe states grey, armour is a
// plain block, and the bosses' spikes are drawn just over the shapes that kill, in the forms that
// kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/SampleArt.h"

namespace sample_hazard_art_test {

using namespace sample_art;

namespace {

// A spike tooth's fill and its dark rim: red far above green and blue.
bool spiky(uint32_t p) { return (p >> 24) >= 0x80 && channel(p, 16) >= 0x40 && channel(p, 16) >= 2 * std::max(channel(p, 8), channel(p, 0)); }

// The red of a hazard, as the levels' spikes are filled.
bool hazardRed(uint32_t p)
{
    const uint32_t r = channel(p, 16);
    return (p >> 24) >= 0x80 && r >= 0xA0 && r >= channel(p, 8) + 0x50 && r >= channel(p, 0) + 0x40;
}

enum class Tips { Up, Left, Right };

// The boxes, in frame pixels, of the shapes of `group` in `a`.
std::vector<std::pair<int, Box>> shapeBoxes(const Animation& a, int group)
{
    std::vector<std::pair<int, Box>> boxes;
    for (const AnimShape& shape : a.shapes) {
        if (shape.groupID != group) continue;
        const auto& pts = shape.shape.points;
        EXPECT_EQ(pts.size(), 4u);
        if (pts.size() == 4) boxes.emplace_back(shape.id, Box{int(pts[0].x), int(pts[0].y), int(pts[2].x), int(pts[2].y)});
    }
    return boxes;
}

// Red spike teeth cover `box` of the strip's first frame: from edge to edge within a pixel or two,
// half of it teeth filled in a hazard's red inside their dark rims, standing solid on the side
// away from `tips` and apart at the tips.
void expectTeethOver(const platform::image::PixelImage& strip, const Box& box, Tips tips)
{
    SCOPED_TRACE("kill box " + std::to_string(box.left) + "," + std::to_string(box.top) + " to " + std::to_string(box.right) + "," +
                 std::to_string(box.bottom));
    Box red{1 << 20, 1 << 20, -1, -1};
    int teeth = 0, hazard = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const uint32_t p = strip.getPixel32(x, y);
            hazard += hazardRed(p);
            if (!spiky(p)) continue;
            ++teeth;
            red = {std::min(red.left, x), std::min(red.top, y), std::max(red.right, x + 1), std::max(red.bottom, y + 1)};
        }
    }
    // The sharp tips may end a pixel or two short of the box's edge.
    EXPECT_LE(std::abs(red.left - box.left), 2);
    EXPECT_LE(std::abs(red.top - box.top), 2);
    EXPECT_LE(std::abs(red.right - box.right), 2);
    EXPECT_LE(std::abs(red.bottom - box.bottom), 2);
    const int area = (box.right - box.left) * (box.bottom - box.top);
    EXPECT_GE(teeth, area / 2);
    EXPECT_GE(hazard, area / 6) << "drawn in a hazard's red";
    auto share = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += spiky(strip.getPixel32(x, y));
        return double(n) / ((x1 - x0) * (y1 - y0));
    };
    const Box tipBand = tips == Tips::Up     ? Box{box.left, box.top, box.right, box.top + 2}
                        : tips == Tips::Left ? Box{box.left, box.top, box.left + 2, box.bottom}
                                             : Box{box.right - 2, box.top, box.right, box.bottom};
    const Box baseBand = tips == Tips::Up     ? Box{box.left, box.bottom - 2, box.right, box.bottom}
                         : tips == Tips::Left ? Box{box.right - 2, box.top, box.right, box.bottom}
                                              : Box{box.left, box.top, box.left + 2, box.bottom};
    EXPECT_LE(share(tipBand.left, tipBand.top, tipBand.right, tipBand.bottom), 0.35) << "the tips";
    EXPECT_GE(share(baseBand.left, baseBand.top, baseBand.right, baseBand.bottom), 0.8) << "the base";
}

// The pixels of the strip's first frame (`width` x `height`) that are spike red outside `kills`.
int redOutside(const platform::image::PixelImage& strip, int width, int height, const std::vector<std::pair<int, Box>>& kills)
{
    auto inside = [](const Box& b, int x, int y) { return x >= b.left && x < b.right && y >= b.top && y < b.bottom; };
    int stray = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool killing = std::any_of(kills.begin(), kills.end(), [&](const auto& k) { return inside(k.second, x, y); });
            if (!killing) stray += spiky(strip.getPixel32(x, y));
        }
    }
    return stray;
}

} // namespace

// The hazards of the ordinary levels are spikes drawn red; the safe states of the blocks that
// turn their spikes away are grey, never the green of grass. The wing boss's forms that take no
// hit are armour: plain blocks with no target ring, the shut one grey and the red form of its
// second attack state brick red, never spikes, so red there reads as "not now", not as a hazard.
TEST(SampleHazardArt, HazardsAreRedSpikesSafeStatesAreGreyAndArmourIsAPlainBlock)
{
    enum class Kind { Hazard, Safe, Armour };
    struct Look {
        int sprite;
        const char* animation;
        Kind kind;
    };
    constexpr Look LOOKS[] = {
        {3020, "Normal", Kind::Hazard},          // spikes (levels 1, 2, 4)
        {4715, "UP_OUT", Kind::Hazard},          // spike toggle, spikes up (level 11)
        {4715, "UP_PRESSED", Kind::Hazard},      //
        {4715, "DOWN_OUT", Kind::Safe},          // spike toggle, spikes down
        {4715, "DOWN_PRESSED", Kind::Safe},      //
        {4716, "Out_SpikeUp", Kind::Hazard},     // rotating spike block, spikes up (level 11)
        {4716, "Press_SpikeUp", Kind::Hazard},   //
        {4716, "Out_SpikeDown", Kind::Safe},     // rotating spike block, spikes down: the floor
        {4716, "Press_SpikeDown", Kind::Safe},   //
        {1047, "Normal", Kind::Hazard},          // moving spike 47 (level 35)
        {4725, "Normal", Kind::Hazard},          // vertical mover's spikes (level 4)
        {4735, "Closed", Kind::Safe},            // the wing boss shut: grey,
        {4735, "Closed", Kind::Armour},          // and armour
        {4735, "Red", Kind::Armour},             // its red form, and the red form's closing warning
        {4735, "Red_Closing", Kind::Armour},     //
    };
    for (const Look& look : LOOKS) {
        SCOPED_TRACE(std::to_string(look.sprite) + " " + look.animation);
        const Animation* animation = sampleAnimation(look.sprite, look.animation);
        ASSERT_TRUE(animation);
        const uint32_t r = channel(animation->colour, 16), g = channel(animation->colour, 8), b = channel(animation->colour, 0);
        const uint32_t high = std::max({r, g, b}), low = std::min({r, g, b});
        switch (look.kind) {
        case Kind::Hazard:
            EXPECT_EQ(animation->look, "spike");
            EXPECT_GE(r, 0xA0u);
            EXPECT_GE(r, g + 0x50);
            EXPECT_GE(r, b + 0x40);
            break;
        case Kind::Safe: EXPECT_LE(high - low, 0x20u) << "a safe state is grey"; break;
        case Kind::Armour:
            EXPECT_EQ(animation->look, "block");
            EXPECT_TRUE(animation->label.empty()) << "armour carries no target ring";
            EXPECT_FALSE(g > r && g > b) << "armour is not grass";
            // The red form still tells itself from the shut grey.
            if (std::string(look.animation).starts_with("Red")) {
                EXPECT_GE(r, std::max(g, b) + 0x40);
            }
            break;
        }
    }
}

// The spike toggle takes a tap 16 pixels in from its frame's top and bottom: its spikes, which a
// player taps, are drawn there in every state.
TEST(SampleHazardArt, TheSpikeTogglesSpikesAreDrawnWhereATapLands)
{
    const Sprite* toggle = spriteOf(sampleGame(), 4715);
    ASSERT_TRUE(toggle);
    for (const Animation& animation : toggle->animations) {
        SCOPED_TRACE(animation.name);
        const Box drawn = drawnBox(animation, 0, 0);
        EXPECT_GE(drawn.top, 16);
        EXPECT_LE(drawn.bottom, animation.height - 16);
    }
}

// The arm boss kills only where its shapes of the spike group lie: the fist at the inner end of
// each arm and the two side strips of the head. Each of them is drawn as red spike teeth in every
// form the boss takes through its three stages, over the whole shape and nowhere else, the teeth
// pointing where the hero comes from: up on a fist, which a drop from the ledge lands on, out from
// the head's sides. The rest of an arm, which that drop smashes, and the head's top, which takes
// the hits, show no red and are not drawn in a hazard's colour, so a player tells before he taps
// whether the drop lands on stone or on spikes.
TEST(SampleHazardArt, TheArmBossIsRedSpikedJustOverTheShapesThatKill)
{
    constexpr int SPIKE_GROUP = 6;
    struct Kill {
        int sprite, shape;
        Tips tips;
    };
    constexpr Kill KILLS[] = {{1137, 1, Tips::Up}, {1139, 1, Tips::Up}, {4731, 1, Tips::Left}, {4731, 2, Tips::Right}};
    for (const int id : {1137, 1139, 4731}) {
        const Sprite* sprite = spriteOf(sampleGame(), id);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->animations.size(), 3u) << "one form for each stage";
        for (const Animation& a : sprite->animations) {
            SCOPED_TRACE(sprite->name + " " + a.name);
            EXPECT_FALSE(hazardRed(a.colour)) << std::hex << a.colour;
            auto strip = spriteStrip(a, 1);
            ASSERT_TRUE(strip);
            const auto kills = shapeBoxes(a, SPIKE_GROUP);
            EXPECT_EQ(kills.size(), id == 4731 ? 2u : 1u);
            EXPECT_EQ(redOutside(*strip, a.width / a.across, a.height / a.down, kills), 0) << "red outside the shapes that kill";
            for (const auto& [shape, box] : kills) {
                const int killer = shape;
                auto kill = std::find_if(std::begin(KILLS), std::end(KILLS), [&](const Kill& k) { return k.sprite == id && k.shape == killer; });
                ASSERT_NE(kill, std::end(KILLS)) << "shape " << shape << " kills";
                expectTeethOver(*strip, box, kill->tips);
            }
        }
    }
}

// The eye arena's big spike hole kills only in its form with the spike fully out, through that
// form's shape of the big spikes' group: that form alone is drawn as a spike, red teeth standing
// full height over the shape and nowhere else. Shut, and with the spike on its way out or back,
// it shows no red and nothing higher than a third of its frame over the floor (the shut slot, the
// short grey tips of the spike on its way), so a player who sees the tips knows the spike is not
// out; its warning blinks, two frames that trade their colours.
TEST(SampleHazardArt, TheEyeArenasSpikeHoleIsDrawnAsASpikeOnlyInTheFormThatKills)
{
    constexpr int BIG_SPIKES = 20;
    const Sprite* sprite = spriteOf(sampleGame(), 1349);
    ASSERT_TRUE(sprite);
    std::set<std::string> killing;
    for (const Animation& a : sprite->animations) {
        SCOPED_TRACE(a.name);
        auto strip = spriteStrip(a, 1);
        ASSERT_TRUE(strip);
        const int fw = a.width / a.across, fh = a.height / a.down;
        const auto kills = shapeBoxes(a, BIG_SPIKES);
        if (!kills.empty()) killing.insert(a.name);
        if (a.look == "alarm") {
            EXPECT_TRUE(kills.empty());
            EXPECT_GE(a.numFrames, 2) << "the warning blinks";
            continue;
        }
        EXPECT_EQ(redOutside(*strip, fw, fh, kills), 0) << "red outside the shapes that kill";
        for (const auto& kill : kills) {
            const Box& box = kill.second;
            EXPECT_EQ(box.bottom - box.top, fh) << "the spike stands the frame's full height";
            expectTeethOver(*strip, box, Tips::Up);
        }
        if (kills.empty()) {
            const Box drawn = drawnBox(a, 0, 0);
            EXPECT_GE(drawn.top, fh - fh / 3) << "stands over the floor (the frame's foot) from y " << drawn.top;
        }
    }
    EXPECT_EQ(killing, (std::set<std::string>{"Out2"}));
}

} // namespace sample_hazard_art_test
