// Collision polygons come from the game data: whatever points a file holds, building the
// shape and putting it into a stepping world must never reach one of the library's asserts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "physics/Polygon.h"
#include "physics/World.h"
#include "zorvane/lang/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    std::vector<b2Vec2> points;
    for (size_t at = 0; at + 2 * sizeof(float) <= size && points.size() < 12; at += 2 * sizeof(float)) {
        b2Vec2 point;
        std::memcpy(&point.x, data + at, sizeof(float));
        std::memcpy(&point.y, data + at + sizeof(float), sizeof(float));
        points.push_back(point);
    }
    std::optional<b2PolygonShape> shape = physics::makePolygon(points);
    if (!shape) return 0;
    physics::World world(b2Vec2(0.0f, 10.0f));
    physics::BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.createBody(def);
    physics::FixtureDef fixture;
    fixture.shape = &*shape;
    fixture.density = 1.0f;
    world.createFixture(body, fixture);
    physics::BodyDef groundDef;
    b2Body* ground = world.createBody(groundDef);
    world.createFixture(ground, fixture);
    world.step();
    return 0;
}
