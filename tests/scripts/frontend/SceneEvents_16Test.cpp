#include "support/FrontEndGame.h"
#include "support/SampleSources.h"

#include <gtest/gtest.h>

namespace scene_events_16_test {

namespace {

using zorvane::lang::Value;
using FrontEnd = zorvane::testsupport::FrontEndGame;

// The title's start button; world one's "Level_001" button, play button and tutorial pointer.
constexpr int TITLE_PLAY = 5;
constexpr int LEVEL_001 = 190, PAGE_PLAY = 197, POINTER = 194;

bool hasTrace(FrontEnd& t, const std::string& part) { return t.game->traces.contains(part); }

// How many live actors of the page show the first-visit hint in their picture and are not hidden.
int hintsShown(FrontEnd& t)
{
    int shown = 0;
    t.engine().allActors.forEach([&](int32_t, const std::shared_ptr<zorvane::models::Actor>& a) {
        if (!a || a->dead || a->recycled || a->alpha <= 0) return;
        const auto* picture = zorvane::testsupport::shownAnimation(*a);
        if (picture && picture->label == "TAP A LEVEL, THEN PLAY") ++shown;
    });
    return shown;
}

} // namespace

TEST_F(FrontEnd, BootTitleAndTheFirstPageLeadToTheFirstLevel)
{
    if (!start(28)) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(runUntilScene(17, 200));
    run(1000);
    tapActor(TITLE_PLAY);
    ASSERT_TRUE(runUntilScene(16, 1000));
    EXPECT_EQ(sceneName(), "LevelSelect_001");
    EXPECT_EQ(attribute("CurrentLevelSelectScene").toString(), "LevelSelect_001");

    // The tutorial: the pointer waits at its first stage, the rest of the page is hidden.
    ASSERT_TRUE(actor(POINTER));
    EXPECT_EQ(actor(POINTER)->getAnimation(), "Stage1");
    for (int hidden : {101, 100, 98, 74, 102, 104, 79, 105, 186, 187, 185, 189, 191, 192, 193}) {
        SCOPED_TRACE(hidden);
        ASSERT_TRUE(actor(hidden));
        EXPECT_DOUBLE_EQ(actor(hidden)->alpha, 0);
    }
    EXPECT_DOUBLE_EQ(actor(185)->getX(), 0);
    EXPECT_EQ(hintsShown(*this), 1);

    run(500);
    tapActor(LEVEL_001);
    EXPECT_EQ(actor(LEVEL_001)->getAnimation(), "In_Open");
    EXPECT_EQ(actor(POINTER)->getAnimation(), "Transition");
    run(600);
    EXPECT_EQ(actor(POINTER)->getAnimation(), "Stage2");
    tapActor(PAGE_PLAY);
    ASSERT_TRUE(runUntilScene(1, 1000));
    EXPECT_EQ(sceneName(), "Level_001");
}

TEST_F(FrontEnd, TheTutorialIsLeftOutOnceDone)
{
    writeSave({{"Tutorial_LevelSelect01_Completed", Value(true)}});
    if (!start(28)) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(runUntilScene(17, 200));
    enter(16);
    EXPECT_DOUBLE_EQ(actor(POINTER)->alpha, 0);
    EXPECT_DOUBLE_EQ(actor(LEVEL_001)->alpha, 1);
    EXPECT_DOUBLE_EQ(actor(74)->alpha, 1);
    EXPECT_NE(actor(185)->getX(), 0);
    // The hint goes with the pointer.
    EXPECT_EQ(hintsShown(*this), 0);
}

TEST_F(FrontEnd, ThePlayButtonStartsOnlyARealSelection)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    // While the buttons pop in they all look selected: a release then starts nothing.
    tapActor(PAGE_PLAY);
    run(800);
    EXPECT_EQ(sceneID(), 16);
    // A selected button whose level names no scene is refused with a trace.
    tapActor(LEVEL_001);
    ASSERT_EQ(actor(LEVEL_001)->getAnimation(), "In_Open");
    actor(LEVEL_001)->setValue("LevelButtonBehavior", "_Level", Value());
    tapActor(PAGE_PLAY);
    run(1000);
    EXPECT_EQ(sceneID(), 16);
    EXPECT_TRUE(hasTrace(*this, "names no scene"));
}

TEST_F(FrontEnd, TheTitleRefusesAPageThatNamesNoScene)
{
    for (const Value& page : {Value("LevelSelect_Nowhere"), Value(), Value(12)}) {
        SCOPED_TRACE(page.toString());
        TearDown();
        SetUp();
        if (!start(17)) GTEST_SKIP() << skipReason;
        setAttribute("CurrentLevelSelectScene", page);
        run(1000);
        tapActor(TITLE_PLAY);
        run(1000);
        EXPECT_EQ(sceneID(), 17);
        EXPECT_TRUE(hasTrace(*this, "names no scene"));
    }
}

TEST_F(FrontEnd, WritingAnOperationByNameIsTracedAndGoesNoFurther)
{
    if (!start(16)) GTEST_SKIP() << skipReason;
    actor(LEVEL_001)->setValue("LevelButtonBehavior", "init", Value(3));
    EXPECT_TRUE(hasTrace(*this, "Invalid field:init"));
    run(500);
    EXPECT_EQ(actor(LEVEL_001)->getAnimation(), "Out_Open");
}

// What stands for a hidden button hides with it: the numbers under the level buttons the
// tutorial hides and the price digits of the hidden coin box; the shown buttons keep theirs.
TEST_F(FrontEnd, TheTutorialHidesTheNumbersAndPriceDigitsOfTheButtonsItHides)
{
    if (!start(28)) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(runUntilScene(17, 200));
    enter(16);
    const struct {
        int label;
        double alpha;
    } labels[] = {{200, 1}, {201, 1}, {202, 1}, {203, 0}, {204, 0}, {205, 0}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.label);
        ASSERT_TRUE(actor(l.label));
        EXPECT_DOUBLE_EQ(actor(l.label)->alpha, l.alpha);
    }
    for (const char* digit : {"_NumberLeft", "_NumberRight"}) {
        SCOPED_TRACE(digit);
        auto shown = actor(74)->getValue("CoinBoxBehavior", digit).as<zorvane::models::Actor>();
        ASSERT_TRUE(shown);
        EXPECT_DOUBLE_EQ(shown->alpha, 0);
    }
}

} // namespace scene_events_16_test
