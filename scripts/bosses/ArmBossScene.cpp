// The arm-boss scene script: its attributes, its start (the opening) and its registration.
#include "scripts/bosses/ArmBossScene.h"

#include "scripts/GameIds.h"
#include "scripts/bosses/ArmBossArm.h"
#include "scripts/bosses/ArmBossHead.h"
#include "scripts/bosses/ArmBossPart.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t BOSS_MUSIC = 569;
constexpr int32_t FIRST_COLOUR = 0xD58677;
constexpr double HEAD_X = 394;

} // namespace

// Each scene script keeps a reference to its arena, so these objects are static and last as long
// as the program. An id other than 36 gets the summer arena.
const ArmBossArena& arenaOf(int32_t scene)
{
    // Nine decor ids with `popped` at 7: the last two, 94 and 93, fade in without the pop.
    static const ArmBossArena summer = {.scene = 27,
                                        .keptSimulating = {80, 76, 77, 79, 78},
                                        .musicMs = 500,
                                        .introDecor = {19, 58, 72, 71, 73, 59, 18, 94, 93},
                                        .popped = 7,
                                        .openingColour = 0xD7C283,
                                        .platformType = 133,
                                        .stageColours = {0xCCB79A, 0xCCA99A}};
    // All seven decor ids pop here, and the list of decor to keep simulating is empty.
    static const ArmBossArena winter = {.scene = 36,
                                        .keptSimulating = {},
                                        .musicMs = 1000,
                                        .introDecor = {86, 58, 77, 83, 76, 59, 78},
                                        .popped = 7,
                                        .openingColour = 0xC2D5D1,
                                        .platformType = 306,
                                        .stageColours = {0x9DBBB4, 0xA4A9B9},
                                        .winter = true};
    return scene == 36 ? winter : summer;
}

// The arena is referenced, not copied, so it has to outlive the script.
ArmBossScene::ArmBossScene(int placeholder, const Value& engine, const ArmBossArena& arena)
    : GameSceneScript(placeholder, engine), arena(arena)
{
    nameMap["BreakableExists"] = "_BreakableExists";
    nameMap["BossArmRight"] = "_BossArmRight";
    nameMap["BossArmLeft"] = "_BossArmLeft";
    terrain::BurstAttributes::name(nameMap);
    nameMap["Player"] = "_Player";
    nameMap["Cover"] = "_Cover";
    nameMap["XofCover"] = "_XofCover";
    nameMap["YofCoverInCenter"] = "_YofCoverInCenter";
    nameMap["Spotlight"] = "_Spotlight";
    nameMap["SpotlightScaledWidth"] = "_SpotlightScaledWidth";
    nameMap["SpotlightScaledHeight"] = "_SpotlightScaledHeight";
    nameMap["Frame"] = "_Frame";
}

menu::ActorRef ArmBossScene::placed(int id) const
{
    auto a = getActor(id);
    if (!a) zorvane::lang::trace("Arm boss scene " + std::to_string(arena.scene) + ": no placed actor " + std::to_string(id) + "; its step is skipped");
    return a;
}

void ArmBossScene::later(double ms, std::function<void(ArmBossScene&)> step)
{
    // shared_from_this() needs a script that is already owned by a shared pointer, so no task can
    // be queued from the constructor.
    std::weak_ptr<ArmBossScene> weak = std::static_pointer_cast<ArmBossScene>(shared_from_this());
    menu::after(ms, nullptr, [weak, step] {
        if (auto self = weak.lock()) step(*self);
    });
}

void ArmBossScene::decorBurst(const menu::ActorRef& source, int32_t pieceType)
{
    if (!source) return;
    const double x = source->getXCenter(), y = source->getY() + 20;
    bossBurst(*source, x, y, true, terrain::DUST, 3, speeds());
    bossBurst(*source, x, y, true, terrain::fragment(pieceType), 6, speeds());
    // Comes last because both bursts still read the source.
    recycleActor(source);
}

void ArmBossScene::init()
{
    for (int id : arena.keptSimulating)
        if (auto a = placed(id)) a->makeAlwaysSimulate();
    _Player = placed(HERO);
    _BossArmRight = placed(RIGHT_ARM);
    _BossArmLeft = placed(LEFT_ARM);
    auto head = placed(HEAD), armsDown = placed(ARMS_DOWN);
    if (head) head->makeAlwaysSimulate();
    if (armsDown) armsDown->makeAlwaysSimulate();
    later(arena.musicMs, [](ArmBossScene&) {
        // Asked when the task runs, so a music setting changed during the wait is respected.
        if (!menu::musicOn()) return;
        loopSoundOnChannel(getSound(BOSS_MUSIC), menu::MUSIC_CHANNEL);
        setVolumeForChannel(BOSS_MUSIC_VOLUME, menu::MUSIC_CHANNEL);
    });
    // Read before the flag is set below, and passed on by value, because the later steps could no
    // longer tell the two openings apart from the flag.
    const bool longOpening = !menu::gameFlag("Boss01_Started");
    if (longOpening) {
        setGameAttribute("Boss01_Started", Value(true));
        setColorBackground(FIRST_COLOUR);
        later(1500, [](ArmBossScene& scene) { setColorBackground(scene.arena.openingColour); });
        // Hidden through alpha alone; popDecor() fades the same ids back in 1400 ms after the
        // start.
        for (int id : arena.introDecor)
            if (auto a = placed(id)) a->alpha = 0;
        // The order matters: the head is moved last and ends up in front of its lowered arms. The
        // short opening reaches the same layering from below by moving the arms last.
        if (armsDown) armsDown->moveToTop();
        if (head) head->moveToTop();
    } else {
        if (head) head->moveToBottom();
        if (armsDown) armsDown->moveToBottom();
    }
    riseTasks(longOpening);
}

// Queues the opening on one clock counted from init(): placing at 10 ms, rising at 1000, sinking
// the lowered arms at 2500 and armEntry() at 3500. The actors are looked up again in each step, so
// none is held across a delay.
void ArmBossScene::riseTasks(bool longOpening)
{
    // The long opening starts the head 180 px above the view's bottom; the short one at it.
    later(10, [longOpening](ArmBossScene& scene) {
        const double bottom = getScreenY() + getScreenHeight();
        if (auto head = scene.placed(HEAD)) head->setY(bottom - (longOpening ? 180 : 0));
        // The lowered arms sit 28 pixels below the head's y in both openings. With the view's
        // bottom at 800, the long one places head and arms at 620 and 648, the short one at 800
        // and 828. Their resting places, 762 and 790, keep the same gap.
        if (auto arms = scene.placed(ARMS_DOWN)) arms->setY(bottom - (longOpening ? 152 : -28));
    });
    later(1000, [longOpening](ArmBossScene& scene) {
        const auto easing = longOpening ? Easing::elasticInOut : Easing::elasticOut;
        if (auto head = scene.placed(HEAD)) head->moveTo(HEAD_X, Design_110_110_BossBehaviorHead::REST_Y, 1.0, easing);
        if (auto arms = scene.placed(ARMS_DOWN))
            arms->moveTo(Design_110_110_BossBehaviorHead::ARMS_X, Design_110_110_BossBehaviorHead::ARMS_Y, 1.1, easing);
        if (longOpening) scene.later(400, [](ArmBossScene& again) { again.popDecor(); });
    });
    later(2500, [longOpening](ArmBossScene& scene) {
        auto head = scene.placed(HEAD), arms = scene.placed(ARMS_DOWN);
        if (longOpening) {
            // The long opening raised both in front of the scenery; now they go behind it, the
            // arms last so that the head stays in front of them.
            if (head) head->moveToBottom();
            if (arms) arms->moveToBottom();
        }
        // Only the lowered arms sink, to the height where the short opening starts them; the head
        // stays up for the fight.
        if (arms) arms->moveTo(Design_110_110_BossBehaviorHead::ARMS_X, getScreenY() + getScreenHeight() + 28, 1.0, Easing::quadIn);
        scene.later(1000, [](ArmBossScene& again) { again.armEntry(); });
    });
}

void ArmBossScene::popDecor()
{
    for (std::size_t i = 0; i < arena.introDecor.size(); ++i) {
        auto a = placed(arena.introDecor[i]);
        if (!a) continue;
        a->fadeTo(1, 0.5, Easing::linear);
        // The position in the list decides, not the id, so the order of `introDecor` matters.
        if (i >= arena.popped) continue;
        // Decor may be removed during the two waits, so both steps hold it weakly. The stretch to
        // 1.2 starts 100 ms after the fade begins and the return to normal size at 300 ms.
        std::weak_ptr<zorvane::models::Actor> weak = a;
        later(100, [weak](ArmBossScene& scene) {
            auto pop = weak.lock();
            if (!pop) return;
            pop->growTo(1.0, 1.2, 0.2, Easing::elasticOut);
            scene.later(200, [weak](ArmBossScene&) {
                if (auto back = weak.lock()) back->growTo(1.0, 1.0, 0.2, Easing::elasticOut);
            });
        });
    }
}

// Places both arms outside the view on different rows, then starts the right one at once and the
// left one a second later, so that they do not enter together.
void ArmBossScene::armEntry()
{
    if (_BossArmRight) {
        // With the view's left edge at 0 the arm waits at -245, about its own length out of sight.
        // The left arm needs no such allowance: its left edge sits on the view's right edge.
        _BossArmRight->setX(getScreenX() - RIGHT_ARM_PARKING);
        _BossArmRight->setY(LOWER_ROW);
    }
    if (_BossArmLeft) {
        _BossArmLeft->setX(getScreenX() + getScreenWidth());
        _BossArmLeft->setY(UPPER_ROW);
    }
    if (_BossArmRight) {
        _BossArmRight->setValue(shuttleOf(RIGHT_ARM_TYPE), "_Active", Value(true));
        _BossArmRight->say(shuttleOf(RIGHT_ARM_TYPE), "_customEvent_StartMoving", {});
    }
    later(1000, [](ArmBossScene& scene) {
        // Tested when the task runs, through the member, so the arm the scene holds at that moment
        // is the one started.
        if (!scene._BossArmLeft) return;
        scene._BossArmLeft->setValue(shuttleOf(LEFT_ARM_TYPE), "_Active", Value(true));
        scene._BossArmLeft->say(shuttleOf(LEFT_ARM_TYPE), "_customEvent_StartMoving", {});
    });
}

namespace {

// Registers the inherited attributes and events anew for each concrete scene class, because the
// field and method entries are tied to the type T.
template <class T>
void registerScene(const std::string& name)
{
    auto b = sceneClass<T>(name);
    b ZV_FIELD(T, _BreakableExists) ZV_FIELD(T, _BossArmRight) ZV_FIELD(T, _BossArmLeft);
    terrain::registerBurstAttributes(b);
    b ZV_FIELD(T, _Player) ZV_FIELD(T, _Cover) ZV_FIELD(T, _XofCover) ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _Spotlight)
        ZV_FIELD(T, _SpotlightScaledWidth) ZV_FIELD(T, _SpotlightScaledHeight) ZV_FIELD(T, _Frame)
            ZV_METHOD(T, _customEvent_StageEventA) ZV_METHOD(T, _customEvent_StageEventB) ZV_METHOD(T, _customEvent_StageEventC)
                ZV_METHOD(T, _customEvent_PlayerPushedBack);
    finishClass(b);
}

// Turns a scene number into a class of its own, whose two-argument constructor fills in the
// matching arena. The fight itself stays in the shared base class.
template <int Scene>
class ArmBossSceneOf : public ArmBossScene {
public:
    ArmBossSceneOf(int placeholder, const Value& engine) : ArmBossScene(placeholder, engine, arenaOf(Scene)) {}
};

} // namespace

// The number in the template argument picks the arena and the one in the string names the script,
// so the two have to agree: "SceneEvents_36" registered with 27 would play with the summer decor
// and colours.
void registerArmBossScenes()
{
    registerScene<ArmBossSceneOf<27>>("SceneEvents_27");
    registerScene<ArmBossSceneOf<36>>("SceneEvents_36");
}

} // namespace scripts::bosses
