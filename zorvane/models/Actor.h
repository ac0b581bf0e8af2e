#pragma once

#include "physics/BodyExtras.h"
#include "physics/BodyOwner.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorMatrixFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/io/AttributeValues.h"
#include "zorvane/lang/Value.h"
#include "zorvane/models/PhysicsMode.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Animation.h"
#include "zorvane/models/actor/Sprite.h"
#include "zorvane/models/collision/Mask.h"
#include "zorvane/models/collision/MaskOwner.h"
#include "zorvane/models/collision/Masklist.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/behavior/Behavior.h"
#include "platform/image/PixelImage.h"
#include "zorvane/utils/motion/Easing.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorvane {
class Engine;
}
namespace physics {
class World;
}
namespace zorvane::graphics {
class BitmapAnimation;
class BitmapWrapper;
class G;
} // namespace zorvane::graphics
namespace zorvane::graphics::fonts {
class Label;
}
namespace zorvane::models::actor {
class ActorTweenProperties;
class Group;
} // namespace zorvane::models::actor
namespace zorvane::models::scene {
class Layer;
}

namespace zorvane::models {

// The collision shapes of one animation: the fixtures of the physics mode or the masks of the
// simple modes.
struct AnimationShapes {
    std::vector<actor::AnimationFixture> fixtures;
    std::shared_ptr<collision::Masklist> masks;
};

// The engine's game object: a display sprite showing one of its frame animations, with a rigid
// body in the physics world or a simple-mode mask, its behaviours, its seven listener lists
// (in ScriptActor, with the records of the listeners its behaviours registered anywhere) and
// the tweens of its position, angle, alpha and scale. Positions and sizes are scene pixels
// unless marked; angles in degrees; physics in metres (Engine::physicsScale pixels each).
// Regions and terrain regions derive from it.
class Actor : public platform::display::Sprite,
              public virtual behavior::ScriptActor,
              public physics::BodyOwner,
              public physics::ContactTables,
              public collision::MaskOwner {
public:
    // Width and height -1 take the size from the animations; a `shape` value that is none or a
    // number gives a default box of width x height (see the constructor's steps).
    struct Setup {
        int32_t ID = 0;
        int32_t groupID = 0;
        double x = 0, y = 0;
        int32_t layerID = -1;
        double width = 32, height = 32;
        std::shared_ptr<actor::Sprite> sprite;
        // The placement's own behaviour values; none takes the actor type's.
        std::optional<io::BehaviorValues> behaviorValues;
        actor::ActorTypePtr actorType;
        // The actor type's body definition; only used in physics mode.
        std::optional<physics::BodyDef> bodyDef;
        bool sensor = false;
        bool stationary = false;
        bool kinematic = false;
        bool rotatable = false;
        // None, one b2Shape, a list of b2Shapes (shared), or a simple-mode mask.
        std::vector<std::shared_ptr<b2Shape>> shapes;
        std::shared_ptr<collision::Mask> mask;
        bool autoScale = true;
        bool ignoreGravity = false;
        int32_t physicsMode = NORMAL_PHYSICS;
        // Set by the region and terrain constructors: the kind decides the body's flags.
        bool isRegion = false;
        bool isTerrainRegion = false;
    };

    // Builds the actor; regions and terrain regions call it from their own constructors.
    // Actors are always held by shared_ptr: use Actor::create (or make_shared and then
    // init), since construction registers the actor with the engine's layer and behaviours.
    Actor(const std::shared_ptr<Engine>& engine, const Setup& setup);
    static std::shared_ptr<Actor> create(const std::shared_ptr<Engine>& engine, const Setup& setup);
    ~Actor() override;

    // --- fields, in declaration order ---
    std::weak_ptr<Engine> engine;
    double createTime = 0;
    int32_t ID = 0;
    int32_t groupID = 0;
    // Weak: the engine's layer tables own the layers; an actor never keeps its layer alive.
    std::weak_ptr<scene::Layer> cachedLayer;
    std::weak_ptr<scene::Layer> layer;
    int32_t typeID = -1;
    actor::ActorTypePtr type;
    bool recycled = false;
    bool paused = false;
    bool isRegion = false;
    bool isTerrainRegion = false;
    bool destroyed = false;
    bool drawActor = true;
    bool isHUD = false;
    bool alwaysSimulate = false;
    bool isCamera = false;
    bool killLeaveScreen = false;
    int32_t physicsMode = NORMAL_PHYSICS;
    bool autoScale = true;
    bool dead = false;
    bool dying = false;
    bool fixedRotation = false;
    bool ignoreGravity = false;
    bool defaultGravity = false;
    bool collidable = true;
    bool resetOrigin = true;
    double realX = 0, realY = 0;
    double realAngle = 0;
    // realScaleX, realScaleY live in ScriptActor.
    double lastX = -1000, lastY = -1000;
    double lastAngle = 0;
    platform::geom::Point lastScale{1, 1};
    double colX = 0, colY = 0;
    double xSpeed = 0, ySpeed = 0, rSpeed = 0;
    bool continuousCollision = false;
    std::shared_ptr<actor::ActorTweenProperties> tweenProps;
    double cacheWidth = 0, cacheHeight = 0;
    std::shared_ptr<graphics::BitmapAnimation> currAnimation;
    std::string currAnimationName;
    std::unordered_map<std::string, std::shared_ptr<graphics::BitmapAnimation>> animationMap;
    std::optional<std::vector<platform::geom::ColorMatrixFilter>> bitmapFilters;
    std::shared_ptr<actor::Sprite> sprite;
    std::unordered_map<std::string, AnimationShapes> shapeMap;
    std::unordered_map<std::string, platform::geom::Point> originMap;
    std::optional<std::string> defaultAnim;
    platform::geom::Point currOrigin{};
    platform::geom::Point currOffset{};
    platform::geom::Point cacheAnchor{};
    platform::geom::Point transformPoint{};
    platform::geom::Matrix transformMatrix;
    bool updateMatrix = true;
    platform::geom::Matrix drawMatrix;
    std::shared_ptr<graphics::fonts::Label> label;
    std::vector<std::shared_ptr<graphics::BitmapWrapper>> attachedImages;
    bool smoothMove = false, firstMove = false, snapOnSet = false;
    double drawX = 0, drawY = 0;
    double moveMultiplier = 0.33;
    double moveXDistance = 0, moveYDistance = 0;
    double minMove = 3;
    double maxMove = 99999;
    // behaviors (the manager) and the seven listener lists live in ScriptActor.
    bool customizedBehaviors = false;
    lang::MapPtr registry;
    int32_t mouseState = 0;
    bool lastScreenState = false, lastSceneState = false;
    bool isOnScreenCache = false;
    // Owned by the physics world; destroyed through World::destroyBody by destroy().
    b2Body* body = nullptr;
    std::optional<physics::BodyDef> bodyDef;
    std::optional<b2MassData> md;
    std::optional<platform::geom::Point> bodyScale;
    bool handlesCollisions = true;
    // contacts, regionContacts, collisions, contactCount, collisionsCount: ContactTables.
    b2Vec2 dummy{0, 0};
    b2Vec2 zero{0, 0};
    std::shared_ptr<collision::Mask> HITBOX;
    std::shared_ptr<collision::Mask> _mask;
    std::shared_ptr<collision::Mask> colMask;
    double _x = 0, _y = 0;
    std::unordered_map<int32_t, std::shared_ptr<actor::Collision>> simpleCollisions;
    std::vector<std::shared_ptr<collision::Mask>> collidedList;
    int32_t listChecked = 0;

    // --- statics ---
    static constexpr int32_t GROUP_OFFSET = 1000000;
    // The ID of the scene terrain actor of the simple mode (tiles and outlines).
    static constexpr int32_t TERRAIN_ACTOR_ID = 100000000;
    static actor::AnimationPtr recycledAnimation;
    static std::weak_ptr<Actor> lastCollided;
    // Reused to read every contact's points; one thread only.
    static b2WorldManifold manifold;
    static void resetStatics();

    // --- the `shape` property ---
    std::shared_ptr<collision::Mask> getShape() const { return _mask; }
    void setShape(std::shared_ptr<collision::Mask> mask);

    // --- construction and body ---
    void initBody(int32_t groupID, bool sensor, bool stationary, bool kinematic, bool rotatable,
                  const std::vector<std::shared_ptr<b2Shape>>& shapes);
    void initFromBody(physics::BodyDef bodyDef);
    b2Body* getBody() const { return body; }
    void update(double elapsed);
    // The engine while it lives; null for an actor made without one.
    std::shared_ptr<Engine> getEngine() const { return engine.lock(); }
    // The physics world the body lives in; null without an engine or outside physics mode.
    physics::World* physicsWorld() const;
    // Shares the owner count of the script object this actor is; no cast is needed, as `this`
    // is already the actor (the step calls it for every actor).
    std::shared_ptr<Actor> self() { return std::shared_ptr<Actor>(shared_from_this(), this); }

    // --- animations ---
    void addAnim(const actor::AnimationPtr& animation);
    void addAnimation(const std::string& name, const std::shared_ptr<graphics::BitmapAnimation>& player);
    void switchAnimation(const std::string& name, bool force = false);
    void setAnimation(const std::string& name);
    std::string getAnimation() const { return currAnimationName; }
    void switchToDefaultAnimation();
    bool defaultShapeChanged();
    void setCurrentFrame(int32_t frame);
    int32_t getCurrentFrame() const;
    int32_t getNumFrames() const;
    bool isAnimationPlaying() const;
    void setOriginPoint(int32_t x, int32_t y);
    void updateChildrenPositions();
    void reloadAnimationGraphics(int32_t animID);

    // --- life cycle ---
    void initScripts();
    void resetListeners();
    void die();
    bool isDying() const { return dying; }
    bool isAlive() const override;
    virtual void destroy();
    void cancelTweens();
    void removeAttachedImages();
    void killSelfAfterLeavingScreen() { killLeaveScreen = true; }
    std::shared_ptr<Actor> getLastCollidedActor() const { return lastCollided.lock(); }
    std::string toString() const;

    // --- update step ---
    virtual void innerUpdate(double elapsed, bool flag);
    void internalUpdate(double elapsed, bool flag);
    void checkScreenState();
    bool isOnScreen() const;
    bool isInScene() const;
    void updateDrawingMatrix(bool force = false);
    void resetReal(double x, double y);
    // colX, colY from realX, realY.
    void refreshCollisionCorner();

    // --- contacts and collision records ---
    void addContact(b2Contact* contact, int key);
    void removeContact(int key) { ContactTables::removeContact(key); }
    void addRegionContact(b2Contact* contact, int key);
    void removeRegionContact(int key);
    void handleCollisions();
    std::shared_ptr<actor::Collision> addCollision(const std::shared_ptr<actor::Collision>& collision);
    int32_t alreadyCollided(const actor::Collision& collision) const;
    void disposeRemovedCollisionInfo();
    void clearCollisionInfoList();
    void clearCollidedList();
    // Ends every contact of the body through the world's contact listener, as the library would.
    void endAllContacts();

    // --- simple-mode motion and collision tests ---
    void moveActorBy(double dx, double dy, bool noCollision = true, bool sweep = false);
    void moveActorTo(double x, double y, bool noCollision = true, bool sweep = false);
    void moveActorTowards(double x, double y, double distance, bool noCollision = true, bool sweep = false);
    std::shared_ptr<Actor> collide(int32_t groupID, double x, double y);
    void collideInto(int32_t groupID, double x, double y, std::vector<std::shared_ptr<Actor>>& list);
    std::shared_ptr<Actor> collideTypes(const std::vector<int>& groupIDs, double x, double y);
    std::shared_ptr<Actor> collideWith(const std::shared_ptr<Actor>& other, double x, double y);
    std::shared_ptr<actor::Collision> getAllCollisionInfo(double dx, double dy);
    void fillCollisionInfo(actor::Collision& collision, const std::shared_ptr<Actor>& other, double dx, double dy);
    void handleCollisionsSimple();
    double adjustByWidth(bool rightSide) const;
    double adjustByHeight(bool bottomSide) const;
    void moveCollideX(const std::shared_ptr<actor::Collision>& collision, double value) { (void)collision, (void)value; }
    void moveCollideY(const std::shared_ptr<actor::Collision>& collision, double value) { (void)collision, (void)value; }
    // The actors hit on the current axis of the current move.
    std::vector<std::shared_ptr<Actor>> collidedActors;

    // --- body scaling and shapes added by script ---
    void scaleBody(double scaleX, double scaleY);
    void updateBodyScale();
    void addRectangularShape(double x, double y, double width, double height);
    void addCircularShape(double x, double y, double radius);
    void addVertex(std::vector<b2Vec2>& vertices, double x, double y) const;
    void addPolygonalShape(const std::vector<b2Vec2>& vertices);
    b2Fixture* createFixture(const b2Shape& shape);
    b2Fixture* getLastCreatedFixture() const;
    static std::shared_ptr<b2PolygonShape> createBox(double width, double height);
    static void scaleShape(b2Shape& shape, b2Vec2 origin, double factor);

    // --- position, motion and body properties ---
    int32_t getID() const { return ID; }
    std::string getName() const { return name; }
    int32_t getGroupID() const;
    std::shared_ptr<actor::Group> getGroup() const;
    actor::ActorTypePtr getType() const { return type; }
    double getX(bool asInteger = true) const override;
    double getY(bool asInteger = true) const override;
    double getXCenter() const;
    double getYCenter() const;
    double getScreenX() const override;
    double getScreenY() const override;
    void setX(double x, bool resetSpeed = false, bool noCollision = false);
    void setY(double y, bool resetSpeed = false, bool noCollision = false);
    void setXY(double x, double y, bool resetSpeed = false, bool noCollision = false);
    void setXCenter(double x);
    void setYCenter(double y);
    void setScreenX(double x);
    void setScreenY(double y);
    virtual void setLocation(double x, double y);
    virtual void follow(const std::shared_ptr<Actor>& other);
    void followWithOffset(const std::shared_ptr<Actor>& other, int32_t dx, int32_t dy);
    double getXVelocity() const;
    double getYVelocity() const;
    void setXVelocity(double v);
    void setYVelocity(double v);
    void setVelocity(double angle, double speed);
    void accelerateX(double dv);
    void accelerateY(double dv);
    void accelerate(double angle, double dv);
    void setAngle(double angle, bool inRadians = true);
    double getAngle() const;
    double getAngleInDegrees() const;
    void rotate(double angle, bool inRadians = true);
    double getAngularVelocity() const;
    void setAngularVelocity(double w);
    void changeAngularVelocity(double dw);
    void push(double x, double y, double magnitude);
    void pushInDirection(double angle, double magnitude);
    void applyImpulse(double x, double y, double magnitude);
    void applyImpulseInDirection(double angle, double magnitude);
    void applyTorque(double torque);
    double getWidth() const override { return cacheWidth; }
    double getHeight() const override { return cacheHeight; }
    double getPhysicsWidth() const;
    double getPhysicsHeight() const;
    void enableRotation();
    void disableRotation();
    void setIgnoreGravity(bool flag);
    bool ignoresGravity() const;
    double getFriction() const;
    double getBounciness() const;
    void setFriction(double f);
    void setBounciness(double b);
    double getMass() const;
    double getAngularMass() const;
    void setMass(double m);
    void setAngularMass(double i);
    double getLinearDamping() const;
    double getAngularDamping() const;
    void setLinearDamping(double d);
    void setAngularDamping(double d);

    // --- layers and drawing ---
    std::shared_ptr<scene::Layer> getLayer() const { return layer.lock(); }
    int32_t getLayerID() const;
    std::string getLayerName() const;
    int32_t getLayerOrder() const;
    bool getIsRegion() const { return isRegion; }
    bool getIsTerrainRegion() const { return isTerrainRegion; }
    void moveToLayer(const std::shared_ptr<scene::Layer>& layer);
    void bringToFront();
    void sendToBack();
    void bringForward();
    void sendBackward();
    void anchorToScreen();
    void unanchorFromScreen();
    bool isAnchoredToScreen() const { return isHUD; }
    void moveToTop();
    void moveToBottom();
    void moveUp();
    void moveDown();
    int32_t getZIndex() const;
    void setZIndex(int32_t index);
    void enableActorDrawing();
    void disableActorDrawing();
    bool drawsImage() const { return drawActor; }
    // The image of the frame shown now, which the caller may read or change as that frame. Not
    // const: a frame held as its drawn part alone becomes whole at the first call, for every
    // player of its animation (Animation::makeFramesWhole), so that a change to the image shows.
    platform::image::PixelImagePtr getCurrentImage();
    void drawImage(graphics::G& g);
    void setFilter(const std::vector<platform::geom::ColorMatrixFilter>& filters);
    void clearFilters();
    void setBlendMode(platform::geom::BlendMode mode) { blendMode = mode; }
    void resetBlendMode() { blendMode = platform::geom::BlendMode::Normal; }
    void enableSmoothMotion() { smoothMove = true; }

    // --- behaviours, pause, mouse, tweens, values ---
    bool isPausable() const;
    bool isPaused() const override { return paused; }
    void pause();
    void unpause();
    virtual bool isMouseOver();
    bool isMouseHover();
    bool isMouseDown();
    bool isMousePressed();
    bool isMouseReleased();
    void moveTo(double x, double y, double duration = 1, utils::motion::EasingPtr easing = nullptr);
    void moveBy(double dx, double dy, double duration = 1, utils::motion::EasingPtr easing = nullptr);
    void growTo(double scaleX = 1, double scaleY = 1, double duration = 1, utils::motion::EasingPtr easing = nullptr);
    void spinTo(double angle, double duration = 1, utils::motion::EasingPtr easing = nullptr);
    void spinBy(double angle, double duration = 1, utils::motion::EasingPtr easing = nullptr);
    void fadeTo(double alpha, double duration = 1, utils::motion::EasingPtr easing = nullptr);
    void addBehavior(const behavior::BehaviorPtr& behavior);
    void enableAllBehaviors();
    void setActorValue(const std::string& name, const lang::Value& value);
    lang::Value getActorValue(const std::string& name) const;
    lang::Value hasActorValue(const std::string& name) const;
    void makeAlwaysSimulate(bool alsoPhysics = true);
    void makeSometimesSimulate(bool alsoPhysics = true);
    bool alwaysSimulates() const { return alwaysSimulate; }
    // The pointer state machine of the update step, with the given over test.
    void updateMouseState(bool over);

    // --- tween write-back hooks ---
    void updateTweenXY();
    void updateTweenAngle();
    void updateTweenAlpha();
    void updateTweenScaleXY();

    // --- BodyOwner and MaskOwner ---
    physics::OwnerKind ownerKind() const override { return physics::OwnerKind::Actor; }
    // None once destroyed: the contact listener then files nothing for it.
    physics::ContactTables* contactTables() override { return destroyed ? nullptr : this; }
    bool isRecycled() const override { return recycled; }
    bool collisionsHandled() const override { return handlesCollisions; }
    float maskX() const override { return static_cast<float>(colX); }
    float maskY() const override { return static_cast<float>(colY); }
    float maskWidth() const override { return static_cast<float>(cacheWidth); }
    float maskHeight() const override { return static_cast<float>(cacheHeight); }
    int maskGroupID() const override { return getGroupID(); }
    collision::Point maskOffset() const override
    {
        return {static_cast<float>(currOffset.x), static_cast<float>(currOffset.y)};
    }

protected:
    // The steps of construction that need the actor to be shared: its layer and behaviours.
    void init(const Setup& setup);
    // The fixtures of a region or terrain region beyond its first shape (which construction
    // made), and the size of all of them: the library's boxes (with its polygon skin) rounded
    // to whole pixels for polygons, 2r exactly for a circle. Empty shapes give no size.
    std::optional<platform::geom::Point> buildShapeFixtures(const std::vector<std::shared_ptr<b2Shape>>& shapes,
                                                            bool sensor, int32_t fixtureGroup);
    // Replaces the fixtures by one box or circle of this size in pixels; false without a body
    // or fixtures to replace.
    bool replaceShape(bool circle, double width, double height, bool sensor, int32_t fixtureGroup);

private:
    // The world the body was made in; compared with the engine's before the body is destroyed.
    physics::World* bodyWorld = nullptr;
    bool hasPhysicsBody() const { return physicsMode == NORMAL_PHYSICS && body != nullptr; }
    // A physics-mode operation reached without a body (one the world refused, or a torn-down
    // actor): traced, and the operation does nothing.
    bool bodyMissing(const char* operation) const;
    void placeFrom(const Setup& setup);
    bool maskArgumentGiven(const Setup& setup) const;
    // The top-left corner on one axis (getX, getY).
    double cornerAlong(bool horizontal, bool asInteger) const;
    // setX, setY and setXY: the axes given move, in each mode's way.
    void placeCorner(std::optional<double> x, std::optional<double> y, bool resetSpeed, bool noCollision);
    double adjustBy(bool horizontal, bool farSide) const;
    // Gives every record's points back to the pool and forgets the records of both modes.
    void releaseCollisionRecords();
    // The world to make a body in; traced when there is none.
    physics::World* worldForBody();
    // The body of an actor type's definition, with its placeholder box and mass data.
    void initTypeBody(physics::BodyDef def);
    void rebuildFixtures(const std::optional<platform::geom::Point>& origin, double w, double h,
                         const std::vector<actor::AnimationFixture>* defs);
    bool shapesDiffer(const std::string& newName) const;
    // The candidate test of the simple mode, at the trial position already set.
    bool hitsCandidate(Actor& candidate, bool fromGroup);
    // The flags and the box test (edges touching count) of a candidate.
    bool candidateInReach(const Actor& candidate, bool fromGroup) const;
    // The mask test; sets colMask on a hit.
    bool masksHit(Actor& candidate);
    // One axis of a simple-mode move: a jump when the destination is free, else pixel steps.
    void moveAlong(bool horizontal, double distance, const std::vector<int>& groups, bool sweep);
    friend class ActorTestAccess;
};

using ActorPtr = std::shared_ptr<Actor>;

} // namespace zorvane::models
