/*
 * Gives an actor's physics body its collision shapes and keeps them in step with the actor's
 * scale. Sizes in pixels pass through metres on their way in, and polygons built or changed from a
 * vertex list pass through setVerticesInOrder, which keeps that list's order. The shape calls end
 * in createFixture, which fills in the material from bodyDef and names this actor as owner.
 * bodyScale records the scale the shapes have now, so scaleBody applies a new scale as a ratio to
 * it and must store the new one afterwards.
 */
#include "zorvane/models/Actor.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvane::models {

namespace {

// Converts in double precision and narrows last, since the physics library stores floats.
float metres(double pixels) { return static_cast<float>(Engine::toPhysicalUnits(pixels)); }

// Sets a polygon's vertices in the given order, as the library's own set-as-array did before it
// built hulls: normals and the area centroid follow, nothing is reordered.
void setVerticesInOrder(b2PolygonShape& polygon, const std::vector<b2Vec2>& vertices)
{
    // The count comes from the polygon, so callers set m_count first and pass at least that many
    // vertices; an empty list would fail at vertices[0].
    const int count = polygon.m_count;
    b2Vec2 centroid{0, 0};
    float area = 0;
    const b2Vec2 reference = vertices[0];
    for (int i = 0; i < count; ++i) {
        polygon.m_vertices[i] = vertices[static_cast<size_t>(i)];
        const b2Vec2 e1 = vertices[static_cast<size_t>(i)] - reference;
        const b2Vec2 e2 = vertices[static_cast<size_t>((i + 1) % count)] - reference;
        // Cuts the polygon into a fan of triangles from the first vertex and weighs each one's
        // centre by its area. For a 2 by 2 box from (0, 0), two triangles of area 2 give the
        // centroid (1, 1); the two that touch the first vertex twice add nothing.
        const float triangle = 0.5f * b2Cross(e1, e2);
        area += triangle;
        centroid += triangle * (1.0f / 3.0f) * (e1 + e2);
    }
    // With no area there is nothing to divide by, so the first vertex stands in for the centroid.
    polygon.m_centroid = area != 0 ? reference + (1.0f / area) * centroid : reference;
    for (int i = 0; i < count; ++i) {
        // Crossing an edge with 1 turns it a quarter: the edge (2, 0) gives the normal (0, -1).
        // That points outwards only when the vertices wind so that the area above is positive,
        // which is why callers must keep the winding.
        b2Vec2 normal = b2Cross(vertices[static_cast<size_t>((i + 1) % count)] - vertices[static_cast<size_t>(i)], 1.0f);
        normal.Normalize();
        polygon.m_normals[i] = normal;
    }
}

} // namespace

void Actor::scaleBody(double sx, double sy)
{
    if (body == nullptr || !bodyScale) return;
    const double bx = bodyScale->x;
    const double by = bodyScale->y;
    // Callers refuse zero scales, so the stored scale is never zero.
    if (bx == 0 || by == 0) return;
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) fixtures.push_back(f);
    // All shapes are scaled about this one point, read before any of them changes.
    const b2Vec2 c = body->GetLocalCenter();
    for (b2Fixture* fixture : fixtures) {
        b2Shape* shape = fixture->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            auto* circle = static_cast<b2CircleShape*>(shape);
            const b2Vec2 d = circle->m_p - c;
            // The signed ratio moves a circle to the other side of the centre when the actor is
            // mirrored. From scale 2 to 3, its offset grows by 1.5.
            circle->m_p = c + b2Vec2(static_cast<float>(d.x * (sx / bx)), static_cast<float>(d.y * (sy / by)));
            // A circle cannot become an ellipse, so its radius follows the horizontal ratio alone;
            // the absolute value keeps it positive when mirrored.
            circle->m_radius = static_cast<float>(circle->m_radius * std::abs(sx / bx));
        } else if (shape->GetType() == b2Shape::e_polygon) {
            auto* polygon = static_cast<b2PolygonShape*>(shape);
            // A flip is a change of sign since the last call, not a negative scale as such: going
            // from 1 to -2 mirrors the vertices, going from -1 to -2 only stretches them.
            const bool flipX = (bx > 0 && sx < 0) || (bx < 0 && sx > 0);
            const bool flipY = (by > 0 && sy < 0) || (by < 0 && sy > 0);
            std::vector<b2Vec2> vertices;
            for (int i = 0; i < polygon->m_count; ++i) {
                b2Vec2 d = polygon->m_vertices[i] - c;
                d.x = static_cast<float>(std::abs(sx) * (d.x / std::abs(bx)));
                d.y = static_cast<float>(std::abs(sy) * (d.y / std::abs(by)));
                if (flipX) d.x = -d.x;
                if (flipY) d.y = -d.y;
                vertices.push_back(c + d);
            }
            // A mirror in one axis reverses the winding; reversing the order puts it back.
            if (flipX != flipY) std::reverse(vertices.begin(), vertices.end());
            // Written directly: recomputing the hull would reorder or drop vertices.
            setVerticesInOrder(*polygon, vertices);
        }
    }
    // Stored after the loop, because each fixture above is measured against the old scale.
    bodyScale = platform::geom::Point{sx, sy};
    physics::BodyExtras* extras = physics::extrasOf(body);
    physics::setCameraBox(*body, extras ? extras->origin : b2Vec2_zero,
                          {metres(cacheWidth * sx), metres(cacheHeight * sy)});
}

void Actor::updateBodyScale()
{
    if (!autoScale || physicsMode != NORMAL_PHYSICS || body == nullptr || !bodyDef) return;
    // Static bodies keep the size they were built with. A zero scale is refused because it would
    // flatten the shapes and leave no ratio for getting them back.
    if (bodyDef->type == b2_staticBody || realScaleX == 0 || realScaleY == 0) return;
    scaleBody(realScaleX, realScaleY);
}

b2Fixture* Actor::createFixture(const b2Shape& shape)
{
    physics::World* world = physicsWorld();
    if (world == nullptr || body == nullptr) return nullptr;
    physics::FixtureDef def;
    def.shape = &shape;
    // Density is a tenth of the defined mass, so a mass of 10 gives a density of 1. Without a
    // bodyDef, density, friction and restitution are all 0.
    def.density = static_cast<float>((bodyDef ? bodyDef->mass : 0) * 0.1);
    def.friction = static_cast<float>(bodyDef ? bodyDef->friction : 0);
    def.restitution = static_cast<float>(bodyDef ? bodyDef->bounciness : 0);
    def.owner = this;
    return world->createFixture(body, def);
}

void Actor::addRectangularShape(double rx, double ry, double width, double height)
{
    if (!hasPhysicsBody()) return;
    // Moves the position from the actor's top left corner to its middle. For a width of 33 the
    // half is rounded down to 16, so with no offset an rx of 0 becomes -16 pixels.
    const float left = metres(rx - std::floor(cacheWidth / 2) - currOffset.x);
    const float top = metres(ry - std::floor(cacheHeight / 2) - currOffset.y);
    const float w = metres(width);
    const float h = metres(height);
    // Goes right along the top, then down, which gives the positive area that setVerticesInOrder
    // needs for outward normals.
    const b2Vec2 vertices[] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
    b2PolygonShape box;
    box.m_count = 4;
    setVerticesInOrder(box, std::vector<b2Vec2>(std::begin(vertices), std::end(vertices)));
    createFixture(box);
}

void Actor::addCircularShape(double cx, double cy, double radius)
{
    if (!hasPhysicsBody()) return;
    b2CircleShape circle;
    circle.m_radius = metres(radius);
    // The centre is used as given, relative to the body, without the shift by half the actor's
    // size that rectangles get.
    circle.m_p = {metres(cx), metres(cy)};
    createFixture(circle);
}

void Actor::addVertex(std::vector<b2Vec2>& vertices, double vx, double vy) const
{
    // The same shift as in addRectangularShape. The list built here is already in metres, as
    // addPolygonalShape expects.
    vertices.emplace_back(metres(vx - std::floor(cacheWidth / 2) - currOffset.x),
                          metres(vy - std::floor(cacheHeight / 2) - currOffset.y));
}

void Actor::addPolygonalShape(const std::vector<b2Vec2>& vertices)
{
    if (!hasPhysicsBody()) return;
    // The polygon has room for b2_maxPolygonVertices, so a longer list would write past its
    // arrays.
    if (vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices) {
        lang::trace("addPolygonalShape: a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " vertices.");
        return;
    }
    // The caller gives the vertices in the library's winding.
    b2PolygonShape polygon;
    polygon.m_count = static_cast<int32>(vertices.size());
    setVerticesInOrder(polygon, vertices);
    createFixture(polygon);
}

b2Fixture* Actor::getLastCreatedFixture() const
{
    if (physicsMode != NORMAL_PHYSICS || body == nullptr) return nullptr;
    // Box2D puts a new fixture at the head of the body's list, so the first entry is the latest.
    return body->GetFixtureList();
}

std::shared_ptr<b2PolygonShape> Actor::createBox(double width, double height)
{
    auto box = std::make_shared<b2PolygonShape>();
    // SetAsBox takes half sizes: 64 by 32 pixels is passed as 32 by 16, and the box is centred on
    // the body's origin.
    box->SetAsBox(metres(width * 0.5), metres(height * 0.5));
    return box;
}

void Actor::scaleShape(b2Shape& shape, b2Vec2 origin, double factor)
{
    if (shape.GetType() == b2Shape::e_circle) {
        // Only the radius changes; the circle's centre stays where it is, whatever the origin.
        shape.m_radius = static_cast<float>(shape.m_radius * factor);
    } else if (shape.GetType() == b2Shape::e_polygon) {
        auto& polygon = static_cast<b2PolygonShape&>(shape);
        std::vector<b2Vec2> vertices;
        for (int i = 0; i < polygon.m_count; ++i) {
            const b2Vec2 d = polygon.m_vertices[i] - origin;
            // A negative factor mirrors both axes at once, which keeps the winding, so no reversal
            // is needed as in scaleBody.
            vertices.push_back(origin + static_cast<float>(factor) * d);
        }
        setVerticesInOrder(polygon, vertices);
    }
}

} // namespace zorvane::models

namespace zorvane::models {

std::optional<platform::geom::Point> Actor::buildShapeFixtures(const std::vector<std::shared_ptr<b2Shape>>& shapes,
                                                              bool sensor, int32_t fixtureGroup)
{
    if (shapes.empty() || !shapes.front()) return std::nullopt;
    const b2Shape& first = *shapes.front();
    if (first.GetType() == b2Shape::e_circle) {
        const double diameter = Engine::toPixelUnits(2.0 * first.m_radius);
        // A leading circle settles the size by itself, and the shapes after it are not looked at.
        return platform::geom::Point{diameter, diameter};
    }
    if (first.GetType() != b2Shape::e_polygon) return std::nullopt;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    first.ComputeAABB(&box, identity, 0);
    physics::World* world = physicsWorld();
    // The first shape is already a fixture: construction made it. Every other piece once.
    for (size_t i = 1; i < shapes.size(); ++i) {
        if (!shapes[i]) continue;
        if (world != nullptr && body != nullptr) {
            physics::FixtureDef fixture;
            fixture.shape = shapes[i].get();
            fixture.isSensor = sensor;
            fixture.density = 0.1f;
            fixture.friction = 1.0f;
            fixture.restitution = 0;
            fixture.groupID = fixtureGroup;
            fixture.owner = this;
            world->createFixture(body, fixture);
        }
        b2AABB piece;
        shapes[i]->ComputeAABB(&piece, identity, 0);
        // Each piece widens the box even when there is no world or body to attach it to, so the
        // returned size does not depend on them.
        box.Combine(piece);
    }
    // Rounds to the nearest whole pixel, so 31.6 becomes 32.
    return platform::geom::Point{std::floor(Engine::toPixelUnits(std::abs(box.lowerBound.x - box.upperBound.x)) + 0.5),
                                 std::floor(Engine::toPixelUnits(std::abs(box.lowerBound.y - box.upperBound.y)) + 0.5)};
}

bool Actor::replaceShape(bool circle, double width, double height, bool sensor, int32_t fixtureGroup)
{
    physics::World* world = physicsWorld();
    if (world == nullptr || body == nullptr || body->GetFixtureList() == nullptr) return false;
    const float w = metres(width);
    const float h = metres(height);
    b2CircleShape round;
    b2PolygonShape box;
    physics::FixtureDef fixture;
    if (circle) {
        // For a circle the width is the diameter and the height is not used: 64 pixels gives a
        // radius of 32.
        round.m_radius = w * 0.5f;
        fixture.shape = &round;
    } else {
        box.SetAsBox(w * 0.5f, h * 0.5f);
        fixture.shape = &box;
    }
    fixture.isSensor = sensor;
    fixture.groupID = fixtureGroup;
    fixture.owner = this;
    if (!sensor) {
        // A solid terrain piece keeps the settings it was built with.
        fixture.density = 0.1f;
        fixture.friction = 1.0f;
        fixture.restitution = 0;
    }
    while (b2Fixture* old = body->GetFixtureList()) {
        world->destroyFixture(old);
        // If the head of the list has not changed, the fixture was not removed; giving up here
        // keeps the loop from running for ever.
        if (body->GetFixtureList() == old) return false;
    }
    world->createFixture(body, fixture);
    return true;
}

} // namespace zorvane::models
