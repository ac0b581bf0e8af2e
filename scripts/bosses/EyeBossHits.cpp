// The hero's touches of the eye (hits, stage changes and the win) and his deaths on the big
// spikes and the spike holes; in the variant, the big spikes he breaks by landing on them.
#include "scripts/bosses/EyeBoss.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

#include <cstdint>

namespace scripts::bosses {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::models::actor::Collision;
using zorvane::utils::motion::Easing;

namespace {

// Turns contacts into hits, deaths or broken spikes. An accepted touch of the eye goes through
// hit(), which freezes the eye, shows the blow and then hands over to stageChange() or win(); both
// only book timers, counted from the hit. The next avalanche is booked by stageChange(), and its
// end is what lifts the freeze. Two cooldown flags keep a lasting contact from counting
// repeatedly: _EyeJustHit for the eye, and _PlayerJustHitSpike, shared by the big spikes and the
// spike holes.
constexpr int HIT_SOUND = 593;
constexpr int WIN_SOUND = 549;
constexpr int32_t FLASH = 0xE9D5E1;
constexpr int32_t WON = 0xE1B559;

// What a hit that does not win shows, by the stage at the hit (1 to 3).
struct StageLook {
    const char* frame;
    const char* running;
    int32_t background;
};
constexpr StageLook STAGE_LOOKS[] = {
    {"Pink", "Running", 0xC2C1DD},
    {"Green", "Running_2", 0xC29EF3},
    {"Orange", "Running_3", 0x844EF4},
};

// The stage is a double compared exactly, which works because it starts at 1 and grows by whole
// steps. Stage 1 gives the first entry; stage 4 gives null, which hit() shows as a win, so a stage
// that does not win needs an entry in the table.
const StageLook* lookAt(double stage)
{
    for (int i = 0; i < 3; ++i)
        if (stage == i + 1) return &STAGE_LOOKS[i];
    return nullptr;
}

void killHero(const ActorRef& hero)
{
    if (hero) hero->say(level::PLAYER_BEHAVIOR, "_customEvent_KilledByMovSpike", {});
}

} // namespace

void EyeBoss::_event_SelfPlayer(const Value& event)
{
    auto c = event.as<Collision>();
    // _EyeJustHit covers the first 1000 ms. The eye is shrunk away from 300 to 800 ms and returns
    // at 1300, so the visibility test below covers the gap between 1000 and 1300.
    if (!c || !behaviorEnabled() || _EyeJustHit) return;
    // Only the eye in sight takes a hit. A hit fades and shrinks it away before it comes back
    // in its next form, and its body stays behind at the last size it had before nothing: a hero
    // left standing on that would score again once the hit's second is over, a stage change and
    // an avalanche on top of the ones already under way.
    auto a = eye();
    if (!a || a->alpha <= 0 || a->realScaleX == 0 || a->realScaleY == 0) return;
    auto other = level::actorOf(c->otherActor);
    if (level::groupOf(other) != level::PLAYERS_GROUP) return;
    hit(other);
}

// The win is decided on the stage at the moment of the touch, since stageChange() raises it only
// 1300 ms later. Without an eye actor nothing is changed, not even the cooldown.
void EyeBoss::hit(const ActorRef& toucher)
{
    auto a = eye();
    if (!a) return;
    // A hit at the winning stage or past it wins.
    const bool wins = _BossStage >= winningStage();
    const StageLook* look = wins ? nullptr : lookAt(_BossStage);
    _EyeJustHit = true;
    later(1000, [](EyeBoss& self) { self._EyeJustHit = false; });
    if (!simple) {
        if (_CurrentSpikeHole) _CurrentSpikeHole->setAnimation("Empty");
        if (_NextSpikeHole) _NextSpikeHole->setAnimation("Empty");
    }
    if (look) {
        if (auto hero = needed(_Player, "_Player")) {
            hero->say(level::PLAYER_BEHAVIOR, "_customEvent_NewSpeed", {});
            // The frame takes its new look whether or not the hero is there; a missing hero loses
            // only his new speed and running animation.
            if (_Frame) _Frame->setAnimation(look->frame);
            hero->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value(look->running));
        } else if (_Frame) {
            _Frame->setAnimation(look->frame);
        }
    } else if (_Frame) {
        _Frame->setAnimation("Yellow");
    }
    if (menu::musicOn()) {
        fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.3, 0);
        // The stop is timed to the end of the 0.3 s fade. The variant leaves the channel faded to
        // 0.
        if (!simple) later(300, [](EyeBoss&) { stopSoundOnChannel(menu::MUSIC_CHANNEL); });
    }
    menu::playEffectIfOn(HIT_SOUND);
    if (!simple) level::impactHaptic(1);
    setColorBackground(look ? FLASH : WON);
    if (look) {
        const int32_t colour = look->background;
        // The flash lasts 300 ms before the stage's own colour replaces it. A win keeps its
        // colour, as no second change is booked.
        later(300, [colour](EyeBoss&) { setColorBackground(colour); });
    }
    startShakingScreen(0.01, 0.1);
    _customEvent_FrameScaling();
    _customEvent_GenerateSmoke();
    a->setAnimation("HIT");
    a->growTo(1.3, 0.8, 0.3, Easing::elasticOut);
    // These stay off until avalancheEnd() turns them back on, or the spike holes' flag a little
    // later on the main eye. After a win no avalanche is booked, so the eye keeps still.
    _Floating = _Moving = _FollowPlayer = _Pausing = _ReadyForNewSpikeHole = false;
    _BigSpikeKilled1 = _BigSpikeKilled2 = _BigSpikeKilled3 = true;
    if (!simple) {
        // Read by stageMusic(), which starts nothing while this is true.
        _Hit = true;
        later(2000, [](EyeBoss& self) { self._Hit = false; });
    }
    // Stays up through the stage change and the avalanche; the last step of closeAvalanche()
    // lowers it.
    _AnimationInTransition = true;
    setMouth("Transition_A");
    later(200, [](EyeBoss& self) { self.setMouth("Surprised"); });
    if (simple) {
        // The variant clears the four holes it holds by attribute, the main eye whatever living
        // actors of the hole type the scene has.
        for (int number = 1; number <= 4; ++number)
            if (auto h = hole(number)) h->setAnimation("Empty");
    } else {
        for (const auto& h : menu::liveActorsOfType(SPIKE_HOLE_TYPE)) h->setAnimation("Empty");
    }
    if (toucher) toucher->setXVelocity(0);
    a->setXVelocity(0);
    a->setYVelocity(0);
    // Hides the pupil at once; after a hit that does not win, stageChange() fades it back in at
    // 1400 ms.
    if (_Pupil) _Pupil->alpha = 0;
    level::hitStop(300);
    if (wins) win();
    else stageChange();
}

// Takes the eye away, swaps its form while it is out of sight and brings it back. The order
// matters: the eye is gone by 800 ms, changes at 1300, gets its pupil at 1400 and starts the
// avalanche at 2300, which picks its kind by the new stage.
void EyeBoss::stageChange()
{
    // Times from the hit; the new stage is taken from the stage current at 1300 ms.
    later(300, [](EyeBoss& self) {
        if (auto a = self.eye()) {
            a->fadeTo(0, 0.5, Easing::linear);
            a->growTo(0, 0, 0.5, Easing::backIn);
        }
    });
    later(400, [](EyeBoss& self) { self._customEvent_GenerateSmoke(); });
    later(1300, [](EyeBoss& self) {
        auto a = self.eye();
        if (!a) return;
        const double stage = self._BossStage + 1;
        self._BossStage = stage;
        if (stage == 2) {
            a->setAnimation("Stage02");
        } else if (stage == 3) {
            a->setAnimation("Stage03");
            // Shortens the main eye's pause from 3 to 1, and it stays so in stage 4.
            if (!self.simple) self._PauseSeconds = 1;
            self._NextHole = 1;
        } else if (stage == 4 && !self.simple) {
            a->setAnimation("Stage04");
            self._NextHole = 1;
        }
        // The eye is moved to the middle while it has no size, so the jump is not seen, and it
        // grows back there.
        a->setXCenter(self._MiddleXcenter);
        a->setYCenter(self._MiddleYcenter);
        a->fadeTo(1, 0.3, Easing::linear);
        a->growTo(1, 1, 0.5, Easing::elasticOut);
        if (auto pupil = self._Pupil) {
            pupil->setXCenter(self._MiddleXcenter);
            pupil->setYCenter(self._MiddleYcenter);
            // Shrinks the pupil to nothing, so that the step at 1400 ms can grow it from there.
            ScaleUtils::scale("size", 0, *pupil);
        }
    });
    later(1400, [](EyeBoss& self) {
        if (auto pupil = self._Pupil) {
            pupil->fadeTo(1, 0.3, Easing::linear);
            pupil->growTo(1, 1, 0.5, Easing::elasticOut);
        }
    });
    later(1500, [](EyeBoss& self) {
        self._AnimationInTransition = true;
        self.setMouth("Transition_C");
    });
    later(1700, [](EyeBoss& self) { self.setMouth("Angry"); });
    later(1800, [](EyeBoss& self) { self._PlayerJustHitSpike = false; });
    later(2300, [](EyeBoss& self) {
        // The stage was raised 1000 ms earlier, so a main eye hit in stage 1 reads 2 here and gets
        // the side avalanche; hits in stages 2 and 3 get front and side 2. Past stage 4, or past 3
        // for the variant, none starts.
        const double stage = self._BossStage;
        if (self.simple) {
            if (stage <= 3) self.avalanche(Avalanche::Front);
        } else if (stage <= 2) {
            self.avalanche(Avalanche::Side);
        } else if (stage == 3) {
            self.avalanche(Avalanche::Front);
        } else if (stage == 4) {
            self.avalanche(Avalanche::Side2);
        }
    });
    // These two moods fall 900 and 1100 ms into the avalanche; its own mood chain takes over the
    // mouth 6000 ms after its start.
    later(3200, [](EyeBoss& self) { self.setMouth("Transition_A"); });
    later(3400, [](EyeBoss& self) { self.setMouth("Surprised"); });
}

// The whole ending runs on timers bound to the eye, so the eye is faded and blown up to ten times
// its size but not killed: killing it before 7330 ms would cancel the goal event and leave the
// level without its finish.
void EyeBoss::win()
{
    shoutToScene("_customEvent_LevelCompleted");
    _SelfKilled = true;
    if (auto hero = needed(_Player, "_Player")) heroSettles(hero);
    later(1000, [](EyeBoss& self) {
        if (auto a = self.eye()) {
            a->fadeTo(0, 1, Easing::linear);
            a->growTo(10, 10, 1, Easing::expoOut);
        }
        if (auto mouth = self._Mouth) {
            mouth->fadeTo(0, 1, Easing::linear);
            mouth->growTo(0, 0, 1, Easing::expoOut);
        }
        self._customEvent_GenerateSmoke();
        startShakingScreen(0.01, 1.0);
    });
    later(1500, [](EyeBoss&) { shoutToScene("_customEvent_EndEvent"); });
    later(2000, [](EyeBoss& self) { self._customEvent_Spotlight(); });
    later(5400, [](EyeBoss&) { menu::playEffectIfOn(WIN_SOUND); });
    later(7330, [](EyeBoss&) { sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_GoalEvent_Boss"); });
}

void EyeBoss::heroSettles(const ActorRef& hero)
{
    // Without fixtures the hero can touch nothing more, and with no gravity or speed he hangs
    // where he is until the move at 2000 ms.
    level::destroyFixtures(*hero);
    hero->setIgnoreGravity(true);
    hero->setXVelocity(0);
    hero->setYVelocity(0);
    hero->setAnimation("Box");
    ScaleUtils::scale("width", 100, *hero);
    // The hero floats to the middle of the view and turns once under the spotlight.
    std::weak_ptr<zorvane::models::Actor> weak = hero;
    auto then = [this, weak](double ms, std::function<void(zorvane::models::Actor&)> step) {
        later(ms, [weak, step](EyeBoss&) {
            if (auto h = weak.lock()) step(*h);
        });
    };
    then(2000, [](zorvane::models::Actor& h) {
        // Half his size is taken off because moveTo places the top left corner: with the view's
        // middle at 320 and a width of 40, x is 300. The view is read when the step runs, and the
        // two-second move ends as the next step begins at 4000 ms.
        h.moveTo(getScreenXCenter() - h.getWidth() / 2, getScreenYCenter() - h.getHeight() / 2, 2, Easing::quadInOut);
    });
    then(4000, [](zorvane::models::Actor& h) { h.growTo(1.04, 1.04, 0.4, Easing::elasticOut); });
    then(4300, [](zorvane::models::Actor& h) { h.setAnimation("Standing"); });
    then(4400, [](zorvane::models::Actor& h) { h.growTo(1, 1, 0.3, Easing::elasticOut); });
    then(4900, [](zorvane::models::Actor& h) { h.setAnimation("Spinning"); });
    then(6830, [](zorvane::models::Actor& h) { h.setAnimation("Standing"); });
}

// One flag serves both kinds of spike contact, so a touch of either blocks both for 1000 ms.
void EyeBoss::spikeDebounce()
{
    _PlayerJustHitSpike = true;
    later(1000, [](EyeBoss& self) { self._PlayerJustHitSpike = false; });
}

void EyeBoss::_event_PlayerBigSpike(const Value& event)
{
    auto c = event.as<Collision>();
    if (!c || !behaviorEnabled() || _PlayerJustHitSpike) return;
    spikeDebounce();
    auto hero = level::actorOf(c->thisActor);
    // For the variant the contact side decides: from above the spike breaks, from any other side
    // the hero dies. A break starts the cooldown as well, so the same contact cannot kill him
    // right after it.
    if (simple && c->otherFromTop) breakSpike(level::actorOf(c->otherActor));
    else killHero(hero);
}

// Kills the hero held in _Player, not the actor named in the collision; if none is held, only the
// cooldown starts.
void EyeBoss::_event_ActorType(const Value& event)
{
    auto c = event.as<Collision>();
    if (!c || !behaviorEnabled() || _PlayerJustHitSpike) return;
    if (level::typeOf(level::actorOf(c->otherActor)) != SPIKE_HOLE_TYPE) return;
    spikeDebounce();
    killHero(_Player);
}

void EyeBoss::breakSpike(const ActorRef& spike)
{
    // The flags fill in the order 1, 2, 3, one for each break. Stage 1 needs one break before
    // _NoSpikesActive is set, stage 2 two and stage 3 three.
    if (!_BigSpikeKilled1) _BigSpikeKilled1 = true;
    else if (_BigSpikeKilled2) _BigSpikeKilled3 = true;
    else _BigSpikeKilled2 = true;
    if (_BossStage == 1 || (_BossStage == 2 && _BigSpikeKilled2) || (_BossStage == 3 && _BigSpikeKilled2 && _BigSpikeKilled3))
        _NoSpikesActive = true;
    // Each break books its own reset, and a reset lowers all three flags, whichever break raised
    // them.
    later(10000, [](EyeBoss& self) { self._BigSpikeKilled1 = self._BigSpikeKilled2 = self._BigSpikeKilled3 = false; });
    menu::playEffectIfOn(BREAK_SOUND);
    if (spike) spike->shout("_customEvent_SelfBreak", {});
    startShakingScreen(0.01, 0.1);
    level::hitStop(100, 30);
    // The break has been counted, heard and felt by now; without a spike actor only its own
    // animation is left out.
    if (!spike) return;
    spike->growTo(1.1, 1.1, 0.3, Easing::elasticOut);
    spike->setAnimation("Empty_Warning");
    std::weak_ptr<zorvane::models::Actor> weak = spike;
    // Shrinking starts when the 0.3 s growth ends and takes 0.2 s, so the spike turns empty at 500
    // ms, back at normal size.
    later(300, [weak](EyeBoss&) {
        if (auto s = weak.lock()) s->growTo(1, 1, 0.2, Easing::linear);
    });
    later(500, [weak](EyeBoss&) {
        if (auto s = weak.lock()) s->setAnimation("Empty");
    });
}

} // namespace scripts::bosses
