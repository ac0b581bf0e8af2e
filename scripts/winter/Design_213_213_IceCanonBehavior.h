#pragma once

#include "scripts/ScriptFrame.h"
#include "scripts/frontend/MenuSupport.h"
#include "scripts/winter/ActorLife.h"

#include <string>

namespace scripts::winter {

// The ice cannon: each build-up makes a hidden snowball (actor type 317) at its muzzle, loads
// for two seconds and shoots it in `_ShotDirection` ("right", or else to the left; "left" also
// mirrors the cannon): the snowball turns visible, falls and collides as a snowball (group 18)
// and rolls at `_SnowballSpeed` + `_ShootingSpeed`, and 200 ms later comes into full play at
// `_SnowballSpeed`. With `_ActiveFromStart` the cannon starts its own fire `_TimeToStart`
// seconds after it is made, and fires every `_TimeBetweenShots` seconds while it is on screen
// and the level is not finished; the eye boss makes it fire by saying `CreateSnowball`.
// Every timer is bound to the cannon: when it dies, a snowball still loading stays hidden.
//
// Each build-up shoots the snowball it made itself, so build-ups that overlap shoot one snowball
// each; a snowball that has been recycled meanwhile (and perhaps taken from the pool again by
// someone else) is not shot. `_NewSnowball` names the one made last. Other scripts name it
// "IceCanonBehavior".
class Design_213_213_IceCanonBehavior : public GameActorScript {
public:
    Design_213_213_IceCanonBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                    const zorvane::lang::Value& engine);

    double _TimeBetweenShots = 4; // seconds
    double _SnowballSpeed = 8;    // metres per second
    menu::ActorRef _NewSnowball;
    std::string _ShotDirection = "right";
    double _TimeToStart = 0; // seconds
    bool _ActiveFromStart = true;
    double _ShootingSpeed = 7; // metres per second

    void init() override;
    // One build-up and its shot, whether or not the cannon is on screen or the level finished.
    void _customEvent_CreateSnowball();

    static void registerClass();

private:
    void startOwnFire();
    menu::ActorRef makeSnowball(zorvane::models::Actor& cannon);
    void shoot(const ActorLife& snowball);
    bool levelFinished() const;
};

} // namespace scripts::winter
