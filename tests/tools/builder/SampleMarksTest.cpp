// The marks of the sample's front end and arenas that tell a player what he cannot read off a
// colour: a padlock on what a tap cannot open yet, a note and a loudspeaker on the audio toggles,
// a line on each page saying that the sample holds a selection of the game's levels, and arena
// decor that stands where scenery stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/SampleArt.h"

namespace sample_marks_test {

using namespace sample_art;

namespace {

double luma(uint32_t argb) { return 0.299 * channel(argb, 16) + 0.587 * channel(argb, 8) + 0.114 * channel(argb, 0); }

// The pixels of the first frame of `animation` that its icon changes, at asset scale 1, with the
// mean luma of what it draws there.
struct IconMark {
    std::vector<std::pair<int, int>> pixels{};
    double luma = 0;
};
IconMark iconMark(const Animation& animation)
{
    Animation bare = animation;
    bare.icon.clear();
    bare.iconPart.reset();
    auto marked = spriteStrip(animation, 1), plain = spriteStrip(bare, 1);
    IconMark mark;
    if (!marked || !plain) return mark;
    double sum = 0;
    for (int y = 0; y < animation.height / animation.down; ++y) {
        for (int x = 0; x < animation.width / animation.across; ++x) {
            if (marked->getPixel32(x, y) == plain->getPixel32(x, y)) continue;
            mark.pixels.emplace_back(x, y);
            sum += luma(marked->getPixel32(x, y));
        }
    }
    if (!mark.pixels.empty()) mark.luma = sum / static_cast<double>(mark.pixels.size());
    return mark;
}

// Whether the picture of placed actor `a` (its type's first animation, first frame) is opaque at
// scene pixel (x, y).
bool opaqueAt(const Game& game, const ActorInstance& a, int x, int y)
{
    const Sprite* sprite = placedSprite(game, a);
    if (!sprite || sprite->animations.empty()) return false;
    const Animation& look = sprite->animations.front();
    const int px = x - a.x, py = y - a.y;
    if (px < 0 || py < 0 || px >= look.width / look.across || py >= look.height / look.down) return false;
    auto strip = spriteStrip(look, 1);
    return strip && (strip->getPixel32(px, py) >> 24) >= 0x80;
}

// Where placed actor `aid` of `scene` is drawn: its type's first animation, scaled about its
// middle by the scale it is placed with; the opaque pixels alone when it is placed unscaled.
Box drawnOn(const Game& game, const Scene& scene, int aid)
{
    const Box box = placedBox(game, scene, aid);
    auto placed = std::find_if(scene.actors.begin(), scene.actors.end(), [&](const ActorInstance& a) { return a.aid == aid; });
    if (placed == scene.actors.end()) return box;
    if (placed->scaleX == 1 && placed->scaleY == 1) {
        const Sprite* sprite = placedSprite(game, *placed);
        return sprite && !sprite->animations.empty() ? drawnBox(sprite->animations.front(), placed->x, placed->y) : box;
    }
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double hw = (box.right - box.left) * placed->scaleX / 2, hh = (box.bottom - box.top) * placed->scaleY / 2;
    return {static_cast<int>(cx - hw), static_cast<int>(cy - hh), static_cast<int>(cx + hw), static_cast<int>(cy + hh)};
}

// The sprites of the menu actors that a lock flag or a level's state keeps shut, each showing
// "Empty" while it is: the level buttons, the page switch tiles and the coin-holding box.
constexpr std::array<std::pair<int, const char*>, 6> LOCKABLE = {{{1063, "level button"},
                                                                  {1067, "back tile"},
                                                                  {1069, "arrow tile"},
                                                                  {1155, "star tile"},
                                                                  {1790, "lockable star tile"},
                                                                  {1747, "coin-holding box"}}};

} // namespace

// What a tap cannot open yet shows a padlock, so a grey ball or diamond reads as shut and not as
// broken or as the same thing in another colour: every menu actor in the form it takes while shut,
// and nothing else in the sample, wears one. It is drawn in an ink that stands out from the grey
// (light on it), large enough to make out, and on a boss button it hangs where the boss's emblem,
// laid over the middle of the button's face, leaves it in sight: a padlock in the middle would
// vanish under it. (What a tap on a shut button does stays as it was: nothing, no sound, no pulse.)
TEST(SampleMarks, WhatATapCannotOpenYetWearsAPadlockInSight)
{
    const Game& game = sampleGame();
    std::set<std::pair<int, std::string>> locked;
    for (const auto& [id, role] : LOCKABLE) {
        SCOPED_TRACE(role);
        const Sprite* sprite = spriteOf(game, id);
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(animationOf(*sprite, "Empty"));
        for (const Animation& animation : sprite->animations) {
            SCOPED_TRACE(animation.name);
            if (animation.name != "Empty") continue;
            locked.emplace(id, animation.name);
            EXPECT_EQ(animation.icon, "lock");
            const IconMark mark = iconMark(animation);
            EXPECT_GE(mark.pixels.size(), 120u) << "the padlock is drawn, large enough to make out";
            EXPECT_GE(mark.luma - luma(animation.colour), 90) << "the padlock stands out from the grey";
        }
    }
    for (const Sprite& sprite : game.sprites) {
        for (const Animation& animation : sprite.animations) {
            if (animation.icon == "lock") {
                EXPECT_TRUE(locked.contains({sprite.id, animation.name})) << sprite.name << " " << animation.name << " wears a padlock";
            }
        }
    }
    // On the pages, over every level button: at most a tenth of its padlock lies under another
    // placed picture, an emblem or a name.
    const Animation* shut = sampleAnimation(1063, "Empty");
    ASSERT_TRUE(shut);
    const IconMark padlock = iconMark(*shut);
    int buttons = 0;
    for (const int pageId : {16, 34}) {
        const Scene* page = sampleScene(pageId);
        ASSERT_TRUE(page);
        for (const ActorInstance& button : page->actors) {
            if (!behaviourValue(game, button, "Design_58_58", "_Level")) continue;
            ++buttons;
            int hidden = 0;
            for (const std::pair<int, int>& pixel : padlock.pixels) {
                const int x = button.x + pixel.first, y = button.y + pixel.second;
                const bool under = std::any_of(page->actors.begin(), page->actors.end(), [&](const ActorInstance& other) {
                    return other.aid != button.aid && other.layer == button.layer && opaqueAt(game, other, x, y);
                });
                hidden += under;
            }
            EXPECT_LE(hidden * 10, static_cast<int>(padlock.pixels.size()))
                << "page " << pageId << ": " << hidden << " of the " << padlock.pixels.size() << " pixels of the padlock on button "
                << button.aid << " are hidden";
        }
    }
    EXPECT_GE(buttons, 10);
}

// The music toggle shows a note and the sound-effects toggle a loudspeaker, in every form (on,
// off, held): the letters "M" and "S" beside PLAY were not read as music and sound. Each sign is
// drawn large enough to make out and in an ink that stands out from the toggle's colour.
TEST(SampleMarks, TheAudioTogglesShowANoteAndALoudspeaker)
{
    struct Toggle {
        int sprite;
        const char* label;
        const char* icon;
    };
    constexpr Toggle TOGGLES[] = {{1384, "♪", ""}, {1745, "", "speaker"}};
    for (const Toggle& toggle : TOGGLES) {
        const Sprite* sprite = spriteOf(sampleGame(), toggle.sprite);
        ASSERT_TRUE(sprite);
        SCOPED_TRACE(sprite->name);
        for (const char* form : {"In", "Out", "Pressed"}) {
            SCOPED_TRACE(form);
            const Animation* animation = animationOf(*sprite, form);
            ASSERT_TRUE(animation);
            EXPECT_EQ(animation->label, toggle.label);
            EXPECT_EQ(animation->icon, toggle.icon);
            // What the sign draws over the bare disc.
            Animation bare = *animation;
            bare.label.clear();
            bare.icon.clear();
            bare.iconPart.reset();
            auto signed_ = spriteStrip(*animation, 1), plain = spriteStrip(bare, 1);
            ASSERT_TRUE(signed_ && plain);
            int drawn = 0;
            double contrast = 0;
            for (int y = 0; y < animation->height; ++y) {
                for (int x = 0; x < animation->width; ++x) {
                    if (signed_->getPixel32(x, y) == plain->getPixel32(x, y)) continue;
                    ++drawn;
                    contrast += std::abs(luma(signed_->getPixel32(x, y)) - luma(animation->colour));
                }
            }
            EXPECT_GE(drawn, 80) << "the sign is drawn";
            EXPECT_GE(drawn ? contrast / drawn : 0, 60) << "the sign stands out from the disc";
        }
    }
}

// The sample's pages show a few levels of two worlds: their buttons read 1, 2, 4, 11, 25 and then
// 35, 39, 50, and world one is followed by world five. Each page says in a line of its own that
// the sample holds a selection, so that the numbers it skips read as levels left out and not as
// levels missed: a line wholly in the view, clear of every other picture on the page, in letters
// tall enough to read, and shown from the first visit (not among what world one's tutorial hides).
TEST(SampleMarks, EachPageSaysItHoldsASelectionOfTheLevels)
{
    // What world one's page script hides while the tutorial is pending.
    const std::set<int> TUTORIAL_HIDES = {101, 100, 98, 74, 102, 104, 79, 105, 186, 187, 185, 189, 191, 192, 193};
    const Game& game = sampleGame();
    for (const int pageId : {16, 34}) {
        SCOPED_TRACE("page " + std::to_string(pageId));
        const Scene* page = sampleScene(pageId);
        ASSERT_TRUE(page);
        std::vector<int> notes;
        for (const ActorInstance& a : page->actors) {
            const Sprite* sprite = placedSprite(game, a);
            if (sprite && !sprite->animations.empty() && sprite->animations.front().label.find("SELECTION") != std::string::npos)
                notes.push_back(a.aid);
        }
        ASSERT_EQ(notes.size(), 1u) << "the page says it holds a selection, once";
        const Box note = drawnOn(game, *page, notes.front());
        EXPECT_GE(note.left, 8);
        EXPECT_LE(note.right, 312);
        EXPECT_GE(note.top, 8);
        EXPECT_LE(note.bottom, 472);
        EXPECT_GE(note.bottom - note.top, 7) << "letters tall enough to read";
        if (pageId == 16) {
            EXPECT_FALSE(TUTORIAL_HIDES.contains(notes.front())) << "hidden on the first visit";
        }
        for (const ActorInstance& other : page->actors) {
            const Sprite* sprite = placedSprite(game, other);
            if (other.aid == notes.front() || !sprite || sprite->animations.empty() || other.x < 0 || other.y < 0) continue;
            const Box drawn = drawnOn(game, *page, other.aid);
            const bool apart = drawn.right <= note.left || note.right <= drawn.left || drawn.bottom <= note.top || note.bottom <= drawn.top;
            EXPECT_TRUE(apart) << "the line runs into placed actor " << other.aid << " (" << sprite->name << ")";
        }
    }
}

// The wing arena's bush, stone and small piece, scenery that the beaten boss fades, stand on the
// arena's floor behind the hero, sunk a little into it, as scenery stands: along the view's top,
// in a row with the entrance ball and the pause button, they were taken for signs of the fight.
// The stone is round, a boulder: a square block on the floor would read as a wall that turns him.
TEST(SampleMarks, TheWingArenaDecorStandsOnItsFloor)
{
    constexpr int FLOOR_TOP = 800;
    const Game& game = sampleGame();
    const Scene* arena = sampleScene(38);
    ASSERT_TRUE(arena);
    for (const int aid : {10, 11, 12}) {
        SCOPED_TRACE("placed " + std::to_string(aid));
        auto placed = std::find_if(arena->actors.begin(), arena->actors.end(), [&](const ActorInstance& a) { return a.aid == aid; });
        ASSERT_NE(placed, arena->actors.end());
        const Box box = placedBox(game, *arena, aid);
        EXPECT_LT(box.top, FLOOR_TOP - 8) << "it shows above the floor";
        EXPECT_GT(box.bottom, FLOOR_TOP) << "it stands in the floor, not over it";
        EXPECT_LE(box.bottom, FLOOR_TOP + 16);
        EXPECT_EQ(placed->layer, 1) << "behind the hero";
        const Sprite* sprite = placedSprite(game, *placed);
        ASSERT_TRUE(sprite && !sprite->animations.empty());
        if (aid == 11) {
            EXPECT_EQ(sprite->animations.front().look, "round");
        }
    }
}

} // namespace sample_marks_test
