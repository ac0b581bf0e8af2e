#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/enemies/EnemySupport.h"
#include "scripts/frontend/MenuSupport.h"

#include "zorvane/lang/Value.h"

#include <memory>
#include <string>

namespace zorvane::models {
class Region;
}
namespace zorvane::models::actor {
class Collision;
}

namespace scripts::enemies {

// The evil twin: it stands facing `_Direction` until the hero enters the box 200 px ahead of its
// centre at the height of its upper half, then spots him, shifts into a transition 500 ms later
// and 100 ms after that charges at `_Speed` while it has ground under it. The first turn block
// it touches makes it stuck for good. While charging or stuck, its first contact with the hero
// kills him from the side or lets him smash it from above; a first contact in any other state is
// used up all the same. It presses the ground blocks it stands on like the hero, and dies on
// spikes, moving spikes, another twin, a jump button's side and when it leaves the scene. Its
// attack region goes with it when it dies.
class Design_305_305_EvilTwinBehavior : public GameActorScript, public EnemyBurstAttributes {
public:
    Design_305_305_EvilTwinBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                    const zorvane::lang::Value& engine);

    std::string _Direction = "right";
    std::shared_ptr<zorvane::models::Region> _AttackRegion;
    bool _Attacking = false;
    bool _Running = false;
    double _Speed = 8; // metres per second
    bool _Idle = true;
    bool _HitPlayer = false;
    double _FrameScaleWidth = 0;
    menu::ActorRef _Frame;
    double _FrameScaleHeight = 0;
    bool _OnGround = false;
    bool _HitGround = false;
    menu::ActorRef _Player;
    zorvane::lang::ListPtr _CurrentlySteppingOn;

    void init() override;
    void _event_Updating(double elapsed);
    void _event_SelfEvilTwin(const zorvane::lang::Value& collision);
    void _event_SelfMovSpikes(const zorvane::lang::Value& collision);
    void _event_SelfSpike(const zorvane::lang::Value& collision);
    void _event_SelfJumpButton(const zorvane::lang::Value& collision);
    void _event_EntersRegion(const zorvane::lang::Value& entered);
    void _event_SelfTurnBlock(const zorvane::lang::Value& collision);
    void _event_SelfAny(const zorvane::lang::Value& collision);
    void _event_SelfPlayer(const zorvane::lang::Value& collision);
    void _event_ExitsScene(bool enteredScreen, bool exitedScreen, bool enteredScene, bool exitedScene);
    void _event_SelfKilled();
    void _customEvent_AttackEvent();

    static void registerClass();

private:
    bool facingRight() const { return _Direction == "right"; }
    double facing() const { return facingRight() ? 1.0 : -1.0; }
    // The top-left corner of the attack region for the twin where it is now.
    double regionLeft(const zorvane::models::Actor& a) const;
    // The other actor of a contact in group `group` while the behaviour is enabled; else null.
    menu::ActorRef otherIn(const zorvane::lang::Value& collision, int32_t group,
                           const zorvane::models::actor::Collision** record = nullptr) const;
    void die();
    void hitBy(const menu::ActorRef& hazard);
    void charge(zorvane::models::Actor& a);
    void decay(zorvane::models::Actor& a) const;
    void airborneCheck();
    void removeRegion();
};

} // namespace scripts::enemies
