#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/terrain/Burst.h"

#include "zorvane/lang/Value.h"

#include <string>

namespace zorvane::models::actor {
class Collision;
}

namespace scripts::enemies {

// The moving spike (actor types 47, 88 and 263): frozen without gravity while off screen, it
// wakes on screen and walks the ground at `_Speed` (metres per second) the way `_WalkDirection`
// says, turning when its side meets something above its foot line (`_ycollision` pixels below
// its top). It kills the hero who touches its side or whom it lands on (that one only once), and
// is smashed by a hero landing on its top unless it is spiked there (`_TopSpike`); type 263 then
// leaves a coin on him. Falling (3 m/s or more), it breaks the push blocks, breakable blocks and
// ice it lands on. It bursts into fragments and dust when it dies. `_OnGround` is read by the
// sinking-block scripts of its own actor.
class Design_35_35 : public GameActorScript, public terrain::BurstAttributes {
public:
    Design_35_35(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    double _Speed = 10;
    bool _Active = false;
    std::string _WalkDirection = "right";
    bool _OnGround = false;
    bool _HitGround = false;
    bool _KilledPlayer = false;
    bool _TopSpike = false;
    double _ycollision = 0; // pixels below the top edge
    menu::ActorRef _Cover;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    zorvane::lang::Value _FragmentType = zorvane::lang::Value(82); // an actor type, or its id
    bool _HittingIceBlock = false;
    double _FrameScaleWidth = 0;  // percent
    menu::ActorRef _Frame;
    double _FrameScaleHeight = 0; // percent
    bool _Smashing = false;
    bool _Moving = true;
    std::string _Direction2 = "right";
    bool _Falling = false;
    bool _CanBreakBreakable = true;
    bool _ReadyToSmash = true;
    bool _HitIceWall = false;
    bool _Started = false;
    bool _Debug = false;

    void init() override;
    void _event_Updated(double elapsed);
    void _event_ExitScreen(bool enteredScreen, bool exitedScreen, bool enteredScene, bool exitedScene);
    void _event_ActorAny(const zorvane::lang::Value& collision);
    void _event_SelfKilled();
    void _customEvent_FrameScaling();

    static void registerClass();

private:
    void sleep(zorvane::models::Actor& a);
    // The contact rules, each telling whether the contact is done with.
    void heroContact(zorvane::models::Actor& a, const menu::ActorRef& hero, const zorvane::models::actor::Collision& c);
    bool pushBlockContact(const menu::ActorRef& other, double vy);
    bool breakableContact(const menu::ActorRef& other, double vy);
    void iceBlockHit(const zorvane::models::Actor& a, const menu::ActorRef& ice, double vy);
    void sideContact(const zorvane::models::Actor& a, const zorvane::models::actor::Collision& c, bool left);
    void iceWallHit(const menu::ActorRef& wall);
    void killHero(zorvane::models::Actor& a, const menu::ActorRef& hero);
    void smashed(zorvane::models::Actor& a, const menu::ActorRef& hero);
    int32_t fragmentType() const;
};

} // namespace scripts::enemies
