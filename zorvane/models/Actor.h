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
    static actor::AnimationPtr recycledAnimation;
    static std::weak_ptr<Actor> lastCollided;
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

    // --- animations ---
    void addAnim(const actor::AnimationPtr& animation);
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

    // --- life cycle ---
    void initScripts();
    void resetListeners();
    void die();
    bool isDying() const { return dying; }
    bool isAlive() const override;
    void destroy();
    void cancelTweens();
    void removeAttachedImages();
    void killSelfAfterLeavingScreen() { killLeaveScreen = true; }
    std::string toString() const;

    // --- update step ---
    virtual void innerUpdate(double elapsed, bool flag);
    void internalUpdate(double elapsed, bool flag);
    void checkScreenState();
    bool isOnScreen() const;
    bool isInScene() const;
    void updateDrawingMatrix(bool force = false);
    void resetReal(double x, double y);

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
    virtual void setLocation(double x, double y);
    virtual void follow(const std::shared_ptr<Actor>& other);
    void setAngle(double angle, bool inRadians = true);
    double getAngle() const;
    double getAngleInDegrees() const;
    double getWidth() const override { return cacheWidth; }
    double getHeight() const override { return cacheHeight; }
    void setIgnoreGravity(bool flag);

    // --- layers and drawing ---
    std::shared_ptr<scene::Layer> getLayer() const { return layer.lock(); }
    int32_t getLayerID() const;
    void anchorToScreen();
    void unanchorFromScreen();
    void enableActorDrawing();
    void disableActorDrawing();
    void drawImage(graphics::G& g);
    void clearFilters();
    void resetBlendMode();

    // --- behaviours, pause, mouse, tweens ---
    bool isPausable() const;
    bool isPaused() const override { return paused; }
    void pause();
    void unpause();
    virtual bool isMouseOver();
    void enableAllBehaviors();
    void growTo(double scaleX = 1, double scaleY = 1, double duration = 1, lang::Value easing = {});
    void makeAlwaysSimulate(bool alsoPhysics = true);
    void makeSometimesSimulate(bool alsoPhysics = true);

    // --- tween write-back hooks ---
    void updateTweenXY();
    void updateTweenAngle();
    void updateTweenAlpha();
    void updateTweenScaleXY();

    // --- BodyOwner and MaskOwner ---
    physics::OwnerKind ownerKind() const override { return physics::OwnerKind::Actor; }
    physics::ContactTables* contactTables() override { return this; }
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
};

using ActorPtr = std::shared_ptr<Actor>;

} // namespace zorvane::models
