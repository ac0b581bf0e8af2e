// The sample's pictures as a player reads them: the full-view overlays are see-through inside,
// hazards are red spikes and their safe states are not drawn as grass, gaps are outlines, a word
// on a disc stays inside it, only coins look like coins, a boss hit is bright where a death is dark
// red and says "HIT!" where a death breaks the hero, whose shards are not his colour; and a look
// and a label drawn into parts of their frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/Pictures.h"
#include "tools/builder/SampleSource.h"

namespace sample_art_test {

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

// The sample's animation `name` of sprite `id`, or null.
const Animation* sampleAnimation(int id, const std::string& name)
{
    const Sprite* sprite = spriteOf(sampleGame(), id);
    return sprite ? animationOf(*sprite, name) : nullptr;
}

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFFu; }

} // namespace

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

// The hazards of the ordinary levels are spikes drawn red; the safe states of the blocks that
// turn their spikes away are grey, never the green of grass. The wing boss's forms that take no
// hit are armour: plain blocks with no target ring, the shut one grey and the red form of its
// second attack state brick red, never spikes, so red there reads as "not now", not as a hazard.
TEST(SampleArt, HazardsAreRedSpikesSafeStatesAreGreyAndArmourIsAPlainBlock)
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

// A boss hit sets a red-pink background of the game's own (0xD58677 in the arm and wing fights,
// 0xE9D5E1 at the eye's), and a death one too (0xB95C48, the cover coming down over it), so what
// the sample draws at a hit is bright where a death is dark red: the screen frame's colour forms
// that a hit switches to flash the view warm white first, every boss that changes its form at a
// hit turns white and says "HIT!", and an arm boss hit throws gold chips. Each is measured as a
// player sees its first moment: the lightness of most of what its first frame draws (the median,
// so a boss's "HIT!" and outline do not count against the white it shows).
TEST(SampleArt, WhatABossHitShowsIsBrightUnlikeTheDarkRedOfADeath)
{
    struct Shown {
        int sprite;
        const char* animation;
        bool saysHit;
    };
    constexpr Shown HIT_SHOWS[] = {
        {1096, "Yellow", false},    // the screen frame at a wing boss hit and at the eye's last
        {1096, "Pink", false},      // at the eye's first hit
        {1096, "Green", false},     // at its second
        {1096, "Orange", false},    // at its third
        {4732, "HIT", true},        // the eye
        {4735, "Yellow_HIT", true}, // the wing boss, in each form that takes a hit
        {4735, "Green_HIT", true},  //
        {4735, "Half_A_HIT", true}, //
        {4735, "Half_B_HIT", true}, //
        {4735, "BodyOnly", false},  // its fifth hit: the body it turns into, under
        {1400, "Normal", true},     // the broken wings that swell over it and fade
        {4737, "HIT", true},        // the final boss's creature
        {1082, "Normal", false},    // the chips of the arm boss's head and arms (types 82, 106, 141)
    };
    auto lightness = [](uint32_t argb) { return 0.299 * channel(argb, 16) + 0.587 * channel(argb, 8) + 0.114 * channel(argb, 0); };
    constexpr uint32_t DEATH = 0xFFB95C48;
    for (const Shown& shown : HIT_SHOWS) {
        SCOPED_TRACE(std::to_string(shown.sprite) + " " + shown.animation);
        const Animation* animation = sampleAnimation(shown.sprite, shown.animation);
        ASSERT_TRUE(animation);
        auto strip = spriteStrip(*animation, 1);
        ASSERT_TRUE(strip);
        std::vector<double> drawn;
        for (int y = 0; y < animation->height / animation->down; ++y) {
            for (int x = 0; x < animation->width / animation->across; ++x) {
                const uint32_t p = strip->getPixel32(x, y);
                if ((p >> 24) >= 0x80) drawn.push_back(lightness(p));
            }
        }
        ASSERT_FALSE(drawn.empty());
        auto middle = drawn.begin() + static_cast<std::ptrdiff_t>(drawn.size() / 2);
        std::nth_element(drawn.begin(), middle, drawn.end());
        EXPECT_GE(*middle, lightness(DEATH) + 80);
        if (shown.saysHit) {
            EXPECT_EQ(animation->label, "HIT!");
        }
    }
}

// `art=` puts the look into a part of the frame; the rest of the frame stays see-through, and a
// part outside the frame is refused. `art-frames=` gives each frame a part of its own, or none
// ("-"), so a hazard can be drawn where its contact shape lies frame by frame; one part for each
// frame, inside the frame, and not beside `art=`. `label-at=` and `label-ink=` set the label in a
// part of its own, in a colour of its own, `label-from=` and `label-to=` in some frames only;
// `label-size=` sets it larger, and `label-width=` narrows its letters so that a narrow part holds
// them taller.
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
TEST(SampleArt, SpikesLaidOverALookFillTheirPartsPointingTheWayGiven)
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

namespace {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The opaque pixels of the first frame of `animation`, as a box in scene pixels with the frame's
// top-left corner at (x, y); only those in `part` of the frame (x, y, width, height) when given.
Box drawnBox(const Animation& animation, int x, int y, std::optional<std::array<int32_t, 4>> part = {})
{
    auto strip = spriteStrip(animation, 1);
    Box box{1 << 20, 1 << 20, -1, -1};
    if (!strip) return box;
    const std::array<int32_t, 4> within = part.value_or(std::array<int32_t, 4>{0, 0, animation.width / animation.across, animation.height / animation.down});
    for (int py = within[1]; py < within[1] + within[3]; ++py) {
        for (int px = within[0]; px < within[0] + within[2]; ++px) {
            if ((strip->getPixel32(px, py) >> 24) < 0x80) continue;
            box = {std::min(box.left, x + px), std::min(box.top, y + py), std::max(box.right, x + px + 1), std::max(box.bottom, y + py + 1)};
        }
    }
    return box;
}

// The type of a placed actor, or null.
const ActorType* placedType(const Game& game, const ActorInstance& a)
{
    auto type = std::find_if(game.actorTypes.begin(), game.actorTypes.end(), [&](const ActorType& t) { return t.id == a.type; });
    return type == game.actorTypes.end() ? nullptr : &*type;
}

// The sprite of a placed actor's type, or null.
const Sprite* placedSprite(const Game& game, const ActorInstance& a)
{
    const ActorType* type = placedType(game, a);
    return type ? spriteOf(game, type->sprite) : nullptr;
}

// The value of field `field` of behaviour class `classname` on a placed actor: its own value over
// its type's, over the field's default; null when the actor carries no such behaviour.
std::optional<Value> behaviourValue(const Game& game, const ActorInstance& placed, const std::string& classname, const std::string& field)
{
    auto def = std::find_if(game.behaviors.begin(), game.behaviors.end(), [&](const BehaviorDef& b) { return b.classname == "scripts." + classname; });
    const ActorType* type = placedType(game, placed);
    if (def == game.behaviors.end() || !type) return {};
    auto attribute = std::find_if(def->attributes.begin(), def->attributes.end(), [&](const AttributeDef& a) { return a.name == field; });
    std::optional<Value> value;
    bool carried = false;
    for (const std::vector<Snippet>* snippets : {&type->snippets, &placed.snippets}) {
        for (const Snippet& snippet : *snippets) {
            if (snippet.id != def->id) continue;
            carried = true;
            if (!value && attribute != def->attributes.end()) value = attribute->defaultValue;
            for (const Property& p : snippet.properties) {
                if (attribute != def->attributes.end() && p.id == attribute->id) value = p.value;
            }
        }
    }
    if (!carried) return {};
    return value.value_or(Value());
}

// The box of placed actor `aid` of `scene`, the size of its type's first animation.
Box placedBox(const Game& game, const Scene& scene, int aid)
{
    for (const ActorInstance& a : scene.actors) {
        if (a.aid != aid) continue;
        const Sprite* sprite = placedSprite(game, a);
        if (!sprite || sprite->animations.empty()) break;
        const Animation& first = sprite->animations.front();
        return {a.x, a.y, a.x + first.width / first.across, a.y + first.height / first.down};
    }
    ADD_FAILURE() << "no placed actor " << aid;
    return {};
}

// A level button's name or number as a page shows it: the text drawn just under the button.
struct ButtonName {
    std::string text{};
    Box drawn{};
};

// A level button of a page, as the page sets up its behaviour, and the names drawn under it.
struct LevelButton {
    int aid = 0;
    std::string level{}; // its `_Level`
    bool boss = false;   // its `_BossStage`
    Box box{};
    std::vector<ButtonName> names{};
};

// The level buttons of `page`, in the order they are placed. A button's name is the actor placed
// just under it, centred on it.
std::vector<LevelButton> levelButtons(const Game& game, const Scene& page)
{
    std::vector<LevelButton> buttons;
    for (const ActorInstance& placed : page.actors) {
        const std::optional<Value> level = behaviourValue(game, placed, "Design_58_58", "_Level");
        if (!level || level->asDouble() <= 0) continue;
        LevelButton button{.aid = placed.aid,
                           .level = std::to_string(static_cast<int>(level->asDouble())),
                           .boss = behaviourValue(game, placed, "Design_58_58", "_BossStage").value_or(Value(false)).asBool(),
                           .box = placedBox(game, page, placed.aid)};
        for (const ActorInstance& a : page.actors) {
            const Sprite* sprite = placedSprite(game, a);
            if (!sprite || sprite->animations.empty()) continue;
            const Animation& look = sprite->animations.front();
            const double centre = a.x + look.width / look.across / 2.0;
            if (a.y >= button.box.bottom && a.y <= button.box.bottom + 12 && centre >= button.box.left && centre <= button.box.right)
                button.names.push_back({look.label, drawnBox(look, a.x, a.y)});
        }
        buttons.push_back(std::move(button));
    }
    return buttons;
}

} // namespace

// World one's tutorial figure stands beside level 1's button; once a level is selected it has
// moved on and stands beside the PLAY button, the next step. The hint under the buttons is
// written in the figure's frame, so it is shown and hidden with the figure, clear of it on its way.
TEST(SampleArt, TheTutorialFigureStandsByLevelOneAndThenByThePlayButton)
{
    const Game& game = sampleGame();
    auto page = std::find_if(game.scenes.begin(), game.scenes.end(), [](const Scene& s) { return s.id == 16; });
    ASSERT_NE(page, game.scenes.end());
    const Sprite* pointer = spriteOf(game, 1750);
    ASSERT_TRUE(pointer);
    int x = 0, y = 0;
    for (const ActorInstance& a : page->actors) {
        if (a.aid == 194) x = a.x, y = a.y;
    }
    struct Step {
        const char* animation;
        int beside; // the placed actor the figure stands beside
    };
    for (const Step step : {Step{"Stage1", 190}, Step{"Stage2", 197}}) {
        SCOPED_TRACE(step.animation);
        const Animation* animation = animationOf(*pointer, step.animation);
        ASSERT_TRUE(animation);
        const Box figure = drawnBox(*animation, x, y, animation->art), target = placedBox(game, *page, step.beside);
        // Level with the target and just left of it.
        EXPECT_LT(figure.top, target.bottom);
        EXPECT_GT(figure.bottom, target.top);
        EXPECT_LE(figure.right, target.left + 4);
        EXPECT_GE(figure.right, target.left - 24);
    }
    for (const Animation& animation : pointer->animations) {
        SCOPED_TRACE(animation.name);
        EXPECT_EQ(animation.label, "TAP A LEVEL, THEN PLAY");
        ASSERT_TRUE(animation.art && animation.labelPart);
        const Box figure = drawnBox(animation, x, y, animation.art), hint = drawnBox(animation, x, y, animation.labelPart);
        EXPECT_LT(hint.left, hint.right) << "the hint is written";
        EXPECT_TRUE(figure.right <= hint.left || hint.right <= figure.left || figure.bottom <= hint.top || hint.bottom <= figure.top);
    }
}

// The level buttons of the two pages say what they start: the number of the level (the button's
// `_Level`, the rainbow level's 50 included) or, for a boss, which boss, each fight by a name of
// its own (world one's arm boss and world five's winter one, the same boss type, are "ARM BOSS" and
// "ICE ARM BOSS"). On world five, where four boss buttons stand together, each also carries an
// emblem of its own boss on its face: drawn in a look and a colour in which the boss of the
// button's level shows in its fight. The coin markers a selected button shows above it (three 10 px
// discs at x - 14, x + 6 and x + 26, the middle one 4 px higher; a boss's one 14 px diamond
// centred, its top 28 px above) keep 3 px clear of every button's number or name.
TEST(SampleArt, EveryLevelButtonShowsTheNumberOfItsLevelOrItsBoss)
{
    struct Boss {
        std::string name;
        int type; // the boss's actor type, placed in its level
    };
    const std::map<std::string, Boss> BOSSES = {{"27", {"ARM BOSS", 731}},
                                                {"36", {"ICE ARM BOSS", 731}},
                                                {"37", {"EYE BOSS", 732}},
                                                {"38", {"WING BOSS", 735}},
                                                {"48", {"FINAL BOSS", 737}}};
    // Which fight each shown boss name opens, over both pages: two fights never share a name.
    std::map<std::string, std::set<std::string>> fightsNamed;
    const Game& game = sampleGame();
    // The looks and colours in which the boss of `level` shows in its scene.
    auto bossForms = [&](const std::string& level) {
        std::set<std::pair<std::string, uint32_t>> forms;
        auto scene = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return std::to_string(s.id) == level; });
        if (scene == game.scenes.end()) return forms;
        for (const ActorInstance& a : scene->actors) {
            const Sprite* sprite = placedSprite(game, a);
            if (a.type != BOSSES.at(level).type || !sprite) continue;
            for (const Animation& animation : sprite->animations) forms.emplace(animation.look, animation.colour);
        }
        return forms;
    };
    for (const int pageId : {16, 34}) {
        SCOPED_TRACE("page " + std::to_string(pageId));
        auto page = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == pageId; });
        ASSERT_NE(page, game.scenes.end());
        const std::vector<LevelButton> buttons = levelButtons(game, *page);
        std::set<int> emblems;
        std::vector<std::pair<std::string, Box>> labels, markers;
        for (const auto& [aid, level, boss, button, names] : buttons) {
            std::string shown = "none";
            for (const ButtonName& name : names) {
                shown = name.text;
                labels.emplace_back(name.text, name.drawn);
            }
            // An emblem lies wholly on the button's face.
            const Sprite* emblem = nullptr;
            for (const ActorInstance& a : page->actors) {
                const Sprite* sprite = placedSprite(game, a);
                if (!sprite || sprite->animations.empty()) continue;
                const Animation& look = sprite->animations.front();
                const double width = look.width / look.across, height = look.height / look.down;
                if (a.aid != aid && a.x > button.left && a.y > button.top && a.x + width < button.right && a.y + height < button.bottom)
                    emblem = sprite;
            }
            EXPECT_EQ(shown, boss ? BOSSES.at(level).name : level) << "the button of " << level;
            if (boss) fightsNamed[shown].insert(level);
            if (boss) {
                const int left = (button.left + button.right) / 2 - 7;
                markers.emplace_back(level, Box{left, button.top - 28, left + 14, button.top - 14});
            } else {
                for (const auto& [dx, dy] : {std::pair{-14, -27}, {6, -31}, {26, -27}})
                    markers.emplace_back(level, Box{button.left + dx, button.top + dy, button.left + dx + 10, button.top + dy + 10});
            }
            if (boss && pageId == 34) {
                ASSERT_TRUE(emblem && !emblem->animations.empty()) << "the button of " << level << " has an emblem";
                EXPECT_TRUE(emblems.insert(emblem->id).second) << "the button of " << level << " has an emblem of its own";
                const Animation& face = emblem->animations.front();
                const auto forms = bossForms(level);
                EXPECT_FALSE(forms.empty()) << "level " << level << " holds its boss";
                EXPECT_TRUE(forms.contains({face.look, face.colour}))
                    << "the button of " << level << " carries " << emblem->name << ", drawn unlike its boss";
            }
        }
        EXPECT_GE(buttons.size(), 4u);
        for (const auto& [level, marker] : markers) {
            for (const auto& [label, drawn] : labels) {
                constexpr int CLEAR = 3;
                const bool apart = marker.right + CLEAR <= drawn.left || drawn.right + CLEAR <= marker.left ||
                                   marker.bottom + CLEAR <= drawn.top || drawn.bottom + CLEAR <= marker.top;
                EXPECT_TRUE(apart) << "a coin marker of the button of " << level << " touches \"" << label << "\"";
            }
        }
    }
    for (const auto& [name, fights] : fightsNamed) EXPECT_EQ(fights.size(), 1u) << "\"" << name << "\" opens more than one fight";
}

// Each button's name reads as its own: two names side by side keep a gap of 16 px between their
// letters, over twice the 7 px between the words of a name, so that "ICE ARM BOSS" and "EYE BOSS",
// side by side in world five's row of boss buttons, read as two names and not as one line.
TEST(SampleArt, TheNamesOfNeighbouringLevelButtonsKeepAClearGap)
{
    constexpr int GAP = 16;
    const Game& game = sampleGame();
    for (const int pageId : {16, 34}) {
        SCOPED_TRACE("page " + std::to_string(pageId));
        auto page = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == pageId; });
        ASSERT_NE(page, game.scenes.end());
        std::vector<ButtonName> names;
        for (const LevelButton& button : levelButtons(game, *page)) names.insert(names.end(), button.names.begin(), button.names.end());
        EXPECT_GE(names.size(), 4u);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Box& a = names[i].drawn;
            EXPECT_LT(a.left, a.right) << "\"" << names[i].text << "\" is drawn";
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                const Box& b = names[j].drawn;
                if (a.bottom <= b.top || b.bottom <= a.top) continue; // not side by side
                const int gap = std::max(b.left - a.right, a.left - b.right);
                EXPECT_GE(gap, GAP) << "\"" << names[i].text << "\" and \"" << names[j].text << "\"";
            }
        }
    }
}

// The spike toggle takes a tap 16 pixels in from its frame's top and bottom: its spikes, which a
// player taps, are drawn there in every state.
TEST(SampleArt, TheSpikeTogglesSpikesAreDrawnWhereATapLands)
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

namespace {

// What an animation's label changes in its first frame: how many pixels, and over how many rows
// (the height of the sign as drawn).
struct LabelMark {
    int pixels = 0, rows = 0, columns = 0;
};
LabelMark labelMark(const Animation& animation)
{
    Animation plain = animation;
    plain.label.clear();
    auto strip = spriteStrip(animation, 1), bare = spriteStrip(plain, 1);
    if (!strip || !bare) return {};
    LabelMark mark;
    int top = -1, bottom = -1, left = 1 << 20, right = -1;
    for (int y = 0; y < animation.height / animation.down; ++y) {
        for (int x = 0; x < animation.width / animation.across; ++x) {
            if (strip->getPixel32(x, y) == bare->getPixel32(x, y)) continue;
            ++mark.pixels;
            if (top < 0) top = y;
            bottom = y + 1;
            left = std::min(left, x);
            right = std::max(right, x + 1);
        }
    }
    mark.rows = top < 0 ? 0 : bottom - top;
    mark.columns = right < 0 ? 0 : right - left;
    return mark;
}

// The behaviour by which a placed actor is a device that takes a tap on itself (null: it is
// none), and whether it takes them: a pad that only receives the hero has multi-touch off.
struct Device {
    const std::string* behaviour = nullptr;
    bool takesTaps = false;
};
Device deviceOf(const Game& game, const ActorInstance& placed)
{
    static const std::vector<std::string> TAPPED = {
        "Design_5_5_OnScreenButton", "Design_6_6",     "Design_17_17",   "Design_71_71",   "Design_79_79",
        "Design_93_93",              "Design_223_223", "Design_229_229", "Design_295_295", "Design_297_297",
        "Design_316_316",            "Design_348_348", "Design_352_352", "Design_380_380_LockBlockBehavior",
    };
    Device device;
    for (const std::string& classname : TAPPED) {
        if (behaviourValue(game, placed, classname, "_NormalAnimation")) device.behaviour = &classname;
    }
    if (!device.behaviour) return device;
    const std::optional<Value> multiTouch = behaviourValue(game, placed, *device.behaviour, "_EnableMultiTouch");
    device.takesTaps = !multiTouch || multiTouch->isNull() || multiTouch->asBool();
    return device;
}

// The scenes a player plays: those whose level controller runs the level or the boss fight.
bool isPlayScene(const Game& game, const Scene& scene)
{
    auto level = std::find_if(game.behaviors.begin(), game.behaviors.end(),
                              [](const BehaviorDef& b) { return b.classname == "scripts.Design_11_11_LevelBehavior"; });
    return level != game.behaviors.end() &&
           std::any_of(scene.snippets.begin(), scene.snippets.end(), [&](const Snippet& s) { return s.id == level->id; });
}

// A label that reads as a sign: a letter or a word in capitals ("T", "WALK"), or an arrow.
bool isSign(const std::string& label)
{
    if (label == "↑" || label == "↓" || label == "←" || label == "→") return true;
    return !label.empty() && std::all_of(label.begin(), label.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

// Every device a player taps in a level or a boss fight wears a sign, a letter or an arrow drawn on
// it, in every look it rests in (the pressed look, shown under the finger, aside), as level 2's
// connected block "C" and lock "L" do, so that a player finds them by looking, not by trying: a
// plain black bar, a brick like the walls or two alike rings would not tell a push hole, a mole
// hole or which pad is which. A state that draws nothing (a broken block) shows no sign either. A
// pad that takes no tap, the final boss's upper pad, wears none and is not drawn as the ring of a
// pad that does.
TEST(SampleArt, EveryDeviceAPlayerTapsWearsASignAndOneThatOnlyReceivesNone)
{
    const Game& game = sampleGame();
    int tapped = 0, receiving = 0;
    std::vector<std::pair<std::string, int>> signs; // each resting look's sign and its size
    for (const Scene& scene : game.scenes) {
        for (const ActorInstance& placed : scene.actors) {
            const Device device = deviceOf(game, placed);
            const Sprite* sprite = placedSprite(game, placed);
            if (!device.behaviour || !sprite) continue;
            SCOPED_TRACE("scene " + std::to_string(scene.id) + ", placed " + std::to_string(placed.aid) + " (" + sprite->name + ")");
            const std::string pressed = behaviourValue(game, placed, *device.behaviour, "_PressedAnimation").value_or(Value()).toString();
            device.takesTaps ? ++tapped : ++receiving;
            for (const Animation& animation : sprite->animations) {
                SCOPED_TRACE(animation.name);
                if (!device.takesTaps) {
                    EXPECT_EQ(animation.label, "");
                    EXPECT_NE(animation.look, "ring");
                    EXPECT_NE(animation.look, "rings");
                } else if ((animation.colour >> 24) == 0) {
                    EXPECT_EQ(animation.label, "") << "a sign hanging where nothing is drawn";
                } else if (animation.name != pressed) {
                    EXPECT_NE(animation.label, "");
                    const LabelMark mark = labelMark(animation);
                    EXPECT_GE(mark.pixels, 8) << "the sign is drawn on it";
                    signs.push_back({sprite->name + " " + animation.name + " \"" + animation.label + "\"", std::max(mark.rows, mark.columns)});
                }
            }
        }
    }
    EXPECT_GE(tapped, 20);
    EXPECT_GE(receiving, 1);
    // The signs are of one size, so each is found at a glance: none is less than two thirds the
    // size of the middle one, a sign's size its larger side as drawn (a word like "WALK" is wide
    // and low). Level 11's spike toggle wore a "T" half the size of the others, set in the 16 px
    // band of its spikes, and level 4's push hole an "H" as small on its 16 px bar.
    ASSERT_FALSE(signs.empty());
    std::vector<int> sizes;
    for (const auto& sign : signs) sizes.push_back(sign.second);
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    const int middle = sizes[sizes.size() / 2];
    for (const auto& [name, size] : signs) EXPECT_GE(size * 3, middle * 2) << name << " is " << size << " px, the middle sign " << middle;
}

// The other way round: in a level or a boss fight, a sign (a letter or a word in capitals, or an
// arrow) is worn only by a device that takes a tap, so that a player who taps every sign he sees
// never taps one in vain. Marks that are no signs stay free: the "$" of a spike that holds a coin,
// a boss's target ring, "HIT!".
TEST(SampleArt, InTheLevelsOnlyADeviceThatTakesATapWearsASign)
{
    const Game& game = sampleGame();
    int signs = 0;
    for (const Scene& scene : game.scenes) {
        if (!isPlayScene(game, scene)) continue;
        for (const ActorInstance& placed : scene.actors) {
            const Sprite* sprite = placedSprite(game, placed);
            if (!sprite) continue;
            const bool takesTaps = deviceOf(game, placed).takesTaps;
            for (const Animation& animation : sprite->animations) {
                if (!isSign(animation.label)) continue;
                ++signs;
                EXPECT_TRUE(takesTaps) << "scene " << scene.id << ", placed " << placed.aid << " (" << sprite->name << ") wears \""
                                       << animation.label << "\" in \"" << animation.name << "\" but takes no tap";
            }
        }
    }
    EXPECT_GE(signs, 20);
}

// A coin-holding box locked behind a page's flag does not react, and looks it: grey and marked
// "x" as a locked page tile is, not a plain grey box that a player taps and sees do nothing.
TEST(SampleArt, ALockedCoinHoldingBoxIsGreyAndMarkedAsALockedTileIs)
{
    const Animation* tile = sampleAnimation(1069, "Empty");
    const Animation* box = sampleAnimation(1747, "Empty");
    ASSERT_TRUE(tile && box);
    EXPECT_EQ(box->colour, tile->colour);
    EXPECT_EQ(box->label, tile->label);
    EXPECT_GE(labelMark(*box).pixels, 8) << "the mark is drawn on it";
}

// A word on a disc, like the walk/run toggle's "WALK", is written inside the disc, clear of its
// rim: every pixel the label changes lies 2 pixels or more within the circle.
TEST(SampleArt, ALabelOnADiscStaysInsideIt)
{
    int labelled = 0;
    for (const Sprite& sprite : sampleGame().sprites) {
        for (const Animation& animation : sprite.animations) {
            if (animation.look != "round" || animation.label.empty()) continue;
            SCOPED_TRACE(sprite.name + " " + animation.name);
            ++labelled;
            Animation plain = animation;
            plain.label.clear();
            // At scale 2, as a phone shows it.
            auto strip = spriteStrip(animation, 2), disc = spriteStrip(plain, 2);
            ASSERT_TRUE(strip && disc);
            const std::array<int32_t, 4> art =
                animation.art.value_or(std::array<int32_t, 4>{0, 0, animation.width / animation.across, animation.height / animation.down});
            const double cx = art[0] + art[2] / 2.0, cy = art[1] + art[3] / 2.0, r = std::min(art[2], art[3]) / 2.0;
            int written = 0, nearTheRim = 0;
            for (int y = 0; y < animation.height / animation.down * 2; ++y) {
                for (int x = 0; x < animation.width / animation.across * 2; ++x) {
                    if (strip->getPixel32(x, y) == disc->getPixel32(x, y)) continue;
                    ++written;
                    nearTheRim += std::hypot((x + 0.5) / 2 - cx, (y + 0.5) / 2 - cy) > r - 2;
                }
            }
            EXPECT_GT(written, 0);
            EXPECT_EQ(nearTheRim, 0) << "of " << written << " pixels of the label";
        }
    }
    EXPECT_GE(labelled, 2);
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

namespace {

// The scene `id` of the sample, or null.
const Scene* sampleScene(int id)
{
    const Game& game = sampleGame();
    auto found = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == id; });
    return found == game.scenes.end() ? nullptr : &*found;
}

// The pixels of frame `frame` of `animation` that its label changes, at scale 1, and whether each
// is in the label's ink; their box in frame pixels.
struct Letters {
    std::vector<std::pair<int, int>> changed;
    int inked = 0;          // pixels in the ink's own colour
    int inkOnTheGround = 0; // of those, pixels next to one the label leaves as it was
    Box box{1 << 20, 1 << 20, -1, -1};
};

Letters lettersOf(const Animation& animation, int frame)
{
    Letters out;
    Animation plain = animation;
    plain.label.clear();
    auto strip = spriteStrip(animation, 1), bare = spriteStrip(plain, 1);
    if (!strip || !bare || !animation.labelInk) return out;
    const int fw = animation.width / animation.across, fh = animation.height / animation.down;
    const int left = (frame % animation.across) * fw, top = (frame / animation.across) * fh;
    auto changed = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < fw && y < fh && strip->getPixel32(left + x, top + y) != bare->getPixel32(left + x, top + y);
    };
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift <= 16; shift += 8) {
            if (std::abs(static_cast<int>(channel(a, shift)) - static_cast<int>(channel(b, shift))) > 40) return false;
        }
        return true;
    };
    for (int y = 0; y < fh; ++y) {
        for (int x = 0; x < fw; ++x) {
            if (!changed(x, y)) continue;
            out.changed.emplace_back(x, y);
            out.box = {std::min(out.box.left, x), std::min(out.box.top, y), std::max(out.box.right, x + 1), std::max(out.box.bottom, y + 1)};
            if (!near(strip->getPixel32(left + x, top + y), *animation.labelInk)) continue;
            ++out.inked;
            out.inkOnTheGround += !changed(x - 1, y) || !changed(x + 1, y) || !changed(x, y - 1) || !changed(x, y + 1);
        }
    }
    return out;
}

double lightnessOf(uint32_t argb) { return 0.299 * channel(argb, 16) + 0.587 * channel(argb, 8) + 0.114 * channel(argb, 0); }

} // namespace

// Every boss hit says "HIT!" where the player looks: the eye, the wing boss in each form that
// takes a hit and the final boss's creature turn white and say it, the broken wings that swell
// over the wing boss's body at its fifth hit say it, and the arm boss's sinking head shows it on
// the wall behind. The letters are light and rimmed dark all round, so they read on a
// white boss and on the hit's pink or black screen alike; and wherever the boss stands at a hit,
// swollen as the hit swells it about its centre, they lie wholly inside the view and clear of the
// screen frame's band (the frame, laid 8 px past each side of the view, shows 7 px of it).
TEST(SampleArt, EveryBossHitSaysHitInLightLettersRimmedDarkInsideTheView)
{
    struct Place {
        int x, y; // the frame's top-left corner in scene pixels at a hit
    };
    struct Said {
        int sprite;
        const char* animation;
        const char* where;
        Box view; // the boss scene's view, in scene pixels
        std::vector<Place> at;
        double swellX, swellY;
    };
    const Box WING_VIEW{320, 360, 640, 840};
    const std::vector<Place> WING_FLOAT{{420, 535}, {420, 545}}; // floating 5 px up and down
    const Said SAID[] = {
        {4732, "HIT", "the eye at either end of its patrol, squashed 1.3 wide", {320, 240, 640, 720}, {{340, 440}, {540, 440}}, 1.3, 1},
        {4735, "Yellow_HIT", "the wing boss, swollen by a tenth", WING_VIEW, WING_FLOAT, 1.1, 1.1},
        {4735, "Green_HIT", "", WING_VIEW, WING_FLOAT, 1.1, 1.1},
        {4735, "Half_A_HIT", "", WING_VIEW, WING_FLOAT, 1.1, 1.1},
        {4735, "Half_B_HIT", "", WING_VIEW, WING_FLOAT, 1.1, 1.1},
        {1400, "Normal", "the wing boss's broken wings at its fifth hit, swollen to 1.25", WING_VIEW, WING_FLOAT, 1.25, 1.25},
        {4737, "HIT", "the final boss out of a middle hole, high or low", {320, 360, 640, 840}, {{387, 380}, {387, 420}, {387, 627}}, 1, 1},
        {4748, "Normal", "the wall behind the arm boss's head", {320, 460, 640, 940}, {{404, 780}}, 1, 1},
    };
    constexpr int BAND = 8;
    for (const Said& said : SAID) {
        SCOPED_TRACE(std::to_string(said.sprite) + " " + said.animation + " " + said.where);
        const Animation* animation = sampleAnimation(said.sprite, said.animation);
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->label, "HIT!");
        ASSERT_TRUE(animation->labelInk && animation->labelEdge);
        EXPECT_GE(lightnessOf(*animation->labelInk), 200);
        EXPECT_LE(lightnessOf(*animation->labelEdge), 60);
        const Letters letters = lettersOf(*animation, animation->labelFrom);
        EXPECT_GT(letters.inked, 100) << "the letters are drawn in the light ink";
        EXPECT_EQ(letters.inkOnTheGround, 0) << "no light letter touches the ground without the dark rim";
        const double cx = animation->width / animation->across / 2.0, cy = animation->height / animation->down / 2.0;
        for (const Place& p : said.at) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            const double left = p.x + cx + (letters.box.left - cx) * said.swellX, right = p.x + cx + (letters.box.right - cx) * said.swellX;
            const double top = p.y + cy + (letters.box.top - cy) * said.swellY, bottom = p.y + cy + (letters.box.bottom - cy) * said.swellY;
            EXPECT_GE(left, said.view.left + BAND);
            EXPECT_LE(right, said.view.right - BAND);
            EXPECT_GE(top, said.view.top + BAND);
            EXPECT_LE(bottom, said.view.bottom - BAND);
        }
    }
}

// The arm boss's head takes no look of its own at a hit, so its "HIT!" is on the wall right behind
// it, on a layer drawn behind the head's: the head hides it while it stands there, breathing,
// leaning 2 degrees or squashed to 0.8 of its height by the hit, and shows it as it sinks after a
// hit or fades at the last one. The mark's first frame, blank, lasts the two seconds in which the
// opening brings the head up (from below the view after a restart), so no "HIT!" shows before one.
TEST(SampleArt, TheArmBossHitShowsBehindItsHeadOnlyOnceTheHeadGoes)
{
    constexpr int MARK_SPRITE = 4748, HEAD = 67;
    const Game& game = sampleGame();
    for (const int id : {27, 36}) {
        SCOPED_TRACE("scene " + std::to_string(id));
        const Scene* scene = sampleScene(id);
        ASSERT_TRUE(scene);
        const ActorInstance *mark = nullptr, *head = nullptr;
        for (const ActorInstance& a : scene->actors) {
            const Sprite* sprite = placedSprite(game, a);
            if (sprite && sprite->id == MARK_SPRITE) mark = &a;
            if (a.aid == HEAD) head = &a;
        }
        ASSERT_TRUE(mark && head);
        auto orderOf = [&](int layer) {
            auto found = std::find_if(scene->layers.begin(), scene->layers.end(), [&](const Layer& l) { return l.id == layer; });
            return found == scene->layers.end() ? -1 : found->order;
        };
        EXPECT_GT(orderOf(mark->layer), orderOf(head->layer)) << "the mark's layer is drawn behind the head's";
        const Sprite* markSprite = placedSprite(game, *mark);
        ASSERT_TRUE(markSprite && !markSprite->animations.empty());
        const Animation& shown = markSprite->animations.front();
        const Letters letters = lettersOf(shown, shown.labelFrom);
        ASSERT_FALSE(letters.changed.empty());
        // The head's box squashed to 0.8 of its height about its centre, less 3 px that a 2 degree
        // lean can turn its corners in by.
        const Box headBox = placedBox(game, *scene, HEAD);
        const double middle = (headBox.top + headBox.bottom) / 2.0, half = (headBox.bottom - headBox.top) * 0.8 / 2;
        EXPECT_GE(mark->x + letters.box.left, headBox.left + 3);
        EXPECT_LE(mark->x + letters.box.right, headBox.right - 3);
        EXPECT_GE(mark->y + letters.box.top, middle - half + 3);
        EXPECT_LE(mark->y + letters.box.bottom, middle + half - 3);
        // Blank until the head has come up, then the word, kept.
        EXPECT_FALSE(shown.loop);
        ASSERT_GE(shown.numFrames, 2);
        EXPECT_GE(shown.durations.at(0), 2000);
        auto strip = spriteStrip(shown, 1);
        ASSERT_TRUE(strip);
        int opaque = 0;
        for (int y = 0; y < shown.height / shown.down; ++y) {
            for (int x = 0; x < shown.width / shown.across; ++x) opaque += (strip->getPixel32(x, y) >> 24) > 0x20;
        }
        EXPECT_EQ(opaque, 0) << "the first frame is blank";
    }
}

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

// The arm boss kills only where its shapes of the spike group lie: the fist at the inner end of
// each arm and the two side strips of the head. Each of them is drawn as red spike teeth in every
// form the boss takes through its three stages, over the whole shape and nowhere else, the teeth
// pointing where the hero comes from: up on a fist, which a drop from the ledge lands on, out from
// the head's sides. The rest of an arm, which that drop smashes, and the head's top, which takes
// the hits, show no red and are not drawn in a hazard's colour, so a player tells before he taps
// whether the drop lands on stone or on spikes.
TEST(SampleArt, TheArmBossIsRedSpikedJustOverTheShapesThatKill)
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
TEST(SampleArt, TheEyeArenasSpikeHoleIsDrawnAsASpikeOnlyInTheFormThatKills)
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

// The shards a death throws from the hero are the ones a coin box throws as it breaks, so they
// are neither his colour, which would make a box's break look like him breaking apart, nor the
// gold chips of a smash: pale grey splinters, a third of his width or more, that stand out on the
// dark red a death turns the screen and on a level's dark blue, where a coin box breaks.
TEST(SampleArt, TheShardsOfADeathAndOfACoinBoxAreNeitherHisColourNorTheChips)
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
TEST(SampleArt, PuffsAndSpeedLinesLeaveWhatLiesBehindThemInSight)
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

} // namespace sample_art_test
