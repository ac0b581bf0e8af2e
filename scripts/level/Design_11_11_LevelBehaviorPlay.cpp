// The level controller during play: coins with the speed beat, keys, and the frame pulse.
#include "scripts/level/Design_11_11_LevelBehavior.h"

#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::models::actor::Collision;
using zorvane::utils::motion::Easing;

namespace {

constexpr int WINGED_COIN = 267;
constexpr double CARRY_SPEED = 5; // his speed while he carries a coin

} // namespace

// Counts the coin, plays its effects and puts the hero into a short carrying state, which the 650
// ms timer ends. The coin is counted even when the hero cannot be resolved, and only his part is
// skipped.
void Design_11_11_LevelBehavior::_event_PlayerCoin(const Value& event)
{
    auto c = event.as<Collision>();
    if (!c || !behaviorEnabled()) return;
    auto coin = level::actorOf(c->otherActor);
    auto hero = level::actorOf(c->thisActor);
    // The coin's animation is its taken flag: the engine reports the contact in every step.
    if (!coin || coin->getAnimation() != "Normal") return;
    // A winged coin is halted and its movement switched off, so that it fades where it was
    // touched. The behaviour is looked up first because the type alone does not prove that it is
    // attached.
    if (level::typeOf(coin) == WINGED_COIN && coin->behaviors && coin->behaviors->hasBehavior("CoinWingsMovement")) {
        coin->setXVelocity(0);
        coin->setYVelocity(0);
        coin->setValue("CoinWingsMovement", "_Active", Value(false));
    }
    coin->setAnimation("Taken");
    _CoinsCollected += 1;
    // The behaviour's own count always rises, but the game-wide one is left alone while a
    // checkpoint is active. An attribute that was never set counts as 0, so the first coin stores
    // 1.
    if (!menu::gameFlag("CheckpointActive")) {
        const Value stored = getGameAttribute("CoinsCollected");
        const double before = stored.isNull() ? 0 : menu::number(stored);
        setGameAttribute("CoinsCollected", Value(before + 1));
    }
    menu::playEffectIfOn(546);
    _customEvent_FrameScaling();
    coin->fadeTo(0, 1, Easing::linear);
    coin->growTo(1.5, 1.5, 1, Easing::elasticOut);
    if (_YellowColor) {
        _YellowColor->alpha = 1;
        _YellowColor->fadeTo(0, 1, Easing::linear);
    }
    // While this is set, _event_Updating keeps the flash centred in a scrolling level. The 1000 ms
    // match the one second fade.
    _YellowColorActive = true;
    later(1000, [](Design_11_11_LevelBehavior& self) { self._YellowColorActive = false; });
    if (!hero) return;
    hero->setValue(level::PLAYER_BEHAVIOR, "_GettingCoin", Value(true));
    hero->setAnimation("WithCoin");
    hero->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value("WithCoin"));
    hero->setValue(level::PLAYER_BEHAVIOR, "_Speed", Value(CARRY_SPEED));
    // The music is muted, not stopped. _customEvent_ChangeBeat brings the volume back when the
    // timer fires.
    setVolumeForChannel(0, menu::MUSIC_CHANNEL);
    // A weak pointer keeps the pending timer from holding the hero alive. If he is gone by then,
    // the whole callback is skipped.
    std::weak_ptr<zorvane::models::Actor> weakHero = hero;
    later(650, [weakHero](Design_11_11_LevelBehavior& self) {
        auto h = weakHero.lock();
        if (!h) return;
        // The new speed is requested before the beat and the running animation are chosen, because
        // both read _CurrentSpeedStage afterwards.
        h->say(level::PLAYER_BEHAVIOR, "_customEvent_NewSpeed", {});
        self._customEvent_ChangeBeat();
        h->setValue(level::PLAYER_BEHAVIOR, "_GettingCoin", Value(false));
        const double stage = menu::number(h->getValue(level::PLAYER_BEHAVIOR, "_CurrentSpeedStage"));
        if (stage == 1) h->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value("Running"));
        else if (stage == 2) h->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value("Running_2"));
        else if (stage == 3) h->setValue(level::PLAYER_BEHAVIOR, "_MovingAnimation", Value("Running_3"));
        // The running animation is applied at once only if he is moving and not stunned. Otherwise
        // just the stored name has changed.
        if (h->getXVelocity() != 0 && !h->getValue(level::PLAYER_BEHAVIOR, "_Stunned").asBool())
            h->setAnimation(h->getValue(level::PLAYER_BEHAVIOR, "_MovingAnimation").toString());
    });
}

// Loops the beat that fits the hero's speed stage on the music channel. Stages 3 and 4 share one
// beat. At any other stage, or without a hero, no new loop starts.
void Design_11_11_LevelBehavior::_customEvent_ChangeBeat()
{
    if (!menu::musicOn() || !_BackgroundBeatON) return;
    const double stage = _Player ? menu::number(_Player->getValue(level::PLAYER_BEHAVIOR, "_CurrentSpeedStage")) : 0;
    const Value* beat = nullptr;
    if (stage == 1) beat = &_Beat125x;
    else if (stage == 2) beat = &_Beat15x;
    else if (stage == 3 || stage == 4) beat = &_Beat2x;
    if (beat) {
        if (auto sound = beat->as<zorvane::models::Sound>()) loopSoundOnChannel(sound, menu::MUSIC_CHANNEL);
    }
    // Set even when no beat was chosen, since _event_PlayerCoin may have muted the channel. The
    // stored volume is a percentage, so 100 becomes 1.
    setVolumeForChannel(_BackgroundBeatVolume / 100, menu::MUSIC_CHANNEL);
}

void Design_11_11_LevelBehavior::_customEvent_FrameScaling()
{
    // The guard is this behaviour's own `_FrameIsScaling`, reached by name like every other pulse's.
    const auto from = menu::framePulse(level::LEVEL_BEHAVIOR, _Frame, 2);
    // An empty result means that no pulse was started, so the saved sizes must stay as they are.
    if (!from) return;
    _FrameScaleWidth = from->first;
    _FrameScaleHeight = from->second;
}

// Works like the coin pickup: the change to "Taken" comes first, so later contacts with the same
// key return early. What the key does beyond the effects is left to its own KeyBehavior.
void Design_11_11_LevelBehavior::_event_PlayerKey(const Value& event)
{
    auto c = event.as<Collision>();
    if (!c || !behaviorEnabled()) return;
    auto key = level::actorOf(c->otherActor);
    if (!key || key->getAnimation() != "Normal") return;
    key->setAnimation("Taken");
    _customEvent_FrameScaling();
    key->say("KeyBehavior", "_customEvent_KeyHIT", {});
    menu::playEffectIfOn(546);
    key->fadeTo(0, 1, Easing::linear);
    key->growTo(1.5, 1.5, 1, Easing::elasticOut);
}

} // namespace scripts
