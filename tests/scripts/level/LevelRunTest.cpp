// The level harness itself: what one run does must not reach the user's folders or the next
// run, and a run repeats from the level's very start.
#include "scripts/level/LevelRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace level_run_test {

using levelrun::LevelRun;

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& file, const fs::path& folder)
{
    const std::string f = fs::weakly_canonical(file).string();
    const std::string d = fs::weakly_canonical(folder).string() + "/";
    return f.starts_with(d);
}

} // namespace

// Scene 2's start saves "mySave": each run's save lies in that run's folder, and nothing brings
// a finished run's folder back.
TEST(LevelRuns, EachRunKeepsItsSaveInAFolderOfItsOwn)
{
    fs::path firstFolder;
    {
        LevelRun run(2);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        run.frame();
        firstFolder = run.folder.path();
        const fs::path save = zorvane::utils::SharedObject::saveFilePath("", "mySave");
        EXPECT_TRUE(inside(save, firstFolder)) << save;
        EXPECT_TRUE(fs::exists(save)) << save;
    }
    ASSERT_FALSE(fs::exists(firstFolder));
    {
        LevelRun run(2);
        run.frame();
        const fs::path save = zorvane::utils::SharedObject::saveFilePath("", "mySave");
        EXPECT_TRUE(inside(save, run.folder.path())) << save;
        EXPECT_TRUE(fs::exists(save)) << save;
        EXPECT_NE(levelrun::saveText().find("Tutorial_LevelSelect01_Completed"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(firstFolder));
}

// Level 1's start scatters its motes at random: whatever was drawn before, two runs start alike.
TEST(LevelRuns, TheLevelsStartDrawsFromTheSeededSource)
{
    using Placed = std::tuple<int, double, double, double>;
    auto start = [](uint64_t drawnBefore) {
        zorvane::utils::Random::seed(drawnBefore);
        std::vector<Placed> placed;
        LevelRun run(1);
        if (!run.game) return placed;
        for (const auto& a : run.engine().allActors.values()) {
            if (a && !a->dead && !a->recycled) placed.emplace_back(a->ID, a->getX(), a->getY(), a->alpha);
        }
        return placed;
    };
    const std::vector<Placed> first = start(1);
    if (first.empty()) GTEST_SKIP() << "this build makes no sample pack";
    EXPECT_EQ(first, start(2));
}

} // namespace level_run_test
