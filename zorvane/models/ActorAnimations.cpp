/*
 * Keeps an actor's body, mask, size and origin in step with the frame animation it shows. The add
 * methods fill tables of players, shapes and origins keyed by animation name; switchAnimation
 * reads them, swaps the child player, replaces fixtures or mask when needed, updates the cached
 * size and then moves the origin. That order matters, because the origin offset is computed from
 * the new size and cancels the shift given to the fixtures. In physics mode a rebuild drops the
 * body's contacts, so a plain switch avoids it when old and new shapes match.
 */
#include "zorvane/models/Actor.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/graphics/BitmapAnimation.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/graphics/fonts/Label.h"
#include "zorvane/lang/Numbers.h"
#include "zorvane/models/collision/Hitbox.h"

#include <cfloat>
#include <cmath>

namespace zorvane::models {

namespace {

using platform::geom::Point;

// Whether two shapes differ as an animation switch sees them: by class, then polygons vertex
// by vertex and circles by radius and centre, compared exactly. Other classes count as equal.
bool shapesOfDifferentOutline(const b2Shape& a, const b2Shape& b)
{
    if (a.GetType() != b.GetType()) return true;
    if (a.GetType() == b2Shape::e_polygon) {
        const auto& p = static_cast<const b2PolygonShape&>(a);
        const auto& q = static_cast<const b2PolygonShape&>(b);
        if (p.m_count != q.m_count) return true;
        // Vertices are paired by index, so the same outline listed from another starting vertex
        // counts as different.
        for (int i = 0; i < p.m_count; ++i) {
            if (p.m_vertices[i].x != q.m_vertices[i].x || p.m_vertices[i].y != q.m_vertices[i].y) return true;
        }
        return false;
    }
    if (a.GetType() == b2Shape::e_circle) {
        const auto& p = static_cast<const b2CircleShape&>(a);
        const auto& q = static_cast<const b2CircleShape&>(b);
        return p.m_radius != q.m_radius || p.m_p.x != q.m_p.x || p.m_p.y != q.m_p.y;
    }
    return false;
}

// The shape of a fixture definition moved by the origin offset; other classes unchanged.
std::shared_ptr<b2Shape> movedShape(const std::shared_ptr<b2Shape>& shape, b2Vec2 by)
{
    if (!shape) return shape;
    if (shape->GetType() == b2Shape::e_polygon) {
        // Works on a copy, because the definition's shape is shared with the animation and other
        // actors. The edge normals stay valid under a pure shift, but the centroid has to move
        // with the vertices.
        auto moved = std::make_shared<b2PolygonShape>(static_cast<const b2PolygonShape&>(*shape));
        for (int i = 0; i < moved->m_count; ++i) moved->m_vertices[i] += by;
        moved->m_centroid += by;
        return moved;
    }
    if (shape->GetType() == b2Shape::e_circle) {
        auto moved = std::make_shared<b2CircleShape>();
        moved->m_radius = shape->m_radius;
        moved->m_p = static_cast<const b2CircleShape&>(*shape).m_p + by;
        return moved;
    }
    return shape;
}

} // namespace

// Registers an animation under its name, replacing the player and origin already held for it. An
// animation without shapes for the current mode gets no new shapeMap entry, and shapesDiffer
// treats a missing entry as a change.
void Actor::addAnim(const actor::AnimationPtr& animation)
{
    if (!animation) return;
    const std::string& animName = animation->animName;
    if (physicsMode == NORMAL_PHYSICS) {
        if (!animation->physicsShapes.empty()) {
            AnimationShapes& entry = shapeMap[animName];
            // Adding the same name twice would otherwise double its fixtures.
            entry.fixtures.clear();
            // Shared with the animation and every other actor of the sprite.
            for (const auto& [id, fixture] : animation->physicsShapes) entry.fixtures.push_back(fixture);
        }
    } else if (!animation->simpleShapes.empty()) {
        std::vector<std::shared_ptr<collision::Mask>> masks;
        // Outside SIMPLE_PHYSICS the mask list is still stored, but empty.
        if (physicsMode == SIMPLE_PHYSICS) {
            for (const auto& [id, hitbox] : animation->simpleShapes) {
                if (!hitbox) continue;
                // The actor's own copy: a mask keeps the actor it hangs on.
                std::shared_ptr<collision::Hitbox> copy = hitbox->clone();
                copy->assignTo(this);
                masks.push_back(copy);
            }
        }
        shapeMap[animName].masks = std::make_shared<collision::Masklist>(masks, this);
    }
    // The player is the actor's own while the animation behind it is shared, so actors of one
    // sprite can show different frames.
    animationMap[animName] = std::make_shared<graphics::BitmapAnimation>(animation);
    originMap[animName] = Point{animation->originX, animation->originY};
}

void Actor::addAnimation(const std::string& animName, const std::shared_ptr<graphics::BitmapAnimation>& player)
{
    // Stores the player alone. Unless the name already has shapes, switching to it in physics mode
    // leaves the body without fixtures; without a stored origin, the current origin stays.
    animationMap[animName] = player;
}

// Decides whether a switch must rebuild the body, and answers true whenever equality is not
// cheaply proven: a missing entry, no fixtures, or a null shape. It reads the old shapes through
// currAnimationName, so it must run before that name changes.
bool Actor::shapesDiffer(const std::string& newName) const
{
    auto oldEntry = shapeMap.find(currAnimationName);
    auto newEntry = shapeMap.find(newName);
    if (oldEntry == shapeMap.end() || newEntry == shapeMap.end()) return true;
    const auto& oldDefs = oldEntry->second.fixtures;
    const auto& newDefs = newEntry->second.fixtures;
    if (oldDefs.size() != newDefs.size()) return true;
    // Several fixtures are not matched up with each other; they count as different even when both
    // lists are equal.
    if (oldDefs.size() > 1) return true;
    if (oldDefs.empty() || !oldDefs.front().shape || !newDefs.front().shape) return true;
    const actor::AnimationFixture& a = oldDefs.front();
    const actor::AnimationFixture& b = newDefs.front();
    if (a.def.isSensor != b.def.isSensor || a.def.groupID != b.def.groupID) return true;
    return shapesOfDifferentOutline(*a.shape, *b.shape);
}

void Actor::switchAnimation(const std::string& animName, bool force)
{
    // Setting the animation already shown does nothing, so a script may call this on every step
    // without restarting it. With force, the whole switch runs again.
    if (animName == currAnimationName && !force) return;
    auto found = animationMap.find(animName);
    // An unknown name leaves the present animation and shapes in place.
    if (found == animationMap.end() || !found->second) return;
    std::shared_ptr<graphics::BitmapAnimation> player = found->second;
    if (currAnimation) removeChild(currAnimation);
    // When the outlines match, the body keeps its fixtures and with them its contacts.
    if (hasPhysicsBody() && !force && shapesDiffer(animName)) force = true;

    currAnimationName = animName;
    currAnimation = player;
    player->setFilter(bitmapFilters);
    player->visible = drawActor;
    addChild(player);

    std::optional<Point> origin;
    if (auto o = originMap.find(animName); o != originMap.end()) origin = o->second;
    const double w = player->displayWidth();
    const double h = player->displayHeight();
    auto shapes = shapeMap.find(animName);
    if (force && hasPhysicsBody()) {
        // A null list means the new animation has no shapes: the old fixtures go and none replace
        // them.
        rebuildFixtures(origin, w, h, shapes != shapeMap.end() ? &shapes->second.fixtures : nullptr);
    } else if (physicsMode == SIMPLE_PHYSICS && shapes != shapeMap.end() && shapes->second.masks) {
        setShape(shapes->second.masks);
        HITBOX = _mask;
    }
    cacheWidth = w / Engine::SCALE;
    cacheHeight = h / Engine::SCALE;
    if (body != nullptr) {
        // Only the size changes here. The box's origin is passed back as it was, including the one
        // rebuildFixtures may just have set.
        physics::BodyExtras* extras = physics::extrasOf(body);
        physics::setCameraBox(*body, extras ? extras->origin : b2Vec2_zero,
                              {static_cast<float>(Engine::toPhysicalUnits(cacheWidth)),
                               static_cast<float>(Engine::toPhysicalUnits(cacheHeight))});
    }
    if (physicsMode == NORMAL_PHYSICS) {
        realX = getX(false);
        realY = getY(false);
        updateBodyScale();
    }
    // Needs the new cacheWidth and cacheHeight, since the offset is measured from half the size.
    if (origin) setOriginPoint(lang::clampToInt32(origin->x), lang::clampToInt32(origin->y));
    updateChildrenPositions();
    updateMatrix = true;
    player->reset();
}

// Swaps the body's fixtures for those of defs, shifted so that they sit around the new origin.
// Without a world, or while the world is locked, it returns before touching anything.
void Actor::rebuildFixtures(const std::optional<Point>& origin, double w, double h,
                            const std::vector<actor::AnimationFixture>* defs)
{
    physics::World* world = physicsWorld();
    if (world == nullptr || world->isLocked()) return;
    // Distance from the origin to the middle of the image. A display width of 64 at SCALE 2 with
    // origin x 10 gives 32 * 0.5 - 10 = 6 pixels, so the shapes move 6 to the right.
    const double hx = (w / Engine::SCALE) * 0.5 - (origin ? origin->x : 0);
    const double hy = (h / Engine::SCALE) * 0.5 - (origin ? origin->y : 0);

    // Regions the actor touches now: it stays inside those its new shape still overlaps.
    std::vector<physics::BodyOwner*> regionsTouched;
    // Collected first, because destroying the fixtures destroys these contacts too. IsTouching
    // leaves out pairs whose bounding boxes overlap but whose shapes do not.
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        physics::BodyOwner* other = physics::ownerOf(edge->other);
        if (other != nullptr && other->ownerKind() == physics::OwnerKind::Region && edge->contact->IsTouching()) {
            regionsTouched.push_back(other);
        }
    }
    // Contacts are ended while their fixtures still exist, and only then are the actor's own
    // records and counts emptied.
    endAllContacts();
    releaseCollisionRecords();
    contacts.clear();
    regionContacts.clear();
    contactCount = collisionsCount = 0;
    // The list head is read afresh on each pass, as a destroyed fixture cannot be followed to the
    // next. A refused one would stay at the head and keep the loop running forever.
    while (b2Fixture* fixture = body->GetFixtureList()) {
        world->destroyFixture(fixture);
        if (body->GetFixtureList() == fixture) break; // refused: the remaining mass would be unsound
    }

    const b2Vec2 shift{static_cast<float>(Engine::toPhysicalUnits(hx)), static_cast<float>(Engine::toPhysicalUnits(hy))};
    if (defs != nullptr) {
        for (const actor::AnimationFixture& d : *defs) {
            physics::FixtureDef f;
            // A friction of DBL_MAX marks the material as not given; friction and restitution then
            // both keep the FixtureDef defaults.
            if (bodyDef && bodyDef->friction < DBL_MAX) {
                f.friction = static_cast<float>(bodyDef->friction);
                f.restitution = static_cast<float>(bodyDef->bounciness);
            }
            f.density = d.def.density;
            f.isSensor = d.def.isSensor;
            f.groupID = d.def.groupID;
            std::shared_ptr<b2Shape> shape = d.shape;
            if (origin) {
                physics::BodyExtras* extras = physics::extrasOf(body);
                physics::setCameraBox(*body,
                                      {static_cast<float>(Engine::toPhysicalUnits(-origin->x)),
                                       static_cast<float>(Engine::toPhysicalUnits(-origin->y))},
                                      extras ? extras->size : b2Vec2_zero);
                shape = movedShape(shape, shift);
            }
            if (!shape) continue;
            // A raw pointer: the local shared_ptr keeps a moved copy alive until createFixture
            // returns.
            f.shape = shape.get();
            f.owner = this;
            world->createFixture(body, f);
        }
    }
    // Box2D puts new fixtures at the head of the list, so this is the last one created. The new
    // shapes are unscaled, hence bodyScale 1.
    if (b2Fixture* first = body->GetFixtureList()) {
        bodyScale = Point{1, 1};
        for (physics::BodyOwner* region : regionsTouched) {
            auto* regionActor = dynamic_cast<Actor*>(region);
            if (regionActor == nullptr || regionActor->body == nullptr) continue;
            b2Fixture* regionFixture = regionActor->body->GetFixtureList();
            // A bounding box test of one fixture from each side, not of the exact shapes.
            if (regionFixture != nullptr && b2TestOverlap(regionFixture->GetAABB(0), first->GetAABB(0))) {
                region->addActor(*this);
            }
        }
    }
    // Box2D recomputes mass when fixtures come and go, so the stored mass data has to be set again
    // last.
    if (md) world->setMassData(body, *md);
}

void Actor::endAllContacts()
{
    physics::World* world = physicsWorld();
    if (body == nullptr || world == nullptr) return;
    b2ContactListener* listener = world->box2d().GetContactManager().m_contactListener;
    if (listener == nullptr) return;
    // The listener ignores a contact that never began or already ended, so the library's own
    // end notice when the body or fixture goes afterwards changes nothing.
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        listener->EndContact(edge->contact);
    }
}

void Actor::setAnimation(const std::string& animName) { switchAnimation(animName, false); }

void Actor::switchToDefaultAnimation()
{
    if (!defaultAnim) return;
    // Forced when the shape changed, so that the body is rebuilt even if the default animation is
    // already the current one. The unforced call may return early, which is why the frame is set
    // to 0 separately.
    switchAnimation(*defaultAnim, defaultShapeChanged());
    if (currAnimation) currAnimation->setFrame(0);
}

// Compares the default animation's definition with the fixture now on the body, where shapesDiffer
// compares two definitions. Scripts may have changed the live fixture since the last switch.
// Outside physics mode the answer is true, so the switch is forced and the mask is set again.
bool Actor::defaultShapeChanged()
{
    if (physicsMode != NORMAL_PHYSICS) return true;
    const std::vector<actor::AnimationFixture>* defs = nullptr;
    if (defaultAnim) {
        if (auto found = shapeMap.find(*defaultAnim); found != shapeMap.end()) defs = &found->second.fixtures;
    }
    b2Fixture* fixture = body != nullptr ? body->GetFixtureList() : nullptr;
    if (fixture != nullptr && fixture->GetShape() != nullptr) {
        if (defs == nullptr || defs->size() != 1 || !defs->front().shape) return true;
        const actor::AnimationFixture& entry = defs->front();
        if (physics::extrasOf(fixture) != nullptr && physics::extrasOf(fixture)->groupID != entry.def.groupID) {
            return true;
        }
        if (fixture->IsSensor() != entry.def.isSensor) return true;
        // The live shape includes any origin shift, so a shifted outline counts as changed against
        // the unshifted definition.
        return shapesOfDifferentOutline(*fixture->GetShape(), *entry.shape);
    }
    // With no fixture on the body, only a default that has some is a change.
    return defs != nullptr && !defs->empty();
}

void Actor::setCurrentFrame(int32_t frame)
{
    if (currAnimation) currAnimation->setFrame(frame);
}

int32_t Actor::getCurrentFrame() const { return currAnimation ? currAnimation->getCurrentFrame() : 0; }
int32_t Actor::getNumFrames() const { return currAnimation ? currAnimation->getNumFrames() : 0; }
bool Actor::isAnimationPlaying() const { return currAnimation && !currAnimation->isFinished(); }

// Moves the origin while the picture stays where it is on screen: the position shifts by the
// change in offset from the image's middle. Works in metres in every mode, then writes to the body
// or to realX and realY.
void Actor::setOriginPoint(int32_t ox, int32_t oy)
{
    const bool physical = hasPhysicsBody();
    // Kept in double: the simple modes must come back to the same pixels.
    double px = physical ? body->GetPosition().x : Engine::toPhysicalUnits(realX);
    double py = physical ? body->GetPosition().y : Engine::toPhysicalUnits(realY);
    const Point old = currOffset;
    const double angle = physical ? body->GetAngle() : realAngle * 0.01745329251994278;
    // Held, not cast: a script may hand any origin, and a body any angle.
    const int32_t degrees = lang::clampToInt32(angle * 57.29577951308402);
    // The offset runs from the middle to the origin: width 32 and origin 10 give 10 - 16 = -6, the
    // opposite of the +6 shift in rebuildFixtures, so the fixtures keep their place.
    const int32_t nx = lang::clampToInt32(ox - cacheWidth * 0.5);
    const int32_t ny = lang::clampToInt32(oy - cacheHeight * 0.5);
    if (degrees != 0 && (nx != lang::clampToInt32(currOffset.x) || ny != lang::clampToInt32(currOffset.y))) {
        // Turned actors keep their box where it is: compensate for the origin turning with them.
        const double a1 = angle + std::atan2(-currOffset.y, -currOffset.x);
        const double a2 = angle + std::atan2(-static_cast<double>(ny), -static_cast<double>(nx));
        const double r1 = std::hypot(currOffset.x, currOffset.y);
        const double r2 = std::hypot(nx, ny);
        // The pairs e, f and g, h are the turned image's middle as seen from the old and the new
        // origin. Take a 32 x 32 image at 90 degrees whose origin goes from (16, 16) to (10, 16):
        // e, f is (16, 16) and g, h is (10, 22), which adds (6, -6). The plain offset change below
        // adds (-6, 0), so the position moves by (0, -6) in total.
        const double e = std::floor(currOrigin.x + std::cos(a1) * r1 + 0.5);
        const double f = std::floor(currOrigin.y + std::sin(a1) * r1 + 0.5);
        const double g = std::floor(ox + std::cos(a2) * r2 + 0.5);
        const double h = std::floor(oy + std::sin(a2) * r2 + 0.5);
        px += Engine::toPhysicalUnits(e - g);
        py += Engine::toPhysicalUnits(f - h);
    }
    currOrigin = Point{static_cast<double>(ox), static_cast<double>(oy)};
    currOffset = Point{static_cast<double>(nx), static_cast<double>(ny)};
    px += Engine::toPhysicalUnits(nx - old.x);
    py += Engine::toPhysicalUnits(ny - old.y);
    if (physical) {
        if (physics::World* world = physicsWorld()) {
            world->setTransform(body, {static_cast<float>(px), static_cast<float>(py)}, body->GetAngle());
        }
    } else {
        realX = Engine::toPixelUnits(px);
        realY = Engine::toPixelUnits(py);
    }
    resetOrigin = true;
}

void Actor::updateChildrenPositions()
{
    const Point p = currAnimation ? Point{-currAnimation->x, -currAnimation->y} : Point{0, 0};
    // Attachments are repositioned only when the anchor really moved.
    if (p == cacheAnchor) return;
    // Updated in place: attached images read this same point as their parent's anchor.
    cacheAnchor.x = p.x;
    cacheAnchor.y = p.y;
    for (const auto& image : attachedImages) {
        if (image) image->updatePosition();
    }
    if (label) label->updatePosition();
}

// Tells players that their frames changed. An animID of -1 means all animations of the sprite; an
// ID the sprite does not have is ignored.
void Actor::reloadAnimationGraphics(int32_t animID)
{
    if (!sprite) return;
    if (animID == -1) {
        for (const auto& [id, animation] : sprite->animations) {
            if (auto player = animationMap.find(animation->animName); player != animationMap.end() && player->second) {
                player->second->framesUpdated();
            }
        }
        updateChildrenPositions();
        return;
    }
    auto animation = sprite->animations.find(animID);
    if (animation == sprite->animations.end() || !animation->second) return;
    auto player = animationMap.find(animation->second->animName);
    if (player == animationMap.end() || !player->second) return;
    player->second->framesUpdated();
    // Attachments depend on the shown player alone, so reloading a hidden one leaves them as they
    // are.
    if (player->second == currAnimation) updateChildrenPositions();
}

} // namespace zorvane::models
