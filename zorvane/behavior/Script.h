#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorvane/behavior/ListenerAdapter.h"
#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/behavior/ScriptEngine.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/event/Event.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorvane {
class Engine;
}
namespace zorvane::graphics::transitions {
class Transition;
}
namespace zorvane::models {
class Actor;
class Font;
class Region;
class Scene;
} // namespace zorvane::models
namespace zorvane::models::actor {
class ActorType;
class Collision;
class CollisionPoint;
class Group;
} // namespace zorvane::models::actor
namespace zorvane::models::scene {
class Layer;
class Tile;
class TileLayer;
} // namespace zorvane::models::scene
namespace zorvane::models::scene::layers {
class RegularLayer;
}
namespace zorvane::lang {
template <class T>
class ClassBuilder;
}
namespace zorvane::utils::motion {
class EasingFunction;
}

namespace zorvane::behavior {

class Behavior;

// The base of all game logic. A generated script class derives from ActorScript or
// SceneScript, fills `nameMap` and its attribute defaults in its constructor, overrides the
// three virtual operations, and registers its listeners and timed tasks in `init`.
//
// Lifetimes: a behaviour owns its script, an owner (actor or engine) owns its behaviours
// through its manager; the script's links back (`wrapper`, the actor) are weak, and the
// listeners it registers are its own members bound weakly, so no list keeps a script alive.
class Script : public lang::Object {
public:
    Script() = default;

    // The behaviour that owns this script; set before the attributes are written.
    std::weak_ptr<Behavior> wrapper;
    // Property-change lists by attribute name.
    std::unordered_map<std::string, event::EventPtr> propertyChangeEvents;
    std::unordered_map<lang::ObjectPtr, lang::Value> equalityPairs; // kept for scripts; nothing reads it
    bool checkProperties = false;
    // Display name -> field name, one entry per attribute of the class.
    std::unordered_map<std::string, std::string> nameMap;
    // The running tween of each attribute that is being tweened.
    std::unordered_map<std::string, lang::ObjectPtr> attributeTweens;
    bool scriptInit = false;

    // Receives a message for which the script has no member.
    virtual void forwardMessage(const std::string& message);
    virtual void init();
    // Disables the owning behaviour in the scene's manager (ActorScript: in its actor's).
    virtual void disableThisBehavior();

    // The field name for a display name; any other name unchanged.
    std::string toInternalName(const std::string& name) const;
    // Drops the property-change lists (the old lists are not emptied).
    void clearListeners();
    // What every listener body tests first: the owning behaviour exists and is enabled.
    bool behaviorEnabled() const;

    // Listener registration. Every registration on a list made by an actor script is also
    // recorded on the script's own actor, which takes it off again when it dies or is recycled.
    void addListener(const event::EventPtr& list, const lang::Value& callback);
    // `table` is any listener table keyed by `key` (object, id or name); its list is made on first use.
    template <class Table, class Key>
    void addListenerWithKey(Table& table, const Key& key, const lang::Value& callback)
    {
        event::EventPtr& list = table[key];
        if (!list) list = event::makeEvent();
        addListener(list, callback);
    }
    void addListenerWithKey2(CollisionEventTable& table, int32_t key1, int32_t key2, const lang::Value& callback);

    // The typed family: each wraps the callback in an adapter that converts the event's
    // arguments and passes one empty value after them.
    void addWhenCreatedListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addWhenKilledListener(const ScriptActorPtr& actor, const lang::Value& callback);
    // A null actor means this actor script's own actor, or for a scene script the engine's list.
    void addWhenUpdatedListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addWhenDrawingListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addActorEntersRegionListener(const ScriptRegionPtr& region, const lang::Value& callback);
    void addActorExitsRegionListener(const ScriptRegionPtr& region, const lang::Value& callback);
    void addActorPositionListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addActorTypeGroupPositionListener(int32_t key, const lang::Value& callback);
    void addSwipeListener(const lang::Value& callback);
    void addMultiTouchStartListener(const lang::Value& callback);
    void addMultiTouchMoveListener(const lang::Value& callback);
    void addMultiTouchEndListener(const lang::Value& callback);
    void addKeyStateListener(const std::string& control, const lang::Value& callback);
    void addAnyKeyPressedListener(const lang::Value& callback);
    void addAnyKeyReleasedListener(const lang::Value& callback);
    void addAnyGamepadPressedListener(const lang::Value& callback);
    void addAnyGamepadReleasedListener(const lang::Value& callback);
    void addMousePressedListener(const lang::Value& callback);
    void addMouseReleasedListener(const lang::Value& callback);
    void addMouseMovedListener(const lang::Value& callback);
    void addMouseDraggedListener(const lang::Value& callback);
    void addMouseOverActorListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addCollisionListener(const ScriptActorPtr& actor, const lang::Value& callback);
    void addSceneCollisionListener(int32_t key1, int32_t key2, const lang::Value& callback);
    // `key` is an actor type or group object.
    void addWhenTypeGroupCreatedListener(const lang::Value& key, const lang::Value& callback);
    void addWhenTypeGroupKilledListener(const lang::Value& key, const lang::Value& callback);
    // A sound resource, or else a channel number.
    void addSoundListener(const lang::Value& soundOrChannel, const lang::Value& callback);
    void addFocusChangeListener(const lang::Value& callback);
    void addPauseListener(const lang::Value& callback);
    void addFullscreenListener(const lang::Value& callback);
    void addGameScaleListener(const lang::Value& callback);
    void addScreenSizeListener(const lang::Value& callback);

    // `secondName` may be null (the display and the field name usually both come).
    void addPropertyChangeListener(const std::string& name, const lang::Value& secondName, const lang::Value& callback);
    // Fires the property-change list of that name, once watching is on.
    void propertyChanged(const std::string& name);

    // Native listeners go on the engine's native list and are never recorded on an actor.
    void addMobileKeyboardListener(int32_t code, const lang::Value& callback);
    void addMobileAdListener(int32_t code, const lang::Value& callback);
    void addGameCenterListener(int32_t code, const lang::Value& callback);


    // --- messaging, attributes and values (ScriptMessaging.cpp) ---
    // The value operations accept any value and never fail.
    static bool sameAs(const lang::Value& one, const lang::Value& two);
    static bool sameAsAny(const lang::Value& value, const lang::Value& first, const lang::Value& second);
    static bool asBoolean(const lang::Value& value);
    // whichWay below 0: one sorts before two; otherwise one sorts after two.
    static bool strCompare(const lang::Value& one, const lang::Value& two, int32_t whichWay);
    static bool strCompareBefore(const lang::Value& one, const lang::Value& two);
    static bool strCompareAfter(const lang::Value& one, const lang::Value& two);
    // The longest leading decimal number of the text form; NaN when there is none.
    static double asNumber(const lang::Value& value);
    static bool hasValue(const lang::Value& value);
    static bool isPrimitive(const lang::Value& value);
    static lang::Value getDefaultValue(const lang::Value& value);
    // The scene's behaviours; the behaviour manager warns about missing ones.
    static bool sceneHasBehavior(const std::string& behaviorName);
    static void enableBehaviorForScene(const std::string& behaviorName);
    static void disableBehaviorForScene(const std::string& behaviorName);
    static bool isBehaviorEnabledForScene(const std::string& behaviorName);
    static lang::Value getValueForScene(const std::string& behaviorName, const std::string& attributeName);
    static void setValueForScene(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value);
    static lang::Value shoutToScene(const std::string& message, const lang::ListPtr& args = nullptr);
    static lang::Value sayToScene(const std::string& behaviorName, const std::string& message,
                                  const lang::ListPtr& args = nullptr);
    static void setGameAttribute(const std::string& name, const lang::Value& value);
    static lang::Value getGameAttribute(const std::string& name);
    static void setSavable(const std::string& name, bool savable);

    // --- timing and attribute tweens (ScriptTiming.cpp) ---
    // Delays in ms, truncated; the callback gets the task. A bound actor ends the task when it dies.
    static TimedTaskPtr runLater(double delay, const lang::Value& callback, const ScriptActorPtr& actor = nullptr);
    static TimedTaskPtr runPeriodically(double interval, const lang::Value& callback,
                                        const ScriptActorPtr& actor = nullptr);
    static int32_t getStepSize();
    // Tweens this script's number field `attributeName` to toValue over `duration` seconds
    // (one tween per field, restarted from the field's current value). Null easing: linear.
    void tweenNumber(const std::string& attributeName, double toValue, double duration = 1,
                     const std::shared_ptr<utils::motion::EasingFunction>& easing = nullptr);
    void abortTweenNumber(const std::string& attributeName);
    void pauseTweens();
    void unpauseTweens();

    // --- scenes, transitions and layers (ScriptScene.cpp) ---
    static std::shared_ptr<models::Scene> getScene();
    static int32_t getCurrentScene();
    static std::string getCurrentSceneName();
    // -1 when no scene has that name.
    static int32_t getIDForScene(const lang::Value& sceneName);
    static int32_t getSceneWidth();
    static int32_t getSceneHeight();
    static int32_t getTileWidth();
    static int32_t getTileHeight();
    using TransitionRef = std::shared_ptr<graphics::transitions::Transition>;
    static void switchScene(int32_t sceneID, const TransitionRef& leave = nullptr, const TransitionRef& enter = nullptr);
    static void reloadCurrentScene(const TransitionRef& leave = nullptr, const TransitionRef& enter = nullptr);
    // Transitions for a later switch (ScriptTransitions.cpp); durations in seconds, colours 0xAARRGGBB.
    static constexpr int32_t OPAQUE_BLACK = int32_t(0xFF000000);
    static TransitionRef createFadeOut(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createFadeIn(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createCircleOut(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createCircleIn(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createRectangleOut(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createRectangleIn(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createBlindsOut(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createBlindsIn(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createBubblesOut(double duration, int32_t color = OPAQUE_BLACK);
    static TransitionRef createBubblesIn(double duration, int32_t color = OPAQUE_BLACK);
    // The second argument is accepted and ignored: the block sizes are always 1 and 15.
    static TransitionRef createPixelizeOut(double duration, int32_t pixelSize = 0);
    static TransitionRef createPixelizeIn(double duration, int32_t pixelSize = 0);
    // Photographs the engine's root when it starts.
    static TransitionRef createCrossfadeTransition(double duration);
    // direction: "up", "down", "left" or "right"; another text is traced by the transition.
    static TransitionRef createSlideTransition(double duration, const std::string& direction);
    static TransitionRef createSlideUpTransition(double duration);
    static TransitionRef createSlideDownTransition(double duration);
    static TransitionRef createSlideLeftTransition(double duration);
    static TransitionRef createSlideRightTransition(double duration);
    using LayerRef = std::shared_ptr<models::scene::layers::RegularLayer>;
    static void setBlendModeForLayer(const LayerRef& layer, int32_t blendMode);
    static void showTileLayer(const LayerRef& layer);
    static void hideTileLayer(const LayerRef& layer);
    // Duration in seconds; null easing: linear.
    static void fadeTileLayerTo(const LayerRef& layer, double alpha, double duration,
                                const std::shared_ptr<utils::motion::EasingFunction>& easing = nullptr);
    // Percent.
    static double getTileLayerOpacity(const LayerRef& layer);
    static void setDrawingLayer(const LayerRef& layer);
    static void setDrawingLayerToActorLayer(const std::shared_ptr<models::Actor>& actor);
    static void setDrawingLayerToSceneLayer();

    // --- actors, regions, groups and physics settings (ScriptActors.cpp) ---
    using ActorRef = std::shared_ptr<models::Actor>;
    using ActorTypeRef = std::shared_ptr<models::actor::ActorType>;
    using RegionRef = std::shared_ptr<models::Region>;
    using GroupRef = std::shared_ptr<models::actor::Group>;
    static ActorRef getLastCreatedActor();
    // layerPosition: FRONT, MIDDLE or BACK (anything else warns and takes the top layer).
    static ActorRef createRecycledActor(const ActorTypeRef& type, double x, double y, int32_t layerPosition);
    static ActorRef createRecycledActorOnLayer(const ActorTypeRef& type, double x, double y, const LayerRef& layer);
    // layerID is a layer's ID, not a position code.
    static ActorRef createActor(const ActorTypeRef& type, double x, double y, int32_t layerID);
    static void recycleActor(const ActorRef& actor);
    static void createActorInNextScene(const ActorTypeRef& type, double x, double y, int32_t layerID);
    static ActorTypeRef getActorTypeByName(const std::string& name);
    static ActorTypeRef getActorType(int32_t id);
    static std::vector<ActorTypeRef> getAllActorTypes();
    static std::vector<ActorRef> getActorsOfType(const ActorTypeRef& type);
    static ActorRef getActor(int32_t id);
    static GroupRef getActorGroup(int32_t id);
    // Group 3 when no group has the name.
    static GroupRef getGroupByName(const std::string& name);
    // The group of one side of a collision record (shape: that side's fixture, may be null).
    GroupRef internalGetGroup(const ActorRef& actor, b2Fixture* shape, const models::actor::Collision* event);
    static RegionRef getLastCreatedRegion();
    static RegionRef createBoxRegion(double x, double y, double width, double height);
    static RegionRef createCircularRegion(double x, double y, double radius);
    static RegionRef getRegion(int32_t id);
    static void removeRegion(int32_t id);
    static std::vector<RegionRef> getAllRegions();
    static bool isInRegion(const ActorRef& actor, const RegionRef& region);
    // Entries are null for actors that no longer exist.
    static std::vector<ActorRef> getActorsInRegion(const RegionRef& region);
    // Metres per second squared.
    static void setGravity(double x, double y);
    // dummyVec filled with the world's gravity, or without a world with the engine's values.
    static b2Vec2& getGravity();
    static void enableContinuousCollisions();
    static double toPhysicalUnits(double pixels);
    static double toPixelUnits(double metres);
    static void makeActorNotPassThroughTerrain(const ActorRef& actor);
    static void makeActorPassThroughTerrain(const ActorRef& actor);

    // --- tiles (ScriptTiles.cpp); rows first, then columns; no operation here traces ---
    using TileRef = std::shared_ptr<models::scene::Tile>;
    static int32_t getTopLayer();
    static int32_t getMiddleLayer();
    static int32_t getBottomLayer();
    static std::shared_ptr<models::scene::TileLayer> getTileLayerAt(const LayerRef& layer);
    static int32_t getTilesetIDByName(const std::string& name);
    static void setTileAt(int32_t row, int32_t col, const LayerRef& layer, int32_t tilesetID, int32_t tileID);
    static void removeTileAt(int32_t row, int32_t col, const LayerRef& layer);
    // x, y, width and height in pixels; the shape is copied.
    static void createDynamicTile(const std::shared_ptr<b2Shape>& shape, double x, double y, int32_t layerID,
                                  double width, double height);
    static bool tileExistsAt(int32_t row, int32_t col, const LayerRef& layer);
    // A null layer asks every interactive layer.
    static bool tileCollisionAt(int32_t row, int32_t col, const LayerRef& layer);
    // axis 0: the column of x; any other axis: the row of y.
    static int32_t getTilePosition(int32_t axis, double value);
    static int32_t getTileIDAt(int32_t row, int32_t col, const LayerRef& layer);
    static int32_t getTileColIDAt(int32_t row, int32_t col, const LayerRef& layer);
    static std::string getTileDataAt(int32_t row, int32_t col, const LayerRef& layer);
    static int32_t getTilesetIDAt(int32_t row, int32_t col, const LayerRef& layer);
    static TileRef getTileAt(int32_t row, int32_t col, const LayerRef& layer);
    static TileRef getTileForCollision(const models::actor::Collision* collision,
                                       const models::actor::CollisionPoint* point);
    static std::string getTileDataForCollision(const models::actor::Collision* collision,
                                               const models::actor::CollisionPoint* point);
    static int32_t getTilePositionForCollision(int32_t axis, const models::actor::Collision* collision,
                                               const models::actor::CollisionPoint* point);
    static std::shared_ptr<models::Font> getFont(int32_t id);
    // The cell key of the terrain actor carrying a run-time tile's collision.
    static std::string dynamicTileKey(double x, double y, int32_t layerID);

    // --- screen and input queries (ScriptScreen.cpp) ---
    // Scene pixels.
    static double getScreenX();
    static double getScreenY();
    static double getScreenXCenter();
    static double getScreenYCenter();
    static std::shared_ptr<models::Actor> getCamera();
    static bool isKeyDown(const std::string& control);
    static bool isKeyPressed(const std::string& control);
    static bool isKeyReleased(const std::string& control);
    static void simulateKeyPress(const std::string& control);
    static void simulateKeyRelease(const std::string& control);
    static bool isCtrlDown();
    static bool isShiftDown();
    static bool isMouseDown();
    static bool isMousePressed();
    static bool isMouseReleased();
    static double getMouseX();
    static double getMouseY();
    static double getMouseWorldX();
    static double getMouseWorldY();
    static double getMousePressedX();
    static double getMousePressedY();
    static double getMouseReleasedX();
    static double getMouseReleasedY();
    static void showCursor();
    static void hideCursor();
    // "" below 32, from 127 to 159 and for no code.
    static std::string charFromCharCode(const lang::Value& code);

    // Statics shared by the whole script API.
    static inline ScriptEnginePtr engine;
    static constexpr int32_t FRONT = 0;
    static constexpr int32_t MIDDLE = 1;
    static constexpr int32_t BACK = 2;
    static constexpr int32_t CHANNELS = 32;
    static inline ScriptActorPtr lastCreatedActor;
    static inline lang::Value lastCreatedJoint;
    static inline ScriptRegionPtr lastCreatedRegion;
    static inline lang::Value lastCreatedTerrainRegion;
    static inline double mpx = 0, mpy = 0, mrx = 0, mry = 0;
    static inline bool imageApiAutoscale = true;
    // Scratch objects that API operations fill and hand out; the next call overwrites them.
    static inline b2Vec2 dummyVec{0, 0};
    static inline platform::geom::Rectangle dummyRect{0, 0, 1, 1};
    static inline platform::geom::Point dummyPoint{0, 0};
    static constexpr std::string_view BASE_64_ENCODINGS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static constexpr std::string_view BASE_64_PADDING = "=";

    static void resetStatics();
    static void registerClass();

protected:
    // The actor that registrations are recorded on; none for scene scripts.
    virtual ScriptActorPtr recordingActor() const { return nullptr; }
    // The engine of the running scene; registering on its lists without one is a caller error.
    static ScriptEngine& requireEngine();

private:
    // The registry rows of each family of the script API, called by registerClass.
    static void registerMessagingMembers(lang::ClassBuilder<Script>& builder);
    static void registerTimingMembers(lang::ClassBuilder<Script>& builder);
    static void registerSceneMembers(lang::ClassBuilder<Script>& builder);
    static void registerTransitionMembers(lang::ClassBuilder<Script>& builder);
    static void registerActorMembers(lang::ClassBuilder<Script>& builder);
    static void registerTileMembers(lang::ClassBuilder<Script>& builder);
    static void registerScreenMembers(lang::ClassBuilder<Script>& builder);

    bool refuseNull(bool isNull, std::string_view what) const;
    void addAdapted(const event::EventPtr& list, const lang::Value& callback, std::initializer_list<ArgKind> kinds);
    void addNative(int32_t kind, int32_t code, const lang::Value& callback);
};

using ScriptPtr = std::shared_ptr<Script>;

} // namespace zorvane::behavior
