#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/winter/ActorLife.h"

#include "zorvane/lang/Value.h"

#include <string>
#include <vector>

namespace zorvane::models::actor {
class Collision;
}

namespace scripts::winter {

// The snowball an ice cannon makes and shoots (actor type 317, group 18). Once the cannon has
// set it `_Moving` it rolls in its `_Direction` (only exactly "right" rolls right) at `_Speed`,
// raised by `_ShootingSpeed` while `_Shooting`, and leaves a smoke puff behind at most every
// 200 ms while on the ground; in the air it keeps its x velocity. From `_Active` on (200 ms
// after the shot) it counts as `_Falling` after 100 ms off the ground, cracks or destroys ice
// blocks (group 16) it falls on or is thrown up against and ice walls (type 313) it rolls into,
// and breaks on other walls (groups 4 and 14, sound 586), on other snowballs and on hazards
// (group 6). It ends recycled: its puffs go with it and it bursts into 6 snow pieces (319) and
// 6 dust puffs. The hero dies on touching it and recycles it. Only the cannon writes its
// attributes. Other scripts name it "SnowBallBehavior".
class Design_214_214_SnowBallBehavior : public GameActorScript {
public:
    Design_214_214_SnowBallBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                    const zorvane::lang::Value& engine);

    bool _OnGround = false;  // ground seen in this step's contacts
    bool _HitGround = false; // ground seen by the contacts, moved into `_OnGround` by the next update
    bool _CanCreateSmoke = true;
    std::string _Direction = "right";
    menu::ActorRef _NewSmokeActor;
    double _Speed = 8; // metres per second
    bool _Moving = false;
    bool _Active = false;
    bool _Shooting = false;
    // The burst: angle of the piece being thrown, distance from the centre, speeds.
    double _Direction2 = 0;
    double _Offset = 6;
    double _MinimumSpeed = 5;
    double _MaximumSpeed = 10;
    double _FrameScaleWidth = 0;
    menu::ActorRef _Frame;
    double _FrameScaleHeight = 0;
    bool _Falling = false;
    bool _BreakingBlock = false;
    double _ShootingSpeed = 7;
    menu::ActorRef _Player; // the hero it is drawn just above; none in a scene without one

    void init() override;
    void _event_Updating(double elapsed);
    void _event_SelfAny(const zorvane::lang::Value& collision);
    void _event_Killonsceneexit(bool enteredScreen, bool exitedScreen, bool enteredScene, bool exitedScene);
    void _event_Selfkilled();

    // The puffs of its trail that are still in the life it made them in, oldest first.
    zorvane::lang::ListPtr smokeActorList() const;

    static void registerClass();

private:
    void updateFalling(zorvane::models::Actor& a);
    void roll(zorvane::models::Actor& a, double speed);
    void puff(zorvane::models::Actor& a);
    void groundTest(const zorvane::models::Actor& a, const zorvane::models::actor::Collision& c);
    bool canBreakBlock(int32_t otherGroup) const;
    void breakBlock(zorvane::models::Actor& a, const menu::ActorRef& block);
    void hitWall(zorvane::models::Actor& a, const menu::ActorRef& wall);
    void hitSnowballOrHazard(zorvane::models::Actor& a, const menu::ActorRef& other, int32_t otherGroup);
    void clearTrail();

    // Puffs that died, were recycled or were taken again from the pool by someone else since
    // are no longer its own: it neither keeps nor recycles them.
    std::vector<ActorLife> trail;
    bool speedRefused = false; // a speed that is no sensible number was traced once
};

} // namespace scripts::winter
