// The arm-boss scene's answer to the head's last hit: the record of the beaten boss and the
// victory show that hands over to the level controller's boss ending.
#include "scripts/bosses/ArmBossArm.h"
#include "scripts/GameIds.h"
#include "scripts/bosses/ArmBossScene.h"
#include "scripts/bosses/BossCompletion.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts::bosses {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int32_t SPIN_SOUND = 549;
constexpr int32_t LINES_TYPE = 39;
constexpr int32_t ENTRANCE_HOLE_TYPE = 23;
constexpr int32_t SHARD = 80;
constexpr int32_t YELLOW = 0xE1B559;
// The last colour equals YELLOW, so the cycle ends on the background that _customEvent_StageEventC
// set at its start.
constexpr int32_t COLOURS[] = {0xD7C283, 0xD58677, 0x899D67, 0x4C8263, 0x6B978E, 0xE1B559};

// One piece of the arena's shatter: a dust puff that fades over `fade` s and drifts by (dx, dy)
// over `drift` s, or a fragment sent off along `angle` at `speed`.
struct Debris {
    // The id of a placed scene actor; the piece starts at that actor's position, and without the
    // actor it is left out.
    int source;
    int32_t type;
    double fade = 0, dx = 0, dy = 0, drift = 0;
    double angle = 0, speed = 0;
};

Debris puff(int source, double fade, double dx, double dy, double drift)
{
    return {.source = source, .type = DUST_TYPE, .fade = fade, .dx = dx, .dy = dy, .drift = drift};
}
// `type` must not be DUST_TYPE: shatter tells puffs from fragments by the type alone and would
// then use the fade and drift, which are 0 here.
Debris thrown(int source, int32_t type, double angle, double speed)
{
    return {.source = source, .type = type, .angle = angle, .speed = speed};
}

// Sources 58 to 61 each give one puff and two fragments, and four more fragments come from the
// sides, 16 pieces in total. Only the two side pieces that use `sidePiece` depend on the season,
// in both their source id and their type.
std::vector<Debris> debrisOf(bool winter)
{
    const int32_t sidePiece = winter ? ICE_PIECE_TYPE : DECOR_PIECE_TYPE;
    return {
        puff(61, 1.0, -50, -50, 1.0),        thrown(61, SHARD, 270, 4),        thrown(61, DECOR_PIECE_TYPE, 300, 6),
        puff(60, 1.1, 40, -55, 1.1),         thrown(60, DECOR_PIECE_TYPE, 270, 7),  thrown(60, SHARD, 90, 3),
        puff(58, 0.9, -35, 55, 0.8),         thrown(58, DECOR_PIECE_TYPE, 250, 8),  thrown(58, SHARD, 280, 6),
        puff(59, 1.2, 60, 40, 1.2),          thrown(59, SHARD, 280, 6),        thrown(59, DECOR_PIECE_TYPE, 250, 5),
        // The winter arena throws ice from its own two side pieces instead.
        thrown(winter ? 77 : 73, sidePiece, 200, 7), thrown(winter ? 76 : 72, sidePiece, 300, 10),
        thrown(65, DECOR_PIECE_TYPE, 290, 10),    thrown(64, DECOR_PIECE_TYPE, 70, 10),
    };
}

// The decor the summer victory grows fivefold and sends off, with where to.
struct Drift {
    int id;
    double dx, dy;
};
// These ids hold for the summer arena only. In winter 76 and 77 are the ice side pieces, which
// shatter throws from and then recycles, so this table must stay out of the winter branch.
constexpr Drift DRIFTS[] = {{80, 0, -100}, {76, -100, -25}, {79, -100, 25}, {78, 100, 25}, {77, 100, -20}};
constexpr int32_t FADED_TYPES[] = {207, 249, 209, 247};
constexpr int RECYCLED[] = {68, 61, 64, 65, 60, 58, 72, 73, 59};
// The summer list with side pieces 72 and 73 replaced by 76 and 77, and with 86 added. Apart from
// 68 and 86, these are the sources debrisOf reads for winter.
constexpr int RECYCLED_WINTER[] = {68, 61, 64, 65, 60, 58, 77, 76, 59, 86};


} // namespace

// Starts the whole victory show. In ms from the hit: 200 the hero floats up, 500 the colours
// begin, 1000 the decor bursts, 3000 the arena shatters, 3200 the hero is centred, 3700 the
// spotlight comes in and 7630 the level controller gets its goal event. The chains run side by
// side and are tied together by these delays alone, so changing one shifts it against the others.
void ArmBossScene::_customEvent_StageEventC()
{
    if (menu::musicOn()) {
        fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.2, 0);
        later(1800, [](ArmBossScene&) { menu::playEffect(STING_SOUND); });
    }
    _Frame = menu::lastLiveActorOfType(menu::FRAME_TYPE);
    if (_Frame) _Frame->setAnimation("Yellow");
    // As in stageEvent, the shuttle is switched off before the arm hears the killed event. Nothing
    // in the show switches the arms on again.
    if (_BossArmRight) {
        _BossArmRight->setValue(shuttleOf(RIGHT_ARM_TYPE), "_Active", Value(false));
        _BossArmRight->say("BossBehaviorArm", "_customEvent_KilledEvent", {});
    }
    if (_BossArmLeft) {
        _BossArmLeft->setValue(shuttleOf(LEFT_ARM_TYPE), "_Active", Value(false));
        _BossArmLeft->say("BossBehaviorArm", "_customEvent_KilledEvent", {});
    }
    // Recorded before any delayed step is set up, so the saved result does not wait for the show
    // to finish.
    recordBossCompletion("ArrowButtonOpen02");
    auto hero = _Player;
    if (hero) {
        // The behaviour stays off for the rest of the show, which moves and animates the hero
        // itself.
        hero->disableBehavior(level::PLAYER_BEHAVIOR);
        hero->setAnimation("Box");
    }
    for (const auto& lines : menu::liveActorsOfType(LINES_TYPE)) lines->alpha = 0;
    if (hero) {
        // Read once and copied into the later step, so the squash and the return to full size use
        // the same side.
        const double facing = facingSign(hero);
        hero->growTo(facing * 1.2, 0.8, 0.1, Easing::linear);
        std::weak_ptr<zorvane::models::Actor> weak = hero;
        later(200, [weak, facing](ArmBossScene&) {
            if (auto h = weak.lock()) h->growTo(facing * 1.0, 1.0, 0.2, Easing::linear);
        });
    }
    later(200, [](ArmBossScene& scene) { scene.victoryFloat(); });
    later(1000, [](ArmBossScene& scene) {
        if (scene._Player) level::destroyFixtures(*scene._Player);
    });
    later(500, [](ArmBossScene& scene) { scene.colourCycle(0); });
    later(1000, [](ArmBossScene& scene) { scene.victoryDecor(); });
    setColorBackground(YELLOW);
}

// Floats the hero to a point 50 px above the centre of the view in 3 s. Positions are left and top
// edges, hence half the spare room: a view 640 wide and a hero 40 wide would give 300 px from the
// left edge. heroCentred follows at 3000 ms, when the move ends.
void ArmBossScene::victoryFloat()
{
    if (auto hero = _Player) {
        // Gravity and any speed left from the fight are taken away first, as they would otherwise
        // pull against the move.
        hero->setIgnoreGravity(true);
        hero->setYVelocity(0);
        hero->moveTo(getScreenX() + (getScreenWidth() - hero->getWidth()) / 2,
                     getScreenY() + (getScreenHeight() - hero->getHeight()) / 2 - 50, 3.0, Easing::quadOut);
    }
    // Both scales 1 at once: a mirrored hero faces right again.
    later(500, [](ArmBossScene& scene) {
        if (scene._Player) scene._Player->growTo(1.0, 1.0, 0, Easing::linear);
    });
    later(3000, [](ArmBossScene& scene) { scene.heroCentred(); });
}

namespace {

// The end of the show, each step 500 ms after the one before (the spin 1930 ms): the hero
// bounces into shape, stands, spins and stands; then the level controller takes over. Without
// a hero the steps keep their times and the hand-over still comes.
struct ShowStep {
    // Delay in ms before this step acts, counted from the step before it, whereas `seconds` below
    // is the length of the growth.
    double after;
    // Null marks the hand-over to the level controller and ends the chain.
    const char* animation;
    // Read only when `seconds` is above 0; a step with 0 changes the animation and leaves the
    // scale alone.
    double growX, growY, seconds;
    bool elastic;
};
// The entry with the null animation must stay last. showStep has no bounds check and stops only
// there. The delays add up to 3930 ms.
constexpr ShowStep SHOW[] = {
    {500, "Box", 1.0, 1.0, 0.5, true}, {500, "Standing", 0, 0, 0, false}, {500, "Spinning", 0, 0, 0, false},
    {1930, "Standing", 0, 0, 0, false}, {500, nullptr, 0, 0, 0, false},
};

} // namespace

// Takes back the 50 px that victoryFloat left above the centre. The half-second move ends as the
// next step squashes the hero to 1.3 by 0.7, from which the first show step springs back.
void ArmBossScene::heroCentred()
{
    if (auto hero = _Player)
        hero->moveTo(getScreenX() + (getScreenWidth() - hero->getWidth()) / 2,
                     getScreenY() + (getScreenHeight() - hero->getHeight()) / 2, 0.5, Easing::quadIn);
    later(500, [](ArmBossScene& scene) {
        scene.spotlightIn();
        if (auto h = scene._Player) {
            h->setYVelocity(0);
            h->setAnimation("Box");
            h->growTo(1.3, 0.7, 0.5, Easing::linear);
        }
        scene.showStep(0);
    });
}

// Waits out one step of SHOW, plays it and calls itself for the next. The step can be captured by
// reference because SHOW is a constant with static storage and outlives the timer.
void ArmBossScene::showStep(std::size_t index)
{
    const ShowStep& step = SHOW[index];
    later(step.after, [index, &step](ArmBossScene& scene) {
        // Tested first, because building a std::string from a null pointer below would be
        // undefined.
        if (!step.animation) {
            sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_GoalEvent_Boss");
            return;
        }
        if (std::string(step.animation) == "Spinning") menu::playEffectIfOn(SPIN_SOUND);
        if (auto h = scene._Player) {
            h->setAnimation(step.animation);
            if (step.seconds > 0) h->growTo(step.growX, step.growY, step.seconds, step.elastic ? Easing::elasticOut : Easing::linear);
        }
        scene.showStep(index + 1);
    });
}

// Finds the scale at which the light just covers the view, then starts it at twice that size and
// shrinks it to fit in 1 s while it fades in to 0.6. The fitting scale is read back before the
// doubling; read later, it would be twice too large and the light would not shrink.
void ArmBossScene::spotlightIn()
{
    _Spotlight = createRecycledActor(getActorType(SPOTLIGHT_TYPE), getScreenX(), getScreenY(), FRONT);
    auto spot = _Spotlight;
    if (!spot) return;
    spot->alpha = 0;
    ScaleUtils::setScale("width", getScreenWidth(), *spot);
    ScaleUtils::setScale("height", getScreenHeight(), *spot);
    _SpotlightScaledWidth = ScaleUtils::getScale("w", *spot);
    _SpotlightScaledHeight = ScaleUtils::getScale("h", *spot);
    spot->setXCenter(getScreenX() + getScreenWidth() / 2.0);
    spot->setYCenter(getScreenY() + getScreenHeight() / 2.0);
    ScaleUtils::setScale("width", getScreenWidth() * 2.0, *spot);
    ScaleUtils::setScale("height", getScreenHeight() * 2.0, *spot);
    spot->fadeTo(0.6, 0.5, Easing::linear);
    // The stored scales are percentages while growTo takes factors, hence the division: 150
    // becomes 1.5.
    spot->growTo(_SpotlightScaledWidth / 100, _SpotlightScaledHeight / 100, 1.0, Easing::quadOut);
}

// Shows one colour and books the next 500 ms later. The first comes 500 ms into the show, so the
// sixth and last comes at 3000 ms, where the bound check ends the chain.
void ArmBossScene::colourCycle(std::size_t step)
{
    setColorBackground(COLOURS[step]);
    if (step + 1 < std::size(COLOURS)) later(500, [step](ArmBossScene& scene) { scene.colourCycle(step + 1); });
}

// In winter the ice walls are simply removed; in summer decor 16 bursts at once and 17 follows 300
// ms later. Either way the shatter comes 2000 ms after this.
void ArmBossScene::victoryDecor()
{
    if (arena.winter) {
        for (const auto& wall : menu::liveActorsOfType(ICE_WALL_TYPE)) recycleActor(wall);
    } else {
        decorBurst(placed(16), DECOR_PIECE_TYPE);
        later(300, [](ArmBossScene& scene) { scene.decorBurst(scene.placed(17), DECOR_PIECE_TYPE); });
    }
    later(2000, [](ArmBossScene& scene) { scene.shatter(); });
}

// Breaks the arena up: the pieces are made first and the decor they come from is recycled
// afterwards, since each piece takes its start from its source's position. Recycling first would
// leave placed() without the sources.
void ArmBossScene::shatter()
{
    if (auto hero = _Player) hero->setValue(level::PLAYER_BEHAVIOR, "_StageFinished", Value(true));
    startShakingScreen(0.01, 0.2);
    if (!arena.winter) menu::playEffectIfOn(SHATTER_SOUND);
    auto* engine = zorvane::Engine::engine.get();
    auto layer = engine ? engine->getLayerById(0) : nullptr;
    for (const Debris& d : debrisOf(arena.winter)) {
        auto source = placed(d.source);
        // A missing source costs only its own piece; the rest of the shatter goes on.
        if (!source) continue;
        auto piece = createRecycledActorOnLayer(getActorType(d.type), source->getX(), source->getY(), layer);
        if (!piece) continue;
        if (d.type == DUST_TYPE) {
            piece->fadeTo(0, d.fade, Easing::linear);
            piece->moveBy(d.dx, d.dy, d.drift, Easing::quadInOut);
        } else {
            piece->setVelocity(d.angle, d.speed);
        }
    }
    // Only summer has this scenery effect: it swells and fades whole actor types over 2 s, and the
    // DRIFTS decor grows fivefold as it moves away.
    if (!arena.winter) {
        for (int32_t type : FADED_TYPES) {
            for (const auto& a : menu::liveActorsOfType(type)) {
                a->growTo(2.0, 2.0, 2.0, Easing::quadInOut);
                a->fadeTo(0, 2.0, Easing::quadInOut);
            }
        }
        for (const Drift& d : DRIFTS) {
            if (auto a = placed(d.id)) {
                a->growTo(5.0, 5.0, 2.0, Easing::quadInOut);
                a->moveBy(d.dx, d.dy, 2.0, Easing::quadInOut);
            }
        }
    }
    // Ids without an actor are passed over. Capturing `this` bare is fine because the lambda is
    // used only before this function returns.
    auto recycle = [this](int id) {
        if (auto a = placed(id)) recycleActor(a);
    };
    if (arena.winter) for (int id : RECYCLED_WINTER) recycle(id);
    else for (int id : RECYCLED) recycle(id);
    for (const auto& button : menu::liveActorsOfType(PAUSE_BUTTON_TYPE)) {
        button->alpha = 0;
        button->setX(0);
        button->setY(0);
    }
    for (const auto& hole : menu::liveActorsOfType(ENTRANCE_HOLE_TYPE)) hole->alpha = 0;
}

} // namespace scripts::bosses
