/*
 * Runs a real engine on a small scene and checks who hears about collisions, how often and from
 * which side, and that an emptied listener list goes away. Listener lists sit in a two-level map
 * keyed by the two sides of a pair, and the fixture's listeners write what they hear into one
 * shared record stamped with the current step. Further tests cover the end of a sound, reported
 * straight to the engine, and the static pool of collision points.
 */
#include "support/EngineGames.h"
#include "support/EngineHarness.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"

#include <gtest/gtest.h>

namespace engine_collisions_test {

namespace {

using zorvane::Engine;
using zorvane::lang::Args;
using zorvane::lang::Function;
using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::models::actor::Collision;
using zorvane::testsupport::EngineHarness;

// One call of a listener: the list it was registered in, the ids of both actors as the collision
// gave them, with -1 for a side that is not an Actor, and the step it came in.
struct Heard {
    std::string list;
    int thisActor;
    int otherActor;
    int step;
};

// Crate 5 (type 1, group 3) falls onto ground 9 (type 2, group 4).
class EngineCollisions : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto description = zorvane::testsupport::crateGame();
        zorvane::testsupport::placeCrate(description, 5, 100, 400);
        zorvane::testsupport::placeGround(description, 9, 0, 448);
        game = std::make_unique<EngineHarness>(description, zorvane::testsupport::HarnessOptions{.sceneID = 1});
    }

    // Keys are actor type ids, or 1000000 plus a group id: the crate is reached as type 1 or as
    // 1000003 for group 3. Indexing the map creates a missing entry, which is then given its
    // event.
    void listen(int key1, int key2, const std::string& name)
    {
        auto& list = game->engine().whenCollidedEvents[key1][key2];
        if (!list) list = zorvane::event::makeEvent();
        list->add(Value(Function::closure([this, name](const Args& args) {
            auto collision = args.at(0).template as<Collision>();
            auto* self = dynamic_cast<Actor*>(collision->thisActor);
            auto* other = dynamic_cast<Actor*>(collision->otherActor);
            heard.push_back({name, self ? self->ID : -1, other ? other->ID : -1, step});
            return Value();
        })));
    }

    std::unique_ptr<EngineHarness> game;
    std::vector<Heard> heard;
    // Used as the loop counter by the test itself, because the listeners read it at the moment
    // they are called.
    int step = 0;
};

TEST_F(EngineCollisions, HandsEachPairToTheSceneOncePerStepFromBothSides)
{
    listen(1, 2, "crate-ground");
    listen(2, 1, "ground-crate");
    listen(1000003, 1000004, "group 3-4");
    listen(1000004, 1000003, "group 4-3");
    for (step = 0; step < 60; ++step) game->steps(1);

    ASSERT_FALSE(heard.empty());
    // If the first contact is heard in step 12, steps 12 to 59 must each have an entry, which
    // makes 60 - 12 = 48.
    const int first = heard.front().step;
    std::map<int, std::vector<std::string>> byStep;
    for (const Heard& h : heard) {
        byStep[h.step].push_back(h.list);
        // Lists keyed with the crate's side first must see the crate as thisActor; the reversed
        // keys must get the same pair with its sides swapped.
        if (h.list == "crate-ground" || h.list == "group 3-4") {
            EXPECT_EQ(h.thisActor, 5);
            EXPECT_EQ(h.otherActor, 9);
        } else {
            EXPECT_EQ(h.thisActor, 9);
            EXPECT_EQ(h.otherActor, 5);
        }
    }
    // Resting on the ground: heard in every step from the landing on, each list once.
    EXPECT_EQ(static_cast<int>(byStep.size()), 60 - first);
    for (const auto& [when, lists] : byStep) {
        SCOPED_TRACE(when);
        EXPECT_EQ(lists.size(), 4u);
    }
    // The side-swapped copies went back to the record pool.
    EXPECT_FALSE(Collision::recycledCollisions.empty());
}

TEST_F(EngineCollisions, AListWhoseLastListenerLeftIsDroppedAfterItsDispatch)
{
    auto& list = game->engine().whenCollidedEvents[1][2];
    list = zorvane::event::makeEvent();
    // The closure needs the very Value that wraps it in order to remove itself, so both share this
    // holder. Holder and closure then own each other, and emptying the holder at the end breaks
    // that cycle.
    auto once = std::make_shared<Value>();
    *once = Value(Function::closure([&list, once](const Args&) {
        list->remove(*once);
        return Value();
    }));
    list->add(*once);
    // Uses count() because indexing with 2 would create the dropped entry again. The limit of 60
    // steps ends the loop if the entry is not dropped.
    for (int i = 0; i < 60 && game->engine().whenCollidedEvents[1].count(2) != 0; ++i) game->steps(1);
    EXPECT_EQ(game->engine().whenCollidedEvents[1].count(2), 0u);
    *once = Value();
}

TEST_F(EngineCollisions, SoundAndChannelListenersHearTheEndOfASoundInThatOrder)
{
    Engine& engine = game->engine();
    auto sound = std::make_shared<zorvane::lang::Object>();
    // Stands in for the lookup from channel to clip: channel 20 played this sound, other channels
    // have none.
    engine.finishedClip = [sound](int32_t channel) { return channel == 20 ? sound : nullptr; };
    std::vector<std::string> order;
    engine.whenSoundEndedEvents[sound] = zorvane::event::makeEvent();
    engine.whenSoundEndedEvents[sound]->add(Value(Function::closure([&order](const Args&) {
        order.push_back("sound");
        return Value();
    })));
    engine.whenChannelEndedEvents[20] = zorvane::event::makeEvent();
    engine.whenChannelEndedEvents[20]->add(Value(Function::closure([&order](const Args&) {
        order.push_back("channel");
        return Value();
    })));
    engine.soundFinished(20);
    // Channel 21 has neither a clip nor a listener, so this call must add nothing to the order.
    engine.soundFinished(21);
    EXPECT_EQ(order, (std::vector<std::string>{"sound", "channel"}));
}

} // namespace

namespace {

TEST(CollisionPointPool, APointFreedTwiceIsListedOnce)
{
    using zorvane::models::actor::CollisionPoint;
    // The pool is static. It is emptied first so that the count of 1 holds whatever ran earlier,
    // and again at the end for the tests that follow.
    CollisionPoint::resetStatics();
    auto point = CollisionPoint::get(1, 2, 0, 1);
    CollisionPoint::free(point);
    CollisionPoint::free(point);
    EXPECT_EQ(CollisionPoint::freedCollisionPoints.size(), 1u);
    auto first = CollisionPoint::get(0, 0, 0, 0);
    auto second = CollisionPoint::get(0, 0, 0, 0);
    // Had the double free listed the point twice, both calls could have handed out the same object
    // to two owners.
    EXPECT_NE(first, second);
    CollisionPoint::resetStatics();
}

} // namespace

} // namespace engine_collisions_test
