#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "zorvane/behavior/ListenerAdapter.h"
#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/behavior/ScriptEngine.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/event/Event.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Object.h"
#include "zorvane/lang/Value.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <optional>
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

namespace platform::display {
class Event;
}
namespace platform::image {
class PixelImage;
}
namespace zorvane::graphics {
class BitmapWrapper;
}
namespace zorvane::models {
class Actor;
class Font;
class Sound;
} // namespace zorvane::models
namespace zorvane::models::scene {
class Layer;
}
namespace zorvane::models::scene::layers {
class RegularLayer;
}
namespace zorvane::utils {
struct ColorMatrixFilter;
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

    // The class name without its package ("ActorEvents_167").
    std::string textForm() const override;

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
    // Delays in ms, truncated and held from 0 to the 32-bit maximum; the callback gets the task. A bound actor ends the task when it dies.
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
    // layerPosition: FRONT, MIDDLE or BACK (anything else warns and takes the top layer). A place
    // beyond the world (lang::WORLD_REACH) is refused with a trace, as for every creation here.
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
    // Positions and sizes in pixels. A size below one pixel or a place beyond the world (lang::
    // WORLD_REACH) is refused with a trace and gives null: the physics library cannot take it.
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

    // --- Sound: the engine's 32 numbered channels (0 to 31). Volumes 0 to 1, panning -1 to 1,
    // fade times in seconds, positions and lengths in ms. A channel number outside 0 to 31 is
    // refused with a trace; the position and length queries answer 0 for it. ---
    using SoundRef = std::shared_ptr<models::Sound>;
    static SoundRef getSound(int32_t id);
    static SoundRef getSoundByName(const std::string& name);
    // Once or looped on the lowest free channel, at volume 1 and panning 0.
    static void playSound(const SoundRef& sound);
    static void loopSound(const SoundRef& sound);
    static void playSoundOnChannel(const SoundRef& sound, int32_t channel);
    static void loopSoundOnChannel(const SoundRef& sound, int32_t channel);
    static void stopSoundOnChannel(int32_t channel);
    static void pauseSoundOnChannel(int32_t channel);
    static void resumeSoundOnChannel(int32_t channel);
    static void setVolumeForChannel(double volume, int32_t channel);
    static void setPanningForChannel(double panning, int32_t channel);
    static void stopAllSounds();
    static void setVolumeForAllSounds(double volume);
    static void fadeInSoundOnChannel(int32_t channel, double time);
    static void fadeOutSoundOnChannel(int32_t channel, double time);
    // volume in percent.
    static void fadeSoundOnChannel(int32_t channel, double time, double volume);
    static void fadeInForAllSounds(double time);
    static void fadeOutForAllSounds(double time);
    static void fadeForAllSounds(double time, double volume);
    static double getPositionForChannel(int32_t channel);
    static void setPositionForChannel(int32_t channel, int32_t position);
    static double getSoundLengthForChannel(int32_t channel);
    static double getSoundLength(const SoundRef& sound);
    static void mute();
    static void unmute();
    static void registerSoundApi(lang::ClassBuilder<Script>& builder);

    // --- Backgrounds and layers. Colours 0xRRGGBB; -2 is no colour. ---
    using ImageRef = std::shared_ptr<platform::image::PixelImage>;
    static constexpr int32_t NO_COLOR = -2;
    static void setColorBackground(int32_t color, int32_t color2 = NO_COLOR);
    // A null layer changes every background layer.
    static void setScrollSpeedForBackground(const LayerRef& layer, double xSpeed, double ySpeed);
    static void setScrollFactorForLayer(const LayerRef& layer, double scrollFactorX, double scrollFactorY);
    static void changeBackground(const LayerRef& layer, const std::string& backgroundName);
    static void changeBackgroundImage(const LayerRef& layer, const ImageRef& image);
    static void addBackground(const std::string& backgroundName, const std::string& layerName, int32_t order);
    static void addBackgroundFromImage(const ImageRef& image, bool tiled, const std::string& layerName, int32_t order);
    static void addTileLayer(const std::string& layerName, int32_t order);
    static void registerBackgroundApi(lang::ClassBuilder<Script>& builder);

    // --- Images made and shown. Sizes and positions are game pixels, multiplied by
    // Engine::SCALE while imageApiAutoscale is on; durations in seconds. ---
    using ShownImageRef = std::shared_ptr<graphics::BitmapWrapper>;
    using EasingRef = std::shared_ptr<utils::motion::EasingFunction>;
    static ImageRef newImage(int32_t width, int32_t height);
    static ImageRef captureScreenshot();
    static ImageRef getImageForActor(const ActorRef& actor);
    // The image at "assets/data/" + path; relative paths inside that folder only.
    static ImageRef getExternalImage(const std::string& path);
    // Calls back with the image once it has loaded; nothing when it never does.
    static void loadImageFromURL(const std::string& url, const lang::Value& onComplete);
    static ImageRef getSubImage(const ImageRef& image, int32_t x, int32_t y, int32_t width, int32_t height);
    // position 2 puts the image behind the actor's (or layer's) own content.
    static void attachImageToActor(const ShownImageRef& image, const ActorRef& actor, double x, double y,
                                   int32_t position = 1);
    static void attachImageToHUD(const ShownImageRef& image, double x, double y);
    static void attachImageToLayer(const ShownImageRef& image, const std::shared_ptr<models::scene::Layer>& layer,
                                   double x, double y, int32_t position = 1);
    static void removeImage(const ShownImageRef& image);
    static void setOrderForImage(const ShownImageRef& image, int32_t order);
    static int32_t getOrderForImage(const ShownImageRef& image);
    static void bringImageBack(const ShownImageRef& image);
    static void bringImageForward(const ShownImageRef& image);
    static void bringImageToBack(const ShownImageRef& image);
    static void bringImageToFront(const ShownImageRef& image);
    static void setXForImage(const ShownImageRef& image, double x);
    static void setYForImage(const ShownImageRef& image, double y);
    static void setOriginForImage(const ShownImageRef& image, double x, double y);
    static void fadeImageTo(const ShownImageRef& image, double alpha, double duration = 1, const EasingRef& easing = nullptr);
    static void growImageTo(const ShownImageRef& image, double scaleX = 1, double scaleY = 1, double duration = 1,
                            const EasingRef& easing = nullptr);
    // Degrees.
    static void spinImageTo(const ShownImageRef& image, double angle, double duration = 1, const EasingRef& easing = nullptr);
    static void spinImageBy(const ShownImageRef& image, double angle, double duration = 1, const EasingRef& easing = nullptr);
    static void moveImageTo(const ShownImageRef& image, double x, double y, double duration = 1,
                            const EasingRef& easing = nullptr);
    static void moveImageBy(const ShownImageRef& image, double x, double y, double duration = 1,
                            const EasingRef& easing = nullptr);
    using FilterRef = std::shared_ptr<utils::ColorMatrixFilter>;
    static void setFilterForImage(const ShownImageRef& image, const FilterRef& filter);
    static void clearFiltersForImage(const ShownImageRef& image);
    static void registerImageApi(lang::ClassBuilder<Script>& builder);

    // --- Filters: each call makes a new colour-matrix filter. ---
    static FilterRef createGrayscaleFilter();
    static FilterRef createSepiaFilter();
    static FilterRef createNegativeFilter();
    static FilterRef createTintFilter(int32_t color, double amount = 1);
    static FilterRef createHueFilter(double degrees);
    // Percent: 100 unchanged, 0 grey.
    static FilterRef createSaturationFilter(double saturation);
    // Percent: 100 adds 255 to every colour channel.
    static FilterRef createBrightnessFilter(double brightness);
    static void registerFilterApi(lang::ClassBuilder<Script>& builder);

    // --- Saves: the game attributes and single values in named stores. A callback takes one
    // boolean: true when the store was written (or read), false when it was not. ---
    static void saveGame(const std::string& fileName, const lang::Value& onComplete = {});
    static void loadGame(const std::string& fileName, const lang::Value& onComplete = {});
    static void saveData(const std::string& fileName, const std::string& tag, const lang::Value& value,
                         const lang::Value& onComplete = {});
    static lang::Value loadData(const std::string& fileName, const std::string& tag, const lang::Value& onComplete = {});
    static bool checkData(const std::string& fileName, const std::string& tag);
    static void registerSaveApi(lang::ClassBuilder<Script>& builder);

    // --- Game control, screen and random numbers. ---
    static void pause();
    static void unpause();
    // Only the engine's paused flag: no actor is paused and no listener runs.
    static void pauseAll();
    static void unpauseAll();
    static void toggleFullScreen();
    static int32_t getScreenWidth();
    static int32_t getScreenHeight();
    static int32_t getStageWidth();
    static int32_t getStageHeight();
    // Each padding is held within 2^28 pixels either way.
    static void setOffscreenTolerance(int32_t top, int32_t left, int32_t bottom, int32_t right);
    static bool isTransitioning();
    static void setTimeScale(double scale);
    // From the engine's one seedable source (utils::Random).
    static double randomFloat();
    static double randomFloatBetween(double a, double b);
    // Both bounds included, in either order.
    static int32_t randomInt(int32_t a, int32_t b);
    static void startShakingScreen(double intensity = 0.05, double duration = 0.5);
    static void stopShakingScreen();
    static void enableDebugDrawing();
    static void disableDebugDrawing();
    static std::string gameURL();
    // Writes every open save, closes the audio output, then ends the program with code 0.
    static void exitGame();
    // How exitGame ends the program; tests put their own here.
    static inline std::function<void(int)> exitProgram;
    static void registerGameApi(lang::ClassBuilder<Script>& builder);

    // --- Web, device and outside services. ---
    // Only http and https addresses; handed to the desktop's opener as one argument.
    static void openURLInBrowser(const std::string& url);
    // The callback gets the completion event; its target is the loader, whose data is the answer.
    static void visitURL(const std::string& url, const lang::Value& onComplete = {});
    // `data` is "name=value" pairs joined by "&"; the answer is dropped after 500 ms of game time.
    static void postToURL(const std::string& url, const lang::Value& data = {}, const lang::Value& onComplete = {});
    static void defaultURLHandler(const lang::Value& event);
    static std::string convertToPseudoUnicode(const std::string& text);
    static void simpleTweet(const std::string& message, const std::string& url);
    // The social site's status-posting address, ending in "status=", that simpleTweet appends
    // the encoded text to: the configuration's "statusPostAddress". Without one nothing opens.
    static std::string statusPostAddress();
    static constexpr int32_t POST_TIME_LIMIT = 500;
    static void loadAtlas(int32_t atlasID);
    static void unloadAtlas(int32_t atlasID);
    static bool atlasIsLoaded(int32_t atlasID);
    static void registerWebApi(lang::ClassBuilder<Script>& builder);

    static void gameCenterInitialize();
    static bool gameCenterIsAuthenticated();
    static std::string gameCenterGetPlayerName();
    static std::string gameCenterGetPlayerID();
    static void gameCenterShowLeaderboard(const std::string& leaderboardID);
    static void gameCenterShowAchievements();
    static void gameCenterSubmitScore(double score, const std::string& leaderboardID);
    static void gameCenterSubmitAchievement(const std::string& achievementID, double percent);
    static void gameCenterResetAchievements();
    static void gameCenterShowBanner(const std::string& title, const std::string& message);
    static void showAlert(const std::string& title, const std::string& message);
    static void vibrate(double time = 1);
    static void showKeyboard();
    static void hideKeyboard();
    static void setKeyboardText(const std::string& text);
    static void setIconBadgeNumber(int32_t n);
    // Portal and games-service operations: nothing on this platform.
    static void newgroundsShowAd() {}
    static void newgroundsSetMedalPosition(int32_t, int32_t) {}
    static void newgroundsUnlockMedal(const std::string&) {}
    static void newgroundsSubmitScore(const std::string&, double) {}
    static void newgroundsShowScore(const std::string&) {}
    static void newgroundsHelper(const lang::Value&) {}
    static void kongregateInitAPI() {}
    static void kongregateSubmitStat(const std::string&, double) {}
    static bool kongregateIsGuest() { return true; }
    static std::string kongregateGetUsername() { return "Guest"; }
    static int32_t kongregateGetUserID() { return 0; }
    static void initGooglePlayGames() {}
    static void stopGooglePlayGames() {}
    static bool getGPGConnectionInfo(int32_t) { return false; }
    static void showGPGAchievements() {}
    static void showGPGLeaderboards() {}
    static void showGPGLeaderboard(const std::string&) {}
    static void showGPGQuests() {}
    static void unlockGPGAchievement(const std::string&) {}
    static void incrementGPGAchievement(const std::string&, int32_t) {}
    static void submitGPGScore(const std::string&, int32_t) {}
    static void updateGPGEvent(const std::string&, int32_t) {}
    static lang::ListPtr getCompletedGPGQuests() { return lang::makeList(); }
    static void registerDeviceApi(lang::ClassBuilder<Script>& builder);

    // --- Pixel operations and the text form of images ("<width>;<height>;<Base64 of the
    // pixels as alpha, red, green, blue bytes>"). Marked positions are autoscaled. ---
    static ImageRef resizeImage(const ImageRef& image, double xScale = 1, double yScale = 1, bool smoothing = true);
    // blendMode: a blend-mode code; none draws through the display list without a mode.
    static void drawImageOnImage(const ImageRef& source, const ImageRef& target, int32_t x, int32_t y,
                                 std::optional<int32_t> blendMode = std::nullopt);
    static void drawTextOnImage(const ImageRef& image, const std::string& text, int32_t x, int32_t y,
                                const std::shared_ptr<models::Font>& font);
    static void clearImagePartially(const ImageRef& image, int32_t x, int32_t y, int32_t width, int32_t height);
    static void clearImage(const ImageRef& image);
    static void clearImageUsingMask(const ImageRef& image, const ImageRef& mask, int32_t x, int32_t y);
    static void retainImageUsingMask(const ImageRef& image, const ImageRef& mask, int32_t x, int32_t y);
    static void fillImage(const ImageRef& image, int32_t color = static_cast<int32_t>(0xFF000000u));
    static void filterImage(const ImageRef& image, const FilterRef& filter);
    static void imageSetPixel(const ImageRef& image, int32_t x, int32_t y, int32_t color);
    // 0xRRGGBB.
    static int32_t imageGetPixel(const ImageRef& image, int32_t x, int32_t y);
    static void imageSwapColor(const ImageRef& image, int32_t oldColor = static_cast<int32_t>(0xFF000000u),
                               int32_t newColor = static_cast<int32_t>(0xFF000000u));
    static void flipImageHorizontal(const ImageRef& image);
    static void flipImageVertical(const ImageRef& image);
    static std::string imageToText(const ImageRef& image);
    // Null for a text whose sizes or pixels do not make a whole image.
    static ImageRef imageFromText(const std::string& text);
    static std::string toBase64(std::string_view bytes);
    // Characters outside the alphabet are skipped.
    static std::string fromBase64(std::string_view text);
    static void registerPixelApi(lang::ClassBuilder<Script>& builder);

protected:
    // The actor that registrations are recorded on; none for scene scripts.
    virtual ScriptActorPtr recordingActor() const { return nullptr; }
    // The engine of the running scene; without one, raises a TextError (a registration with no scene).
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
