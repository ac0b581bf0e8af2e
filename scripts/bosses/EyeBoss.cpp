// The eye's set-up, its timers and its three small effects (frame pulse, smoke ring, spotlight).
#include "scripts/bosses/EyeBoss.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "scripts/terrain/Burst.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts::bosses {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int PUPIL_TYPE = 345;
constexpr int MOUTH_TYPE = 347;
constexpr int BACKGROUND_TYPE = 353;
constexpr int BIG_SPIKES_GROUP = 20;
constexpr int SMOKE_PUFFS = 12;

// Display name -> field name, in declaration order; the last eight are the main eye's alone.
constexpr const char* NAMES[][2] = {
    {"Pupil", "_Pupil"}, {"EyeHome_X", "_EyeHomeX"}, {"EyeHome_Y", "_EyeHomeY"}, {"EyeMaxTravel", "_EyeMaxTravel"},
    {"Angle", "_Angle"}, {"AngleInDegrees", "_AngleInDegrees"}, {"Player", "_Player"}, {"DeltaX", "_DeltaX"},
    {"DeltaY", "_DeltaY"}, {"FollowPlayer", "_FollowPlayer"}, {"Confused", "_Confused"}, {"Mouth", "_Mouth"},
    {"Position_A_x", "_PositionAx"}, {"Position_B_x", "_PositionBx"}, {"Moving", "_Moving"}, {"Distance", "_Distance"},
    {"GoalX", "_GoalX"}, {"NextPosLeft", "_NextPosLeft"}, {"NormalSpeed", "_NormalSpeed"}, {"GoalSet", "_GoalSet"},
    {"Pausing", "_Pausing"}, {"PauseSeconds", "_PauseSeconds"}, {"LastKnownPlayer_X", "_LastKnownPlayerX"},
    {"LastKnownPlayer_Y", "LastKnownPlayerY"}, {"GoalY", "_GoalY"}, {"Floating", "_Floating"},
    {"Middle_Y_Position", "_MiddleYPosition"}, {"FloatingUp", "_FloatingUp"}, {"Y_GoalSet", "_YGoalSet"},
    {"Y_Distance", "_YDistance"}, {"FloatSpeed", "_FloatSpeed"}, {"BigSpikeHole_1", "_BigSpikeHole1"},
    {"BigSpikeHole_2", "_BigSpikeHole2"}, {"BigSpikeHole_3", "_BigSpikeHole3"}, {"BigSpikeHole_4", "_BigSpikeHole4"},
    {"BossStage", "_BossStage"}, {"NextSpikeHole", "_NextSpikeHole"}, {"NextHole", "_NextHole"},
    {"ReadyForNewSpikeHole", "_ReadyForNewSpikeHole"}, {"CurrentSpikeHole", "_CurrentSpikeHole"},
    {"BigSpikeKilled_1", "_BigSpikeKilled1"}, {"PlayerJustHitSpike", "_PlayerJustHitSpike"},
    {"NoSpikesActive", "_NoSpikesActive"}, {"AvalancheIsActive", "_AvalancheIsActive"},
    {"Boss02Background", "_Boss02Background"}, {"EyeJustHit", "_EyeJustHit"}, {"Direction", "_Direction"},
    {"Offset", "_Offset"}, {"Minimum Speed", "_MinimumSpeed"}, {"Maximum Speed", "_MaximumSpeed"},
    {"Middle_X_center", "_MiddleXcenter"}, {"Middle_Y_center", "_MiddleYcenter"}, {"FrameScaleWidth", "_FrameScaleWidth"},
    {"Frame", "_Frame"}, {"FrameScaleHeight", "_FrameScaleHeight"}, {"MeteorLaunchPos", "_MeteorLaunchPos"},
    {"MeteorLaunch_X", "_MeteorLaunchX"}, {"NumberOfMeteors", "_NumberOfMeteors"},
    {"BStage2_SpikeHoleStage", "_BStage2SpikeHoleStage"}, {"BigSpikeKilled_2", "_BigSpikeKilled2"},
    {"NextSpikeHole2", "_NextSpikeHole2"}, {"BigSpikeKilled_3", "_BigSpikeKilled3"}, {"NextSpikeHole3", "_NextSpikeHole3"},
    {"SelfKilled?", "_SelfKilled"}, {"Spotlight", "_Spotlight"}, {"SpotlightScaledWidth", "_SpotlightScaledWidth"},
    {"SpotlightScaledHeight", "_SpotlightScaledHeight"}, {"AnimationInTransition", "_AnimationInTransition"},
    {"FollowPlayer2", "_FollowPlayer2"}, {"ShakeScreen", "_ShakeScreen"},
    // The main eye's alone.
    {"NewSnowball", "_NewSnowball"}, {"SnowballSpeed", "_SnowballSpeed"}, {"ShotDirection", "_ShotDirection"},
    {"Hit", "_Hit"}, {"IceCanon_UpLeft", "_IceCanonUpLeft"}, {"IceCanon_UpRight", "_IceCanonUpRight"},
    {"IceCanon_DownLeft", "_IceCanonDownLeft"}, {"IceCanon_DownRight", "_IceCanonDownRight"},
};
// Must equal the number of entries after the "main eye's alone" mark. The constructor cuts that
// many off the end, so new shared names belong above the mark.
constexpr std::size_t MAIN_ONLY = 8;

} // namespace

// Builds the name map for either kind of eye. The simple one leaves out the last MAIN_ONLY
// entries, and init also gives it no listener on the hero's collisions.
EyeBoss::EyeBoss(const zorvane::behavior::ScriptActorPtr& actor, bool simple)
    : GameActorScript(0, actor, Value()), simple(simple)
{
    const std::size_t count = std::size(NAMES) - (simple ? MAIN_ONLY : 0);
    for (std::size_t i = 0; i < count; ++i) nameMap[NAMES[i][0]] = NAMES[i][1];
    nameMap["Actor"] = "actor";
}

// Runs `step` once after `ms`, handing it the live script. The timer holds the script weakly, so a
// step whose eye has gone by then does nothing; steps should use the reference they are given and
// not capture `this`.
void EyeBoss::later(double ms, std::function<void(EyeBoss&)> step)
{
    std::weak_ptr<EyeBoss> weak = std::static_pointer_cast<EyeBoss>(shared_from_this());
    menu::after(ms, actor.lock(), [weak, step = std::move(step)] {
        if (auto self = weak.lock()) step(*self);
    });
}

// Repeats `step` every `ms` until it returns false or the script is gone. The closure needs the
// handle of a task that does not exist until runPeriodically returns, so both share a cell that is
// filled afterwards. The cell holds the task weakly: a strong handle would let task and closure
// keep each other alive.
void EyeBoss::every(double ms, std::function<bool(EyeBoss&)> step)
{
    std::weak_ptr<EyeBoss> weak = std::static_pointer_cast<EyeBoss>(shared_from_this());
    // The task's own handle ends it once the step asks to stop.
    auto task = std::make_shared<std::weak_ptr<zorvane::behavior::TimedTask>>();
    *task = runPeriodically(ms, Value(zorvane::lang::Function::closure([weak, step, task](const zorvane::lang::Args&) {
                                auto self = weak.lock();
                                if (self && step(*self)) return Value();
                                if (auto t = task->lock()) t->repeats = false;
                                return Value();
                            })),
                            actor.lock());
}

// Returns the reference unchanged and only leaves a trace when it is empty, so callers still have
// to test the result, as setMouth does.
ActorRef EyeBoss::needed(const ActorRef& held, const char* attribute) const
{
    if (!held) zorvane::lang::trace(std::string("Eye boss: ") + attribute + " holds no actor; the step is skipped");
    return held;
}

void EyeBoss::setMouth(const std::string& animation)
{
    if (auto mouth = needed(_Mouth, "_Mouth")) mouth->setAnimation(animation);
}

// Collects the actors the eye works with, makes its pupil and background, starts the opening grin
// and hooks up the events. The hero must be found before the listeners are added, since the last
// one hangs on him. A missing hero or mouth is traced and the set-up goes on without it.
void EyeBoss::init()
{
    auto a = eye();
    if (!a) return;
    a->makeAlwaysSimulate(true);
    const auto heroes = level::liveHeroes();
    // With several live heroes the last in the list is taken.
    if (!heroes.empty()) _Player = heroes.back();
    else zorvane::lang::trace("Eye boss: the scene holds no hero (group 0)");
    _Mouth = menu::lastLiveActorOfType(MOUTH_TYPE);
    if (!_Mouth) zorvane::lang::trace("Eye boss: the scene holds no mouth (actor type 347)");
    const double x = a->getX(), y = a->getY();
    _Pupil = menu::createOnLayerOf(PUPIL_TYPE, *a, x, y);
    if (_Pupil) {
        _Pupil->moveToTop();
        // Created at the eye's top left corner, then centred on it, because the two actors need
        // not be the same size. The background below is treated the same way.
        _Pupil->setXCenter(a->getXCenter());
        _Pupil->setYCenter(a->getYCenter());
    }
    _EyeHomeX = _MiddleXcenter = a->getXCenter();
    _EyeHomeY = _MiddleYcenter = a->getYCenter();
    // Unlike `_MiddleYcenter` this is the top edge, so the two differ by half the eye's height.
    _MiddleYPosition = y;
    _Boss02Background = menu::createOnLayerOf(BACKGROUND_TYPE, *a, x, y);
    if (auto back = _Boss02Background) {
        back->sendToBack();
        back->moveToBottom();
        back->setXCenter(a->getXCenter());
        back->setYCenter(a->getYCenter());
        // Made now but kept invisible; init does not show it.
        back->alpha = 0;
    }
    // The frame is looked up 100 ms after the set-up instead of at once. _customEvent_FrameScaling
    // relies on this reference.
    later(100, [](EyeBoss& self) { self._Frame = menu::lastLiveActorOfType(menu::FRAME_TYPE); });
    // Stays true through the opening grin: the lick at 1000 ms, the normal smile at 1800, the
    // transition at 2000 and the smile at 2100, where it is cleared. The nested delays add up,
    // each counted from the step around it.
    _AnimationInTransition = true;
    later(1000, [](EyeBoss& self) {
        self.setMouth("Lick");
        self.later(800, [](EyeBoss& self) {
            self.setMouth("NormalSmile");
            self.later(200, [](EyeBoss& self) {
                self.setMouth("Transition_B");
                self.later(100, [](EyeBoss& self) {
                    self.setMouth("Smile");
                    self._AnimationInTransition = false;
                });
            });
        });
    });
    auto self = shared_from_this();
    addListener(a->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
    if (auto* engine = zorvane::Engine::engine.get()) {
        // Group ids are raised by GROUP_OFFSET to form the listener keys, so both groups need it
        // added.
        constexpr int32_t KEY = zorvane::models::Actor::GROUP_OFFSET;
        addListenerWithKey2(engine->whenCollidedEvents, KEY + level::PLAYERS_GROUP, KEY + BIG_SPIKES_GROUP,
                            zorvane::lang::getMember(self, "_event_PlayerBigSpike"));
    }
    addListener(a->whenCollided, zorvane::lang::getMember(self, "_event_SelfPlayer"));
    // Hooked to the hero found above, so an eye that starts without one never gets this listener.
    if (!simple && _Player) addListener(_Player->whenCollided, zorvane::lang::getMember(self, "_event_ActorType"));
}

void EyeBoss::_customEvent_FrameScaling()
{
    // Without a frame nothing happens, the guard included.
    if (!_Frame) return;
    // The pulse may return nothing, and then the stored scales keep their earlier values.
    if (auto scales = menu::framePulse(level::LEVEL_BEHAVIOR, _Frame, 2)) {
        _FrameScaleWidth = scales->first;
        _FrameScaleHeight = scales->second;
    }
}

// Throws up to SMOKE_PUFFS dust puffs outward from a circle of radius `_Offset`. The angles are
// drawn at random, so the puffs are not evenly spaced and may overlap. `_Direction` is a field and
// keeps the last angle drawn.
void EyeBoss::_customEvent_GenerateSmoke()
{
    auto a = eye();
    if (!a) return;
    for (int i = 0; i < SMOKE_PUFFS; ++i) {
        auto puff = terrain::makePiece(DUST_TYPE, *a);
        // Ends the whole ring, not just this puff; puffs already thrown stay.
        if (!puff) return;
        _Direction = randomInt(0, 360);
        const double angle = terrain::radians(_Direction);
        // The circle's middle lies on the eye's vertical centre line, 20 px below its top edge.
        // With `_Offset` 30 and direction 90 the puff is centred across the eye and its top is 20
        // + 30 = 50 px below the eye's top. Only x allows for half the puff's size.
        puff->setX(a->getXCenter() - puff->getWidth() / 2 + _Offset * std::cos(angle));
        puff->setY(a->getY() + 20 + _Offset * std::sin(angle));
        // The puff flies along the same angle that placed it, so it moves away from the middle.
        // `_MaximumSpeed` is the random share added to the minimum: 5 and 10 give speeds from 5 up
        // to 15.
        terrain::fling(*puff, _Direction, _MinimumSpeed + randomFloat() * _MaximumSpeed, terrain::DUST);
    }
}

// Lays a light over the view that starts at double size and closes in to fit within 2 s while
// fading in to 0.6. Without the actor a trace is left and `_Spotlight` keeps its old value.
void EyeBoss::_customEvent_Spotlight()
{
    auto spot = menu::createOnFront(SPOTLIGHT_TYPE, getScreenX(), getScreenY());
    if (!spot) {
        zorvane::lang::trace("Eye boss: no spotlight (actor type 281) in the game data");
        return;
    }
    _Spotlight = spot;
    spot->alpha = 0;
    const double width = getScreenWidth(), height = getScreenHeight();
    ScaleUtils::setScale("width", width, *spot);
    ScaleUtils::setScale("height", height, *spot);
    // Read between the two scalings on purpose: these are the percentages that fit the view
    // exactly, and the growth at the end returns to them.
    _SpotlightScaledWidth = ScaleUtils::getScale("w", *spot);
    _SpotlightScaledHeight = ScaleUtils::getScale("h", *spot);
    spot->setXCenter(getScreenXCenter());
    spot->setYCenter(getScreenYCenter());
    // Doubled after centring, as the starting size from which the light shrinks.
    ScaleUtils::setScale("width", width * 2, *spot);
    ScaleUtils::setScale("height", height * 2, *spot);
    spot->fadeTo(0.6, 2, Easing::linear);
    // growTo takes factors and the stored scales are percentages, so 200 becomes 2.0.
    spot->growTo(_SpotlightScaledWidth / 100, _SpotlightScaledHeight / 100, 2, Easing::quadOut);
}

} // namespace scripts::bosses
