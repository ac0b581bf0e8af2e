/*
 * Provides the body shared by wing bosses: pupils that watch the hero, floating, hits and the
 * timed steps their shows are built from. init() creates the pupils, hooks the contact and update
 * events and schedules intro(), which the derived class supplies. A contact passes the filters of
 * _event_SelfPlayer() into hit(), which plays the effects and calls the derived changeState().
 * _CurrentBossState says which attacks are due and _CurrentBossStateB which of a state's two forms
 * is open. Delayed work goes through later() and every(), which drop a step once the script or its
 * actor is gone.
 */
#include "scripts/bosses/wing/WingBoss.h"

#include "scripts/bosses/BossHitMarks.h"
#include "scripts/level/LevelSupport.h"
#include "scripts/terrain/Burst.h"

#include "physics/World.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace scripts::bosses::wing {

using zorvane::behavior::ScaleUtils;
using zorvane::behavior::TimedTask;
using zorvane::lang::Value;
using zorvane::models::Actor;
using zorvane::utils::motion::Easing;

namespace {

constexpr double INTRO_MS = 1700;
constexpr double DEBOUNCE_MS = 2000;
constexpr double CONFUSED_MS = 1000;
constexpr double WOBBLE_RADIANS = 0.13962634015954223;     // 8 degrees
constexpr double WOBBLE_BACK_RADIANS = 0.06981317007977111; // 4 degrees
constexpr double DEGREES_PER_RADIAN = 57.29577951308402;
constexpr double RADIANS_PER_DEGREE = 0.01745329251994278;
constexpr int PIECES = 6;
constexpr int32_t WING_FRAGMENT_TYPE = 245;
// The contact burst's pieces grow to twice their size and fade out over 2 s.
constexpr terrain::PieceLook HIT_DUST = {.type = DUST_TYPE, .grow = 2, .fade = true};
constexpr terrain::PieceLook HIT_FRAGMENT = {.type = WING_FRAGMENT_TYPE, .grow = 2, .fade = true};

// Here dy shifts the start from the boss's centre, and moveX and moveY are the whole flight,
// covered in `seconds`. The mirrored rows fly left, the others right.
struct Butterfly {
    int32_t type;
    bool mirrored;
    double dy, moveX, moveY, seconds;
};
constexpr Butterfly BUTTERFLIES[] = {
    {371, false, -40, 300, -100, 3.0}, {375, false, -40, 300, -30, 2.0},  {373, false, 0, 300, 40, 1.5},
    {377, false, -60, 300, 200, 2.8},  {371, true, -20, -300, -200, 3.0}, {375, true, -70, -300, -50, 2.0},
    {373, true, -10, -300, 10, 1.5},   {377, true, -20, -300, 100, 2.8},
};

// The state 2 and 3 forms: the one chosen with the sub-state 1 and with 0.
struct FormPair {
    const char* one;
    const char* zero;
};
// State 2 has its own pair; any other number gets the half forms, so callers should pass 2 or 3.
FormPair formsOf(int state) { return state == 2 ? FormPair{"Yellow", "Red"} : FormPair{"Half_B", "Half_A"}; }

// The forms that take a hit and shut again, and the ending of their closing warnings.
constexpr const char* CLOSING_FORMS[] = {"Yellow", "Green", "Red", "Half_A", "Half_B"};
constexpr std::string_view CLOSING = "_Closing";

// Rounds to the nearest pixel with halves going up: 12.5 gives 13 and -12.5 gives -12.
double wholePixels(double metres) { return std::floor(zorvane::Engine::toPixelUnits(metres) + 0.5); }

// A number the game data gave that is no finite number, or lies beyond what a screen could use,
// goes back to its default, traced.
void keepSane(double& value, const char* field, double fallback)
{
    constexpr double LARGEST = 1e6;
    // A value of exactly 1e6 in either direction is still kept.
    if (std::isfinite(value) && std::abs(value) <= LARGEST) return;
    zorvane::lang::trace(std::string("Wing boss: ") + field + " " + std::to_string(value) + " refused; " +
                         std::to_string(fallback) + " taken");
    value = fallback;
}

} // namespace

// stateBDefault is kept as well as put into the field, because init() needs it again if the game
// data overwrites the field with an unusable number.
WingBoss::WingBoss(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                   double stateBDefault)
    : GameActorScript(placeholder, actor, engine), _CurrentBossStateB(stateBDefault), stateBDefault(stateBDefault)
{
    auto& names = nameMap;
    names["Actor"] = "actor";
    names["EyeHome_X"] = "_EyeHomeX";
    names["EyeHome_Y"] = "_EyeHomeY";
    names["Confused"] = "_Confused";
    names["FollowPlayer"] = "_FollowPlayer";
    names["Player"] = "_Player";
    names["EyeJustHit"] = "_EyeJustHit";
    names["Angle"] = "_Angle";
    // This field has no leading underscore, unlike its X partner, and the string has to match the
    // field's own spelling.
    names["LastKnownPlayer_Y"] = "LastKnownPlayerY";
    names["LastKnownPlayer_X"] = "_LastKnownPlayerX";
    names["AngleInDegrees"] = "_AngleInDegrees";
    names["DeltaX"] = "_DeltaX";
    names["EyeMaxTravel"] = "_EyeMaxTravel";
    names["DeltaY"] = "_DeltaY";
    names["PupilsActive"] = "_PupilsActive";
    names["Pupil_A"] = "_PupilA";
    names["Pupil_B"] = "_PupilB";
    names["EyeHome_B_X"] = "_EyeHomeBX";
    names["EyeHome_B_Y"] = "_EyeHomeBY";
    names["GoalY"] = "_GoalY";
    names["Middle_Y_Position"] = "_MiddleYPosition";
    names["FloatingUp"] = "_FloatingUp";
    names["Y_GoalSet"] = "_YGoalSet";
    names["Y_Distance"] = "_YDistance";
    names["FloatSpeed"] = "_FloatSpeed";
    names["Floating"] = "_Floating";
    names["CurrentBossState"] = "_CurrentBossState";
    names["CurrentKamikazeHole"] = "_CurrentKamikazeHole";
    names["KamikazeHole_A"] = "_KamikazeHoleA";
    names["KamikazeHole_B"] = "_KamikazeHoleB";
    names["Frame"] = "_Frame";
    names["FrameScaleWidth"] = "_FrameScaleWidth";
    names["FrameScaleHeight"] = "_FrameScaleHeight";
    names["EyePosition"] = "_EyePosition";
    names["CurrentBossStateB"] = "_CurrentBossStateB";
    names["Completed"] = "_Completed";
    names["EndOfLevelCoin_1"] = "_EndOfLevelCoin1";
    names["Direction 2"] = "_Direction2";
    names["Offset"] = "_Offset";
    names["Minimum Speed"] = "_MinimumSpeed";
    names["Maximum Speed"] = "_MaximumSpeed";
    names["XofCollision"] = "_XofCollision";
    names["YofCollision"] = "_YofCollision";
}

void WingBoss::init()
{
    auto boss = ownActor();
    if (!boss) return;
    // The checks come first, so nothing below or in a later timer works with an infinite or NaN
    // value from the game data.
    keepSane(_FloatSpeed, "FloatSpeed", 1);
    keepSane(_Offset, "Offset", 6);
    keepSane(_MinimumSpeed, "Minimum Speed", 5);
    keepSane(_MaximumSpeed, "Maximum Speed", 10);
    keepSane(_CurrentBossState, "CurrentBossState", 0);
    keepSane(_CurrentBossStateB, "CurrentBossStateB", stateBDefault);
    keepSane(_CurrentKamikazeHole, "CurrentKamikazeHole", 0);
    if (auto hero = level::liveHeroes(); !hero.empty()) _Player = hero.back();
    // The field is replaced just when a live frame is found; otherwise a frame given by the game
    // data stays.
    if (auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE)) _Frame = frame;
    // The starting height is the middle of the floating, which swings 5 pixels to either side of
    // it.
    _MiddleYPosition = boss->getY();
    _PupilA = menu::createOnLayerOf(PUPIL_TYPE, *boss);
    _PupilB = menu::createOnLayerOf(PUPIL_TYPE, *boss);
    if (_PupilA) {
        _PupilA->setX(boss->getX() + HIGH_PLACEMENT.ax);
        _PupilA->setY(boss->getY() + HIGH_PLACEMENT.ay);
        // The homes are scene positions, not offsets from the boss, so they have to be set again
        // whenever the pupils are to rest elsewhere.
        _EyeHomeX = _PupilA->getX();
        _EyeHomeY = _PupilA->getY();
    }
    if (_PupilB) {
        _PupilB->setX(boss->getX() + HIGH_PLACEMENT.bx);
        _PupilB->setY(boss->getY() + HIGH_PLACEMENT.by);
        _EyeHomeBX = _PupilB->getX();
        _EyeHomeBY = _PupilB->getY();
    }
    // Set here without a check, so a value given as EyeMaxTravel has no effect.
    _EyeMaxTravel = 8;
    for (const auto& pupil : {_PupilA, _PupilB})
        if (pupil) pupil->moveToTop();
    boss->setAnimation("Closed");
    // The boss starts shut with hidden, idle pupils; opened() is what shows them and lets them
    // follow.
    _PupilsActive = false;
    pupilsAlpha(0, 0);
    later(INTRO_MS, [](WingBoss& me) { me.intro(); });
    auto me = shared_from_this();
    addListener(boss->whenCollided, zorvane::lang::getMember(me, "_event_SelfPlayer"));
    addListener(boss->whenUpdated, zorvane::lang::getMember(me, "_event_Updating"));
}

// ---- Timers and looks ----

void WingBoss::later(double delay, std::function<void(WingBoss&)> step)
{
    auto a = ownActor();
    if (!a) return;
    // The timer holds a weak pointer, so a pending step does not keep the script alive. The step
    // is handed the boss as an argument, so callers need not capture `this`. The state is not
    // checked here: a step that belongs to one state has to ask inState() itself.
    std::weak_ptr<WingBoss> weak = std::static_pointer_cast<WingBoss>(shared_from_this());
    menu::after(delay, a, [weak, step = std::move(step)] {
        auto me = weak.lock();
        if (me && me->ownActor()) step(*me);
    });
}

void WingBoss::every(double interval, std::function<void(WingBoss&, TimedTask&)> step)
{
    auto a = ownActor();
    if (!a) return;
    std::weak_ptr<WingBoss> weak = std::static_pointer_cast<WingBoss>(shared_from_this());
    auto callback = zorvane::lang::Function::closure([weak, step = std::move(step)](const zorvane::lang::Args& args) {
        // The running task is the callback's first argument; it is passed on so that the step can
        // end its own loop by clearing repeats.
        auto task = args.empty() ? nullptr : args[0].as<TimedTask>();
        auto me = weak.lock();
        if (me && task && me->ownActor()) step(*me, *task);
        return Value();
    });
    runPeriodically(interval, Value(callback), a);
}

void WingBoss::stateLoop(double interval, double state, std::function<void(WingBoss&)> step)
{
    every(interval, [state, step = std::move(step)](WingBoss& me, TimedTask& task) {
        // The state is looked at on each tick, before the step. A loop that finds another state
        // ends for good, and a return to the state needs a new loop.
        if (!me.inState(state)) {
            task.repeats = false;
            return;
        }
        step(me);
    });
}

void WingBoss::animate(const std::string& animation)
{
    if (auto a = ownActor()) a->setAnimation(animation);
}

std::string WingBoss::animation() const
{
    auto a = ownActor();
    return a ? a->getAnimation() : std::string();
}

void WingBoss::grow(double scale, double seconds, const zorvane::utils::motion::EasingPtr& easing)
{
    if (auto a = ownActor()) a->growTo(scale, scale, seconds, easing);
}

void WingBoss::pupilsAlpha(std::optional<double> a, std::optional<double> b)
{
    // An empty optional leaves that pupil as it is, which differs from passing 0.
    if (_PupilA && a) _PupilA->alpha = *a;
    if (_PupilB && b) _PupilB->alpha = *b;
}

void WingBoss::pupilsScale(double percent)
{
    for (const auto& pupil : {_PupilA, _PupilB})
        if (pupil) ScaleUtils::scale("size", percent, *pupil);
}

void WingBoss::placePupils(const PupilPlacement& at)
{
    auto boss = ownActor();
    if (!boss) return;
    const double x = boss->getX(), y = boss->getY();
    if (_PupilA) {
        _PupilA->setX(x + at.ax);
        _PupilA->setY(y + at.ay);
        // The homes move with the pupils; otherwise the next followHero() would put them back
        // around the old ones.
        _EyeHomeX = _PupilA->getX();
        _EyeHomeY = _PupilA->getY();
    }
    if (_PupilB) {
        _PupilB->setX(x + at.bx);
        _PupilB->setY(y + at.by);
        _EyeHomeBX = _PupilB->getX();
        _EyeHomeBY = _PupilB->getY();
    }
}

void WingBoss::transform(const std::string& transition, const std::string& form, std::optional<double> a,
                         std::optional<double> b)
{
    animate(transition);
    // The transition gets 100 ms, and the pupils change together with the form, so they do not
    // show over a half-open boss.
    later(100, [form, a, b](WingBoss& me) {
        me.animate(form);
        me.pupilsAlpha(a, b);
    });
}

void WingBoss::pulse()
{
    grow(1.1, 0.3, Easing::elasticOut);
    later(300, [](WingBoss& me) { me.grow(1.0, 0.2, Easing::quadIn); });
}

void WingBoss::formToggle(int state, bool growSelf)
{
    const FormPair forms = formsOf(state);
    // Flips the sub-state, and a value other than 1 counts as zero. In state 3 with 0 stored, it
    // becomes 1, Half_B opens, pupil A is hidden and pupil B shown; the next call goes back to
    // Half_A.
    const bool toOne = _CurrentBossStateB != 1;
    // Stored before the timer, so that a closingStep() from now on shuts the form being opened.
    _CurrentBossStateB = toOne ? 1 : 0;
    const std::string form = toOne ? forms.one : forms.zero;
    // Yellow shows both pupils, red none (they stay as they were: hidden); each half form one.
    std::optional<double> a, b;
    if (state == 2 && toOne) a = b = 1.0;
    if (state == 3) {
        a = toOne ? 0.0 : 1.0;
        b = toOne ? 1.0 : 0.0;
    }
    animate("Transform_" + form);
    if (growSelf) pulseSwell();
    later(100, [form, a, b](WingBoss& me) {
        me.animate(form);
        me.pupilsAlpha(a, b);
    });
}

void WingBoss::closingStep(int state)
{
    const FormPair forms = formsOf(state);
    // Plays the transition of the form now open and leaves the sub-state alone; the next
    // formToggle() does the flip. With Half_A open this is Transform_Half_A, and Half_B opens
    // next.
    animate(std::string("Transform_") + (_CurrentBossStateB != 0 ? forms.one : forms.zero));
    pupilsAlpha(0, 0);
    later(100, [](WingBoss& me) { me.animate("Closed"); });
}

void WingBoss::warnClosing()
{
    const std::string now = animation();
    // The match is on the whole name: Red becomes Red_Closing, while Closed, a hit look or a
    // warning already showing is left alone.
    for (const char* form : CLOSING_FORMS)
        if (now == form) animate(now + std::string(CLOSING));
}

void WingBoss::warnBefore(double closingAt, double state)
{
    // closingAt is in milliseconds from now. A closing nearer than the warning time gives a
    // negative delay, which is raised to 0, so the warning comes at once.
    later(std::max(0.0, closingAt - CLOSING_WARNING_MS), [state](WingBoss& me) {
        if (me.inState(state)) me.warnClosing();
    });
}

void WingBoss::pulseSwell()
{
    // Has the size and timing of pulse(), but settles at an even pace instead of easing in.
    grow(1.1, 0.3, Easing::elasticOut);
    later(300, [](WingBoss& me) { me.grow(1.0, 0.2, Easing::linear); });
}

void WingBoss::setBackground(int32_t colour) { setColorBackground(colour); }

void WingBoss::stateLook(int32_t colour, const std::string& frame)
{
    setBackground(colour);
    if (_Frame) _Frame->setAnimation(frame);
}

void WingBoss::greenLook()
{
    // Needed besides the low placement: the update recomputes the homes' height from _EyePosition,
    // and an older "Up" would lift the pupils again.
    _EyePosition = "Down";
    stateLook(STATE1_COLOUR, "Pink");
    animate("Green");
    pupilsAlpha(1, 1);
    pupilsScale(35);
    placePupils(LOW_PLACEMENT);
}

void WingBoss::openIntro(const zorvane::utils::motion::EasingPtr& settle, std::function<void(WingBoss&)> atTransform)
{
    grow(0.9, 0.2, Easing::quadIn);
    // Counted from the call, the boss shrinks until 200 ms, and at 400 ms Transform_Yellow starts
    // and atTransform runs in the same step. The settling takes 0.4 s, so it is still under way
    // then.
    later(200, [settle, atTransform = std::move(atTransform)](WingBoss& me) {
        me.grow(1.0, 0.4, settle);
        me.later(200, [atTransform](WingBoss& m) {
            m.animate("Transform_Yellow");
            atTransform(m);
        });
    });
}

void WingBoss::opened()
{
    animate("Yellow");
    for (const auto& pupil : {_PupilA, _PupilB})
        if (pupil) pupil->fadeTo(1, 0.1, Easing::linear);
    _Floating = true;
    // Following waits for the 0.1 s fade to end, so the pupils come into view at rest.
    later(100, [](WingBoss& me) { me._PupilsActive = true; });
}

void WingBoss::colourCycle(std::size_t from)
{
    if (from >= std::size(END_CYCLE)) return;
    // Each call sets one timer that shows one colour and starts the next call. The first colour
    // therefore comes 500 ms after the start, and the chain ends by itself past the last entry.
    later(500, [from](WingBoss& me) {
        me.setBackground(END_CYCLE[from]);
        me.colourCycle(from + 1);
    });
}

void WingBoss::butterflyRelease()
{
    auto boss = ownActor();
    if (!boss) return;
    for (const Butterfly& b : BUTTERFLIES) {
        auto fly = menu::createOnLayerOf(b.type, *boss, boss->getXCenter(), boss->getYCenter());
        if (!fly) continue;
        // A negative width flips the picture, so that the butterfly faces the way it flies.
        if (b.mirrored) ScaleUtils::scale("width", -100, *fly);
        // Placed by its centre after the flip, so both directions start from the boss's middle.
        fly->setXCenter(boss->getXCenter());
        fly->setYCenter(boss->getYCenter() + b.dy);
        fly->setAnimation("Moving");
        fly->moveToTop();
        fly->moveBy(b.moveX, b.moveY, b.seconds, Easing::quadIn);
    }
}

void WingBoss::heroOutOfPlay()
{
    if (!_Player) return;
    _Player->setIgnoreGravity(true);
    auto* world = _Player->physicsWorld();
    // Gravity is already off by now, also for a hero without a body. Past this check his fixtures
    // go one by one while the body stays; with no fixtures left, he collides with nothing.
    if (_Player->physicsMode != zorvane::models::NORMAL_PHYSICS || !_Player->getBody() || !world) return;
    // The next fixture is taken before this one goes.
    for (b2Fixture* f = _Player->getBody()->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        world->destroyFixture(f);
        f = next;
    }
}

// ---- Shared custom events ----

void WingBoss::_customEvent_FrameScaling()
{
    auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE);
    // An empty result means that no pulse was started, and then the frame and its scales keep
    // their former values.
    if (auto scales = menu::framePulse(level::LEVEL_BEHAVIOR, frame, 2)) {
        _Frame = frame;
        _FrameScaleWidth = scales->first;
        _FrameScaleHeight = scales->second;
    }
}

void WingBoss::_customEvent_CollisionDetails()
{
    auto boss = ownActor();
    if (!boss) return;
    // The burst point and speeds come from fields, so hit() has to store the contact point before
    // it calls this.
    const terrain::BurstSpeeds speeds{_Direction2, _Offset, _MinimumSpeed, _MaximumSpeed};
    terrain::burst(*boss, _XofCollision, _YofCollision, HIT_DUST, PIECES, speeds);
    terrain::burst(*boss, _XofCollision, _YofCollision, HIT_FRAGMENT, PIECES, speeds);
}

// ---- The hit ----

void WingBoss::_event_SelfPlayer(const Value& event)
{
    auto c = event.as<zorvane::models::actor::Collision>();
    auto boss = ownActor();
    if (!c || !boss || !behaviorEnabled()) return;
    if (level::groupOf(level::actorOf(c->otherActor)) != level::PLAYERS_GROUP) return;
    // _EyeJustHit drops contacts for 2 s after a hit, so one touch with several contacts counts
    // once. _Completed drops them after the last hit.
    if (_EyeJustHit || _Completed) return;
    // Every contact that gets this far pulses the frame, a hit or not.
    _customEvent_FrameScaling();
    // The touched shape must belong to the boss's own group; a touch on a shape of another group
    // ends here with just the frame's pulse.
    auto own = internalGetGroup(level::actorOf(c->thisActor), c->thisShape, c.get());
    if (!own || own->ID != boss->getGroupID()) return;
    hit(*c);
}

void WingBoss::hit(const zorvane::models::actor::Collision& c)
{
    auto boss = ownActor();
    if (_Frame) _Frame->setAnimation("Yellow");
    if (auto other = level::actorOf(c.otherActor)) other->setXVelocity(0);
    setBackground(HIT_COLOUR);
    // Set before the effects and the state change, and cleared by the timer below after
    // DEBOUNCE_MS.
    _EyeJustHit = true;
    hitSounds();
    if (finalBlow()) startShakingScreen(0.02, 0.2);
    else startShakingScreen(0.01, 0.1);
    // The middle of the floating stays where it was, so the floating carries the boss back from
    // this 5 pixel push.
    if (inState(1)) boss->setY(boss->getY() + 5);
    // Points overwrite each other, so the burst below uses the last valid one. With no valid point
    // the fields keep the previous position.
    for (const auto& point : *c.points) {
        if (!point) continue;
        _XofCollision = wholePixels(point->x);
        _YofCollision = wholePixels(point->y);
        if (!finalBlow()) wobble(_XofCollision);
    }
    _customEvent_CollisionDetails();
    for (const auto& pupil : {_PupilA, _PupilB})
        if (pupil) pupil->growTo(0.5, 0.5, 0.5, Easing::elasticOut);
    later(DEBOUNCE_MS, [](WingBoss& me) { me._EyeJustHit = false; });
    if (showsHitForms()) {
        std::string now = boss->getAnimation();
        // A closing warning that is hit shows its form's hit look, not the warning.
        if (now.size() > CLOSING.size() && now.ends_with(CLOSING)) {
            // Yellow_Closing, 14 characters, loses the 8 of the ending and becomes Yellow, which
            // then turns into Yellow_HIT. Red_Closing goes back to plain Red, as Red has no hit
            // look in the list below.
            now.resize(now.size() - CLOSING.size());
            boss->setAnimation(now);
        }
        for (const char* form : {"Yellow", "Green", "Half_A", "Half_B"}) {
            if (now != form) continue;
            boss->setAnimation(now + "_HIT");
            break;
        }
    }
    // Comes after the checks above because they are about the state the hit landed in.
    changeState();
    // The arena's row of marks counts the hits: the state change has just raised the state, one
    // a hit, from 0 before the first.
    showHitsTaken(_CurrentBossState);
}

void WingBoss::wobble(double pointX)
{
    auto boss = ownActor();
    // Tilts 8 degrees one way for a point right of the centre and the other way for the rest, then
    // turns back 4 degrees at 600 ms and 4 more at 700. The turns add up to zero, so overlapping
    // wobbles leave no lasting tilt.
    const double sign = boss->getXCenter() < pointX ? 1 : -1;
    boss->rotate(sign * WOBBLE_RADIANS);
    later(600, [sign](WingBoss& me) {
        if (auto b = me.ownActor()) b->rotate(-sign * WOBBLE_BACK_RADIANS);
        me.later(100, [sign](WingBoss& again) {
            if (auto b = again.ownActor()) b->rotate(-sign * WOBBLE_BACK_RADIANS);
        });
    });
}

// ---- The update ----

void WingBoss::_event_Updating(const Value&)
{
    auto boss = ownActor();
    if (!boss || !behaviorEnabled()) return;
    // Repeated on each update, so nothing that pushes the hero after the last hit can carry him
    // off.
    if (_Completed && _Player) {
        _Player->setXVelocity(0);
        _Player->setYVelocity(0);
        // The derived class decides by the current animation whether Box has to be set again.
        if (reboxes(_Player->getAnimation())) _Player->setAnimation("Box");
    }
    // The floating moves the boss, so the homes' height is taken from it anew before followHero()
    // uses it. Any other value leaves the homes where they were placed.
    if (_EyePosition == "Up") _EyeHomeY = _EyeHomeBY = boss->getY() + EYE_UP;
    else if (_EyePosition == "Down") _EyeHomeY = _EyeHomeBY = boss->getY() + EYE_DOWN;
    followHero();
    if (_Floating) floatStep(*boss);
}

void WingBoss::followHero()
{
    if (_Player) {
        const double shown = _Player->alpha * 100;
        // The position is noted just while the hero is fully visible. Once he starts to fade, the
        // pupils keep looking at the place where he was last seen.
        if (shown == 100) {
            _LastKnownPlayerX = _Player->getX();
            LastKnownPlayerY = _Player->getY();
        }
        if (_FollowPlayer && shown <= 0 && !_Confused) {
            _Confused = true;
            later(CONFUSED_MS, [](WingBoss& me) { me._Confused = false; });
        } else if (_PupilsActive && !_FollowPlayer && shown == 100 && !_EyeJustHit) {
            // Following begins when the pupils are active, the hero is fully shown and the boss is
            // not recovering from a hit.
            _FollowPlayer = true;
        }
    }
    if (_FollowPlayer) {
        placePupil(_PupilA, _EyeHomeX, _EyeHomeY);
        placePupil(_PupilB, _EyeHomeBX, _EyeHomeBY);
    } else if (!_Confused) {
        // Until following begins, the pupils rest on their homes, which lets them ride along as
        // the homes' height changes.
        if (_PupilA) _PupilA->setX(_EyeHomeX), _PupilA->setY(_EyeHomeY);
        if (_PupilB) _PupilB->setX(_EyeHomeBX), _PupilB->setY(_EyeHomeBY);
    }
}

void WingBoss::placePupil(const ActorRef& pupil, double homeX, double homeY)
{
    // Puts the pupil on a circle around its home, on the side of the hero's last known position.
    // With him 30 right and 40 below and a travel of 8, the angle is about 53 degrees and the
    // offset 4.8 right and 6.4 down. The distance does not matter, so the pupil is at full travel
    // even when he is near.
    _Angle = std::atan2(LastKnownPlayerY - homeY, _LastKnownPlayerX - homeX);
    _AngleInDegrees = _Angle * DEGREES_PER_RADIAN;
    _DeltaX = std::cos(_AngleInDegrees * RADIANS_PER_DEGREE) * _EyeMaxTravel;
    _DeltaY = std::sin(_AngleInDegrees * RADIANS_PER_DEGREE) * _EyeMaxTravel;
    // The angle and offset fields are written even without a pupil. Both pupils share them, so
    // after followHero() they hold pupil B's values.
    if (!pupil) return;
    pupil->setX(homeX + _DeltaX);
    pupil->setY(homeY + _DeltaY);
}

void WingBoss::floatStep(Actor& boss)
{
    if (!_YGoalSet) {
        // The goal is fixed once per swing and stays until it is reached: around a middle of 100
        // the boss goes between 95 and 105.
        _GoalY = _FloatingUp ? _MiddleYPosition - 5 : _MiddleYPosition + 5;
        _YGoalSet = true;
    }
    const double y = boss.getY();
    _YDistance = std::abs(std::abs(y) - std::abs(_GoalY));
    // Slows the boss near its goal: with a float speed of 1 it moves at 1 from 5 pixels away, but
    // at 0.5 from half a pixel.
    const double speed = std::min(_YDistance, _FloatSpeed);
    boss.setYVelocity(_FloatingUp ? -speed : speed);
    // Tests for reaching or passing the goal, so a boss pushed beyond it turns round too. Clearing
    // _YGoalSet makes the next update choose the opposite goal.
    if ((_FloatingUp && y <= _GoalY) || (!_FloatingUp && y >= _GoalY)) {
        boss.setYVelocity(0);
        _FloatingUp = !_FloatingUp;
        _YGoalSet = false;
    }
}

} // namespace scripts::bosses::wing
