// The sample wing boss's forms as a player reads them: the forms that take a hit look unlike
// the shut and changing ones.
#include "tools/builder/SampleSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t WING_BOSS_SPRITE = 4735;
constexpr int32_t SHELL_GROUP = 31;
// The forms that end a fight or flash after a hit are neither: the fight does not wait on them.
const std::vector<std::string> NEITHER = {"Yellow_HIT", "Green_HIT", "Half_A_HIT", "Half_B_HIT", "BodyOnly",
                                          "Transform_Completed", "Completed"};

} // namespace

// Each form whose body takes a hit (a shape outside the shell's group) is drawn in a look and
// with a mark that no shut or changing form (its body in the shell's group) has, so its shape
// alone tells the player when a jump hurts the boss.
TEST(WingBossLooks, TheFormsThatTakeAHitLookUnlikeTheShutAndChangingOnes)
{
    std::string error;
    auto game = tools::builder::readSampleSources(std::filesystem::path(ZORVANE_SOURCE_DIR) / "sample", error);
    ASSERT_TRUE(game) << error;
    auto sprite = std::find_if(game->sprites.begin(), game->sprites.end(), [](const auto& s) { return s.id == WING_BOSS_SPRITE; });
    ASSERT_NE(sprite, game->sprites.end());
    std::vector<const tools::builder::Animation*> hittable, shell;
    for (const auto& a : sprite->animations) {
        if (std::find(NEITHER.begin(), NEITHER.end(), a.name) != NEITHER.end() || a.shapes.empty()) continue;
        const bool shut = std::all_of(a.shapes.begin(), a.shapes.end(), [](const auto& s) { return s.groupID == SHELL_GROUP; });
        (shut ? shell : hittable).push_back(&a);
    }
    ASSERT_EQ(hittable.size(), 6u);
    ASSERT_EQ(shell.size(), 7u);
    for (const auto* hit : hittable) {
        EXPECT_FALSE(hit->label.empty()) << hit->name << " carries a mark";
        for (const auto* shut : shell) {
            SCOPED_TRACE(hit->name + " against " + shut->name);
            EXPECT_NE(hit->look, shut->look);
            EXPECT_NE(hit->label, shut->label);
        }
    }
}
