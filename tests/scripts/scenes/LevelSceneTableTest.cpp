// The starts of the level scripts that live in the shared table: lamps switched on once, and
// actor types kept on top of their layer in every step.
#include "scripts/scenes/LevelScenesGame.h"

#include "scripts/frontend/MenuSupport.h"
#include "zorvane/behavior/Behavior.h"

#include <gtest/gtest.h>

#include <vector>

namespace level_scene_table_test {

using scenetest::LevelScenes;
using zorvane::lang::Value;

// The lamps are switched at the script's start only, and only the live ones: a lamp that is
// dead or lies recycled in its type's list then, or one made afterwards, keeps its look.
TEST_F(LevelScenes, TheStartSwitchesOnOnlyTheLampsThatAreLiveThen)
{
    enter(26);
    auto recycled = actor(1), dead = actor(2), live = actor(3);
    for (const auto& lamp : {recycled, dead, live}) lamp->setAnimation("Off");
    zorvane::behavior::Script::recycleActor(recycled);
    dead->dead = true;
    auto lampType = zorvane::behavior::Script::getActorType(94);
    // The recycled lamp and the dead one still stand in the type's list.
    const auto lamps = zorvane::behavior::Script::getActorsOfType(lampType);
    ASSERT_NE(std::find(lamps.begin(), lamps.end(), recycled), lamps.end());
    ASSERT_NE(std::find(lamps.begin(), lamps.end(), dead), lamps.end());

    // A second copy of the scene's script, started now as the scene load starts one.
    auto script = std::make_shared<zorvane::behavior::Behavior>(Value(zorvane::Engine::engine), zorvane::Engine::engine, 0,
                                                                "SceneEvents_26", "scripts.SceneEvents_26", true, false,
                                                                zorvane::behavior::AttributeMap{}, "scene", false);
    script->initScript();
    EXPECT_EQ(live->getAnimation(), "On");
    EXPECT_EQ(recycled->getAnimation(), "Off");
    EXPECT_EQ(dead->getAnimation(), "Off");
    dead->dead = false;

    auto later = zorvane::behavior::Script::createRecycledActor(lampType, 100, 100, zorvane::behavior::Script::FRONT);
    game->steps(2);
    EXPECT_EQ(later->getAnimation(), "Off");
}

// Every step puts the live actors of the row's types on top of their layer, type after type in
// the row's order and each type in its list's order, whatever moved above them meanwhile.
TEST_F(LevelScenes, ScenesThirtyTwoAndFiftyFiveKeepTheirTypesOnTopInOrderEveryStep)
{
    struct Case {
        int scene;
        std::vector<int> bottomToTop; // placed actor ids, as they must end
    };
    // Scene 55 places 442, 444, 47, 448, 442, 448 (ids 10 to 15) and keeps 448, 47, 444, 442.
    const Case cases[] = {{32, {10, 11}}, {55, {13, 15, 12, 11, 10, 14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        enter(c.scene);
        for (int round = 0; round < 2; ++round) {
            actor(scenetest::BYSTANDER)->moveToTop();
            game->steps(1);
            const int top = actor(scenetest::BYSTANDER)->getZIndex() + static_cast<int>(c.bottomToTop.size());
            for (std::size_t i = 0; i < c.bottomToTop.size(); ++i)
                EXPECT_EQ(actor(c.bottomToTop[i])->getZIndex(), top - static_cast<int>(c.bottomToTop.size() - 1 - i))
                    << c.bottomToTop[i];
        }
        // While the script is disabled, nothing is moved.
        const std::string script = "SceneEvents_" + std::to_string(c.scene);
        zorvane::behavior::Script::disableBehaviorForScene(script);
        actor(scenetest::BYSTANDER)->moveToTop();
        const int bystander = actor(scenetest::BYSTANDER)->getZIndex();
        game->steps(1);
        EXPECT_EQ(actor(scenetest::BYSTANDER)->getZIndex(), bystander);
    }
}

} // namespace level_scene_table_test
