// The push switch on a small level: a 32 x 32 switch at (100, 200), and a second one beside it.
#include "scripts/terrain/TerrainGame.h"

#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

namespace design_295_295_test {

using terraintest::TerrainGame;
using zorvane::lang::Value;

// After its pop-in a finger pushes it ("Pushed", 628); held on, it shows "Done_pressed" (531) in
// the very step "Done" comes, 650 ms later, so "Done" is never seen between two steps; lifted,
// "Done" with no sound. A tap while it shows "Pushed" does nothing.
TEST(PushSwitch, AHeldFingerGivesDonePressedInTheStepDoneComes)
{
    TerrainGame game("actor 1 PushSwitch 100 200 layer=0\nactor 2 PushSwitch 200 200 layer=0\n");
    auto first = game.actor(1), second = game.actor(2);
    game.steps(41);
    EXPECT_EQ(first->getAnimation(), "Normal");
    game.down(first);
    game.steps(1);
    EXPECT_EQ(first->getAnimation(), "Pushed");
    EXPECT_EQ(game.playing(628), 1);
    for (int i = 0; i < 64; ++i) {
        game.steps(1);
        ASSERT_EQ(first->getAnimation(), "Pushed") << i;
    }
    game.steps(1);
    EXPECT_EQ(first->getAnimation(), "Done_pressed");
    EXPECT_EQ(game.playing(531), 1);
    game.up(first);
    game.steps(1);
    EXPECT_EQ(first->getAnimation(), "Done");
    EXPECT_EQ(game.playing(531), 1);

    // The second switch: pushed, and a tap while it shows "Pushed" is ignored.
    game.tap(second);
    game.tap(second);
    EXPECT_EQ(game.playing(628), 2);
    game.steps(70);
    EXPECT_EQ(second->getAnimation(), "Done");
    EXPECT_EQ(game.playing(531), 1);
    // Left without their own X and Y names, both keep their fingers' places in "x" and "y".
    auto registry = game.engine().getGameAttribute("touchMap").map();
    ASSERT_TRUE(registry);
    EXPECT_TRUE(registry->has("x") && registry->has("y"));
    EXPECT_EQ(first->getValue("PushSwitchBehavior", "_ButtonNameX").toString(), "x");
}

// The pop-in changes no animation, even when the game data gives the switch a "Normal
// Animation": it keeps showing "Normal", so the first tap pushes it.
TEST(PushSwitch, ItsPopInKeepsTheAnimationItWasMadeWithWhateverTheDataSays)
{
    const std::string text = std::string(terraintest::GAME_TEXT) + terraintest::eventScripts() +
                             "field Design_295_295 _NormalAnimation text Done label=\"Normal Animation\"\n"
                             "attach 718 Design_295_295 _NormalAnimation=Done\n";
    std::string head = "size=320x960 tile=32x32 gravity=0,0\nlayer 0 Collision order=0\nlegend # 1:0\ntiles 0\n";
    for (int row = 0; row < 30; ++row) head += "..........\n";
    head += "end\n";
    TerrainGame game(terraintest::smallGame(text, {"actor 1 PushSwitch 100 200 layer=0\n"}, head,
                                            "attach scene TerrainLevelStandIn\n"));
    auto pushSwitch = game.actor(1);
    ASSERT_EQ(pushSwitch->getValue("PushSwitchBehavior", "_NormalAnimation").toString(), "Done");
    game.steps(45);
    ASSERT_TRUE(pushSwitch->getValue("PushSwitchBehavior", "_Active").asBool());
    EXPECT_EQ(pushSwitch->getAnimation(), "Normal");
    game.tap(pushSwitch);
    EXPECT_EQ(pushSwitch->getAnimation(), "Pushed");
    EXPECT_EQ(game.playing(628), 1);
    EXPECT_EQ(game.playing(531), 0);
}

} // namespace design_295_295_test
