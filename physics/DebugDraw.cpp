/*
 * Turns the physics library's draw callbacks into vector commands on the target graphics. Each
 * callback sets its own line style, and a fill where it needs one, so the order of calls does not
 * matter. Nothing is cleared here, so drawings add up until the holder of the graphics clears
 * them. Fills are invisible while fillAlpha is at its default of 0.
 */
#include "physics/DebugDraw.h"

#include "platform/display/Graphics.h"

#include <algorithm>

namespace physics {

DebugDraw::DebugDraw(platform::display::Graphics& target) : target(target)
{
    // The library consults these flags and calls back only for the kinds set, here shapes and
    // joints.
    SetFlags(e_shapeBit | e_jointBit);
}

uint32_t DebugDraw::rgb(const b2Color& color)
{
    // Adding 0.5 rounds to nearest: 0.5 becomes 128. The clamp keeps a channel within 8 bits, so
    // it cannot spill into its neighbour.
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

void DebugDraw::outline(const b2Vec2* vertices, int32 count, const b2Color& color, bool fill)
{
    if (count <= 0) return;
    target.lineStyle(lineThickness, rgb(color), 1.0);
    if (fill) target.beginFill(rgb(color), fillAlpha);
    target.moveTo(vertices[0].x * drawScale, vertices[0].y * drawScale);
    for (int32 i = 1; i < count; ++i) target.lineTo(vertices[i].x * drawScale, vertices[i].y * drawScale);
    // The library's vertex list does not repeat its first point, so the outline is closed here.
    target.lineTo(vertices[0].x * drawScale, vertices[0].y * drawScale);
    if (fill) target.endFill();
}

void DebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    outline(vertices, vertexCount, color, false);
}

void DebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    outline(vertices, vertexCount, color, true);
}

void DebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    target.lineStyle(lineThickness, rgb(color), 1.0);
    target.drawCircle(center.x * drawScale, center.y * drawScale, radius * drawScale);
}

void DebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    target.lineStyle(lineThickness, rgb(color), 1.0);
    target.beginFill(rgb(color), fillAlpha);
    target.drawCircle(center.x * drawScale, center.y * drawScale, radius * drawScale);
    target.endFill();
    // The radius line along the body's axis makes the circle's rotation visible.
    const b2Vec2 tip = center + radius * axis;
    DrawSegment(center, tip, color);
}

void DebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    target.lineStyle(lineThickness, rgb(color), 1.0);
    target.moveTo(p1.x * drawScale, p1.y * drawScale);
    target.lineTo(p2.x * drawScale, p2.y * drawScale);
}

void DebugDraw::DrawTransform(const b2Transform& xf)
{
    constexpr float axisLength = 0.4f;
    // The axes are 0.4 metres long, so they grow with drawScale: 12 units at a scale of 30.
    DrawSegment(xf.p, xf.p + axisLength * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + axisLength * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void DebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
    target.lineStyle();
    target.beginFill(rgb(color), 1.0);
    // Size is a diameter in drawing units and is not scaled: 6 gives a radius of 3 at any
    // drawScale.
    target.drawCircle(p.x * drawScale, p.y * drawScale, size * 0.5);
    target.endFill();
}

} // namespace physics
