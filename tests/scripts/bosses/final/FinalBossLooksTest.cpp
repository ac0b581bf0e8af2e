// The sample final boss as a player reads it before tapping the toggle: what a drop lands on
// either takes a hit (the creature standing out of its hole, its head poking harmlessly up
// through the walkway) or kills him (the creature leaping from hole to hole, and its tail), and
// the two never look alike, nor do the holes' glows that announce them. The baby devils it
// releases onto his floor harm him in no way, and look like neither, nor like him.
#include "scripts/bosses/LookColours.h"
#include "support/SampleSources.h"

#include <gtest/gtest.h>

#include <string>

namespace final_boss_looks_test {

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

} // namespace

// Whatever kills a drop is drawn as red spikes; the creature that takes a hit is a figure in a
// muted colour, neither red nor spiky, so the leap rising out of the middle hole no longer looks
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

} // namespace final_boss_looks_test
