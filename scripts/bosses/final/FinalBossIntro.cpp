// The final boss scene's start: the cast, the scenery that flies and fades in, the creature's
// entrance up to its first hole change, and the listeners that order the depths, move the pupils
// and fade the vignette every step; with the frame pulse and the short sounds.
#include "scripts/bosses/final/FinalBossActors.h"
#include "scripts/GameIds.h"
#include "scripts/bosses/final/SceneEvents_48.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <string>

namespace scripts {

using namespace finalboss;
using zorvane::behavior::ScaleUtils;
using zorvane::utils::motion::Easing;

namespace {

constexpr int INTRO_MUSIC = 629;
constexpr double DEGREES_PER_RADIAN = 57.29577951308402;
constexpr double RADIANS_PER_DEGREE = 0.01745329251994278;

// A placed actor of the scene, traced once when the scene lacks it.
menu::ActorRef placed(int id, const char* role)
{
    auto actor = zorvane::behavior::Script::getActor(id);
    if (!actor)
        zorvane::lang::trace("SceneEvents_48: scene actor " + std::to_string(id) + " (" + role +
                             ") is missing; the steps that use it are skipped");
    return actor;
}

// Moves and fades the piece over the same time, starting from wherever the caller has put it. A
// missing piece is skipped.
void flyIn(const ActorRef& piece, const FlyIn& row)
{
    if (!piece) return;
    piece->moveTo(row.toX, row.toY, row.seconds, Easing::quadOut);
    piece->fadeTo(1, row.seconds, Easing::linear);
}

// Picks one of two sounds at even odds and leaves the draw in `number`. With effects off it
// returns first, and `number` keeps its old value.
void shortSound(double& number, int one, int zero)
{
    if (!menu::effectsOn()) return;
    number = zorvane::behavior::Script::randomInt(0, 1);
    menu::playEffect(number == 1 ? one : zero);
}

} // namespace

// findCast must run first, because the collision listeners are attached only to colliders it has
// found or created. The handlers are bound by name, so renaming one means changing its string here
// too. shared_from_this needs the object to be held by a shared_ptr already.
void SceneEvents_48::init()
{
    findCast();
    setUpScenery();
    auto self = shared_from_this();
    if (auto* engine = zorvane::Engine::engine.get()) {
        addListener(engine->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
        if (_BossCollision) addListener(_BossCollision->whenCollided, zorvane::lang::getMember(self, "_event_BossCollisionPlayer"));
        if (_BossHoleJumpCollision)
            addListener(_BossHoleJumpCollision->whenCollided, zorvane::lang::getMember(self, "_event_HoleJumpCollisionPlayer"));
        if (_TailCollision) addListener(_TailCollision->whenCollided, zorvane::lang::getMember(self, "_event_TailCollisionPlayer"));
        addListener(engine->whenDrawing, zorvane::lang::getMember(self, "_event_Drawing"));
    }
}

void SceneEvents_48::findCast()
{
    _Boss = placed(BOSS_ID, "the creature");
    _Player = placed(PLAYER_ID, "the hero");
    if (_Player) _Player->makeAlwaysSimulate();
    _Tail = placed(TAIL_ID, "the tail");
    _Boss04Background = placed(BACKGROUND_DISC_ID, "the background disc");
    _BossHoleJumpCollision = placed(LEAP_COLLIDER_ID, "the leap collider");
    hideCollider(_BossHoleJumpCollision);
    _ColorCircle = placed(COLOR_CIRCLE_ID, "the colour circle");
    if (_ColorCircle) _ColorCircle->moveToBottom();
    _FrostedFrame = menu::createOnFront(FROST_TYPE);
    if (_FrostedFrame) {
        ScaleUtils::setScale("width", getScreenWidth() + 20, *_FrostedFrame);
        ScaleUtils::setScale("height", getScreenHeight() + 20, *_FrostedFrame);
        _FrostedFrame->alpha = 0;
        _FrostedFrame->setXCenter(getScreenXCenter());
        _FrostedFrame->setYCenter(getScreenYCenter());
        // Read back after the frame has been stretched to 20 beyond the screen each way, so the
        // stored percentages are those of the full-size frame.
        _FrostedFrameWidthPercentage = ScaleUtils::getScale("w", *_FrostedFrame);
        _FrostedFrameHeightPercentage = ScaleUtils::getScale("h", *_FrostedFrame);
    }
    if (auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE)) _Frame = frame;
    later(100, [](SceneEvents_48& self) {
        if (auto cover = menu::lastLiveActorOfType(menu::COVER_TYPE)) self._Cover = cover;
    });
    show(_Boss, "Invisible");
    show(_Tail, "Invisible");
    const char* roles[] = {"Hole01", "Hole02", "Hole03", "Hole04", "Hole05", "Hole06"};
    // hole(n) gives the member itself, so the assignment fills _Hole01 to _Hole06 in turn; n
    // counts from 1 and the tables from 0.
    for (int n = 1; n <= 6; ++n) hole(n) = placed(HOLES[n - 1].id, roles[n - 1]);
    // Copied after the loop, since before it these members have not yet been filled. The
    // entrance's colour circle and the first dive rely on _CurrentHole being set.
    _CurrentHole = _Hole02;
    _CurrentTailHole = _Hole06;
    setColorBackground(0x000000);
    if (_Boss) {
        const double x = _Boss->getX(), y = _Boss->getY();
        // The collider and pupils are created from the creature's position: at (100, 200) the
        // pupils start at (168, 263). The same 68 and 63 are used in eyeFollowing and must stay
        // equal, or the eyes would jump on the first step.
        _BossCollision = menu::createOnLayerOf(BOSS_COLLIDER_TYPE, *_Boss, x + 60, y + 100);
        hideCollider(_BossCollision);
        _Pupils = menu::createOnLayerOf(PUPILS_TYPE, *_Boss, x + 68, y + 63);
        _EyeHomeX = x + 68;
        _EyeHomeY = y + 63;
        setAlpha(_Pupils, 0);
    }
    _TailCollision = placed(TAIL_COLLIDER_ID, "the tail collider");
    hideCollider(_TailCollision);
}

void SceneEvents_48::setUpScenery()
{
    setAlpha(placed(LAYER_ORDER_PIECE_ID, "the layer-ordered scenery"), 0);
    later(LAYER_ORDER_FLY_IN.atMs, [](SceneEvents_48&) {
        auto piece = getActor(LAYER_ORDER_FLY_IN.id);
        if (piece) piece->setY(LAYER_ORDER_FLY_IN.startY);
        flyIn(piece, LAYER_ORDER_FLY_IN);
    });
    // Pieces are placed and hidden at once, while the second loop only queues their flights, so
    // none shows at its scene position before its turn. NO_START leaves that coordinate as the
    // scene has it.
    for (const FlyIn& row : FLY_IN) {
        auto piece = placed(row.id, "flying scenery");
        if (!piece) continue;
        if (row.startX != NO_START) piece->setX(row.startX);
        if (row.startY != NO_START) piece->setY(row.startY);
        piece->makeAlwaysSimulate();
        piece->alpha = 0;
    }
    for (const FlyIn& row : FLY_IN) {
        // Looks the actor up again when the timer fires, so a piece that is gone by then is
        // skipped in flyIn. The captured row is a reference into the table.
        later(row.atMs, [&row](SceneEvents_48&) { flyIn(getActor(row.id), row); });
    }
    // The list of hidden pieces is separate from the fade table: a piece that is only in FADE_IN
    // keeps its alpha until its own fade starts.
    for (int id : FADE_IN_HIDDEN) setAlpha(placed(id, "fading scenery"), 0);
    for (const FadeIn& row : FADE_IN) {
        later(row.atMs, [&row](SceneEvents_48&) {
            if (auto piece = getActor(row.id)) piece->fadeTo(1, row.seconds, Easing::linear);
        });
    }
    bossEntrance();
}

// Each step starts the ones after it; the last one starts the fight. The entrance is the fight's
// first move: a hit on the creature while it stands out of its hole ends it as a hit ends any
// move, so that its later steps neither show the creature again over the pull-back of the move
// the hit's state change starts (which would then never dive) nor restart the entrance's music.
void SceneEvents_48::bossEntrance()
{
    // If not interrupted, the creature comes out at 2000 ms, stands from 3200, starts to bare its
    // teeth at 5200 and shows them with the music at 5700. "Transition_B" follows at 6700 and the
    // first hole change at 7000.
    const int gen = chain;
    chainLater(2000, gen, [gen](SceneEvents_48& self) {
        show(self._Boss, "ComingOutNormal");
        self.chainLater(300, gen, [](SceneEvents_48& s) { s._customEvent_ShortWhooshSound(); });
        self.chainLater(1200, gen, [gen](SceneEvents_48& s) {
            show(s._Boss, "Normal");
            // The creature stands still here, so the pupils appear and start to follow the hero;
            // pullBackOpening turns both off again when the fight begins.
            s._FollowPlayer = true;
            setAlpha(s._Pupils, 1);
            s.chainLater(2000, gen, [gen](SceneEvents_48& t) {
                show(t._Boss, "NormalToTeeth");
                menu::playEffectIfOn(648);
                t.chainLater(400, gen, [](SceneEvents_48& u) {
                    if (u._Boss) u._Boss->growTo(1.02, 1.06, 0.3, Easing::elasticOut);
                    // Back to its size whatever has happened meanwhile.
                    u.later(300, [](SceneEvents_48& v) {
                        if (v._Boss) v._Boss->growTo(1.0, 1.0, 0.2, Easing::linear);
                    });
                });
                t.chainLater(500, gen, [gen](SceneEvents_48& u) {
                    u._customEvent_FrameScaling();
                    u._customEvent_GrowCircle2();
                    show(u._Boss, "Teeth");
                    if (menu::musicOn()) {
                        loopSoundOnChannel(getSound(INTRO_MUSIC), menu::MUSIC_CHANNEL);
                        setVolumeForChannel(BOSS_MUSIC_VOLUME, menu::MUSIC_CHANNEL);
                    }
                    u.chainLater(1000, gen, [gen](SceneEvents_48& v) {
                        show(v._Boss, "Transition_B");
                        v.chainLater(300, gen, [](SceneEvents_48& w) { w._customEvent_ChangeHole(); });
                    });
                });
            });
        });
    });
}

// Sets the actor one step from the hero's depth: with the hero at 10 it gets 11 or 9. Without a
// hero nothing changes.
void SceneEvents_48::depthBesideHero(const ActorRef& actor, bool above)
{
    if (actor && _Player) actor->setZIndex(_Player->getZIndex() + (above ? 1 : -1));
}

void SceneEvents_48::_event_Updating(double)
{
    if (!behaviorEnabled()) return;
    if (_FrostedFrameActive && _FrostedFrame) {
        _FrostedFrame->setXCenter(getScreenXCenter());
        _FrostedFrame->setYCenter(getScreenYCenter());
    }
    const double heroY = _Player ? _Player->getYCenter() : 0;
    // The 30 shifts the line at which the order flips: with the hero's centre at 300, a tail
    // centred at 320 goes above it and one at 340 below.
    if (_TailActive && _Tail) depthBesideHero(_Tail, _Tail->getYCenter() < heroY + 30);
    // A creature showing "HIT" stays below the hero wherever it stands.
    if (_Boss) depthBesideHero(_Boss, !shows(_Boss, "HIT") && _Boss->getYCenter() < heroY + 30);
    if (_Boss04BackgroundActive && _Boss04Background && _Player) {
        _Boss04Background->setXCenter(_Player->getXCenter());
        _Boss04Background->setYCenter(_Player->getYCenter());
    }
    // Comes after the depth change above, which has just given the creature a new index and could
    // otherwise leave the pupils behind it.
    if (_Pupils) _Pupils->moveToTop();
    eyeFollowing();
    if (_Completed && _Player && !shows(_Player, "Box")) _Player->setAnimation("Box");
    // Runs after the pupils are raised, so during a hole jump the creature ends up on top of them.
    if (_HoleJumping && _Boss) _Boss->moveToTop();
    // Once the end has started, the scenery piece and the dust keep their depth, but the steps
    // above still run.
    if (_EndStarted) return;
    auto piece = getActor(LAYER_ORDER_PIECE_ID);
    if (piece && piece->isAlive()) {
        // The piece goes above the hero only in one of its three standing animations and when its
        // y is smaller; in any other animation it stays below.
        const bool standing = shows(piece, "Out") || shows(piece, "Normal") || shows(piece, "Shaking");
        depthBesideHero(piece, standing && _Player && piece->getY() < _Player->getY());
    }
    for (const auto& puff : menu::liveActorsOfType(DUST_TYPE)) depthBesideHero(puff, false);
}

void SceneEvents_48::eyeFollowing()
{
    if (!_Boss) return;
    // Recomputed each step, so the pupils move with the creature even when they aren't following
    // the hero.
    _EyeHomeX = _Boss->getX() + 68;
    _EyeHomeY = _Boss->getY() + 63;
    if (_Player) {
        // Without a hero the last position stays, and the eyes keep looking there.
        _LastKnownPlayerX = _Player->getXCenter();
        LastKnownPlayerY = _Player->getYCenter();
    }
    if (_FollowPlayer) {
        // The pupils shift by exactly _EyeMaxTravel in the hero's direction, however far away the
        // hero is. A hero level with the eyes and to the right gives angle 0 and an offset of
        // (_EyeMaxTravel, 0); one straight below gives 90 degrees and (0, _EyeMaxTravel).
        _Angle = std::atan2(LastKnownPlayerY - _EyeHomeY, _LastKnownPlayerX - _EyeHomeX);
        _AngleInDegrees = _Angle * DEGREES_PER_RADIAN;
        // Turning to degrees and back leaves the angle practically unchanged; the degree value
        // stays in _AngleInDegrees.
        const double a = _AngleInDegrees * RADIANS_PER_DEGREE;
        _DeltaX = std::cos(a) * _EyeMaxTravel;
        _DeltaY = std::sin(a) * _EyeMaxTravel;
        place(_Pupils, _EyeHomeX + _DeltaX, _EyeHomeY + _DeltaY);
    } else {
        place(_Pupils, _EyeHomeX, _EyeHomeY);
    }
}

void SceneEvents_48::_event_Drawing(const Value&, double, double)
{
    if (!behaviorEnabled() || !_FadeOutVignette) return;
    auto vignette = getValueForScene(level::LEVEL_BEHAVIOR, "_BaseInstance").as<zorvane::graphics::BitmapWrapper>();
    // _VignetteOpacity is a percentage: 40 gives alpha 0.4. Once alpha has reached 0, or when
    // there is no bitmap, the flag is cleared and later draws return early.
    if (vignette && vignette->alpha > 0) vignette->alpha = _VignetteOpacity / 100;
    else _FadeOutVignette = false;
}

void SceneEvents_48::_customEvent_FrameScaling()
{
    // The two scales are overwritten only when framePulse returns a pair; otherwise they keep
    // their earlier values.
    if (const auto from = menu::framePulse(level::LEVEL_BEHAVIOR, _Frame, 2)) {
        _FrameScaleWidth = from->first;
        _FrameScaleHeight = from->second;
    }
}

void SceneEvents_48::_customEvent_ShortWhooshSound()
{
    // This overwrites _RandomNumber, which the hole and move draws also write. They work from a
    // local copy of their draw, so a sound in between doesn't alter their choice.
    shortSound(_RandomNumber, 646, 645);
}

void SceneEvents_48::_customEvent_ShortGrowl()
{
    shortSound(_RandomNumber, 650, 649);
}

} // namespace scripts
