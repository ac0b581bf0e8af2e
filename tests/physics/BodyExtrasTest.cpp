/*
 * Tests the engine's additions to Box2D bodies and fixtures: groups, camera box, the paused,
 * always-active and gravity flags, and the refusal of definitions that would trip the library's
 * assertions. Bodies and fixtures are made through World, which attaches the extras that extrasOf
 * finds again. Refusals show up as a null pointer, an empty optional or false, and leave the
 * existing body as it was. The damping test stands apart and checks a pure conversion of numbers.
 */
#include "physics/BodyExtras.h"

#include <gtest/gtest.h>

#include "physics/Damping.h"
#include "physics/Polygon.h"
#include "physics/World.h"
#include "zorvane/lang/Trace.h"
#include "support/physics/OwnerDouble.h"

namespace body_extras_test {

using namespace physics;
using testing_support::makeBox;
using testing_support::stepWorld;

namespace {

// The collision matrix is static state shared by all worlds, so it is installed before each test
// and reset after it. The world is new for each test; its gravity points to positive y, so larger
// y is lower.
class BodyExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<int, int> pairs[] = {{3, 1}, {3, 3}};
        CollisionMatrix::install(CollisionMatrix(4, pairs));
    }
    void TearDown() override { CollisionMatrix::resetStatics(); }

    World world{b2Vec2(0.0f, 10.0f)};
};

TEST_F(BodyExtrasTest, ADefaultBodyIsAnActorWithAZeroCameraBoxAndNoEngineFlags) {
    b2Body* body = world.createBody(BodyDef());
    const BodyExtras* extras = extrasOf(body);
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(extras->groupID, ACTOR_ID);
    EXPECT_EQ(extras->origin, b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(extras->size, b2Vec2(0.0f, 0.0f));
    EXPECT_FALSE(isPaused(*body));
    EXPECT_FALSE(isAlwaysActive(*body));
    EXPECT_FALSE(isIgnoringGravity(*body));
}

TEST_F(BodyExtrasTest, EngineFlagsSurviveTheLibrarysSleepActivityAndTypeChanges) {
    BodyDef def;
    def.type = b2_dynamicBody;
    def.ignoreGravity = true;
    b2Body* body = world.createBody(def);
    EXPECT_TRUE(isIgnoringGravity(*body));
    EXPECT_FALSE(isPaused(*body));
    setPaused(*body, true);
    setAlwaysActive(*body, true);
    // The three calls go through sleep, deactivation and a type change, the operations in which
    // the library alters its own state of a body; the engine's flags must not depend on that
    // state.
    body->SetAwake(false);
    world.setActive(body, false);
    world.setType(body, b2_kinematicBody);
    EXPECT_TRUE(isPaused(*body));
    EXPECT_TRUE(isAlwaysActive(*body));
    EXPECT_TRUE(isIgnoringGravity(*body));
    setIgnoreGravity(*body, false);
    EXPECT_FALSE(isIgnoringGravity(*body));
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 1.0f);
}

TEST_F(BodyExtrasTest, SettingAlwaysActiveNeitherActivatesNorWakesTheBody) {
    b2Body* body = world.createBody(BodyDef());
    // Switched off first, so that a setter that activates the body as a side effect would be
    // noticed.
    world.setActive(body, false);
    setAlwaysActive(*body, true);
    EXPECT_FALSE(body->IsEnabled());
}

TEST_F(BodyExtrasTest, FixturesTakeTheirDefinitionsGroupAndCreateFixture2GivesTheActorsGroup) {
    BodyDef def;
    def.groupID = 0;
    b2Body* body = world.createBody(def);
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    // The body's group is 0, yet a fixture made this way gets the actor group and does not take
    // over the body's.
    b2Fixture* plain = world.createFixture2(body, circle, 2.0f);
    EXPECT_EQ(fixtureGroup(plain), ACTOR_ID);
    EXPECT_EQ(ownerOf(plain), nullptr);
    FixtureDef inherit;
    inherit.shape = &circle;
    inherit.groupID = INHERIT_ID;
    b2Fixture* inherited = world.createFixture(body, inherit);
    // INHERIT_ID stays stored as it is, and fixtureGroup looks up the body's group when asked.
    // Code that reads groupID directly has to expect this marker.
    EXPECT_EQ(extrasOf(inherited)->groupID, INHERIT_ID);
    EXPECT_EQ(fixtureGroup(inherited), 0);
}

TEST_F(BodyExtrasTest, RefusesDefinitionsTheLibraryWouldAssertOn) {
    BodyDef badBody;
    badBody.position = {std::nanf(""), 0.0f};
    EXPECT_EQ(world.createBody(badBody), nullptr);
    b2Body* body = world.createBody(BodyDef());
    FixtureDef noShape;
    EXPECT_EQ(world.createFixture(body, noShape), nullptr);
    b2CircleShape circle;
    FixtureDef negative;
    negative.shape = &circle;
    negative.density = -1.0f;
    EXPECT_EQ(world.createFixture(body, negative), nullptr);
    // Three ways to have no area: points on one line, points so close that the library merges
    // them, and, further down, fewer than three points.
    const b2Vec2 line[] = {{0, 0}, {1, 1}, {2, 2}};
    const b2Vec2 dot[] = {{0, 0}, {0, 0}, {0.001f, 0}};
    const b2Vec2 triangle[] = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_FALSE(makePolygon(line).has_value());
    EXPECT_FALSE(makePolygon(dot).has_value());
    EXPECT_FALSE(makePolygon(std::span<const b2Vec2>(triangle, 2)).has_value());
    ASSERT_TRUE(makePolygon(triangle).has_value());
    EXPECT_EQ(makePolygon(triangle)->m_count, 3);
}

TEST_F(BodyExtrasTest, RefusesAShapeSoFarFromItsDynamicBodyThatItsInertiaWouldNotBePositive) {
    // A thin sliver about 97 m from the body's origin (found by fuzzing): the library's float
    // centring of the inertia cancels to zero and would abort the program.
    const b2Vec2 far[] = {{-0x1.5e0004p-32f, -0x1.84015ep+6f},
                          {-0x1.858584p+6f, -0x1.5f5f5ep-32f},
                          {-0x1.855f5ep+6f, 0x1.858584p-50f},
                          {-0x1.858584p+6f, 0x1.018584p-5f}};
    std::optional<b2PolygonShape> square = makePolygon(far);
    ASSERT_TRUE(square.has_value());
    FixtureDef def;
    def.shape = &*square;
    def.density = 1.0f;

    BodyDef dynamicDef;
    dynamicDef.type = b2_dynamicBody;
    b2Body* dynamicBody = world.createBody(dynamicDef);
    // The capture has to exist before the call, because it is what sees the message of the
    // refusal.
    zorvane::lang::TraceCapture traces;
    EXPECT_EQ(world.createFixture(dynamicBody, def), nullptr);
    EXPECT_TRUE(traces.contains("createFixture refused"));

    // A static body needs no inertia and so accepts the same shape. The problem then returns with
    // the change to dynamic, which setType has to refuse without touching the type.
    b2Body* staticBody = world.createBody(BodyDef());
    ASSERT_NE(world.createFixture(staticBody, def), nullptr);
    EXPECT_FALSE(world.setType(staticBody, b2_dynamicBody));
    EXPECT_EQ(staticBody->GetType(), b2_staticBody);
}

TEST_F(BodyExtrasTest, FrictionSetOnTheBodyActsOnContactsThatAlreadyTouch) {
    // The ground's top is at 5 - 0.5 = 4.5, exactly where the sled's lower side starts, so the two
    // touch during the first steps.
    b2Body* ground = makeBox(world, nullptr, {0.0f, 5.0f}, {50.0f, 0.5f}, b2_staticBody, TERRAIN_ID);
    b2Body* sled = makeBox(world, nullptr, {0.0f, 4.0f}, {0.5f, 0.5f});
    setFriction(*ground, 0.0f);
    setFriction(*sled, 0.0f);
    stepWorld(world, 20);
    sled->SetLinearVelocity({5.0f, 0.0f});
    stepWorld(world, 10);
    EXPECT_NEAR(sled->GetLinearVelocity().x, 5.0f, 0.01f);
    // Box2D keeps the mixed friction in the contact, so changing the fixtures alone would leave a
    // touching pair sliding as before. The mix is a geometric mean: it stays 0 until the ground is
    // set to 1 as well.
    EXPECT_FLOAT_EQ(setFriction(*sled, 1.0f), 1.0f);
    setFriction(*ground, 1.0f);
    stepWorld(world, 10);
    EXPECT_LT(sled->GetLinearVelocity().x, 4.5f);

    b2Body* bare = world.createBody(BodyDef());
    // A body without fixtures has nothing to change, but the setters still return the given value.
    EXPECT_FLOAT_EQ(setFriction(*bare, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(setBounciness(*bare, 0.3f), 0.3f);
}

TEST(Damping, GivesTheLibraryTheValueThatMatchesTheEnginesFactorForTheFixedStep) {
    const float dt = 0.01f;
    for (float damping : {0.5f, 1.0f, 10.0f, 50.0f, 99.0f}) {
        SCOPED_TRACE(damping);
        // The engine multiplies the velocity by 1 - dt * d and the library by 1 / (1 + dt * L), so
        // L = d / (1 - dt * d). For d = 50 the factor is 0.5 and L = 50 / 0.5 = 100, which gives 1
        // / (1 + 1) = 0.5.
        const float library = libraryDamping(damping, dt);
        EXPECT_NEAR(1.0f / (1.0f + dt * library), 1.0f - dt * damping, 1e-5f);
    }
    EXPECT_EQ(libraryDamping(0.0f, dt), 0.0f);
    EXPECT_EQ(libraryDamping(-3.0f, dt), 0.0f);
    EXPECT_EQ(libraryDamping(std::nanf(""), dt), 0.0f);
    // From d = 100 on the formula would divide by zero or turn negative, so a very large value has
    // to stand in for a full stop.
    EXPECT_LT(1.0f / (1.0f + dt * libraryDamping(250.0f, dt)), 1e-6f); // the engine's clamp gives 0
}

} // namespace

} // namespace body_extras_test
