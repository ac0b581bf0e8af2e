#include "support/FrontEndGame.h"

#include "tools/builder/SampleSource.h"

#include <gtest/gtest.h>

namespace pop_in_test {

namespace {

using zorvane::lang::Value;
using PopIn = zorvane::testsupport::FrontEndGame;

// A game of the given types (game.txt) and one scene (scene-1.txt).
tools::builder::Game described(const char* types, const char* scene)
{
    tools::builder::Game game;
    std::string error;
    EXPECT_TRUE(tools::builder::readGameSource(game, types, "game.txt", error)) << error;
    EXPECT_TRUE(tools::builder::readSceneSource(game, scene, "scene-1.txt", error)) << error;
    return game;
}

// A page with a back tile (type 67, open) and a star tile (type 155, locked until
// "StarButtonOpen02"); both carry the tiles' behaviour and a pop-in event script.
tools::builder::Game tilesPage()
{
    return described(R"(
behavior 60 Design_60_60 name=SceneSwitchBehavior kind=actor
field Design_60_60 _NormalAnimation text label="Normal Animation"
field Design_60_60 _PressedAnimation text label="Pressed Animation"
field Design_60_60 _SceneToSwitchTo scene label=SceneToSwitchTo
field Design_60_60 _DownButtonName text label=DownButtonName
behavior 8067 ActorEvents_67 kind=actor event=true
behavior 8155 ActorEvents_155 kind=actor event=true
sprite 1067 Tile default=0
animation 1067 0 Out frame=48x48
animation 1067 1 In frame=48x48
animation 1067 2 Pressed frame=48x48
animation 1067 3 Empty frame=48x48
actortype 67 BackTile sprite=1067 body=static
actortype 155 StarTile sprite=1067 body=static
sprite 1147 Bubble default=0
animation 1147 0 Out frame=40x40
animation 1147 1 In frame=40x40
actortype 147 Bubble sprite=1147 body=static
attach 67 Design_60_60 _NormalAnimation=Out _PressedAnimation=Pressed
attach 67 ActorEvents_67
attach 155 Design_60_60 _NormalAnimation=Out _PressedAnimation=Pressed
attach 155 ActorEvents_155
)",
                     R"(
scene 1 Page size=320x480 tile=32x32
layer 0 Menu order=0
actor 21 BackTile 16 340 layer=0
attach 21 Design_60_60 _SceneToSwitchTo=1
actor 20 StarTile 256 340 layer=0
attach 20 Design_60_60 _SceneToSwitchTo=1 _DownButtonName=StarButton_02
)");
}

} // namespace

TEST_F(PopIn, TilesPopInFourHundredMillisecondsAfterCreationAndSettleAsTheyShould)
{
    game = std::make_unique<zorvane::testsupport::EngineHarness>(tilesPage(), zorvane::testsupport::HarnessOptions{.sceneID = 1});
    input.emplace(game->stage);
    auto back = actor(21), star = actor(20);
    ASSERT_TRUE(back && star);
    // No logic step has run yet; the grows come in steps 40 and 69, at rest in step 89.
    EXPECT_EQ(back->getAnimation(), "In");
    EXPECT_EQ(star->getAnimation(), "In"); // the event script starts after the locking behaviour
    EXPECT_EQ(star->getValue("SceneSwitchBehavior", "_NormalAnimation").toString(), "Out");
    game->steps(39);
    EXPECT_EQ(back->getAnimation(), "In");
    EXPECT_DOUBLE_EQ(back->realScaleY, 1.0);
    game->steps(1);
    EXPECT_EQ(back->getAnimation(), "Out");
    EXPECT_EQ(star->getAnimation(), "Out"); // locked, it still pops in to "Out"
    game->steps(28);
    EXPECT_GT(back->realScaleY, 1.05);
    game->steps(21); // the grow back starts in step 69 and lasts 200 ms

    EXPECT_DOUBLE_EQ(back->realScaleY, 1.0);
    EXPECT_DOUBLE_EQ(back->realScaleX, 1.0);
    // The locked star takes no touches.
    tapActor(20);
    EXPECT_EQ(star->getAnimation(), "Out");
    EXPECT_FALSE(star->getValue("SceneSwitchBehavior", "_InTransition").asBool());
}

TEST_F(PopIn, AnOpenStarTileSwitchesScenesWhenTapped)
{
    writeSave({{"StarButtonOpen02", Value(true)}});
    if (!start(28)) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(runUntilScene(17, 200));
    enter(34);
    run(800);
    EXPECT_EQ(actor(20)->getAnimation(), "Out");
    tapActor(20);
    EXPECT_TRUE(runUntilScene(17, 1000));
}

namespace {

// Scenery of a type that pops in when scrolled into view: actor 1 in the view, actor 0 below
// it, in a scene twice the view's height.
tools::builder::Game scrollGame()
{
    return described(R"(
behavior 8004 ActorEvents_4 kind=actor event=true
sprite 1004 Scenery default=0
animation 1004 0 IN frame=32x32
animation 1004 1 OUT frame=32x32
actortype 4 Scenery sprite=1004 body=static
attach 4 ActorEvents_4
)",
                     R"(
scene 1 Tall size=320x960 tile=32x32
layer 0 Main order=0
actor 0 Scenery 100 600 layer=0
actor 1 Scenery 100 100 layer=0
)");
}

} // namespace

TEST_F(PopIn, SceneryWaitsBelowTheViewAndPopsFourHundredMillisecondsAfterItsCentreRisesAboveTheBottom)
{
    zorvane::testsupport::EngineHarness tall(scrollGame(), {.sceneID = 1});
    auto below = tall.engine().getActor(0), inView = tall.engine().getActor(1);
    ASSERT_TRUE(below && inView);
    EXPECT_EQ(below->getAnimation(), "IN");
    // In view from its first update (step 1): it grows in step 41.
    tall.steps(40);
    EXPECT_EQ(inView->getAnimation(), "IN");
    tall.steps(1);
    EXPECT_EQ(inView->getAnimation(), "OUT");
    EXPECT_EQ(below->getAnimation(), "IN");

    // The view's bottom edge at 616, the centre of the lower one: not yet above it.
    tall.engine().moveCamera(160, 616 - 240);
    tall.steps(100);
    EXPECT_EQ(below->getAnimation(), "IN");
    tall.engine().moveCamera(160, 617 - 240);
    tall.steps(40);
    EXPECT_EQ(below->getAnimation(), "IN");
    tall.steps(1);
    EXPECT_EQ(below->getAnimation(), "OUT");
    tall.steps(49);
    EXPECT_DOUBLE_EQ(below->realScaleY, 1.0);
}

} // namespace pop_in_test
