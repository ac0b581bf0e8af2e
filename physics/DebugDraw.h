#pragma once

#include <box2d/box2d.h>

#include <cstdint>

namespace platform::display {
class Graphics;
}

namespace physics {

// Draws the world's shapes and joints as outlines into a display list's vector graphics, for
// the engine's debug layer. Positions are metres times drawScale.
class DebugDraw : public b2Draw {
public:
    // target: the graphics of the debug layer, which the engine keeps for the whole run.
    explicit DebugDraw(platform::display::Graphics& target);

    double drawScale = 1.0;
    double lineThickness = 1.0;
    double fillAlpha = 0.0;

    platform::display::Graphics& graphics() { return target; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    platform::display::Graphics& target; // owned by the engine's debug layer
    static uint32_t rgb(const b2Color& color);
    void outline(const b2Vec2* vertices, int32 count, const b2Color& color, bool fill);
};

} // namespace physics
