/*
 * Drives real physics steps and checks how ContactBook files the contacts they report. Boxes are
 * made with OwnerDouble objects as owners, the world is stepped, and the results are read back
 * from the owners' tables and from the entered and exited queues of regions. Ordinary contacts are
 * counted under a key drawn from the static counter KEY_LOCK, while an actor's contact with a
 * region goes to regionContacts and produces enter and exit reports instead. The collision matrix
 * is static too, so it is installed before bodies are made and reset after each test. Some tests
 * swap the world's contact listener and must put the book back.
 */
#include "physics/ContactBook.h"

#include <gtest/gtest.h>

#include <set>

#include "physics/World.h"
#include "support/physics/OwnerDouble.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/Collision.h"

namespace contact_book_test {

using namespace physics;
using testing_support::makeBox;
using testing_support::OwnerDouble;
using testing_support::stepWorld;

namespace {

// A listener that records every report it is handed, passing each on to the engine's book.
class CountingBook : public b2ContactListener {
public:
    explicit CountingBook(b2ContactListener& inner) : inner(inner) {}
    void BeginContact(b2Contact* contact) override {
        begins += 1;
        inner.BeginContact(contact);
    }
    void EndContact(b2Contact* contact) override {
        ends += 1;
        inner.EndContact(contact);
    }
    // Not owned: the wrapped listener has to outlive this one.
    b2ContactListener& inner;
    int begins = 0;
    int ends = 0;
};

class ContactBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No pair names group 2, so the matrix keeps it apart from the others. The pair {3, 3}
        // lets members of group 3 meet each other.
        const std::pair<int, int> pairs[] = {{0, 1}, {0, 3}, {3, 1}, {3, 3}};
        CollisionMatrix::install(CollisionMatrix(4, pairs));
    }
    void TearDown() override {
        CollisionMatrix::resetStatics();
        zorvane::models::actor::Collision::resetStatics();
        zorvane::models::actor::CollisionPoint::resetStatics();
    }

    // Gravity points towards positive y, so "above the ground" means a smaller y.
    World world{b2Vec2(0.0f, 10.0f)};
    OwnerDouble ground;
    OwnerDouble crate;

    // The top edge lies at 5.0 - 0.5 = 4.5. A crate centred at y 4.0 with half height 0.5 has its
    // bottom edge there too, so it touches without having to fall first.
    b2Body* groundBody() { return makeBox(world, &ground, {0.0f, 5.0f}, {10.0f, 0.5f}, b2_staticBody, TERRAIN_ID); }
};

TEST_F(ContactBookTest, FilesATouchingContactInBothOwnersUnderOneFreshKeyAndRemovesItAtItsEnd) {
    b2Body* floor = groundBody();
    b2Body* box = makeBox(world, &crate, {0.0f, 4.0f}, {0.5f, 0.5f});
    // Read before stepping, because the counter is static and other tests in the same process may
    // already have moved it. Expectations are therefore relative to this value.
    const int firstKey = static_cast<int>(ContactBook::KEY_LOCK);
    stepWorld(world, 5);
    ASSERT_EQ(crate.tables.contactCount, 1);
    ASSERT_EQ(ground.tables.contactCount, 1);
    EXPECT_EQ(crate.tables.contacts.begin()->first, firstKey);
    EXPECT_EQ(ground.tables.contacts.begin()->first, firstKey);
    EXPECT_EQ(static_cast<int>(ContactBook::KEY_LOCK), firstKey + 1);

    // Destroying a body makes the library end its contacts within the call, so the ground's table
    // is checked without another step.
    world.destroyBody(box);
    EXPECT_EQ(ground.tables.contactCount, 0);
    EXPECT_TRUE(ground.tables.contacts.empty());
    (void)floor;

    // Keys go on counting in the next scene's world.
    World next{b2Vec2(0.0f, 10.0f)};
    OwnerDouble nextGround;
    OwnerDouble nextCrate;
    makeBox(next, &nextGround, {0.0f, 5.0f}, {10.0f, 0.5f}, b2_staticBody, TERRAIN_ID);
    makeBox(next, &nextCrate, {0.0f, 4.0f}, {0.5f, 0.5f});
    stepWorld(next, 5);
    ASSERT_EQ(nextCrate.tables.contactCount, 1);
    // The first scene used up exactly one key, so the second world's first contact gets the
    // following one.
    EXPECT_EQ(nextCrate.tables.contacts.begin()->first, firstKey + 1);
}

// The boxes span x from -1 to 1 and from -0.5 to 1.5, so they do overlap, and both are dynamic, so
// the body types do not rule out a contact. Only the group filter can.
TEST_F(ContactBookTest, SensorsInGroupsTheMatrixKeepsApartMakeNoContact) {
    World still{b2Vec2(0.0f, 0.0f)};
    OwnerDouble other;
    makeBox(still, &crate, {0.0f, 0.0f}, {1.0f, 1.0f}, b2_dynamicBody, DOODAD_ID, true);
    makeBox(still, &other, {0.5f, 0.0f}, {1.0f, 1.0f}, b2_dynamicBody, ACTOR_ID, true);
    stepWorld(still, 2);
    EXPECT_EQ(crate.tables.contactCount, 0);
    // The library creates a contact object before it tests for touching. A count of zero shows
    // that the pair was refused at the filter, not merely left out of the tables.
    EXPECT_EQ(still.box2d().GetContactCount(), 0);
}

TEST_F(ContactBookTest, ReportsEachBeginAndEndOnceAndNeverReusesAKey) {
    groundBody();
    // The accessor gives const access, but a listener's callbacks are not const, hence the cast.
    // Because each report is passed on, the owners' tables are still filled while it is being
    // counted.
    CountingBook counting(const_cast<ContactBook&>(world.contactBook()));
    world.box2d().SetContactListener(&counting);
    // Sized once and never grown: the bodies are given the addresses of these elements, which a
    // reallocation would leave dangling.
    std::vector<OwnerDouble> crates(6);
    std::vector<b2Body*> boxes;
    for (size_t i = 0; i < crates.size(); ++i) {
        // Centres are 1.5 apart and crates 1.0 wide, from x -4.0 to 3.5. The gaps of 0.5 keep
        // crates from touching each other, so the ground is the one contact each has.
        boxes.push_back(makeBox(world, &crates[i], {float(i) * 1.5f - 4.0f, 4.0f}, {0.5f, 0.5f}));
    }
    std::set<int> keys;
    for (int round = 0; round < 3; ++round) {
        // Long enough for crates lifted by 2 units to fall back and settle before the tables are
        // read.
        stepWorld(world, 100);
        for (const OwnerDouble& c : crates) {
            ASSERT_EQ(c.tables.contactCount, 1);
            keys.insert(c.tables.contacts.begin()->first);
        }
        // Lift every crate off the ground and let it land again: a new touching period.
        for (b2Body* box : boxes) box->SetTransform(box->GetPosition() - b2Vec2(0.0f, 2.0f), 0.0f);
        // Moving a body does not end its contacts by itself; the next step finds the shapes apart
        // and reports the end. One step is too short for the crates to land again.
        stepWorld(world, 1);
        for (const OwnerDouble& c : crates) EXPECT_EQ(c.tables.contactCount, 0);
    }
    // 6 crates times 3 landings make 18 contacts. The set drops duplicates, so a reused key would
    // leave it smaller.
    EXPECT_EQ(keys.size(), 18u);
    EXPECT_EQ(counting.begins, 18);
    EXPECT_EQ(counting.ends, 18);
    // The counting listener dies with this function while the world, a member of the test class,
    // lives on, so the world must not keep pointing to it.
    world.box2d().SetContactListener(const_cast<ContactBook*>(&world.contactBook()));
}

// A static region sensor and the crate inside it with two fixtures; returns the second.
b2Fixture* placeTwoFixtureCrateInRegion(World& world, OwnerDouble& region, OwnerDouble& crate, b2Body*& body) {
    makeBox(world, &region, {0.0f, 0.0f}, {5.0f, 5.0f}, b2_staticBody, REGION_ID, true);
    body = makeBox(world, &crate, {0.0f, 0.0f}, {0.5f, 0.5f});
    b2PolygonShape second;
    // The offset puts this shape at x 2.5 to 3.5, clear of the first one at -0.5 to 0.5 but still
    // inside the region, which reaches to 5. Each fixture thus has its own contact with the
    // region.
    second.SetAsBox(0.5f, 0.5f, {3.0f, 0.0f}, 0.0f);
    FixtureDef def;
    def.shape = &second;
    def.groupID = INHERIT_ID;
    def.owner = &crate;
    return world.createFixture(body, def);
}

TEST_F(ContactBookTest, AnActorEntersARegionWithItsFirstFixtureAndLeavesWithItsLast) {
    OwnerDouble region(OwnerKind::Region);
    World still{b2Vec2(0.0f, 0.0f)};
    b2Body* body = nullptr;
    b2Fixture* secondFixture = placeTwoFixtureCrateInRegion(still, region, crate, body);
    stepWorld(still, 2);
    EXPECT_EQ(region.entered.size(), 2u); // the region queues; it ignores an actor already inside
    EXPECT_EQ(crate.tables.regionContacts.size(), 2u);
    EXPECT_EQ(crate.tables.contactCount, 0);
    EXPECT_EQ(region.tables.contactCount, 0);

    // One region contact remains in the crate's table, so this end is not yet an exit. Destroying
    // the body ends the last one and reports the crate once.
    still.destroyFixture(secondFixture);
    EXPECT_TRUE(region.exited.empty());
    still.destroyBody(body);
    ASSERT_EQ(region.exited.size(), 1u);
    EXPECT_EQ(region.exited[0], &crate);
}

TEST_F(ContactBookTest, AnActorKilledIntoThePoolLeavesTheRegionWithItsFirstEndedContact) {
    OwnerDouble region(OwnerKind::Region);
    World still{b2Vec2(0.0f, 0.0f)};
    b2Body* body = nullptr;
    placeTwoFixtureCrateInRegion(still, region, crate, body);
    stepWorld(still, 2);
    // Must be set before the body is deactivated, since the exits are reported during that call.
    // With the flag set, an ending contact reports the exit even while another is still filed, so
    // two contacts give two reports.
    crate.recycled = true;
    still.setActive(body, false);
    EXPECT_EQ(region.exited.size(), 2u); // the region drops the second: the actor is already leaving
    EXPECT_EQ(region.exited[0], &crate);
    EXPECT_TRUE(crate.tables.regionContacts.empty());
}

TEST_F(ContactBookTest, RegionsAndTerrainRegionsAmongThemselvesAreFiledLikeOrdinaryActors) {
    World still{b2Vec2(0.0f, 0.0f)};
    OwnerDouble regionA(OwnerKind::Region);
    OwnerDouble regionB(OwnerKind::Region);
    OwnerDouble terrain(OwnerKind::TerrainRegion);
    makeBox(still, &regionA, {0.0f, 0.0f}, {1.0f, 1.0f}, b2_dynamicBody, REGION_ID, true);
    makeBox(still, &regionB, {0.5f, 0.0f}, {1.0f, 1.0f}, b2_dynamicBody, REGION_ID, true);
    // Group 5 lies outside the matrix of four groups, yet regions meet it. The three boxes overlap
    // pairwise, which gives each owner two contacts, counted as ordinary ones with no enter
    // report.
    makeBox(still, &terrain, {-0.5f, 0.0f}, {1.0f, 1.0f}, b2_staticBody, 5, false);
    stepWorld(still, 1);
    EXPECT_EQ(regionA.tables.contactCount, 2); // the other region and the terrain region
    EXPECT_EQ(regionB.tables.contactCount, 2);
    EXPECT_EQ(terrain.tables.contactCount, 2);
    EXPECT_TRUE(regionA.entered.empty());
    EXPECT_TRUE(regionB.entered.empty());
}

// Changes asked for from inside the library's step must not reach its asserts.
class ChangingListener : public b2ContactListener {
public:
    explicit ChangingListener(World& world) : world(world) {}
    void BeginContact(b2Contact* contact) override {
        BodyDef def;
        made = world.createBody(def);
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        fixture = world.createFixture2(contact->GetFixtureA()->GetBody(), circle, 1.0f);
        world.destroyBody(contact->GetFixtureB()->GetBody());
        // The next call still reads fixture A, which works only because this destruction is
        // refused.
        world.destroyFixture(contact->GetFixtureA());
        active = world.setActive(contact->GetFixtureA()->GetBody(), false);
        world.step();
    }
    World& world;
    // These three fields start with values a refusal never gives, so the test also fails if the
    // callback did not run at all.
    b2Body* made = reinterpret_cast<b2Body*>(1);
    b2Fixture* fixture = reinterpret_cast<b2Fixture*>(1);
    bool active = true;
};

TEST_F(ContactBookTest, RefusesToChangeBodiesAndFixturesFromInsideAContactCallback) {
    groundBody();
    makeBox(world, &crate, {0.0f, 4.0f}, {0.5f, 0.5f});
    const int bodies = world.bodyCount();
    ChangingListener changing(world);
    world.box2d().SetContactListener(&changing);
    zorvane::lang::TraceCapture traces;
    world.step();
    EXPECT_EQ(changing.made, nullptr);
    EXPECT_EQ(changing.fixture, nullptr);
    EXPECT_FALSE(changing.active);
    EXPECT_EQ(world.bodyCount(), bodies);
    EXPECT_TRUE(traces.contains("createBody refused: the world is stepping"));
    EXPECT_TRUE(traces.contains("destroyBody refused: the world is stepping"));
    // The listener called createFixture2; its refusal is traced under the name createFixture.
    EXPECT_TRUE(traces.contains("createFixture refused: the world is stepping"));
    EXPECT_TRUE(traces.contains("destroyFixture refused: the world is stepping"));
    EXPECT_TRUE(traces.contains("step refused: the world is stepping"));
    world.box2d().SetContactListener(const_cast<ContactBook*>(&world.contactBook()));
}

TEST_F(ContactBookTest, KeysWrapAroundAfterTheLargestUnsignedNumber) {
    ContactBook::KEY_LOCK = 0xFFFFFFFFu;
    groundBody();
    makeBox(world, &crate, {0.0f, 4.0f}, {0.5f, 0.5f});
    stepWorld(world, 5);
    ASSERT_EQ(crate.tables.contactCount, 1);
    // The tables hold signed keys, so 0xFFFFFFFF is filed as -1. The unsigned counter then wraps
    // to 0 without overflow trouble.
    EXPECT_EQ(crate.tables.contacts.begin()->first, -1);
    EXPECT_EQ(ContactBook::KEY_LOCK, 0u);
}

// The box lies within the region's bounds, but its fixture has a null owner, so there is no actor
// to report and no second table to file in. The region's side must stay empty as well.
TEST_F(ContactBookTest, ARegionTouchingAFixtureWithoutOwnerFilesNothing) {
    OwnerDouble region(OwnerKind::Region);
    makeBox(world, &region, {0.0f, 4.0f}, {2.0f, 2.0f}, b2_staticBody, REGION_ID, true);
    makeBox(world, nullptr, {0.0f, 4.0f}, {0.5f, 0.5f});
    stepWorld(world, 2);
    EXPECT_EQ(region.tables.contactCount, 0);
    EXPECT_TRUE(region.tables.contacts.empty());
    EXPECT_TRUE(region.entered.empty());
}

} // namespace

} // namespace contact_book_test
