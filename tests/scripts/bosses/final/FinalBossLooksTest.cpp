// The sample final boss as a player reads it before tapping the toggle: what a drop lands on
// either takes a hit (the creature standing out of its hole, its head poking harmlessly up
// through the walkway) or kills him (the creature leaping from hole to hole, and its tail), and
// the two never look alike, nor do the holes' glows that announce them. The baby devils it
// releases onto his floor harm him in no way, and look like neither, nor like him. The red
// spikes of the tail and of the leap are drawn just where their collider kills, under the floors,
// and only while it is on. The ending's stages stand out from what lies behind them.
#include "FinalBossGame.h"
#include "scripts/bosses/LookColours.h"
#include "support/RandomDraws.h"
#include "support/SampleSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace final_boss_looks_test {

using lookcolours::colourApart;
using lookcolours::Hue;
using lookcolours::hueApart;
using lookcolours::hueOf;

namespace {

constexpr int32_t CREATURE_SPRITE = 4737;
constexpr int32_t TAIL_SPRITE = 4738;
constexpr int32_t HOLE_SPRITE = 4740;
constexpr int32_t BABY_DEVIL_SPRITE = 1472;
constexpr int32_t HERO_SPRITE = 3000;

struct Shown {
    int32_t sprite;
    const char* animation;
};
// The forms the creature stands out of a hole in, where a drop onto it is a hit.
constexpr Shown TAKES_A_HIT[] = {
    {CREATURE_SPRITE, "ComingOutNormal"}, {CREATURE_SPRITE, "Normal"},       {CREATURE_SPRITE, "NormalToTeeth"},
    {CREATURE_SPRITE, "Teeth"},           {CREATURE_SPRITE, "Transition_A"}, {CREATURE_SPRITE, "Transition_B"},
    {CREATURE_SPRITE, "PullingBack"},     {CREATURE_SPRITE, "ComingOutTeeth"}, {CREATURE_SPRITE, "Confused"},
    {CREATURE_SPRITE, "BabyComingOut"},
};
// What a drop onto kills him: the leap and the tail.
constexpr Shown KILLS[] = {
    {CREATURE_SPRITE, "HoleJumpFromTop_Part1"},    {CREATURE_SPRITE, "HoleJumpFromTop_Part2"}, {CREATURE_SPRITE, "HoleJumpFromBottom_Part1"},
    {CREATURE_SPRITE, "HoleJumpFromBottom_Part2"}, {CREATURE_SPRITE, "HoleJump_Middle"},       {TAIL_SPRITE, "ComingOut"},
    {TAIL_SPRITE, "Out"},                          {TAIL_SPRITE, "PullingBack"},
};
// What touches him and does nothing to him: the baby devil (the same type runs through level
// 35's gallery), from its fall to its pop on his touch and its crash into a wall.
constexpr Shown HARMLESS[] = {
    {BABY_DEVIL_SPRITE, "Falling"},             {BABY_DEVIL_SPRITE, "HitGround"}, {BABY_DEVIL_SPRITE, "OnGround"},
    {BABY_DEVIL_SPRITE, "TransitionToFalling"}, {BABY_DEVIL_SPRITE, "Explode"},   {BABY_DEVIL_SPRITE, "Crash"},
};

const tools::builder::Animation* animationOf(const Shown& shown)
{
    const tools::builder::Sprite* sprite = zorvane::testsupport::sampleSprite(shown.sprite);
    return sprite ? zorvane::testsupport::animationNamed(*sprite, shown.animation) : nullptr;
}

// A hazard's red, as the ordinary levels' spikes are drawn.
bool hazardRed(uint32_t argb)
{
    const uint32_t r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    return r >= 0xA0 && r >= g + 0x50 && r >= b + 0x40;
}

// A box in scene pixels.
struct Box {
    double left, top, right, bottom;
};

std::string text(const std::optional<Box>& box)
{
    if (!box) return "none";
    return std::to_string(int(box->left)) + "," + std::to_string(int(box->top)) + " to " + std::to_string(int(box->right)) + "," +
           std::to_string(int(box->bottom));
}

// Where `actor` draws a red spike now: the art part of the frame it shows, when its animation
// has the spike look; none when it draws no spike.
std::optional<Box> drawnSpike(const zorvane::models::Actor& actor)
{
    const tools::builder::Animation* a = zorvane::testsupport::shownAnimation(actor);
    if (!a || a->look != "spike" || (a->colour >> 24) == 0) return std::nullopt;
    std::optional<std::array<int32_t, 4>> part = a->art;
    if (!a->frameArt.empty()) part = a->frameArt.at(static_cast<std::size_t>(actor.getCurrentFrame()));
    else if (!part) part = std::array<int32_t, 4>{0, 0, a->width / a->across, a->height / a->down};
    if (!part) return std::nullopt;
    const double x = actor.getX(), y = actor.getY();
    return Box{x + (*part)[0], y + (*part)[1], x + (*part)[0] + (*part)[2], y + (*part)[1] + (*part)[3]};
}

// Where `collider` kills now: the box of its contact shapes while it shows "Collision".
std::optional<Box> killBox(const zorvane::models::Actor& collider)
{
    b2Body* body = collider.getBody();
    if (collider.getAnimation() != "Collision" || !body || !body->GetFixtureList()) return std::nullopt;
    Box box{1e9, 1e9, -1e9, -1e9};
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB aabb;
        f->GetShape()->ComputeAABB(&aabb, body->GetTransform(), 0);
        const double scale = zorvane::Engine::physicsScale;
        box = {std::min(box.left, std::round(aabb.lowerBound.x * scale)), std::min(box.top, std::round(aabb.lowerBound.y * scale)),
               std::max(box.right, std::round(aabb.upperBound.x * scale)), std::max(box.bottom, std::round(aabb.upperBound.y * scale))};
    }
    return box;
}

// What a hazard showed and where it killed, step by step.
struct Watch {
    std::vector<std::optional<Box>> drawn, kills;
    void step(const zorvane::models::Actor& hazard, const zorvane::models::Actor& collider)
    {
        drawn.push_back(drawnSpike(hazard));
        kills.push_back(killBox(collider));
    }
    // Steps whose drawn spike is the kill box of none of the steps around it (the collider's
    // steps and the animation's frames may change a logic step or two apart), or the reverse; a
    // box counts as another within 4 px at each edge (the middle of the leap, drawn once for
    // both ways, covers the collider of each).
    std::string mismatches() const
    {
        std::string found;
        int count = 0;
        auto same = [](const std::optional<Box>& a, const std::optional<Box>& b) {
            if (!a || !b) return !a && !b;
            return std::abs(a->left - b->left) <= 4 && std::abs(a->top - b->top) <= 4 && std::abs(a->right - b->right) <= 4 &&
                   std::abs(a->bottom - b->bottom) <= 4;
        };
        auto near = [&](const std::vector<std::optional<Box>>& in, std::size_t i, const std::optional<Box>& b) {
            for (std::size_t j = i < 2 ? 0 : i - 2; j <= std::min(in.size() - 1, i + 2); ++j)
                if (same(in[j], b)) return true;
            return false;
        };
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if ((!near(kills, i, drawn[i]) || !near(drawn, i, kills[i])) && ++count <= 8)
                found += "step " + std::to_string(i) + ": drawn " + text(drawn[i]) + ", kills " + text(kills[i]) + "\n";
        if (count > 8) found += "and " + std::to_string(count - 8) + " more steps\n";
        return found;
    }
    int stepsKilling() const { return int(std::count_if(kills.begin(), kills.end(), [](const auto& k) { return k.has_value(); })); }
    // The highest top of anything drawn as a spike.
    double highestSpike() const
    {
        double top = 1e9;
        for (const auto& d : drawn)
            if (d) top = std::min(top, d->top);
        return top;
    }
};

// The surface of the upper floor, the hero standing 40 px tall on it.
constexpr double UPPER_FLOOR_Y = 480;

// The view where the sample level holds it, so that the holes' actors are on screen and play
// their animations.
void viewTheArena(finaltest::FinalBossGame& arena) { arena.engine().moveCamera(480, 600); }

// A colour's relative luminance, and the contrast of two, as text is judged.
double luminance(uint32_t argb)
{
    auto linear = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(argb >> 16 & 0xFF) + 0.7152 * linear(argb >> 8 & 0xFF) + 0.0722 * linear(argb & 0xFF);
}

double contrast(uint32_t a, uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` laid on the opaque `under` with its own alpha.
uint32_t laidOver(uint32_t over, uint32_t under)
{
    const double alpha = (over >> 24) / 255.0;
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const double c = alpha * double(over >> shift & 0xFF) + (1 - alpha) * double(under >> shift & 0xFF);
        out |= uint32_t(std::lround(c)) << shift;
    }
    return out;
}

uint32_t colourOf(int32_t sprite, const char* animation)
{
    const auto* a = animationOf({sprite, animation});
    EXPECT_TRUE(a) << sprite << " " << animation;
    return a ? a->colour : 0;
}

constexpr int32_t SEASON_DISC_SPRITE = 1474;
constexpr int32_t FLYING_HERO_SPRITE = 1478;
constexpr int32_t END_TEXT_SPRITE = 1482;
constexpr int32_t COLOUR_CIRCLE_SPRITE = 4741;

} // namespace

// The tail and the leaping creature are drawn as red spikes just where their collider kills and
// only while it is on: through the tail's coming out, its stay out and its pull-back in both
// rows, and every step of a leap down and of a leap up. So no red spike rises into his lane over
// the upper floor, where he walks unharmed: each lies under the floor he walks on.
TEST(FinalBossLooks, RedSpikesAreDrawnJustWhereAndWhileTheirColliderKills)
{
    using finaltest::FinalBossGame;
    using zorvane::testsupport::RandomDraws;
    {
        SCOPED_TRACE("the tail");
        FinalBossGame arena;
        viewTheArena(arena);
        arena.quietAfterIntro();
        auto& boss = arena.boss();
        boss._State = 2;
        boss._TailActive = true;
        // The creature to the lower left hole and the tail to the upper middle one, then the
        // creature to the upper left hole and the tail to the lower right one.
        boss._PreviousHolePosUP = true;
        RandomDraws draws{0.0, 0.4};
        boss._customEvent_ChangeHole();
        Watch watch;
        std::vector<double> tailXs;
        for (int step = 0; step < 1700; ++step) {
            arena.steps(1);
            watch.step(*boss._Tail, *boss._TailCollision);
            if (boss._Tail->getAnimation() == "Out" && (tailXs.empty() || tailXs.back() != boss._Tail->getX()))
                tailXs.push_back(boss._Tail->getX());
        }
        EXPECT_EQ(tailXs, (std::vector<double>{415, 494})) << "out at the upper middle hole, then at the lower right one";
        EXPECT_EQ(watch.mismatches(), "");
        EXPECT_GT(watch.stepsKilling(), 300);
        EXPECT_GT(watch.highestSpike(), UPPER_FLOOR_Y);
    }
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "a leap down" : "a leap up");
        FinalBossGame arena;
        viewTheArena(arena);
        arena.quietAfterIntro();
        auto& boss = arena.boss();
        boss._State = 4;
        arena.hero()->setY(down ? 440 : 664);
        RandomDraws draws{0.5};
        boss._customEvent_HoleJumpEvent();
        Watch watch;
        for (int step = 0; step < 600; ++step) {
            arena.steps(1);
            watch.step(*boss._Boss, *boss._BossHoleJumpCollision);
        }
        EXPECT_EQ(boss._HoleJumpFromTop, down);
        EXPECT_EQ(watch.mismatches(), "");
        EXPECT_GT(watch.stepsKilling(), 170);
        EXPECT_GT(watch.highestSpike(), UPPER_FLOOR_Y);
    }
}

// Whatever kills a drop is drawn as red spikes; the creature that takes a hit is a figure in a
// muted colour, neither red nor spiky, so the leap rising out of the middle hole does not look
// like the creature standing there. What is harmless is no figure, no spike and not red, and lies
// well away from the hero's blue, so a baby devil beside him on his floor is not taken for a
// second hero, nor for something that kills; its pop on his touch is a ring.
TEST(FinalBossLooks, WhatKillsIsRedSpikesWhatTakesAHitIsAMutedFigureAndWhatIsHarmlessIsNeither)
{
    for (const Shown& kills : KILLS) {
        SCOPED_TRACE(kills.animation);
        const auto* a = animationOf(kills);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->look, "spike");
        EXPECT_TRUE(hazardRed(a->colour)) << std::hex << a->colour;
    }
    for (const Shown& hit : TAKES_A_HIT) {
        SCOPED_TRACE(hit.animation);
        const auto* a = animationOf(hit);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->look, "figure");
        EXPECT_FALSE(hazardRed(a->colour)) << std::hex << a->colour;
        EXPECT_LT(hueOf(a->colour).saturation, 0.35) << std::hex << a->colour;
    }
    const auto* hero = animationOf({HERO_SPRITE, "Walking"});
    ASSERT_TRUE(hero);
    for (const Shown& harmless : HARMLESS) {
        SCOPED_TRACE(harmless.animation);
        const auto* a = animationOf(harmless);
        ASSERT_TRUE(a);
        EXPECT_NE(a->look, "figure");
        EXPECT_NE(a->look, "spike");
        EXPECT_FALSE(hazardRed(a->colour)) << std::hex << a->colour;
        EXPECT_GE(hueApart(hueOf(a->colour).degrees, hueOf(hero->colour).degrees), 45) << std::hex << a->colour;
    }
    const auto* pop = animationOf({BABY_DEVIL_SPRITE, "Explode"});
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->look, "ring");
}

// The glow before the creature comes out and the glow before the tail does lie 60 degrees of
// hue or more apart, the tail's in the hazard red; the leap's yellow is unlike both.
TEST(FinalBossLooks, TheHolesGlowUnlikeForTheCreatureTheTailAndTheLeap)
{
    const auto* creature = animationOf({HOLE_SPRITE, "Red"});
    const auto* tail = animationOf({HOLE_SPRITE, "Red_Tail"});
    const auto* leap = animationOf({HOLE_SPRITE, "Yellow"});
    ASSERT_TRUE(creature && tail && leap);
    EXPECT_TRUE(hazardRed(tail->colour));
    EXPECT_FALSE(hazardRed(creature->colour));
    const Hue c = hueOf(creature->colour), t = hueOf(tail->colour), l = hueOf(leap->colour);
    EXPECT_GE(hueApart(c.degrees, t.degrees), 60);
    EXPECT_GE(hueApart(c.degrees, l.degrees), 60);
    EXPECT_GE(hueApart(t.degrees, l.degrees), 30);
}

// The ending's stages each stand out from what lies behind them. Every season disc comes down
// over the disc before it (spring over the black of the last hit, once the colour circle's yellow
// ring has swept out past the view from the hero), with the plain background of its season around
// it (the ending's own colours; spring's is that black); the flying hero crosses every disc and the
// yellow ring, and leaves over the white disc; the end text is shown on the white disc, in its
// first form and on the veil of its second.
TEST(FinalBossLooks, EachStageOfTheEndingStandsOutFromWhatLiesBehindIt)
{
    struct Season {
        const char* disc;
        const char* over; // the disc it comes down over; null: none, only its background
        uint32_t background;
    };
    constexpr Season SEASONS[] = {
        {"Spring", nullptr, 0xFF000000}, {"Winter", "Spring", 0xFFE0E6B5}, {"Fall", "Winter", 0xFFC2D5D1},
        {"Summer", "Fall", 0xFFD7C283},  {"White", "Summer", 0xFFC5DD9B},
    };
    const uint32_t flying = colourOf(FLYING_HERO_SPRITE, "Flying");
    for (const Season& season : SEASONS) {
        SCOPED_TRACE(season.disc);
        const uint32_t disc = colourOf(SEASON_DISC_SPRITE, season.disc);
        const uint32_t behind = season.over ? colourOf(SEASON_DISC_SPRITE, season.over) : season.background;
        EXPECT_GE(colourApart(disc, behind), 80) << std::hex << disc << " over " << behind;
        EXPECT_GE(colourApart(disc, season.background), 80) << std::hex << disc << " on " << season.background;
        EXPECT_GE(colourApart(flying, disc), 80) << std::hex << "the flying hero " << flying << " over " << disc;
    }
    EXPECT_GE(colourApart(flying, colourOf(COLOUR_CIRCLE_SPRITE, "Yellow")), 80) << "the flying hero over the yellow ring";
    const uint32_t white = colourOf(SEASON_DISC_SPRITE, "White");
    const auto* text = animationOf({END_TEXT_SPRITE, "1"});
    ASSERT_TRUE(text && text->ink);
    EXPECT_EQ(text->label, "THE END");
    for (const char* form : {"1", "2"}) {
        SCOPED_TRACE(std::string("end text ") + form);
        const auto* a = animationOf({END_TEXT_SPRITE, form});
        ASSERT_TRUE(a && a->ink);
        EXPECT_GE(contrast(*a->ink, laidOver(a->colour, white)), 4.5) << std::hex << *a->ink << " on " << a->colour;
    }
}

} // namespace final_boss_looks_test
