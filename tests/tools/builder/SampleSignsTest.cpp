// The signs of the sample: every device a player taps wears one, of one size, and nothing else in
// a level does; a locked box is marked as a locked tile is, and a word on a disc stays inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/SampleArt.h"

namespace sample_signs_test {

using namespace sample_art;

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
TEST(SampleSigns, EveryDeviceAPlayerTapsWearsASignAndOneThatOnlyReceivesNone)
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
    // and low). This catches a letter set to the height of a thin part of its device, such as the
    // 16 px band between the spike toggle's spikes or the push hole's 16 px bar, which comes out
    // about half the size of the others.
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
TEST(SampleSigns, InTheLevelsOnlyADeviceThatTakesATapWearsASign)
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
// with a padlock as a locked page tile is, not a plain grey box that a player taps and sees do
// nothing.
TEST(SampleSigns, ALockedCoinHoldingBoxIsGreyAndMarkedAsALockedTileIs)
{
    const Animation* tile = sampleAnimation(1069, "Empty");
    const Animation* box = sampleAnimation(1747, "Empty");
    ASSERT_TRUE(tile && box);
    EXPECT_EQ(box->colour, tile->colour);
    EXPECT_EQ(box->label, tile->label);
    EXPECT_EQ(box->icon, tile->icon);
    EXPECT_EQ(box->icon, "lock");
    Animation bare = *box;
    bare.icon.clear();
    bare.iconPart.reset();
    auto marked = spriteStrip(*box, 1), plain = spriteStrip(bare, 1);
    ASSERT_TRUE(marked && plain);
    int drawn = 0;
    for (int y = 0; y < box->height; ++y)
        for (int x = 0; x < box->width; ++x) drawn += marked->getPixel32(x, y) != plain->getPixel32(x, y);
    EXPECT_GE(drawn, 60) << "the mark is drawn on it";
}

// A word on a disc, like the walk/run toggle's "WALK", is written inside the disc, clear of its
// rim: every pixel the label changes lies 2 pixels or more within the circle.
TEST(SampleSigns, ALabelOnADiscStaysInsideIt)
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

} // namespace sample_signs_test
