/*
 * Runs the script API's actor, region, group and physics members against a started level, mostly
 * by name through call and sometimes directly on Script. Each test begins with start, because the
 * members work on the running engine, and then checks both the answer and the state left behind.
 * Refusals are recognised by their trace, so the trace record is cleared before the call being
 * judged. Stepping the harness afterwards shows that a refused call left nothing that upsets the
 * game.
 */
#include "support/ScriptApiGame.h"

#include "physics/BodyExtras.h"
#include "physics/World.h"
#include "zorvane/models/Region.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/Group.h"

namespace zorvane::testsupport::apigame {
namespace {

using behavior::Script;
using lang::Value;
using models::Actor;

class ScriptActors : public ApiTest {
protected:
    static Value crateType() { return actorgame::typeOf(actorgame::CRATE); }
};

TEST_F(ScriptActors, ActorsAreMadeRecycledAndFoundByTypeAndGroup)
{
    start();
    // The position code picks the layer: FRONT resolves to the engine's top layer and BACK,
    // further down, to its bottom one. The OnLayer variant takes a layer object and createActor a
    // layer ID.
    auto first = call("createRecycledActor", {crateType(), 10, 20, Script::FRONT}).as<Actor>();
    ASSERT_TRUE(first);
    EXPECT_EQ(call("getLastCreatedActor").as<Actor>(), first);
    EXPECT_EQ(first->getLayer()->ID, engine().getTopLayer());
    EXPECT_EQ(first->getX(), 10);

    auto back = call("createRecycledActor", {crateType(), 0, 0, Script::BACK}).as<Actor>();
    EXPECT_EQ(back->getLayer()->ID, engine().getBottomLayer());
    auto onLayer = call("createRecycledActorOnLayer", {crateType(), 0, 0, layer(actorgame::TOP_LAYER)}).as<Actor>();
    EXPECT_EQ(onLayer->getLayer()->ID, actorgame::TOP_LAYER);
    // Positions are cut to whole pixels, so 5.9 becomes 5 and is not rounded to 6.
    auto made = call("createActor", {crateType(), 5.9, 6.9, actorgame::TOP_LAYER}).as<Actor>();
    EXPECT_EQ(made->getX(), 5);
    EXPECT_EQ(made->getLayer()->ID, actorgame::TOP_LAYER);
    // Counts the four crates made so far: first, back, onLayer and made.
    EXPECT_EQ(call("getActorsOfType", {crateType()}).list()->size(), 4u);
    EXPECT_EQ(call("getActor", {first->ID}).as<Actor>(), first);

    // Recycling hands the same object out again.
    call("recycleActor", {first});
    EXPECT_FALSE(first->isAlive());
    // The recycled crate is the one free object of its type, so the next request has to return
    // that same pointer, alive again. A script that kept the old reference now holds the new
    // actor.
    auto again = call("createRecycledActor", {crateType(), 30, 40, Script::MIDDLE}).as<Actor>();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->isAlive());

    // A code outside the three warns twice and takes the top layer.
    harness->traces.clear();
    auto odd = Script::createRecycledActor(actorgame::typeOf(actorgame::CRATE), 0, 0, 7);
    EXPECT_EQ(odd->getLayer()->ID, engine().getTopLayer());
    EXPECT_TRUE(harness->traces.contains("Layer order identifier \"7\" is not FRONT, MIDDLE, or BACK."));
    EXPECT_TRUE(harness->traces.contains("Assuming top layer"));

    EXPECT_EQ(call("getActorTypeByName", {"Crate"}), crateType());
    EXPECT_EQ(call("getActorType", {actorgame::CRATE}), crateType());
    EXPECT_EQ(call("getActorType", {actorgame::SPRITE}), Value()); // a sprite, not an actor type
    EXPECT_EQ(call("getAllActorTypes").list()->size(), 5u);
    EXPECT_EQ(call("getActorGroup", {3}).as<models::actor::Group>()->ID, 3);
    EXPECT_EQ(call("getGroupByName", {"Terrain"}).as<models::actor::Group>()->ID, 1);
    // An unknown name does not give null but falls back to group 3, so a caller cannot use the
    // answer to test whether a group exists.
    EXPECT_EQ(call("getGroupByName", {"No such group"}).as<models::actor::Group>()->ID, 3);
}

TEST_F(ScriptActors, MissingOrDeadActorsAreTracedAndLeftAlone)
{
    start();
    auto crate = actorgame::make(*harness, actorgame::CRATE, 64, 64);
    // Leaves a non-null pointer to a dead actor, the case a plain null check would miss. The
    // second crate stays alive so that isInRegion can fail on its region argument alone.
    Script::recycleActor(crate);
    auto live = actorgame::make(*harness, actorgame::CRATE, 128, 64);
    struct Case {
        const char* member;
        lang::Args args;
    };
    // Mixes null, a recycled actor and values of the wrong kind. These members share the form
    // "name: no ..." for the trace, which is all the loop compares.
    const Case cases[] = {{"recycleActor", {Value()}},
                          {"recycleActor", {crate}},
                          {"recycleActor", {"an actor"}},
                          {"makeActorPassThroughTerrain", {crate}},
                          {"isInRegion", {Value(), Value()}},
                          {"isInRegion", {live, "a region"}},
                          {"getActorsInRegion", {Value()}},
                          {"createRecycledActorOnLayer", {crateType(), 0, 0, Value()}},
                          {"createRecycledActor", {Value(), 0, 0, 0}},
                          {"createActorInNextScene", {Value(), 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        harness->traces.clear();
        call(c.member, c.args);
        EXPECT_TRUE(harness->traces.contains(std::string(c.member) + ": no "));
    }
    harness->traces.clear();
    // Checked outside the table because createActor words its refusal of a missing type
    // differently.
    EXPECT_EQ(call("createActor", {Value(), 0, 0, 0}), Value());
    EXPECT_TRUE(harness->traces.contains("Tried to create actor with null or invalid type."));
    harness->steps(2);
}

TEST_F(ScriptActors, APausedEngineGivesPausedRecycledActorsOnlyByPositionCode)
{
    start();
    // The pause has to come first, since the difference lies in the state a new actor is given on
    // creation: the position code yields a paused actor, the layer object a running one.
    engine().pause();
    auto byCode = Script::createRecycledActor(actorgame::typeOf(actorgame::CRATE), 0, 0, Script::FRONT);
    auto byLayer = Script::createRecycledActorOnLayer(actorgame::typeOf(actorgame::CRATE), 0, 0, layer());
    EXPECT_TRUE(byCode->isPaused());
    EXPECT_FALSE(byLayer->isPaused());
}

TEST_F(ScriptActors, RegionsAreMadeFoundAndAskedWhoIsInside)
{
    start({.sceneID = actorgame::SCENE}, 0);
    // The crate at 100, 100 overlaps the box placed at 90, 90 and is far from the circle at 400,
    // 400, so the two regions must answer differently.
    auto crate = actorgame::make(*harness, actorgame::CRATE, 100, 100);
    auto region = call("createBoxRegion", {90, 90, 64, 64}).as<models::Region>();
    ASSERT_TRUE(region);
    EXPECT_EQ(call("getLastCreatedRegion").as<models::Region>(), region);
    auto circle = call("createCircularRegion", {400, 400, 10}).as<models::Region>();
    EXPECT_EQ(call("getLastCreatedRegion").as<models::Region>(), circle);
    EXPECT_EQ(call("getAllRegions").list()->size(), 2u);
    EXPECT_EQ(call("getRegion", {region->ID}).as<models::Region>(), region);
    // Gives the physics world time to notice the overlap before the script asks who is inside.
    harness->steps(3);
    EXPECT_EQ(call("isInRegion", {crate, region}), Value(true));
    EXPECT_EQ(call("isInRegion", {crate, circle}), Value(false));
    auto inside = call("getActorsInRegion", {region}).list();
    ASSERT_EQ(inside->size(), 1u);
    EXPECT_EQ((*inside)[0].as<Actor>(), crate);
    // Removal goes by ID. The region is then no longer found, and the count drops from 2 to 1
    // because the circle stays.
    call("removeRegion", {region->ID});
    EXPECT_EQ(call("getRegion", {region->ID}), Value());
    EXPECT_EQ(call("getAllRegions").list()->size(), 1u);
}

TEST_F(ScriptActors, ARegionWithoutAreaOrBeyondTheWorldIsRefusedWithATrace)
{
    start({.sceneID = actorgame::SCENE}, 0);
    struct Case {
        const char* member;
        lang::Args args;
    };
    // Covers a zero, negative or vanishingly thin side, a zero radius, and positions or sizes far
    // beyond what the world can hold. Each must answer null and leave a trace.
    const Case cases[] = {
        {"createBoxRegion", {100, 100, 0, 0}},
        {"createBoxRegion", {100, 100, 50, -5}},
        {"createBoxRegion", {100, 100, 0.0001, 50}},
        {"createBoxRegion", {1e30, 100, 50, 50}},
        {"createBoxRegion", {100, 100, 1e300, 50}},
        {"createCircularRegion", {100, 100, 0}},
        {"createCircularRegion", {-1e20, 100, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member << " " << Value(std::make_shared<lang::List>(c.args)).toString());
        harness->traces.clear();
        EXPECT_EQ(call(c.member, c.args), Value());
        EXPECT_TRUE(harness->traces.contains(std::string(c.member) + ": no "));
    }
    // A refused region must not stay registered half made. The 1 by 1 box below is then accepted,
    // so the limit for small sizes lies between 0.0001 and 1.
    EXPECT_EQ(call("getAllRegions").list()->size(), 0u);
    harness->steps(2);
    EXPECT_TRUE(call("createBoxRegion", {100, 100, 1, 1}).as<models::Region>());

    // Actors alike: the engine places an actor by whole pixels.
    const Value crate(actorgame::typeOf(actorgame::CRATE));
    for (const char* member : {"createActor", "createRecycledActor"}) {
        SCOPED_TRACE(member);
        harness->traces.clear();
        EXPECT_EQ(call(member, {crate, 1e300, 0, 0}), Value());
        // This is one below the smallest 32-bit integer, so it has no whole pixel position of that
        // width.
        EXPECT_EQ(call(member, {crate, 0, -2147483649.0, 0}), Value());
        EXPECT_TRUE(harness->traces.contains(std::string(member) + ": no position within the world"));
    }
    harness->steps(2);
}

TEST_F(ScriptActors, GravityUnitsAndTheContinuousCollisionSwitch)
{
    start();
    // The null y counts as 0, and the new value has to reach both the engine's field and the Box2D
    // world.
    call("setGravity", {0, Value()});
    EXPECT_EQ(engine().gravityY, 0);
    EXPECT_EQ(engine().world->box2d().GetGravity().y, 0);
    Script::setGravity(1.5, -2);
    const b2Vec2& gravity = Script::getGravity();
    EXPECT_FLOAT_EQ(gravity.x, 1.5f);
    EXPECT_FLOAT_EQ(gravity.y, -2.0f);
    // The direct call returns a reference to one lasting vector, so keeping it is fine but its
    // contents follow the current gravity. By name the answer is a map with the components as
    // entries.
    EXPECT_EQ(&gravity, &Script::getGravity());
    EXPECT_EQ(call("getGravity").map()->get("y"), Value(-2.0));
    // Ten pixels make one physical unit: 0.5 x 10 = 5 and 32 / 10 = 3.2.
    EXPECT_EQ(call("toPixelUnits", {0.5}), Value(5.0));
    EXPECT_EQ(call("toPhysicalUnits", {32}), Value(3.2));

    auto one = actorgame::make(*harness, actorgame::CRATE, 0, 0);
    auto two = actorgame::make(*harness, actorgame::CRATE, 100, 0);
    // The switch is static and shared by all bodies, so it is turned off first. Two crates are
    // needed to show that it stays on while one of them still needs it and goes off with the last
    // one.
    physics::World::continuousPhysics = false;
    call("makeActorNotPassThroughTerrain", {one});
    call("makeActorNotPassThroughTerrain", {two});
    EXPECT_TRUE(one->body->IsBullet());
    EXPECT_TRUE(physics::World::continuousPhysics);
    call("makeActorPassThroughTerrain", {one});
    EXPECT_FALSE(one->body->IsBullet());
    EXPECT_TRUE(physics::World::continuousPhysics);
    call("makeActorPassThroughTerrain", {two});
    EXPECT_FALSE(physics::World::continuousPhysics);
    call("enableContinuousCollisions");
    EXPECT_TRUE(physics::World::continuousPhysics);
}

TEST_F(ScriptActors, TheGroupOfACollisionSideComesFromItsShape)
{
    start();
    auto crate = actorgame::make(*harness, actorgame::CRATE, 0, 0);
    b2Fixture* fixture = crate->body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    Script script;
    models::actor::Collision record;

    // With -1000 on the shape the answer is group 3, the same as for a missing shape, whereas 1
    // selects group 1. The shape's own number thus takes part in the choice, not just the actor.
    physics::setFixtureGroup(fixture, -1000);
    EXPECT_EQ(script.internalGetGroup(crate, fixture, &record)->ID, 3);
    physics::setFixtureGroup(fixture, 1);
    EXPECT_EQ(script.internalGetGroup(crate, fixture, &record)->ID, 1);
    harness->traces.clear();
    EXPECT_EQ(script.internalGetGroup(crate, nullptr, &record)->ID, 3);
    EXPECT_TRUE(harness->traces.contains("internalGetGroup - Warning - null shape passed in"));

    // By name the shape is the record's, on the side of the actor given.
    record.thisActor = crate.get();
    record.thisShape = fixture;
    EXPECT_EQ(call("internalGetGroup", {crate, true, std::make_shared<models::actor::Collision>(record)})
                  .as<models::actor::Group>()
                  ->ID,
              1);
}

} // namespace
} // namespace zorvane::testsupport::apigame
