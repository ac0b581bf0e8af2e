#include "physics/World.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "support/physics/OwnerDouble.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Collision.h"

namespace world_test {

using namespace physics;
using testing_support::makeBox;
using testing_support::OwnerDouble;
using testing_support::stepWorld;

namespace {

bool inWorld(World& world, const b2Body* body) {
    for (const b2Body* b = world.box2d().GetBodyList(); b; b = b->GetNext()) {
        if (b == body) return true;
    }
    return false;
}

// What must hold after any change: every contact that a body or an owner's table refers to is
// one the world still has, and the body count matches the bodies in play.
void expectConsistent(World& world, std::initializer_list<const OwnerDouble*> owners) {
    std::set<const b2Contact*> live;
    for (const b2Contact* c = world.box2d().GetContactList(); c && live.size() < 1000; c = c->GetNext()) {
        live.insert(c);
    }
    EXPECT_EQ(int(live.size()), world.box2d().GetContactCount());
    int inPlay = 0;
    for (b2Body* body = world.box2d().GetBodyList(); body; body = body->GetNext()) {
        const BodyExtras* extras = extrasOf(body);
        if (extras == nullptr || !extras->pooled) inPlay += 1;
        for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
            EXPECT_TRUE(live.contains(edge->contact));
        }
    }
    EXPECT_EQ(world.bodyCount(), inPlay);
    for (const OwnerDouble* owner : owners) {
        for (const auto& [key, contact] : owner->tables.contacts) EXPECT_TRUE(live.contains(contact));
        for (const auto& [key, contact] : owner->tables.regionContacts) EXPECT_TRUE(live.contains(contact));
    }
}

class WorldChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<int, int> pairs[] = {{3, 3}};
        CollisionMatrix::install(CollisionMatrix(4, pairs));
    }
    void TearDown() override {
        CollisionMatrix::resetStatics();
        zorvane::models::actor::Collision::resetStatics();
        zorvane::models::actor::CollisionPoint::resetStatics();
    }
};

// A static region sensor with two touching crates inside it; the second crate is always
// active, so moving the window away parks only the first. The first is made last, so it comes
// first in the body list and is parked before the second's island could take it along.
struct RegionScene {
    World world{b2Vec2(0.0f, 0.0f)};
    OwnerDouble region{OwnerKind::Region};
    OwnerDouble first;
    OwnerDouble second;
    b2Body* regionBody = makeBox(world, &region, {0.0f, 0.0f}, {5.0f, 5.0f}, b2_staticBody, REGION_ID, true);
    b2Body* secondBody = makeBox(world, &second, {0.9f, 0.0f}, {0.5f, 0.5f});
    b2Body* firstBody = makeBox(world, &first, {0.0f, 0.0f}, {0.5f, 0.5f});

    RegionScene() {
        for (b2Body* body : {regionBody, firstBody, secondBody}) setCameraBox(*body, {-0.5f, -0.5f}, {1.0f, 1.0f});
        setAlwaysActive(*secondBody, true);
        stepWorld(world, 1);
    }
};

TEST_F(WorldChangeTest, AnExitHandlerThatDestroysTheRegionOfTheEndingContactHasItDestroyedAfterTheOuterDestroy) {
    RegionScene scene;
    ASSERT_EQ(scene.first.tables.regionContacts.size(), 1u);
    const int bodies = scene.world.bodyCount();
    bool regionThereDuringHandler = false;
    scene.region.onExit = [&] {
        if (scene.region.exited.size() != 1) return;
        scene.world.destroyBody(scene.regionBody);
        regionThereDuringHandler = inWorld(scene.world, scene.regionBody);
    };
    scene.world.destroyBody(scene.firstBody);
    EXPECT_TRUE(regionThereDuringHandler);
    EXPECT_FALSE(inWorld(scene.world, scene.regionBody));
    EXPECT_EQ(scene.world.bodyCount(), bodies - 2);
    // The second crate leaves with the region, after the first.
    ASSERT_EQ(scene.region.exited.size(), 2u);
    EXPECT_EQ(scene.region.exited[0], &scene.first);
    EXPECT_EQ(scene.region.exited[1], &scene.second);
    expectConsistent(scene.world, {&scene.first, &scene.second});
    stepWorld(scene.world, 5);
    EXPECT_TRUE(scene.second.tables.contacts.empty());
}

// The changes a body owner can make: the first six end contacts; the window's parking is a
// change only the step makes.
enum class Change { Destroy, Pool, Deactivate, DestroyShape, SwitchType, Park, AddShape, AddJoint, Step };
// Which body the handler changes: the one the outer change works on, the other body of the
// contact that ended, or a third body touching both.
enum class Target { Subject, OtherSide, Third };

const char* nameOf(Change change) {
    constexpr const char* names[] = {"destroy",     "pool",     "deactivate", "destroy shape", "switch type",
                                     "park",        "add shape", "add joint", "step"};
    return names[int(change)];
}

b2BodyType switched(b2BodyType type) { return type == b2_kinematicBody ? b2_dynamicBody : b2_kinematicBody; }

// For the two changes that make a fixture or joint, whether they made it.
bool apply(World& world, Change change, b2Body* body) {
    switch (change) {
    case Change::Destroy: world.destroyBody(body); break;
    case Change::Pool: world.unlinkBody(body); break;
    case Change::Deactivate: world.setActive(body, false); break;
    case Change::DestroyShape: world.destroyFixture(body->GetFixtureList()); break;
    case Change::SwitchType: world.setType(body, switched(body->GetType())); break;
    case Change::Park:
        world.setScreenBounds({100.0, 100.0, 132.0, 148.0});
        world.step();
        break;
    case Change::AddShape: {
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        return world.createFixture2(body, circle, 1.0f) != nullptr;
    }
    case Change::AddJoint: {
        b2RevoluteJointDef def;
        def.bodyA = world.groundBody();
        def.bodyB = body;
        return world.createJoint(def) != nullptr;
    }
    case Change::Step: world.step(); break;
    }
    return true;
}

struct Outcome {
    b2BodyType seenType = b2_staticBody;
    bool made = false;
};

// After the outer change has returned, the handler's change has been made, unless its body
// is gone, or refused where it would build on the body the outer change was working on.
void expectHandled(World& world, Change action, b2Body* target, bool onSubject, const Outcome& outcome,
                   const zorvane::lang::TraceCapture& traces) {
    const bool there = inWorld(world, target);
    switch (action) {
    case Change::Destroy: EXPECT_FALSE(there); break;
    case Change::Pool: EXPECT_TRUE(!there || extrasOf(target)->pooled); break;
    case Change::Deactivate: EXPECT_TRUE(!there || !target->IsEnabled()); break;
    case Change::DestroyShape: EXPECT_TRUE(!there || target->GetFixtureList() == nullptr); break;
    case Change::SwitchType: EXPECT_TRUE(!there || target->GetType() != outcome.seenType); break;
    case Change::AddShape:
    case Change::AddJoint:
        EXPECT_EQ(outcome.made, !onSubject);
        if (onSubject) {
            EXPECT_TRUE(traces.contains("refused: its body is being changed"));
        }
        break;
    case Change::Step: EXPECT_TRUE(traces.contains("step refused: a body change is in progress")); break;
    case Change::Park: break;
    }
}

TEST_F(WorldChangeTest, ChangesFromAnExitHandlerWaitForTheChangeThatEndedTheContactOrAreRefused) {
    const Change outers[] = {Change::Destroy,      Change::Pool,       Change::Deactivate,
                             Change::DestroyShape, Change::SwitchType, Change::Park};
    const Change actions[] = {Change::Destroy,    Change::Pool,     Change::Deactivate, Change::DestroyShape,
                              Change::SwitchType, Change::AddShape, Change::AddJoint,   Change::Step};
    for (const bool subjectIsRegion : {false, true}) {
        for (const Change outer : outers) {
            // The window never parks a static body.
            if (outer == Change::Park && subjectIsRegion) continue;
            for (const Change action : actions) {
                for (const Target target : {Target::Subject, Target::OtherSide, Target::Third}) {
                    SCOPED_TRACE(std::string(nameOf(outer)) + (subjectIsRegion ? " the region" : " the crate") +
                                 ", handler: " + nameOf(action) + " on " +
                                 (target == Target::Subject     ? "the subject"
                                  : target == Target::OtherSide ? "the other side"
                                                                : "a third body"));
                    RegionScene scene;
                    b2Body* subject = subjectIsRegion ? scene.regionBody : scene.firstBody;
                    b2Body* other = subjectIsRegion ? scene.firstBody : scene.regionBody;
                    b2Body* body = target == Target::Subject   ? subject
                                   : target == Target::OtherSide ? other
                                                                 : scene.secondBody;
                    Outcome outcome;
                    scene.region.onExit = [&] {
                        if (scene.region.exited.size() != 1) return; // the first exit only
                        outcome.seenType = body->GetType();
                        outcome.made = apply(scene.world, action, body);
                    };
                    zorvane::lang::TraceCapture traces;
                    apply(scene.world, outer, subject);
                    ASSERT_FALSE(scene.region.exited.empty());
                    const bool onSubject = body == subject && outer != Change::Park;
                    expectHandled(scene.world, action, body, onSubject, outcome, traces);
                    expectConsistent(scene.world, {&scene.region, &scene.first, &scene.second});
                    stepWorld(scene.world, 5);
                    expectConsistent(scene.world, {&scene.region, &scene.first, &scene.second});
                }
            }
        }
    }
}

} // namespace

} // namespace world_test
