// The engine's tear-down (the program's end, the game's restart) lets go of the running scene as
// a scene change does, whatever the scene's scripts hold of each other.
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "support/TestScripts.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/models/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine_teardown_test {

namespace {

using zorvane::lang::Value;
using zorvane::testsupport::EngineHarness;

// Gives `actor` a running behaviour whose script holds `target`, as a level's scripts hold the
// hero or the spring he stands on.
void holdOnTo(const std::shared_ptr<zorvane::models::Actor>& actor, const std::shared_ptr<zorvane::models::Actor>& target)
{
    auto behavior = std::make_shared<zorvane::behavior::Behavior>(Value(actor), zorvane::Engine::engine, 7, "Button",
                                                                  zorvane::doubles::BUTTON_CLASS, true, false,
                                                                  zorvane::behavior::AttributeMap{}, "actor", false);
    behavior->initScript();
    auto script = std::dynamic_pointer_cast<zorvane::doubles::ButtonScript>(behavior->script);
    ASSERT_TRUE(script);
    script->_Target = Value(target);
    if (!actor->behaviors) actor->behaviors = std::make_shared<zorvane::behavior::BehaviorManager>();
    actor->behaviors->add(behavior);
}

} // namespace

TEST(EngineTeardown, ActorsWhoseScriptsHoldEachOtherGoWithTheEngine)
{
    zorvane::behavior::registerBehaviorClasses();
    zorvane::doubles::registerRecording(
        zorvane::lang::ClassBuilder<zorvane::doubles::ButtonScript>(zorvane::doubles::BUTTON_CLASS, "com.zorvane.behavior.ActorScript")
            .constructor<int, zorvane::behavior::ScriptActorPtr, Value>());
    auto description = zorvane::testsupport::crateGame();
    zorvane::testsupport::placeCrate(description, 7, 100, 100);
    zorvane::testsupport::placeCrate(description, 8, 200, 100);
    zorvane::testsupport::placeCrate(description, 9, 150, 300);
    std::optional<EngineHarness> game(std::in_place, description, zorvane::testsupport::HarnessOptions{.sceneID = 1});
    auto a = game->engine().getActor(7);
    auto b = game->engine().getActor(8);
    auto own = game->engine().getActor(9);
    ASSERT_TRUE(a && b && own);
    // Two scripts holding each other's actor, and one holding its own.
    holdOnTo(a, b);
    holdOnTo(b, a);
    holdOnTo(own, own);
    game->steps(3);
    const std::vector<std::weak_ptr<zorvane::models::Actor>> actors = {a, b, own};
    a.reset();
    b.reset();
    own.reset();

    game.reset();
    for (const auto& actor : actors) EXPECT_TRUE(actor.expired());
}

} // namespace engine_teardown_test
