#pragma once

#include "scripts/frontend/MenuButton.h"
#include "scripts/terrain/Burst.h"

#include "zorvane/models/Region.h"

namespace scripts::enemies {

// The push enemy (actor type 394 among others): a flyer that patrols between two turn points
// made at its start (strictly beyond one it turns back), or, in the wing boss's mode
// (`_BossStage`), flies straight at `_Speed`. It carries an attack region 54 x 140 pixels, 30 to
// the right of and 76 below its top-left corner; when the fully shown hero enters it, it dives
// once. A tap freezes it, pops it with a bubble and a burst and recycles it 510 ms later;
// touching anything but the hero bursts and recycles it at once. Whatever removes it (also the
// hero, or leaving the screen in boss mode) takes its region along. Other scripts name it
// "PushEnemyBehavior"; the wing boss drives it through `_Moving`, `_BossStage` and `_Speed`.
class Design_272_272 : public MenuButton, public terrain::BurstAttributes {
public:
    Design_272_272(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    double _Start = 0;
    double _End = 0;
    double _Speed = 5;
    double _DistanceLeft = 100;
    double _DistanceRight = 100;
    double _InitialDirection = 0;
    bool _Moving = false;
    bool _Active = true;
    std::shared_ptr<zorvane::models::Region> _AttackRegion;
    bool _Falling = false;
    bool _BossStage = false;

    void init() override;
    void _event_ActorEntered(const zorvane::lang::Value& entered);
    void _event_SelfAny(const zorvane::lang::Value& collision);
    void _event_Killed();
    void _customEvent_FrameScaling();
    void _customEvent_PushedInAnimation();
    void _customEvent_FragmentEvent();

    static void registerClass();

protected:
    bool touchGate() const override { return _Active; }
    void update() override;
    // The press is taken as soon as a finger is on it, whatever it shows, and has no release.
    bool showsPressed(const std::string&) const override { return false; }
    bool showsNormal(const std::string&) const override { return true; }
    void onPress() override;
    void onRelease() override {}

private:
    void fly(zorvane::models::Actor& a);
    void placeRegion(const zorvane::models::Actor& a);
    // Removes the attack region from the scene, once; a region made since under the same id is
    // left alone.
    void dropRegion();
};

} // namespace scripts::enemies
