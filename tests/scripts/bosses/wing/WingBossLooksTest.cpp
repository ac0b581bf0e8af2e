// The sample wing boss's forms as a player reads them: only forms that show a hit take one, they
// look unlike the shut and changing ones, those that shut again blink a warning first, and none
// of them is coloured like the push enemies the player taps.
#include "scripts/bosses/LookColours.h"
#include "support/SampleSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace wing_boss_looks_test {

using lookcolours::Hue;
using lookcolours::hueApart;
using lookcolours::hueOf;

namespace {

constexpr int32_t WING_BOSS_SPRITE = 4735;
constexpr int32_t PUSH_ENEMY_SPRITE = 1394;
constexpr int32_t SHELL_GROUP = 31;
// The forms that end a fight or flash after a hit are neither: the fight does not wait on them.
const std::vector<std::string> NEITHER = {"Yellow_HIT", "Green_HIT", "Half_A_HIT", "Half_B_HIT", "BodyOnly",
                                          "Transform_Completed", "Completed"};
// The forms that shut again after a closing warning; "Breakable" stays until the last hit.
const std::vector<std::string> SHUTTING = {"Yellow", "Green", "Red", "Half_A", "Half_B"};
// The last form: its hit is the defeat, which shows its own "HIT!" (on the broken wings).
constexpr const char* LAST_FORM = "Breakable";
constexpr std::string_view CLOSING = "_Closing";

using zorvane::testsupport::animationNamed;
using zorvane::testsupport::sampleSprite;

bool takesAHit(const tools::builder::Animation& a)
{
    return !a.shapes.empty() &&
           std::any_of(a.shapes.begin(), a.shapes.end(), [](const auto& s) { return s.groupID != SHELL_GROUP; });
}

} // namespace

// The behaviour turns a form that is hit into its hit look ("<form>_HIT", a closing warning into
// its form's) and shows nothing else at a hit but the defeat's at the last; so the forms that take
// a hit are exactly those with a hit look, their warnings, and the last form. The red form of the
// second attack state has none: it and its warning keep their body in the shell's group.
TEST(WingBossLooks, OnlyFormsThatShowAHitTakeOne)
{
    const auto* sprite = sampleSprite(WING_BOSS_SPRITE);
    ASSERT_TRUE(sprite);
    for (const auto& a : sprite->animations) {
        if (std::find(NEITHER.begin(), NEITHER.end(), a.name) != NEITHER.end() || a.shapes.empty()) continue;
        SCOPED_TRACE(a.name);
        const std::string form = a.name.ends_with(CLOSING) ? a.name.substr(0, a.name.size() - CLOSING.size()) : a.name;
        const bool showsAHit = form == LAST_FORM || animationNamed(*sprite, form + "_HIT");
        EXPECT_EQ(takesAHit(a), showsAHit);
    }
    for (const char* red : {"Transform_Red", "Red", "Red_Closing"}) {
        const auto* a = animationNamed(*sprite, red);
        ASSERT_TRUE(a) << red;
        EXPECT_FALSE(takesAHit(*a)) << red;
    }
}

// Each form whose body takes a hit (a shape outside the shell's group) is drawn in a look and
// with a mark that no shut or changing form (its body in the shell's group) has, so its shape
// alone tells the player when a jump hurts the boss.
TEST(WingBossLooks, TheFormsThatTakeAHitLookUnlikeTheShutAndChangingOnes)
{
    const auto* sprite = sampleSprite(WING_BOSS_SPRITE);
    ASSERT_TRUE(sprite);
    std::vector<const tools::builder::Animation*> hittable, shell;
    for (const auto& a : sprite->animations) {
        if (std::find(NEITHER.begin(), NEITHER.end(), a.name) != NEITHER.end() || a.shapes.empty()) continue;
        (takesAHit(a) ? hittable : shell).push_back(&a);
    }
    // Five open forms and the closing warnings of the four that shut again; "Closed", the six
    // changes, and the red form with its warning.
    ASSERT_EQ(hittable.size(), 9u);
    ASSERT_EQ(shell.size(), 9u);
    for (const auto* hit : hittable) {
        EXPECT_FALSE(hit->label.empty()) << hit->name << " carries a mark";
        for (const auto* shut : shell) {
            SCOPED_TRACE(hit->name + " against " + shut->name);
            EXPECT_NE(hit->look, shut->look);
            EXPECT_NE(hit->label, shut->label);
        }
    }
}

// Each form that takes a hit and shuts again has a closing warning, "<form>_Closing": it takes a
// hit as the form does, in the form's colour, and is drawn in a look of its own that blinks
// (several frames of the alarm look, whose colours trade places every frame), unlike the open
// form and every shut or changing form, so the player sees the boss is about to shut. A form
// that takes no hit has nothing to hurry for: its warning takes none either and looks just as
// the form does, steady.
TEST(WingBossLooks, EveryFormThatShutsAgainBlinksAWarningUnlikeItsOpenAndShutLooks)
{
    const auto* sprite = sampleSprite(WING_BOSS_SPRITE);
    ASSERT_TRUE(sprite);
    const auto* shut = animationNamed(*sprite, "Closed");
    ASSERT_TRUE(shut);
    int blinking = 0;
    for (const std::string& name : SHUTTING) {
        SCOPED_TRACE(name);
        const auto* open = animationNamed(*sprite, name);
        const auto* warning = animationNamed(*sprite, name + "_Closing");
        ASSERT_TRUE(open && warning);
        EXPECT_EQ(takesAHit(*warning), takesAHit(*open));
        EXPECT_EQ(warning->colour, open->colour);
        if (!takesAHit(*open)) {
            EXPECT_EQ(warning->look, open->look);
            EXPECT_EQ(warning->label, open->label);
            EXPECT_NE(warning->look, "alarm");
            EXPECT_EQ(warning->durations.size(), 1u);
            continue;
        }
        ++blinking;
        EXPECT_EQ(warning->look, "alarm");
        EXPECT_GE(warning->durations.size(), 2u);
        EXPECT_NE(warning->look, open->look);
        EXPECT_NE(warning->look, shut->look);
    }
    EXPECT_EQ(blinking, 4);
}

// No form of the boss that is drawn as a creature, as the push enemies are, shares their purple:
// each coloured one lies 50 degrees of hue or more from every colour a push enemy shows.
TEST(WingBossLooks, NoCreatureFormIsColouredLikeAPushEnemy)
{
    const auto* boss = sampleSprite(WING_BOSS_SPRITE);
    const auto* enemy = sampleSprite(PUSH_ENEMY_SPRITE);
    ASSERT_TRUE(boss && enemy);
    ASSERT_FALSE(enemy->animations.empty());
    const std::string creature = enemy->animations.front().look;
    int compared = 0;
    for (const auto& form : boss->animations) {
        const Hue hue = hueOf(form.colour);
        if (form.look != creature || hue.saturation < 0.2) continue;
        ++compared;
        for (const auto& e : enemy->animations) {
            SCOPED_TRACE(form.name + " against the push enemy's " + e.name);
            EXPECT_GE(hueApart(hue.degrees, hueOf(e.colour).degrees), 50);
        }
    }
    // The five open forms at least.
    EXPECT_GE(compared, 5);
}

} // namespace wing_boss_looks_test
