// The arm-boss scene's answer to the head's first and second hit, and the hero's push-back hop.
#include "scripts/bosses/ArmBossArm.h"
#include "scripts/GameIds.h"
#include "scripts/bosses/ArmBossHead.h"
#include "scripts/bosses/ArmBossScene.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/Engine.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t FLASH_COLOUR = 0xD58677;
constexpr int32_t STAGE_MUSIC[] = {570, 571};
constexpr int ICE_DECOR[] = {84, 85};
constexpr int SHATTERED_DECOR[] = {19, 18};
constexpr double STANDING_BELOW = 610; // an upper platform above this y still stands
// At 560 a platform passes the y < 610 test in stageEvent, while one at 720 does not, so a lower
// platform is never taken for a standing upper one.
constexpr double UPPER_PLATFORM_Y = 560;
constexpr double LOWER_PLATFORM_Y = 720;
constexpr double PLATFORM_X = 440;


} // namespace

void ArmBossScene::_customEvent_StageEventA() { stageEvent(false); }

void ArmBossScene::_customEvent_StageEventB() { stageEvent(true); }

// Both hits share this timeline, counted in ms from the hit. At 0 the hero hops, the background
// flashes and the arms are switched off; at 500 the stage colour and the lower platform arrive; at
// 2000 the hero may break platforms again; at 2500 the fallen arms leave the screen; from 3500
// bringArmsBack takes over. `second` picks the music, colour, arm look and decor, with index 0 for
// the first hit and 1 for the second.
void ArmBossScene::stageEvent(bool second)
{
    _customEvent_PlayerPushedBack();
    if (menu::musicOn()) {
        // The fade brings the channel to volume 0 in 0.2 s, which is why the new loop at 2200 ms
        // has to set its volume again. The sting at 1000 ms falls into the silence between them.
        fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.2, 0);
        later(1000, [](ArmBossScene&) { menu::playEffect(STING_SOUND); });
        const int32_t music = STAGE_MUSIC[second ? 1 : 0];
        later(2200, [music](ArmBossScene&) {
            loopSoundOnChannel(getSound(music), menu::MUSIC_CHANNEL);
            setVolumeForChannel(0.75, menu::MUSIC_CHANNEL);
        });
    }
    setColorBackground(FLASH_COLOUR);
    // The flag is worked out afresh from the live platforms on each hit, so a new upper platform
    // is made only when none stands and two never overlap there.
    _BreakableExists = false;
    for (const auto& p : menu::liveActorsOfType(arena.platformType))
        if (p->getY() < STANDING_BELOW) _BreakableExists = true;
    if (!_BreakableExists) platform(UPPER_PLATFORM_Y);
    if (arena.winter && !second) iceWall(ICE_DECOR[0]);
    // Each shuttle goes off before its arm hears the killed event. While `_Active` is false the
    // shuttle's update returns early, so it sets no more velocities on the arm.
    if (_BossArmRight) _BossArmRight->setValue(shuttleOf(RIGHT_ARM_TYPE), "_Active", Value(false));
    if (_BossArmLeft) _BossArmLeft->setValue(shuttleOf(LEFT_ARM_TYPE), "_Active", Value(false));
    for (const auto& arm : {_BossArmRight, _BossArmLeft})
        if (arm) arm->say("BossBehaviorArm", "_customEvent_KilledEvent", {});

    const int32_t colour = arena.stageColours[second ? 1 : 0];
    later(500, [colour](ArmBossScene& scene) {
        setColorBackground(colour);
        auto hero = scene.placed(HERO);
        // From here until the 2000 ms step the hero cannot break breakables, which covers the time
        // in which the lower platform appears under the show.
        if (hero) hero->setValue(level::PLAYER_BEHAVIOR, "_CanBreakBreakable", Value(false));
        scene.platform(LOWER_PLATFORM_Y);
        // Raised after the platform is made, so the new actor does not end up drawn over the hero.
        if (hero) hero->moveToTop();
    });
    if (second) {
        if (arena.winter) {
            later(1000, [](ArmBossScene& scene) { scene.iceWall(ICE_DECOR[1]); });
        } else {
            later(1000, [](ArmBossScene& scene) { scene.decorBurst(scene.placed(SHATTERED_DECOR[0]), DECOR_PIECE_TYPE); });
            later(2000, [](ArmBossScene& scene) { scene.decorBurst(scene.placed(SHATTERED_DECOR[1]), DECOR_PIECE_TYPE); });
        }
    }
    later(2000, [](ArmBossScene& scene) {
        if (auto hero = scene.placed(HERO)) hero->setValue(level::PLAYER_BEHAVIOR, "_CanBreakBreakable", Value(true));
    });
    // Copied into the step by value, since this function has long returned when the step runs 2500
    // ms later.
    const std::string look = second ? "Stage03" : "Stage02";
    later(2500, [look](ArmBossScene& scene) {
        for (const auto& arm : {scene._BossArmRight, scene._BossArmLeft})
            if (arm) arm->setAnimation(look);
        // The target is 28 px below the bottom edge of the view. The move takes 1 s from 2500 ms,
        // so it ends at 3500 ms, just when bringArmsBack places the live arms.
        if (auto arms = scene.placed(ARMS_DOWN))
            arms->moveTo(Design_110_110_BossBehaviorHead::ARMS_X, getScreenY() + getScreenHeight() + 28, 1.0, Easing::quadIn);
    });
    bringArmsBack(second);
}

// Times are counted from the hit, as in stageEvent, not from the end of its steps. After the first
// hit the left arm starts at 4500 ms and the right at 5500; after the second they start at 3500
// and 4500. The right arm thus follows 1000 ms behind in both cases.
void ArmBossScene::bringArmsBack(bool second)
{
    // After the first hit the right arm takes the upper row and the left one the lower; the
    // second hit puts them back as the opening had them. The left arm always comes first.
    later(3500, [second](ArmBossScene& scene) {
        if (auto left = scene._BossArmLeft) {
            // The arms are parked beyond opposite sides of the view: the left one at the right
            // edge, the right one RIGHT_ARM_PARKING px before the left edge.
            left->setX(getScreenX() + getScreenWidth());
            left->setY(second ? UPPER_ROW : LOWER_ROW);
        }
        if (auto right = scene._BossArmRight) {
            right->setX(getScreenX() - RIGHT_ARM_PARKING);
            right->setY(second ? LOWER_ROW : UPPER_ROW);
        }
        if (second) switchArmOn(scene._BossArmLeft, shuttleOf(LEFT_ARM_TYPE));
    });
    later(4500, [second](ArmBossScene& scene) {
        if (second) switchArmOn(scene._BossArmRight, shuttleOf(RIGHT_ARM_TYPE));
        else switchArmOn(scene._BossArmLeft, shuttleOf(LEFT_ARM_TYPE));
        for (const auto& arm : {scene._BossArmRight, scene._BossArmLeft})
            if (arm) arm->alpha = 1;
    });
    if (!second) later(5500, [](ArmBossScene& scene) { switchArmOn(scene._BossArmRight, shuttleOf(RIGHT_ARM_TYPE)); });
}

// `_Active` has to be set before StartMoving is sent, because the shuttle ignores that event while
// it is off. `shuttle` must name the script of this arm's own type, as shuttleOf gives it. A
// missing arm is skipped.
void ArmBossScene::switchArmOn(const menu::ActorRef& arm, const std::string& shuttle)
{
    if (!arm) return;
    arm->setValue("BossBehaviorArm", "_SelfKilled", Value(false));
    arm->setValue(shuttle, "_Active", Value(true));
    arm->say(shuttle, "_customEvent_StartMoving", {});
}

void ArmBossScene::platform(double y)
{
    auto* engine = zorvane::Engine::engine.get();
    auto layer = engine ? engine->getLayerById(0) : nullptr;
    auto p = createRecycledActorOnLayer(getActorType(arena.platformType), PLATFORM_X, y, layer);
    if (p) p->enableBehavior("LayerOrderBehavior");
}

// Puts an ice wall at the decor's position and then bursts the decor into ice pieces. Without the
// decor there is no position to use, so no wall is made either.
void ArmBossScene::iceWall(int decorID)
{
    auto decor = placed(decorID);
    if (!decor) return;
    menu::createOnLayerOf(ICE_WALL_TYPE, *decor, decor->getX(), decor->getY());
    decorBurst(decor, ICE_PIECE_TYPE);
}

// Squashes the hero, lifts him 100 px from 100 ms to 850 ms, drops him 20 px until 1050 ms and
// then gives control back. The player behaviour is off throughout, so it cannot fight the scripted
// moves. The delays match the tween lengths: 100 + 750 = 850 and 850 + 200 = 1050, so change them
// together.
void ArmBossScene::_customEvent_PlayerPushedBack()
{
    auto hero = _Player;
    if (!level::live(hero)) return;
    hero->disableBehavior(level::PLAYER_BEHAVIOR);
    hero->setAnimation("Box");
    // The facing sign goes into the horizontal scale, so a mirrored hero stays mirrored: facing -1
    // gives -1.2 wide and 0.8 high.
    hero->growTo(facingSign(hero) * 1.2, 0.8, 0.1, Easing::linear);
    // The facing read at the hop decides the landing's too.
    auto facing = std::make_shared<double>(1.0);
    // The steps hold the hero weakly, so a waiting timer does not keep a removed actor alive.
    std::weak_ptr<zorvane::models::Actor> weak = hero;
    later(100, [weak, facing](ArmBossScene&) {
        auto h = weak.lock();
        if (!h) return;
        h->moveBy(0, -100, 0.75, Easing::quadOut);
        *facing = facingSign(h);
        h->growTo(*facing * 0.9, 1.1, 0.3, Easing::linear);
        h->setAnimation("Jumping");
    });
    later(850, [weak, facing](ArmBossScene&) {
        auto h = weak.lock();
        if (!h) return;
        h->growTo(*facing * 1.0, 1.0, 0.1, Easing::linear);
        h->setAnimation("Falling");
        h->moveBy(0, 20, 0.2, Easing::quadIn);
    });
    later(1050, [weak](ArmBossScene&) {
        if (auto h = weak.lock()) h->enableBehavior(level::PLAYER_BEHAVIOR);
    });
}

} // namespace scripts::bosses
