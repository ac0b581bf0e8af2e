/*
 * Puts, removes and queries tiles through the script API and checks that the layer's cells, the
 * engine's dynamicTiles map and the bodies in the physics world stay in step. A tile with
 * collision gets a terrain actor in dynamicTiles, keyed by pixel position and layer; in simple
 * physics mode the layer's grid is changed instead. Several tests drop a crate and step the
 * harness, so that the outcome shows in where the crate ends up. Others remove tiles during a
 * collision dispatch or inside a world step, where the order in which bodies and shapes go
 * matters. The API takes row before column, while keys and positions take x before y.
 */
#include "support/ScriptApiGame.h"

#include "physics/CollisionMatrix.h"
#include "physics/World.h"
#include "zorvane/behavior/TileTerrain.h"
#include "zorvane/event/Event.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/models/scene/Tile.h"

#include <cmath>
#include <functional>
#include <utility>

namespace zorvane::testsupport::apigame {
namespace {

using behavior::Script;
using lang::Value;
using models::Actor;

class ScriptTiles : public ApiTest {
protected:
    // Counts every body in the world, so tests note the number beforehand and compare differences.
    int bodies() { return engine().world->bodyCount(); }
    // The fixtures a world query finds over the middle of the cell.
    int fixturesInCell(int32_t row, int32_t column)
    {
        struct Count : b2QueryCallback {
            int found = 0;
            bool ReportFixture(b2Fixture*) override
            {
                ++found;
                // True lets the query go on to the next fixture; false would stop the count at
                // one.
                return true;
            }
        } count;
        // For row 3, column 2 the middle is pixel (80, 112), or (8.0, 11.2) in physical units. The
        // box reaches 0.1 units, one pixel, to each side, so fixtures of the neighbouring cells
        // stay out of the count.
        const b2Vec2 middle(static_cast<float>(Script::toPhysicalUnits(column * 32 + 16)),
                            static_cast<float>(Script::toPhysicalUnits(row * 32 + 16)));
        engine().world->box2d().QueryAABB(&count, {middle - b2Vec2(0.1f, 0.1f), middle + b2Vec2(0.1f, 0.1f)});
        return count.found;
    }
    // The crate's resting height: its top-left y once its speed has died away, or NaN.
    double restingY(const models::ActorPtr& crate, int maxSteps = 400)
    {
        for (int i = 0; i < maxSteps; i += 10) {
            harness->steps(10);
            // A crate that has only just been made or released is slow too, so the speed counts
            // only from the fourth batch on, after 40 steps. The NaN returned when it never
            // settles fails any EXPECT_NEAR.
            if (std::abs(crate->getYVelocity()) < 1e-3 && i > 20) return crate->getY();
        }
        return std::nan("");
    }
};

TEST_F(ScriptTiles, APutTileGetsOneInvisibleTerrainActorUnderItsCellKey)
{
    start();
    EXPECT_EQ(Script::dynamicTileKey(64, 96, 4), "ID-64-96-4");
    const int before = bodies();
    // Row 3, column 2 of 32-pixel cells starts at x 64, y 96, hence the key ID-64-96-1 and the
    // body position (6.4, 9.6) at ten pixels to the unit.
    call("setTileAt", {3, 2, layer(), TILESET, SOLID});
    ASSERT_EQ(engine().dynamicTiles.count("ID-64-96-1"), 1u);
    const auto actor = engine().dynamicTiles.at("ID-64-96-1");
    EXPECT_EQ(actor->ID, 100000000);
    EXPECT_EQ(actor->getGroupID(), 1);
    EXPECT_EQ(actor->name, "Terrain");
    EXPECT_FALSE(actor->visible);
    EXPECT_EQ(actor->getLayer(), layer());
    EXPECT_NEAR(actor->body->GetPosition().x, 6.4, 1e-5);
    EXPECT_NEAR(actor->body->GetPosition().y, 9.6, 1e-5);
    EXPECT_EQ(bodies(), before + 1);
    EXPECT_TRUE(engine().tileUpdated);

    // The same tile again: one body for the cell under the same key at once, the replaced
    // one out of the world before anything else of the step can meet it.
    const auto replaced = actor;
    call("setTileAt", {3, 2, layer(), TILESET, SOLID});
    EXPECT_EQ(engine().dynamicTiles.size(), 1u);
    EXPECT_EQ(bodies(), before + 1);
    EXPECT_EQ(replaced->body, nullptr);
    EXPECT_EQ(fixturesInCell(3, 2), 1);
    // A tile without collision over it: the body goes and none comes.
    call("setTileAt", {3, 2, layer(), TILESET, PLAIN});
    EXPECT_TRUE(engine().dynamicTiles.empty());
    EXPECT_EQ(bodies(), before);
    EXPECT_EQ(fixturesInCell(3, 2), 0);
    EXPECT_EQ(Script::getTileIDAt(3, 2, layer()), PLAIN);

    // Made directly under a taken key, the old actor goes first.
    auto box = std::make_shared<b2PolygonShape>();
    box->SetAsBox(1, 1);
    // The second call passes the same position as doubles; both must come to the same key, or two
    // bodies would share the cell. The step afterwards shows that nothing was left waiting to be
    // added or removed.
    Script::createDynamicTile(box, 64, 96, 1, 32, 32);
    Script::createDynamicTile(box, 64.0, 96.0, 1, 32, 32);
    EXPECT_EQ(engine().dynamicTiles.size(), 1u);
    EXPECT_EQ(bodies(), before + 1);
    harness->steps(1);
    EXPECT_EQ(bodies(), before + 1);
}

TEST_F(ScriptTiles, ByNameATerrainTileTakesOneOfTheGamesTileShapesAtTheSizeGiven)
{
    start();
    const int before = bodies();
    // The arguments are shape id, x, y, layer, width and height.
    call("createDynamicTile", {0, 128, 96, actorgame::LAYER, 16, 16});
    ASSERT_EQ(engine().dynamicTiles.count("ID-128-96-1"), 1u);
    const b2Fixture* fixture = engine().dynamicTiles.at("ID-128-96-1")->body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    // Half the size of the 32-pixel tile the stored shape is drawn for.
    const auto* made = static_cast<const b2PolygonShape*>(fixture->GetShape());
    const b2PolygonShape& stored = models::GameModel::get().shapes.at(0);
    ASSERT_EQ(made->m_count, stored.m_count);
    // Scaling keeps the order of the vertices, so they can be compared index by index, each at 16
    // / 32 = 0.5 of the stored one.
    for (int i = 0; i < made->m_count; ++i) {
        EXPECT_NEAR(made->m_vertices[i].x, stored.m_vertices[i].x * 0.5f, 1e-5);
        EXPECT_NEAR(made->m_vertices[i].y, stored.m_vertices[i].y * 0.5f, 1e-5);
    }
    // No shape of that id, or none at all: nothing is made.
    call("createDynamicTile", {42, 160, 96, actorgame::LAYER, 32, 32});
    call("createDynamicTile", {Value(), 192, 96, actorgame::LAYER, 32, 32});
    EXPECT_EQ(engine().dynamicTiles.size(), 1u);
    EXPECT_EQ(bodies(), before + 1);
}

TEST_F(ScriptTiles, AHeroFallsThroughRemovedTilesAndStandsOnPutOnes)
{
    start();
    // Over columns 2 and 3 of the scene file's floor.
    auto crate = actorgame::make(*harness, actorgame::CRATE, 80, 200);
    // The crate is 32 pixels high, so its top-left y rests one cell above the top of the floor
    // row.
    EXPECT_NEAR(restingY(crate), FLOOR_ROW * 32 - 32, 1.5);

    // Both cells go, with their part of the scene's outline; the rest of the floor stays solid.
    call("removeTileAt", {FLOOR_ROW, 2, layer()});
    call("removeTileAt", {FLOOR_ROW, 3, layer()});
    EXPECT_FALSE(Script::tileExistsAt(FLOOR_ROW, 2, layer()));
    // Taking part of the outline away must leave the neighbours solid: column 1 (x 32) now has a
    // terrain actor of its own, while the removed column 2 (x 64) has none.
    EXPECT_EQ(engine().dynamicTiles.count(Script::dynamicTileKey(32, FLOOR_ROW * 32, actorgame::LAYER)), 1u);
    EXPECT_EQ(engine().dynamicTiles.count(Script::dynamicTileKey(64, FLOOR_ROW * 32, actorgame::LAYER)), 0u);
    // Stands over columns that were not touched, and is checked after the first crate has fallen
    // through.
    auto neighbour = actorgame::make(*harness, actorgame::CRATE, 200, 200);

    // Two rows further down, new tiles catch the falling crate.
    call("setTileAt", {FLOOR_ROW + 2, 2, layer(), TILESET, SOLID});
    call("setTileAt", {FLOOR_ROW + 2, 3, layer(), TILESET, SOLID});
    EXPECT_NEAR(restingY(crate), (FLOOR_ROW + 2) * 32 - 32, 1.5);
    harness->steps(100);
    EXPECT_NEAR(neighbour->getY(), FLOOR_ROW * 32 - 32, 1.5);

    // Taken away again, the crate falls out of the scene.
    call("removeTileAt", {FLOOR_ROW + 2, 2, layer()});
    call("removeTileAt", {FLOOR_ROW + 2, 3, layer()});
    harness->steps(100);
    // On the tiles its y would be 32 pixels above this row's top edge; being below that edge means
    // it has gone through.
    EXPECT_GT(crate->getY(), (FLOOR_ROW + 2) * 32);
}

TEST_F(ScriptTiles, ATileRemovedWhileItsCollisionIsDispatchedOutlivesTheDispatch)
{
    start();
    call("setTileAt", {FLOOR_ROW - 2, 2, layer(), TILESET, SOLID});
    call("setTileAt", {FLOOR_ROW - 2, 3, layer(), TILESET, SOLID});
    auto crate = actorgame::make(*harness, actorgame::CRATE, 80, 150);
    int checked = 0;
    bool removedNow = false;
    // The first listener takes the tiles away; the second still reads the record's other side.
    crate->whenCollided->add(lang::Function::closure([this, &removedNow](const lang::Args&) {
        removedNow = Script::tileExistsAt(FLOOR_ROW - 2, 2, layer());
        Script::removeTileAt(FLOOR_ROW - 2, 2, layer());
        Script::removeTileAt(FLOOR_ROW - 2, 3, layer());
        return Value();
    }));
    crate->whenCollided->add(lang::Function::closure([&checked, &removedNow](const lang::Args& a) {
        auto record = a.at(0).as<models::actor::Collision>();
        // The exchange comes first and clears the flag even when the record turns out unusable.
        // Later collisions, such as those with the floor below, find it false and return, which is
        // why checked ends at exactly 1.
        if (!std::exchange(removedNow, false) || !record || !record->otherActor) return Value();
        // Reading through otherActor is the point here: the removed tile's actor must still exist
        // for the rest of the dispatch.
        checked += record->otherActor->collisionsHandled() ? 1 : 0;
        // The tile's body went with the removal: the record no longer names its freed shapes.
        EXPECT_EQ(record->otherShape, nullptr);
        EXPECT_EQ(record->thisShape, nullptr);
        return Value();
    }));
    harness->steps(250);
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(engine().dynamicTiles.empty());
    EXPECT_GT(crate->getY(), (FLOOR_ROW - 2) * 32);
}

TEST_F(ScriptTiles, ATileRemovedByASceneListenerLeavesTheSwappedCopyWithoutItsShapes)
{
    start();
    call("setTileAt", {FLOOR_ROW - 2, 2, layer(), TILESET, SOLID});
    call("setTileAt", {FLOOR_ROW - 2, 3, layer(), TILESET, SOLID});
    // Terrain against the crate is the swapped order, so its listeners get a pooled copy of the
    // crate's record: the first takes the tiles away, the second reads the copy.
    auto list = event::makeEvent();
    bool removedNow = false;
    int checked = 0;
    list->add(lang::Function::closure([this, &removedNow](const lang::Args&) {
        // As in the listener on the crate itself, the flag marks the one dispatch that removes the
        // tiles, so the copy is examined once.
        removedNow = Script::tileExistsAt(FLOOR_ROW - 2, 2, layer());
        Script::removeTileAt(FLOOR_ROW - 2, 2, layer());
        Script::removeTileAt(FLOOR_ROW - 2, 3, layer());
        return Value();
    }));
    list->add(lang::Function::closure([&checked, &removedNow](const lang::Args& a) {
        auto copy = a.at(0).as<models::actor::Collision>();
        if (!std::exchange(removedNow, false) || !copy) return Value();
        ++checked;
        EXPECT_EQ(copy->thisShape, nullptr);
        EXPECT_EQ(copy->otherShape, nullptr);
        return Value();
    }));
    // The event map is indexed by group id plus this offset, first the group that the record
    // counts as its own side, then the other one.
    constexpr int GROUP_KEY = 1000000;
    engine().whenCollidedEvents[physics::TERRAIN_ID + GROUP_KEY][physics::ACTOR_ID + GROUP_KEY] = list;
    auto crate = actorgame::make(*harness, actorgame::CRATE, 80, 150);
    // The listeners are registered for this group, so a crate in another one would never reach
    // them and the test would say nothing.
    ASSERT_EQ(crate->groupID, physics::ACTOR_ID);
    harness->steps(250);
    EXPECT_EQ(checked, 1);
    EXPECT_GT(crate->getY(), (FLOOR_ROW - 2) * 32);
}

TEST_F(ScriptTiles, ATileRemovedWhileTheWorldStepsGoesBeforeTheNextStep)
{
    start();
    const int before = bodies();
    call("setTileAt", {FLOOR_ROW - 2, 2, layer(), TILESET, SOLID});
    auto crate = actorgame::make(*harness, actorgame::CRATE, 64, 200);
    // Stands in for the world's contact listener and takes the tile away from inside the step,
    // where the library allows no body to go.
    struct RemoveOnTouch : b2ContactListener {
        // The listener the world had before. The overrides pass their contacts on to it, so the
        // engine's own collision handling keeps working while this one is in place.
        b2ContactListener* book = nullptr;
        std::function<void()> onTouch;
        void BeginContact(b2Contact* contact) override
        {
            book->BeginContact(contact);
            // The callback is emptied before it runs, so a second contact in the same step cannot
            // repeat the removal. The stepping loop below also uses the empty callback as its sign
            // to stop.
            if (auto once = std::exchange(onTouch, nullptr)) once();
        }
        void EndContact(b2Contact* contact) override { book->EndContact(contact); }
        void PreSolve(b2Contact* contact, const b2Manifold* old) override { book->PreSolve(contact, old); }
    } listener;
    b2World& box2d = engine().world->box2d();
    listener.book = box2d.GetContactManager().m_contactListener;
    bool locked = false;
    int bodiesInStep = 0;
    listener.onTouch = [&] {
        locked = engine().world->isLocked();
        Script::removeTileAt(FLOOR_ROW - 2, 2, layer());
        // Inside the step the tile's body must still be counted: the bodies from before, plus the
        // tile and the crate, make before + 2.
        bodiesInStep = bodies();
    };
    box2d.SetContactListener(&listener);
    // One step at a time, so that the loop stops right after the step with the touch and the next
    // step can be watched on its own.
    for (int i = 0; i < 200 && listener.onTouch; ++i) harness->steps(1);
    ASSERT_FALSE(listener.onTouch) << "the crate never reached the tile";
    EXPECT_TRUE(locked);
    EXPECT_EQ(bodiesInStep, before + 2);
    EXPECT_FALSE(harness->traces.contains("refused"));
    // The postponed removal is carried out by this step, which leaves only the crate on top of the
    // earlier bodies.
    harness->steps(1);
    EXPECT_EQ(bodies(), before + 1);
    harness->steps(120);
    EXPECT_GT(crate->getY(), (FLOOR_ROW - 2) * 32);
    // The listener is a local, so the world must get its own one back before this one is
    // destroyed.
    box2d.SetContactListener(listener.book);
}

TEST_F(ScriptTiles, ScaledTileShapesGetTheirOwnCentroidAndNormals)
{
    start();
    const b2PolygonShape& stored = models::GameModel::get().shapes.at(0);
    // The last two sizes stretch the axes by different factors, here 2 by 1 and 0.5 by 1.5.
    // Slanted edges then change direction, so the stored normals cannot simply be reused.
    for (auto [width, height] : {std::pair{32.0, 32.0}, {64.0, 32.0}, {16.0, 48.0}}) {
        SCOPED_TRACE(width);
        auto scaled = behavior::scaledTilePolygon(stored, width, height);
        ASSERT_TRUE(scaled);
        std::vector<b2Vec2> points;
        for (int i = 0; i < stored.m_count; ++i) {
            points.emplace_back(stored.m_vertices[i].x * float(width / 32), stored.m_vertices[i].y * float(height / 32));
        }
        b2PolygonShape expected;
        // Set works out hull, centroid and normals from the points, which gives Box2D's own answer
        // to compare with.
        expected.Set(points.data(), int32(points.size()));
        ASSERT_EQ(scaled->m_count, expected.m_count);
        EXPECT_NEAR(scaled->m_centroid.x, expected.m_centroid.x, 1e-5);
        EXPECT_NEAR(scaled->m_centroid.y, expected.m_centroid.y, 1e-5);
        for (int i = 0; i < scaled->m_count; ++i) {
            // Set may start the ring elsewhere: match each normal by its vertex.
            for (int j = 0; j < expected.m_count; ++j) {
                // A squared distance of 1e-8 means the vertices are within 1e-4 units. Normal i
                // belongs to the edge that starts at vertex i, so matching vertices must have
                // matching normals.
                if (b2DistanceSquared(expected.m_vertices[j], scaled->m_vertices[i]) > 1e-8f) continue;
                EXPECT_NEAR(scaled->m_normals[i].x, expected.m_normals[j].x, 1e-5);
                EXPECT_NEAR(scaled->m_normals[i].y, expected.m_normals[j].y, 1e-5);
            }
        }
    }
    // A width of zero has no usable polygon, and the answer is null.
    EXPECT_FALSE(behavior::scaledTilePolygon(stored, 0, 32));
}

TEST_F(ScriptTiles, CellsOutsideTheGridAndWrongLayersChangeNothingAndSayNothing)
{
    start();
    harness->traces.clear();
    // Starts from false so that a change wrongly reported by the calls below would show.
    engine().tileUpdated = false;
    const int before = bodies();
    // One step past each side of the grid: row 15 and column 20 are the first beyond its end.
    const lang::Args cells[] = {{-1, 0}, {0, -1}, {15, 0}, {0, 20}};
    for (const auto& cell : cells) {
        call("setTileAt", {cell[0], cell[1], layer(), TILESET, SOLID});
        call("removeTileAt", {cell[0], cell[1], layer()});
    }
    call("setTileAt", {1, 1, Value(), TILESET, SOLID});
    call("setTileAt", {1, 1, "Main", TILESET, SOLID});
    call("removeTileAt", {1, 1, Value()});
    call("removeTileAt", {2, 2, layer()}); // an empty cell
    EXPECT_FALSE(engine().tileUpdated);
    EXPECT_TRUE(engine().dynamicTiles.empty());
    EXPECT_EQ(bodies(), before);
    EXPECT_TRUE(harness->traces.lines().empty());
    // A tile id outside the tileset empties the cell and still counts as a change.
    call("setTileAt", {FLOOR_ROW, 0, layer(), TILESET, 99});
    EXPECT_FALSE(Script::tileExistsAt(FLOOR_ROW, 0, layer()));
    EXPECT_TRUE(engine().tileUpdated);
}

TEST_F(ScriptTiles, QueriesReadTheCellOrTheirNoneValue)
{
    start();
    call("setTileAt", {2, 4, layer(actorgame::TOP_LAYER), TILESET, PLAIN});
    struct Case {
        int32_t row, col;
        Value layer;
        bool exists, collides;
        int32_t tileID, colID, tilesetID;
        const char* data;
    };
    const Value main = layer(), top = layer(actorgame::TOP_LAYER);
    // The tile at row 2, column 4 was put on the top layer only, so asking the main layer for the
    // same cell gives the none values. A tile without a collision shape still exists but has
    // collision id -1.
    const Case cases[] = {
        {FLOOR_ROW, 5, main, true, true, SOLID, 0, TILESET, "solid"},
        {2, 4, top, true, false, PLAIN, -1, TILESET, "plain"},
        {2, 4, main, false, false, -1, -1, -1, ""},
        {FLOOR_ROW, 5, Value(), false, true, -1, -1, -1, ""}, // no layer: only the collision asks every layer
        {FLOOR_ROW, 5, "Main", false, true, -1, -1, -1, ""}, // not a layer: counts as none
        {99, 5, main, false, false, -1, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.layer.toString());
        const lang::Args cell{c.row, c.col, c.layer};
        EXPECT_EQ(call("tileExistsAt", cell), Value(c.exists));
        EXPECT_EQ(call("tileCollisionAt", cell), Value(c.collides));
        EXPECT_EQ(call("getTileIDAt", cell), Value(c.tileID));
        EXPECT_EQ(call("getTileColIDAt", cell), Value(c.colID));
        EXPECT_EQ(call("getTilesetIDAt", cell), Value(c.tilesetID));
        EXPECT_EQ(call("getTileDataAt", cell), Value(c.data));
        EXPECT_EQ(call("getTileAt", cell).isNull(), !c.exists);
    }
    EXPECT_EQ(call("getTileAt", {FLOOR_ROW, 5, main}).as<models::scene::Tile>()->metadata, "solid");
    // Positions round down: -1 / 32 gives -1 and not 0, and 95.9 / 32 gives 2. The tile size is
    // the same both ways, and a null axis still gets an answer.
    EXPECT_EQ(call("getTilePosition", {0, -1}), Value(-1));
    EXPECT_EQ(call("getTilePosition", {0, 64}), Value(2));
    EXPECT_EQ(call("getTilePosition", {Value(), 95.9}), Value(2));
    EXPECT_EQ(call("getTilesetIDByName", {"Ground"}), Value(TILESET));
    // A name that belongs to something other than a tileset gives -1, and likewise the id of a
    // tileset is no font below.
    EXPECT_EQ(call("getTilesetIDByName", {"Crate"}), Value(-1));
    EXPECT_EQ(call("getTileLayerAt", {main}).as<models::scene::TileLayer>(), layer()->tiles);
    EXPECT_EQ(call("getTopLayer"), Value(engine().getTopLayer()));
    EXPECT_EQ(call("getFont", {TILESET}), Value());
}

TEST_F(ScriptTiles, TheTileOfACollisionPointLiesOnTheSideTheNormalPointsAwayFrom)
{
    start();
    // Gives column 1 a tile with other data than the solid floor in column 2, so the data shows
    // which of the two was picked.
    call("setTileAt", {FLOOR_ROW, 1, layer(), TILESET, ANIMATED});
    // px = 64 lies on the border of columns 1 and 2; the row is the floor's.
    const double y = Script::toPhysicalUnits(FLOOR_ROW * 32 + 16);
    struct Case {
        bool thisHitTile;
        double normalX;
        int32_t column;
    };
    // When this side hit the tile, the tile lies opposite to the normal: normal 1 points right, so
    // it is column 1 on the left. When the other side did, the direction turns round and normal -1
    // gives column 1.
    const Case cases[] = {{false, -1, 1}, {false, 1, 2}, {true, 1, 1}, {true, -1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.thisHitTile) + " " + std::to_string(c.normalX));
        auto record = std::make_shared<models::actor::Collision>();
        (c.thisHitTile ? record->thisCollidedWithTile : record->otherCollidedWithTile) = true;
        auto point = std::make_shared<models::actor::CollisionPoint>(6.4, y, c.normalX, 0);
        // First argument 0 asks for the column, 1 for the row.
        EXPECT_EQ(call("getTilePositionForCollision", {0, record, point}), Value(c.column));
        EXPECT_EQ(call("getTilePositionForCollision", {1, record, point}), Value(FLOOR_ROW));
        EXPECT_EQ(call("getTileDataForCollision", {record, point}), Value(c.column == 1 ? "lava" : "solid"));
    }
    // Neither side is marked as having hit a tile, so there is no tile to find, even with a valid
    // point.
    auto untouched = std::make_shared<models::actor::Collision>();
    auto point = std::make_shared<models::actor::CollisionPoint>(6.4, y, 1, 0);
    EXPECT_EQ(call("getTileForCollision", {untouched, point}), Value());
    EXPECT_EQ(call("getTilePositionForCollision", {0, untouched, point}), Value(-1));
}

TEST_F(ScriptTiles, AnAnimatedTileIsListedOnceAndStaysListed)
{
    start();
    const auto listed = [this] {
        return std::count_if(engine().animatedTiles.begin(), engine().animatedTiles.end(),
                             [](const auto& tile) { return tile->tileID == ANIMATED; });
    };
    // Three cells share one tile of the tileset, and the list holds that tile rather than its
    // cells. Clearing all three cells must not take it off the list.
    for (int col : {0, 1, 2}) Script::setTileAt(0, col, layer(), TILESET, ANIMATED);
    EXPECT_EQ(listed(), 1);
    for (int col : {0, 1, 2}) Script::removeTileAt(0, col, layer());
    EXPECT_EQ(listed(), 1);
}

TEST_F(ScriptTiles, SimpleModeTilesSetAndClearTheirGridCells)
{
    start({.sceneID = actorgame::SCENE, .physicsMode = 1});
    auto grid = layer()->tiles->grid;
    ASSERT_TRUE(grid);
    // The grid takes column before row, the reverse of the script calls.
    EXPECT_TRUE(grid->getTile(4, FLOOR_ROW));
    call("removeTileAt", {FLOOR_ROW, 4, layer()});
    EXPECT_FALSE(grid->getTile(4, FLOOR_ROW));
    call("setTileAt", {3, 6, layer(), TILESET, SOLID});
    EXPECT_TRUE(grid->getTile(6, 3));
    // Replacing a solid tile with one that has no collision must clear the grid cell just as a
    // removal does.
    call("setTileAt", {3, 6, layer(), TILESET, PLAIN});
    EXPECT_FALSE(grid->getTile(6, 3));
    EXPECT_TRUE(engine().dynamicTiles.empty());
}

TEST_F(ScriptTiles, PutAndRemovedTilesAreRedrawnInTheNextFrame)
{
    start();
    const auto pixelAt = [this](int32_t row, int32_t col) {
        auto image = harness->render();
        return image->getPixel32(col * 32 + 16, row * 32 + 16);
    };
    harness->steps(1);
    const uint32_t empty = pixelAt(4, 4);
    const uint32_t floor = pixelAt(FLOOR_ROW, 4);
    // With equal colours the comparisons at the end would pass without any redraw.
    ASSERT_NE(empty, floor);
    call("setTileAt", {4, 4, layer(), TILESET, SOLID});
    call("removeTileAt", {FLOOR_ROW, 4, layer()});
    harness->steps(1);
    // The step takes up the change and clears the flag. The two cells must then have swapped
    // looks: the put tile shows the floor's colour and the removed one the empty colour.
    EXPECT_FALSE(engine().tileUpdated);
    EXPECT_EQ(pixelAt(4, 4), floor);
    EXPECT_EQ(pixelAt(FLOOR_ROW, 4), empty);
}

} // namespace
} // namespace zorvane::testsupport::apigame
