#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/terrain/Burst.h"

#include "zorvane/lang/Value.h"
#include "zorvane/models/actor/ActorType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace scripts::bosses {

using menu::ActorRef;

inline constexpr int32_t SPIKE_GROUP = 6;
inline constexpr int32_t SHATTER_SOUND = 560;

// A piece burst of the arm boss and its scenes: `count` pieces of `look`, each drawing its angle
// (whole degrees 0 to 360) into `speeds.direction`, placed `speeds.offset` pixels from (x, y)
// along it (its left edge there, or its middle when `centred`; its top edge there on the y
// axis), then flung at minimum + factor x maximum.
void bossBurst(const zorvane::models::Actor& source, double x, double y, bool centred, const terrain::PieceLook& look,
               int count, const terrain::BurstSpeeds& speeds);

// The sign of the hero's x scale for his facing: +1 when his `_Direction` is "right", -1 for
// anything else ("left", or a value that is neither).
double facingSign(const ActorRef& hero);

// What a hero contact touched on a boss part, from the part's collision record: nothing (no
// record, or the other side is not the hero), one of its spike shapes, or any other shape.
enum class HeroTouch { None, Spike, Body };
struct HeroContact {
    HeroTouch touch = HeroTouch::None;
    ActorRef hero;
};
HeroContact heroContact(zorvane::behavior::Script& part, const zorvane::lang::Value& collision);

// The head and the arms: the attributes they share (the burst, the frame pulse, the spike kill,
// the fragment type) and their timers.
class ArmBossPart : public GameActorScript, public terrain::BurstAttributes {
public:
    ArmBossPart(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
                int32_t fragmentType);

    bool _PlayerKilled = false;
    ActorRef _Frame;
    double _FrameScaleWidth = 0;
    double _FrameScaleHeight = 0;
    // Null when the game data has no such type: its bursts then make no fragments.
    zorvane::models::actor::ActorTypePtr _FragmentType;

protected:
    // The spike kill: marks the hero killed by this part and tells him so (he ignores repeats).
    void killHero(const ActorRef& hero);
    // Stops the hero in a 500 ms stun (his own landing sets him walking again).
    void stunHero(const ActorRef& hero);
    // The frame pulse of 2 points through the level controller's guard, recording what it grew.
    void pulseFrame();
    // Sets `_FragmentType` to the type with that id (null when the data has none).
    void setFragmentType(int32_t typeID);
    int32_t fragmentTypeID() const;
    // A task `ms` from now bound to this part's actor, run only while this script exists.
    template <class T>
    void later(double ms, std::function<void(T&)> step)
    {
        std::weak_ptr<T> weak = std::static_pointer_cast<T>(shared_from_this());
        menu::after(ms, actor.lock(), [weak, step] {
            if (auto self = weak.lock()) step(*self);
        });
    }
};

} // namespace scripts::bosses

namespace scripts::bosses {

template <class T>
void registerArmBossPart(zorvane::lang::ClassBuilder<T>& builder)
{
    terrain::registerBurstAttributes(builder);
    builder ZV_FIELD(T, _PlayerKilled) ZV_FIELD(T, _Frame) ZV_FIELD(T, _FrameScaleWidth) ZV_FIELD(T, _FrameScaleHeight)
        ZV_FIELD(T, _FragmentType);
}

} // namespace scripts::bosses
