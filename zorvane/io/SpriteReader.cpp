/*
 * Builds a sprite and its animations from a sprite record. read passes each animation record to
 * readAnimation, which checks the strip's measures, derives the frame size and then goes over the
 * same shapes twice: readSimpleShapes makes integer hitboxes from four-point polygons, and
 * readShapes makes physics fixtures centred on the frame. Both results are keyed by shape id and
 * handed to the animation together.
 */
#include "zorvane/io/SpriteReader.h"

#include <algorithm>
#include <cmath>

#include "zorvane/io/Durations.h"
#include "zorvane/io/ShapeReader.h"
#include "zorvane/io/mbs/actortype/MbsAnimShape.h"
#include "zorvane/io/mbs/actortype/MbsSprite.h"
#include "zorvane/io/mbs/shape/MbsCircle.h"
#include "zorvane/io/mbs/shape/MbsPolygon.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::io {

using models::actor::AnimationFixture;
using models::actor::Sprite;

namespace {

// Hitboxes keep integer pixels and add them up when they collide. Frames are at most a few
// thousand pixels wide, so a shape further out than this is damaged data.
constexpr double MAX_HITBOX_PIXELS = 1 << 20;

bool withinHitboxRange(const ShapePoint& p)
{
    // The bound is inclusive, so 1048576 passes, and it keeps the later conversions to int within
    // range.
    return std::abs(p.x) <= MAX_HITBOX_PIXELS && std::abs(p.y) <= MAX_HITBOX_PIXELS; // false for NaN
}

} // namespace

models::ResourcePtr SpriteReader::read(::mbs::core::MbsObject& record) const
{
    auto& r = static_cast<mbs::actortype::MbsSprite&>(record);
    const int32_t defaultAnimation = r.getDefaultAnimation();
    const bool readable = r.getReadableImages();
    auto sprite = std::make_shared<Sprite>(r.getId(), r.getAtlasID(), r.getName(), defaultAnimation, readable);
    auto& list = r.getAnimations();
    for (int32_t i = 0; i < list.length(); ++i) {
        // A rejected animation is left out while the rest of the sprite still loads.
        if (auto animation = readAnimation(list.getNextObject(), *sprite))
            sprite->animations[animation->animID] = animation;
    }
    return sprite;
}

models::actor::AnimationPtr SpriteReader::readAnimation(mbs::actortype::MbsAnimation& r, Sprite& sprite)
{
    const int32_t id = r.getId();
    std::string name = r.getName();
    const int32_t width = r.getWidth();
    const int32_t height = r.getHeight();
    const int32_t originX = r.getOriginX();
    const int32_t originY = r.getOriginY();
    const int32_t frames = r.getNumFrames();
    const int32_t across = r.getAcross();
    const int32_t down = r.getDown();
    // Must come before the divisions below, which need across and down to be non-zero. One bad
    // measure is enough to drop the animation.
    if (across <= 0 || down <= 0 || frames <= 0 || frames > MAX_FRAMES || width <= 0 || height <= 0) {
        lang::trace("Error: animation " + std::to_string(id) + " of sprite " + sprite.sID + " has a strip of " +
                    std::to_string(width) + " x " + std::to_string(height) + " with " + std::to_string(frames) +
                    " frames, " + std::to_string(across) + " across and " + std::to_string(down) +
                    " down; it is skipped.");
        return nullptr;
    }
    // Whole-number division drops the remainder: a strip 100 wide with 3 across has frames 33
    // wide.
    const int32_t frameWidth = width / across;
    const int32_t frameHeight = height / down;
    auto simple = readSimpleShapes(r);
    auto physics = readShapes(r, frameWidth, frameHeight);
    const bool loop = r.getLoop();
    const bool sync = r.getSync();
    auto durations = readDurations(r.getDurations());
    return models::actor::Animation::create(id, name, &sprite, std::move(simple), std::move(physics), loop, sync, width,
                                            height, originX, originY, std::move(durations), frames, across, down);
}

std::map<int32_t, std::shared_ptr<models::collision::Hitbox>> SpriteReader::readSimpleShapes(
    mbs::actortype::MbsAnimation& record)
{
    std::map<int32_t, std::shared_ptr<models::collision::Hitbox>> result;
    auto& shapes = record.getShapes();
    for (int32_t i = 0; i < shapes.length(); ++i) {
        auto& shape = shapes.getNextObject();
        auto polygon = ::mbs::io::viewOf<mbs::shape::MbsPolygon>(shape.getShape());
        // Circles and polygons without exactly four points get no hitbox and no trace; readShapes
        // still handles them.
        if (!polygon) continue;
        auto points = ShapeReader::readPoints(polygon->getPoints());
        if (points.size() != 4) continue;
        if (!std::all_of(points.begin(), points.end(), withinHitboxRange)) {
            lang::trace("Error: shape " + std::to_string(shape.getId()) + " has a point beyond " +
                        std::to_string(int(MAX_HITBOX_PIXELS)) + " pixels or no number; it gets no hitbox.");
            continue;
        }
        // The hitbox is placed by the first point in the data, not by the smallest coordinates.
        // Points (4.7, 2), (20, 2), (20, 18.9), (4.7, 18.9) give offset 4, 2 and size 16 x 16.
        const int first[2] = {static_cast<int>(std::trunc(points[0].x)), static_cast<int>(std::trunc(points[0].y))};
        // The maxima start at 0, so a shape wholly on the negative side is measured up to 0: x
        // from -12 to -4 gives a width of 12.
        double minX = 10000000, minY = 10000000, maxX = 0, maxY = 0;
        for (const ShapePoint& p : points) {
            minX = std::trunc(std::min(p.x, minX));
            minY = std::trunc(std::min(p.y, minY));
            maxX = std::trunc(std::max(p.x, maxX));
            maxY = std::trunc(std::max(p.y, maxY));
        }
        // The sensor flag is passed inverted, and a repeated shape id replaces the earlier hitbox.
        result[shape.getId()] = std::make_shared<models::collision::Hitbox>(
            static_cast<int>(maxX - minX), static_cast<int>(maxY - minY), first[0], first[1], !shape.getSensor(),
            shape.getGroupID());
    }
    return result;
}

std::map<int32_t, AnimationFixture> SpriteReader::readShapes(mbs::actortype::MbsAnimation& record, int32_t frameWidth,
                                                             int32_t frameHeight)
{
    std::map<int32_t, AnimationFixture> result;
    auto& shapes = record.getShapes();
    for (int32_t i = 0; i < shapes.length(); ++i) {
        auto& shape = shapes.getNextObject();
        auto value = shape.getShape();
        AnimationFixture fixture;
        if (auto circle = ::mbs::io::viewOf<mbs::shape::MbsCircle>(value)) {
            auto& position = circle->getPosition();
            // The position is the corner of the circle's bounding square, which createCircle
            // converts to a centre relative to the frame.
            fixture.shape = std::make_shared<b2CircleShape>(ShapeReader::createCircle(
                circle->getRadius(), position.getX(), position.getY(), frameWidth, frameHeight));
        } else if (auto polygon = ::mbs::io::viewOf<mbs::shape::MbsPolygon>(value)) {
            // The record's own type name picks the branch in createPolygon. The result needs a
            // named variable because get_if returns a pointer into it.
            auto made = ShapeReader::createPolygon(polygon->getMbsType()->getName(),
                                                   ShapeReader::readPoints(polygon->getPoints()), frameWidth,
                                                   frameHeight);
            // Any result but a polygon leaves the fixture without a shape.
            if (auto* p = std::get_if<b2PolygonShape>(&made)) fixture.shape = std::make_shared<b2PolygonShape>(*p);
        }
        // The definition holds a bare pointer to the shape that fixture.shape owns, so the two
        // must stay together. It is null when no shape was made, and the entry is stored all the
        // same.
        fixture.def.shape = fixture.shape.get();
        fixture.def.density = static_cast<float>(shape.getDensity());
        fixture.def.friction = static_cast<float>(shape.getFriction());
        fixture.def.restitution = static_cast<float>(shape.getRestitution());
        fixture.def.isSensor = shape.getSensor();
        fixture.def.groupID = shape.getGroupID();
        // Moving the fixture hands over ownership without relocating the shape, so def.shape
        // remains valid.
        result[shape.getId()] = std::move(fixture);
    }
    return result;
}

} // namespace zorvane::io
