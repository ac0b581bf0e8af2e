// What a player reads off the sample's pictures: the coin counter's two digits side by side, and
// the things a level asks him to tap wholly in view.
#include "scripts/level/LevelRun.h"

#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using levelrun::ActorPtr;
using levelrun::LevelRun;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

ActorPtr sceneActor(const std::string& field)
{
    return Script::getValueForScene("LevelBehavior", field).as<zorvane::models::Actor>();
}

// The left digit ends where the right one begins or before, on the same row.
void expectSideBySide(const ActorPtr& left, const ActorPtr& right)
{
    ASSERT_TRUE(left && right);
    EXPECT_LE(left->getX() + left->getWidth(), right->getX() + 0.01) << "left digit " << left->getX() << " + " << left->getWidth()
                                                                      << ", right digit " << right->getX();
    EXPECT_NEAR(left->getY(), right->getY(), 0.01);
    EXPECT_GT(left->getWidth(), 4);
}

} // namespace

// The end card of an ordinary level shows the coin total as two digits, "04" and not a "C4" of
// the right digit drawn over the left.
TEST(CoinDigits, TheEndCardsTwoDigitsDoNotOverlap)
{
    for (const int level : {1, 2, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRun run(level);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        run.frame();
        Script::shoutToScene("_customEvent_GoalEvent");
        ASSERT_TRUE(run.until([] { return sceneActor("_CoinNumberRight") != nullptr; }, 800));
        // The counter has grown and settled again.
        for (int i = 0; i < 150; ++i) run.frame();
        expectSideBySide(sceneActor("_CoinNumberLeft"), sceneActor("_CoinNumberRight"));
    }
}

// The level-select pages' coin counters (placed digits) read the same way.
TEST(CoinDigits, ThePagesTwoDigitsDoNotOverlap)
{
    struct Page {
        int scene, left, right;
    };
    for (const Page page : {Page{16, 100, 101}, Page{34, 26, 27}}) {
        SCOPED_TRACE("page " + std::to_string(page.scene));
        LevelRun run(page.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        for (int i = 0; i < 100; ++i) run.frame();
        expectSideBySide(run.engine().getActor(page.left), run.engine().getActor(page.right));
    }
}

// What a level asks the player to tap stands wholly in the view in every frame of the level's
// first seconds: the push enemy of level 35 patrols at the view's left edge, not half beyond it.
TEST(TapTargets, StayWhollyInTheView)
{
    struct Target {
        int scene, actor;
        const char* role;
    };
    constexpr Target TARGETS[] = {
        {35, 23, "push enemy"}, {35, 4, "toggle block"}, {1, 2, "toggle block B"}, {1, 3, "toggle block A"},
        {11, 7, "pushform"},    {11, 10, "spike toggle"}, {11, 11, "rotating spike"}, {11, 15, "tap cannon"},
    };
    for (const Target& target : TARGETS) {
        SCOPED_TRACE(std::string(target.role) + " of level " + std::to_string(target.scene));
        LevelRun run(target.scene);
        if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
        auto actor = run.engine().getActor(target.actor);
        ASSERT_TRUE(actor);
        double least = 1e9, most = -1e9;
        for (int i = 0; i < 400; ++i) {
            run.frame();
            least = std::min(least, actor->getX() - Script::getScreenX());
            most = std::max(most, actor->getX() + actor->getWidth() - Script::getScreenX());
        }
        EXPECT_GE(least, 0);
        EXPECT_LE(most, Script::getScreenWidth());
    }
}
