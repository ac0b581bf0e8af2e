// What the sample draws at a boss hit: bright where a death is dark red, and "HIT!" in light
// letters rimmed dark, inside the view, shown behind the arm boss's head only once the head goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/SampleArt.h"

namespace sample_boss_hit_art_test {

using namespace sample_art;

namespace {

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

// A boss hit sets a red-pink background of the game's own (0xD58677 in the arm and wing fights,
// 0xE9D5E1 at the eye's), and a death one too (0xB95C48, the cover coming down over it), so what
// the sample draws at a hit is bright where a death is dark red: the screen frame's colour forms
// that a hit switches to flash the view warm white first, every boss that changes its form at a
// hit turns white and says "HIT!", and an arm boss hit throws gold chips. Each is measured as a
// player sees its first moment: the lightness of most of what its first frame draws (the median,
// so a boss's "HIT!" and outline do not count against the white it shows).
TEST(SampleBossHitArt, WhatABossHitShowsIsBrightUnlikeTheDarkRedOfADeath)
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
        {1082, "Normal", false},    // the chips of the arm boss's head and arms (types 82, 106)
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

// Every boss hit says "HIT!" where the player looks: the eye, the wing boss in each form that
// takes a hit and the final boss's creature turn white and say it, the broken wings that swell
// over the wing boss's body at its fifth hit say it, and the arm boss's sinking head shows it on
// the wall behind. The letters are light and rimmed dark all round, so they read on a
// white boss and on the hit's pink or black screen alike; and wherever the boss stands at a hit,
// swollen as the hit swells it about its centre, they lie wholly inside the view and clear of the
// screen frame's band (the frame, laid 8 px past each side of the view, shows 7 px of it).
TEST(SampleBossHitArt, EveryBossHitSaysHitInLightLettersRimmedDarkInsideTheView)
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
        {4748, "Normal", "the wall behind the arm boss's head", {320, 460, 640, 940}, {{404, 826}}, 1, 1},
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
TEST(SampleBossHitArt, TheArmBossHitShowsBehindItsHeadOnlyOnceTheHeadGoes)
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

// What a fight has come to is drawn on the boss, or in its arena where the boss's own forms do
// not change once a hit: the forms it takes stage by stage, in the order its fight goes through
// them, carry a row of marks as many as the hits it takes, lit gold, of which one more is dark at
// each stage. Each mark is read at its centre, where the picture shows
// it: gold (lighter than 170) or put out (darker than 60).
TEST(SampleBossHitArt, EachStageOfABossShowsOneMoreOfItsHitsTaken)
{
    struct Fight {
        const char* boss;
        int sprite;
        std::vector<const char*> stages;
        std::size_t hits; // the stages up to the last hit, or one past it where a form shows all put out
    };
    const Fight FIGHTS[] = {
        {"the arm boss's head, three hits", 4731, {"Stage01", "Stage02", "Stage03"}, 3},
        {"the eye, four hits", 4732, {"Normal", "Stage02", "Stage03", "Stage04"}, 4},
        // The row the wing and the final boss's arenas show, set by their scripts at each hit.
        {"the arenas' row, five hits", 1800, {"Hits0", "Hits1", "Hits2", "Hits3", "Hits4", "Hits5"}, 5},
    };
    for (const Fight& fight : FIGHTS) {
        SCOPED_TRACE(fight.boss);
        for (std::size_t taken = 0; taken < fight.stages.size(); ++taken) {
            SCOPED_TRACE(fight.stages[taken]);
            const Animation* animation = sampleAnimation(fight.sprite, fight.stages[taken]);
            ASSERT_TRUE(animation);
            ASSERT_TRUE(animation->marks) << "it carries marks";
            const auto& marks = *animation->marks;
            EXPECT_EQ(static_cast<std::size_t>(marks.count), fight.hits) << "one mark a hit";
            auto strip = spriteStrip(*animation, 1);
            ASSERT_TRUE(strip);
            const auto [x, y, w, h] = marks.part;
            std::size_t dark = 0, lit = 0;
            for (int i = 0; i < marks.count; ++i) {
                const uint32_t p = strip->getPixel32(x + w * (2 * i + 1) / (2 * marks.count), y + h / 2);
                const double l = lightnessOf(p);
                EXPECT_EQ(p >> 24, 0xFFu) << "mark " << i << " is drawn";
                dark += l < 60;
                lit += l > 170;
            }
            EXPECT_EQ(dark, taken);
            EXPECT_EQ(lit, fight.hits - taken);
        }
    }
}

// The final boss is hit by a drop onto its head as it stands out of a middle hole, under the
// toggle that lets him down. Its crown, what shows above the floor he walks on, wears the wing
// boss's mark of where to hit: the same bull's-eye in the same red, in every form it stands out
// of a hole in; where it leaps or is hit it has none.
TEST(SampleBossHitArt, TheFinalBossWearsTheWingBossesBullsEyeOnItsCrownWhereItTakesAHit)
{
    const Animation* wing = sampleAnimation(4735, "Yellow");
    ASSERT_TRUE(wing);
    const uint32_t wingRed = wing->labelInk.value_or(wing->ink.value_or(0));
    constexpr const char* STANDS_OUT[] = {"ComingOutNormal", "Normal",         "NormalToTeeth", "Teeth",   "Transition_A",
                                          "Transition_B",    "PullingBack", "ComingOutTeeth", "Confused", "BabyComingOut"};
    for (const char* form : STANDS_OUT) {
        SCOPED_TRACE(form);
        const Animation* a = sampleAnimation(4737, form);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->label, wing->label);
        EXPECT_EQ(a->labelInk.value_or(a->ink.value_or(0)), wingRed);
        // The mark's letters lie in the head's top, the 60 px of the figure that show over the
        // floor when it stands out of a hole under it, centred over the head.
        Animation bare = *a;
        bare.label.clear();
        auto strip = spriteStrip(*a, 1), plain = spriteStrip(bare, 1);
        ASSERT_TRUE(strip && plain);
        Box box{1 << 20, 1 << 20, -1, -1};
        const int fw = a->width / a->across, fh = a->height / a->down;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
                if (strip->getPixel32(x, y) != plain->getPixel32(x, y))
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        ASSERT_GE(box.right, 0) << "the mark is drawn";
        EXPECT_LE(box.bottom, 60);
        EXPECT_GE(box.right - box.left, 20) << "large enough to read";
        EXPECT_NEAR((box.left + box.right) / 2.0, fw / 2.0, 3);
    }
    for (const char* form : {"HIT", "HoleJump_Middle", "Destroyed"}) {
        const Animation* a = sampleAnimation(4737, form);
        ASSERT_TRUE(a) << form;
        EXPECT_NE(a->label, wing->label) << form;
    }
}

} // namespace sample_boss_hit_art_test
