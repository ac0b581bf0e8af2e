#pragma once

#include "platform/app/Application.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "zorvane/EngineRoot.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/ScriptEngine.h"
#include "zorvane/behavior/TimedTask.h"
#include "zorvane/event/EventMaster.h"
#include "zorvane/io/AttributeValues.h"
#include "zorvane/lang/Value.h"
#include "zorvane/models/scene/ActorInstance.h"
#include "zorvane/models/scene/SceneParts.h"
#include "zorvane/utils/OrderedMap.h"

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace physics {
class World;
class DebugDraw;
} // namespace physics
namespace zorvane::debug {
class Stats;
}
namespace zorvane::graphics {
class G;
}
namespace zorvane::graphics::shaders {
class PostProcess;
}
namespace zorvane::graphics::transitions {
class Transition;
}
namespace zorvane::models {
class Actor;
class Background;
class Region;
class Scene;
class SoundChannel;
class Terrain;
} // namespace zorvane::models
namespace zorvane::models::actor {
class ActorType;
class Collision;
class Group;
} // namespace zorvane::models::actor
namespace zorvane::models::scene {
class Layer;
class Tile;
} // namespace zorvane::models::scene
namespace zorvane::models::scene::layers {
class BackgroundLayer;
class RegularLayer;
} // namespace zorvane::models::scene::layers

namespace zorvane {

// The single engine object: it runs the current scene (physics world, actors, layers, regions,
// joints, groups, timed tasks), owns the engine-level listener lists (in ScriptEngine), the 32
// sound channels and the game-attribute store, and drives the fixed 10 ms logic step and the
// drawing pass from the stage's frame event. Its statics hold the screen geometry, asset scale,
// logic step, physics scale, camera and device-class flags that the whole program reads.
class Engine : public behavior::ScriptEngine {
public:
    using ActorPtr = std::shared_ptr<models::Actor>;
    using LayerPtr = std::shared_ptr<models::scene::Layer>;
    using RegularLayerPtr = std::shared_ptr<models::scene::layers::RegularLayer>;
    using ActorTypePtr = std::shared_ptr<models::actor::ActorType>;

    // --- statics, in declaration order ---
    inline static std::string DOODAD;
    inline static const std::string INTERNAL_SHIFT = "iSHIFT";
    inline static const std::string INTERNAL_CTRL = "iCTRL";
    inline static const std::string INTERNAL_COMMAND = "iCOMMAND";

    inline static bool NO_PHYSICS = false;
    inline static bool DEBUG_DRAW = false;

    // Folder of the chosen asset scale ("1x" ... "4x"); empty until the screen set-up runs.
    inline static std::string IMG_BASE;
    // Asset scale (1, 1.5, 2, 3 or 4): display positions are scene pixels times SCALE.
    inline static double SCALE = 1;

    inline static bool checkedWideScreen = false;
    inline static bool isStandardIOS = false;
    inline static bool isExtendedIOS = false;
    inline static bool isIPhone6 = false;
    inline static bool isIPhone6Plus = false;
    // These three survive a game restart: game logic reads them after the reload.
    inline static bool isIPhoneX = false;
    inline static bool isIPhoneXMax = false;
    inline static bool isIPhoneXR = false;
    inline static bool isTabletIOS = false;

    inline static std::shared_ptr<Engine> engine;

    inline static bool landscape = false;
    inline static bool limitCameraToScene = true;
    // Top-left of the view in scene pixels times SCALE.
    inline static double cameraX = 0;
    inline static double cameraY = 0;
    // Scale of the root sprite, zoom included.
    inline static double screenScaleX = 0;
    inline static double screenScaleY = 0;
    inline static double unzoomedScaleX = 0;
    inline static double unzoomedScaleY = 0;
    // Position of the root sprite on the stage, whole pixels.
    inline static int screenOffsetX = 0;
    inline static int screenOffsetY = 0;
    // The view in scene pixels.
    inline static int screenWidth = 0;
    inline static int screenHeight = 0;
    inline static int sceneWidth = 0;
    inline static int sceneHeight = 0;
    inline static int screenWidthHalf = 0;
    inline static int screenHeightHalf = 0;
    inline static bool paused = false;
    inline static bool started = false;
    inline static bool inFocus = true;
    // Native events waiting for the next logic step.
    inline static std::shared_ptr<event::EventMaster> events = std::make_shared<event::EventMaster>();
    inline static int ITERATIONS = 3;
    // Pixels per metre.
    inline static double physicsScale = 10;
    inline static bool preservePadding = false;
    // Off-screen tolerance around the view, scene pixels.
    inline static int paddingLeft = 0;
    inline static int paddingRight = 0;
    inline static int paddingTop = 0;
    inline static int paddingBottom = 0;
    inline static std::string ngID;
    inline static std::string ngKey;
    inline static platform::display::DisplayObjectPtr movieClip;
    // The stage, set by the screen set-up.
    inline static platform::display::StagePtr stage;
    // Length of one logic step in ms; game logic raises it briefly for slow motion.
    inline static int STEP_SIZE = 10;
    inline static int MS_PER_SEC = 1000;
    // Capped duration of the current frame, ms.
    inline static double elapsedTime = 0;
    inline static double timeScale = 1;
    // Sum of the capped frame durations, whole ms.
    inline static int totalElapsedTime = 0;
    inline static bool debug = false;
    // Made with the physics world when debug drawing is on.
    inline static std::shared_ptr<physics::DebugDraw> debugDrawer;

    // The platform's millisecond timer; tests put a clock of their own here. Survives a reset.
    inline static std::function<double()> timer;
    // The timer's value now (the platform timer when none is set).
    static double getTimer();
    // Called when neither the requested scene nor the first scene exists and the frames stop
    // (the program ends with an error); survives a reset.
    inline static std::function<void(int32_t sceneID)> onNoScene;

    // Puts every static back to its start value, except the three notched-phone flags,
    // limitCameraToScene, inFocus and the constant texts. Part of the game restart; the
    // running engine's stage and window listeners are taken off here once they exist.
    static void resetStatics();

    static double toPhysicalUnits(double pixels) { return pixels / physicsScale; }
    static double toPixelUnits(double metres) { return metres * physicsScale; }
    // Convert in place and return the same vector.
    static b2Vec2& vToPhysicalUnits(b2Vec2& v);
    static b2Vec2& vToPixelUnits(b2Vec2& v);


    // --- the engine object: fields in declaration order ---
    double zoomMultiplier = 1;
    bool isHUDZoomable = false;
    // The current scene's physics world; none while NO_PHYSICS is set.
    std::unique_ptr<physics::World> world;
    double gravityX = 0, gravityY = 0;
    double physicalWidth = 0, physicalHeight = 0;
    std::shared_ptr<graphics::transitions::Transition> leave;
    std::shared_ptr<graphics::transitions::Transition> enter;
    int32_t sceneToEnter = 0;
    // Remaining shake time, ms.
    int32_t shakeTimer = 0;
    // Fraction of the view width and height.
    double shakeIntensity = 0;
    bool isShaking = false;
    std::shared_ptr<models::Scene> scene;
    ActorPtr camera;
    // A camera move was refused and traced; the next move taken clears it, so a script that
    // keeps asking for the same bad place is traced once.
    bool cameraRefused = false;
    bool sceneInitialized = false;
    // Index = channel number.
    std::vector<std::shared_ptr<models::SoundChannel>> channels;
    std::vector<behavior::TimedTaskPtr> tasks;
    utils::OrderedMap<int32_t, std::shared_ptr<models::Region>> regions;
    utils::OrderedMap<int32_t, std::shared_ptr<models::Terrain>> terrainRegions;
    // Owned by the physics world.
    std::map<int32_t, b2Joint*> joints;
    std::shared_ptr<EngineRoot> root;
    platform::display::ShapePtr colorLayer;
    platform::display::DisplayObjectPtr maskLayer;
    platform::display::SpritePtr master;
    LayerPtr hudLayer;
    platform::display::SpritePtr transitionLayer;
    platform::display::SpritePtr debugLayer;
    std::shared_ptr<graphics::G> g;
    utils::OrderedMap<int32_t, std::shared_ptr<models::actor::Group>> groups;
    std::unordered_map<std::string, std::shared_ptr<models::actor::Group>> reverseGroups;
    // Every actor in play, in the order they came into play.
    utils::OrderedMap<int32_t, ActorPtr> allActors;
    int32_t nextID = 0;
    std::unordered_map<int32_t, std::vector<ActorPtr>> actorsOfType;
    std::unordered_map<int32_t, std::vector<ActorPtr>> recycledActorsOfType;
    std::vector<models::scene::DeferredActor> actorsToCreateInNextScene;
    utils::OrderedMap<int32_t, RegularLayerPtr> layers;
    std::unordered_map<std::string, RegularLayerPtr> layersByName;
    std::vector<LayerPtr> interactiveLayers;
    std::vector<std::shared_ptr<models::scene::layers::BackgroundLayer>> backgroundLayers;
    // Cell key ("ID-<x>-<y>-<layer>") -> the terrain actor carrying a tile put at run time.
    std::unordered_map<std::string, ActorPtr> dynamicTiles;
    std::vector<std::shared_ptr<models::scene::Tile>> animatedTiles;
    LayerPtr topLayer, bottomLayer, middleLayer;
    // Order (0 = back-most) -> layer.
    std::map<int32_t, RegularLayerPtr> layersToDraw;
    bool tileUpdated = false;
    std::map<int32_t, int32_t> loadedAtlases, atlasesToLoad, atlasesToUnload;
    // Exists only while a scene loads.
    std::optional<std::vector<ActorPtr>> actorsToCreate;
    lang::MapPtr gameAttributes;
    // Attributes a save must skip.
    std::unordered_map<std::string, bool> savableAttributes;
    // behaviors: in ScriptEngine.
    // Platform timer at the previous frame, ms.
    double lastTime = 0;
    // Logic steps run since the engine was made (what the page reports of its speed).
    uint64_t stepsRun = 0;
    // Elapsed ms not yet consumed by logic steps.
    double acc = 0;
    // Mouse in scene pixels as last seen by a logic step.
    double mx = 0, my = 0;
    // Actor ID -> IDs of the actors whose scene-level collision was dispatched this step.
    std::unordered_map<int32_t, std::unordered_map<int32_t, bool>> collisionPairs;
    std::vector<ActorPtr> disableCollisionList;
    bool keyPollOccurred = false;
    // The listener lists and tables (whenUpdated, whenDrawing, whenKeyPressedEvents, ...,
    // nativeListeners) are ScriptEngine's.
    std::shared_ptr<graphics::shaders::PostProcess> shader;
    // Exists only when full-screen shaders are supported.
    platform::display::SpritePtr shaderLayer;
    std::vector<std::shared_ptr<graphics::shaders::PostProcess>> shaders;
    bool isFullScreen = false;
    bool ignoreResize = false;
    std::shared_ptr<debug::Stats> stats;

    // The listeners the engine put on the stage and the window, taken off by resetStatics.
    struct StageBinding {
        std::string type;
        lang::FunctionPtr listener;
    };
    std::vector<StageBinding> stageListeners;
    platform::app::Window* window = nullptr; // owned by the application object
    // The window's listener lists take plain functions: the engine's three check this flag,
    // which resetStatics clears, and stay in the lists as no-ops.
    std::shared_ptr<bool> windowBound = std::make_shared<bool>(false);
    // Set when neither the requested nor the first scene exists: the frame handler is gone.
    bool stopped = false;

    // Builds the engine on its root sprite and starts the configured first scene.
    explicit Engine(std::shared_ptr<EngineRoot> root);
    ~Engine() override;
    // Makes the engine, sets Engine::engine and starts it (the constructor's steps that need
    // the object to be shared run here).
    static std::shared_ptr<Engine> create(std::shared_ptr<EngineRoot> root);

    // --- main loop ---
    void onUpdate();
    void postUpdate(double now);
    void update(double elapsed);
    void pause();
    void unpause();
    bool isPaused() const override;
    void onFocus();
    void onFocusLost();
    void focusChanged(bool lost);
    // The parts of the logic step and of the frame that the operations above run.
    bool isOnScreen(const models::Actor& actor) const;
    void actorPass(double elapsed);
    void shakeStep();
    // The scene switch's hand-over: deactivates the leave transition when asked, starts the
    // enter transition, tears the scene down and loads sceneToEnter.
    void handOver(bool deactivateLeave);
    // What the input service contributes to each step (empty until it exists).
    void inputStep();
    void pollMouse();
    void pollKeys();
    bool controlPressed(const std::string& control) const;
    bool controlReleased(const std::string& control) const;
    void checkNativeEvents();

    // --- drawing, camera, zoom, shake, full screen, shaders ---
    void draw();
    void moveCamera(double x, double y);
    void cameraFollow(const ActorPtr& actor, bool lockX = true, bool lockY = true);
    void setZoom(double zoom, bool changeScreenSize = true);
    void shakeScreen(double intensity, double duration);
    void stopShakingScreen();
    void setFullScreen(bool full);
    void toggleFullScreen();
    bool isInFullScreen() const;
    void onKeyDown(int32_t keyCode);
    void onWindowResize();
    void onWindowRestore();
    void onWindowMaximize();
    void onWindowFullScreen();
    void reloadScreen();
    void addShader(const std::shared_ptr<graphics::shaders::PostProcess>& postProcess);
    void clearShaders();
    void toggleShadersForHUD();
    void resetShaders();
    void setStatsVisible(bool visible);
    void setColorBackground(const std::shared_ptr<models::Background>& background);
    void setOffscreenTolerance(int32_t top, int32_t left, int32_t bottom, int32_t right);
    void setScrollFactor(int32_t layerID, double amountX, std::optional<double> amountY = std::nullopt);
    void setLayerScrollFactor(const RegularLayerPtr& layer, double amountX, std::optional<double> amountY = std::nullopt);
    double getPhysicalWidth() const { return physicalWidth; }
    double getPhysicalHeight() const { return physicalHeight; }
    void enableGlobalSleeping();
    void disableGlobalSleeping();

    // --- layers ---
    void initLayers();
    RegularLayerPtr getLayer(int32_t kind, const std::string& value);
    RegularLayerPtr getLayerById(int32_t ID, bool warn = true);
    RegularLayerPtr getLayerByName(const std::string& name, bool warn = true);
    LayerPtr getLayerByOrder(int32_t order);
    int32_t getTopLayer() const;
    int32_t getBottomLayer() const;
    int32_t getMiddleLayer() const;
    void sendToBack(const ActorPtr& actor);
    void sendBackward(const ActorPtr& actor);
    void bringToFront(const ActorPtr& actor);
    void bringForward(const ActorPtr& actor);
    int32_t getNumberOfActorsWithinLayer(const RegularLayerPtr& layer) const;
    int32_t getNumberOfLayers() const;
    int32_t getOrderOfLayer(const RegularLayerPtr& layer) const;
    void moveLayerToOrder(const RegularLayerPtr& layer, int32_t order);
    void refreshLayers();
    int32_t getNextLayerID() const;
    void insertLayer(const RegularLayerPtr& layer, int32_t order);
    void removeLayer(const RegularLayerPtr& layer);
    void moveActorToLayer(const ActorPtr& actor, const LayerPtr& layer);
    void removeActorFromLayer(const ActorPtr& actor, const LayerPtr& layer);
    // Counts one more interactive layer met back to front: bottom, middle and top follow.
    void noteInteractiveLayer(const LayerPtr& layer, std::size_t& seen);
    // Moves the actor to the next interactive layer behind (-1) or in front (+1), skipping
    // background layers; stays when there is none.
    void stepActorLayer(const ActorPtr& actor, int32_t direction);

    // --- collision dispatch, sound-finished notice, timed tasks ---
    void handleCollision(const ActorPtr& actor, const std::shared_ptr<models::actor::Collision>& collision);
    void soundFinished(int32_t channelNum);
    static constexpr int32_t CHANNEL_COUNT = 32;
    // The sound that channel n played (its currentClip), asked for by soundFinished; the sound
    // channels install it. Null: no sound listeners are told.
    std::function<lang::ObjectPtr(int32_t)> finishedClip;
    // One dispatch of the scene collision listeners under [key1][key2]; swapped hands them the
    // collision seen from the other side. False when there is no such list.
    bool dispatchCollision(int32_t key1, int32_t key2, const std::shared_ptr<models::actor::Collision>& collision,
                           bool swapped);
    void addTask(const behavior::TimedTaskPtr& task);
    void removeTask(const behavior::TimedTaskPtr& task);

    // --- start and scene loading ---
    void begin(int32_t sceneID);
    void loadScene(int32_t sceneID);
    void initPhysics();
    void loadTerrain();
    void loadRegions();
    void loadTerrainRegions();
    void loadActors();
    void loadCamera();
    void loadJoints();
    void loadDeferredActors();
    void initActorScripts();
    std::shared_ptr<Engine> self();
    // Unloads and loads atlases so that exactly the new scene's set is loaded.
    void applyAtlases();
    // Puts the placed actors of a layer at the indices their placements give.
    void orderActorsInLayer(models::scene::Layer& layer);
    // Neither the requested nor the first scene exists: no further frame runs.
    void stopFrames(int32_t sceneID);
    // The input service's start: input on, the three internal controls defined.
    void beginInput();
    // The 32 sound channels, made by the sound service.
    void makeChannels();
    // Fills the store from the game model's initial values (deep copies).
    void fillGameAttributes();
    // parent: the owning actor, or null for the scene (the engine).
    static void initBehaviors(behavior::BehaviorManager& manager, const io::BehaviorValues& behaviorValues,
                              const std::shared_ptr<models::Actor>& parent, const std::shared_ptr<Engine>& game,
                              bool initialize);

    // --- scene switching ---
    void switchScene(int32_t sceneID, std::shared_ptr<graphics::transitions::Transition> leave = nullptr,
                     std::shared_ptr<graphics::transitions::Transition> enter = nullptr);
    void enterScene(int32_t sceneID, std::shared_ptr<graphics::transitions::Transition> leave = nullptr,
                    std::shared_ptr<graphics::transitions::Transition> enter = nullptr);
    bool isTransitioning() const;
    bool isTransitioningOut() const;
    void cleanup();
    void createActorInNextScene(const ActorTypePtr& type, double x, double y, int32_t layerID);

    // --- actors and the pool ---
    ActorPtr createActor(const models::scene::ActorInstance& placement);
    ActorPtr createActorOfType(const ActorTypePtr& type, double x, double y, int32_t layerID);
    // The scene-level created listeners of the actor's type, then of its group.
    void fireCreated(const ActorPtr& actor);
    void removeActor(const ActorPtr& actor);
    void recycleActor(const ActorPtr& actor);
    ActorPtr getRecycledActorOfType(const ActorTypePtr& type, double x, double y, int32_t layerPosition);
    ActorPtr getRecycledActorOfTypeOnLayer(const ActorTypePtr& type, double x, double y, int32_t layerID);
    void optimizePool();
    // The actor in play with that ID, or null.
    ActorPtr getActor(int32_t ID) const;
    std::vector<ActorPtr>& getActorsOfType(const ActorTypePtr& type);
    std::vector<ActorPtr>* getRecycledActorsOfType(const ActorTypePtr& type);

    // --- regions, terrain regions, joints, groups ---
    std::shared_ptr<models::actor::Group> getGroup(int32_t ID) const;
    // ID -1000 stands for the actor's own group.
    std::shared_ptr<models::actor::Group> getGroup(int32_t ID, const ActorPtr& actor) const;
    std::shared_ptr<models::actor::Group> getGroupByName(const std::string& name) const;
    int32_t nextJointID() const;
    void addJoint(b2Joint* joint);
    // Angles in radians; positions, lengths and speeds in pixels unless marked.
    b2DistanceJoint* createStickJoint(b2Body* one, b2Body* two, int32_t jointID = -1, bool collide = false,
                                      float damping = 0, float frequency = 0);
    b2DistanceJoint* createCustomStickJoint(b2Body* one, double x1, double y1, b2Body* two, double x2, double y2);
    // pivot: pixels from the first body's origin; none is its centre of mass.
    b2RevoluteJoint* createHingeJoint(b2Body* one, b2Body* two = nullptr, std::optional<b2Vec2> pivot = std::nullopt,
                                      int32_t jointID = -1, bool collide = false, bool limit = false,
                                      bool motor = false, float lower = 0, float upper = 0, float torque = 0,
                                      float speed = 0);
    b2WheelJoint* createSlidingJoint(b2Body* one, b2Body* two = nullptr, std::optional<b2Vec2> axis = std::nullopt,
                                     int32_t jointID = -1, bool collide = false, bool limit = false, bool motor = false,
                                     float lower = 0, float upper = 0, float force = 0, float speed = 0);
    // Creates the joint in the world and files it under the id (the next free one for -1).
    b2Joint* registerJoint(const b2JointDef& def, int32_t ID);
    b2Joint* getJoint(int32_t ID) const;
    void destroyJoint(b2Joint* joint);
    // The world is about to free the joint (destroyed by id, or with one of its bodies when an
    // actor goes): its entry goes, so no look-up, destroy or reused id reaches freed memory.
    void forgetJoint(b2Joint& joint);
    void addRegion(const std::shared_ptr<models::Region>& region);
    std::shared_ptr<models::Region> makeRegion(double x, double y, const std::vector<std::shared_ptr<b2Shape>>& shapes,
                                               std::optional<models::scene::SimpleBounds> bounds);
    std::shared_ptr<models::Terrain> makeTerrain(double x, double y, const std::vector<std::shared_ptr<b2Shape>>& shapes,
                                                 int32_t groupID, int32_t fillColor);
    std::shared_ptr<models::Region> createRegion(double x, double y, const std::shared_ptr<b2Shape>& shape,
                                                 bool offset = false);
    std::shared_ptr<models::Region> createBoxRegion(double x, double y, double width, double height);
    std::shared_ptr<models::Region> createCircularRegion(double x, double y, double radius);
    std::shared_ptr<models::Terrain> createTerrainRegion(double x, double y, const std::shared_ptr<b2Shape>& shape,
                                                         bool offset = false, int32_t groupID = 1);
    std::shared_ptr<models::Terrain> createBoxTerrainRegion(double x, double y, double width, double height,
                                                            int32_t groupID = 1);
    std::shared_ptr<models::Terrain> createCircularTerrainRegion(double x, double y, double radius, int32_t groupID = 1);
    void removeRegion(int32_t ID);
    std::shared_ptr<models::Region> getRegion(int32_t ID) const;
    std::vector<std::shared_ptr<models::Region>> getRegions(bool alsoTerrain = false) const;
    int32_t nextRegionID() const;
    bool isInRegion(const ActorPtr& actor, const std::shared_ptr<models::Region>& region) const;
    void addTerrainRegion(const std::shared_ptr<models::Terrain>& terrain);
    void removeTerrainRegion(int32_t ID);
    std::shared_ptr<models::Terrain> getTerrainRegion(int32_t ID) const;
    int32_t nextTerrainRegionID() const;

    // --- game attributes and scene-level messaging ---
    void setGameAttribute(const std::string& name, const lang::Value& value);
    lang::Value getGameAttribute(const std::string& name) const;
    void restoreGameAttributes();
    lang::Value getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value);
    lang::Value say(const std::string& behaviorName, const std::string& message, const lang::Args& args);
    lang::Value shout(const std::string& message, const lang::Args& args);

    // --- what behaviours and scripts look up through ScriptEngine ---
    lang::Value findActor(int32_t id) override;
    lang::Value findRegion(int32_t id) override;
    lang::Value findGroup(int32_t id) override;
    lang::Value findResource(int32_t id, behavior::ResourceKind kind) override;
    lang::Value findScene(int32_t id) override;
    bool isSound(const lang::Value& value) const override;
};

} // namespace zorvane
