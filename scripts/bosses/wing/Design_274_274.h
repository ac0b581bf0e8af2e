#pragma once

#include "scripts/bosses/wing/WingBoss.h"

namespace scripts::bosses::wing {

// The kamikaze wing boss (behaviour name "Boss03KamikazeBehavior"): the wing boss's body,
// pupils, floating and hits, attacking with kamikazes that its two holes ("KamikazeHole_A" and
// "KamikazeHole_B", given by the game data) release in turn, A first. It is silent, leaves the
// hero's speed alone and takes four hits: the fourth fades the hero out, and 1 s later it clears
// the kamikazes, switches the holes off, flashes the background and releases its butterflies.
// It tells the scene `CompletedEvent` and never says `GoalEvent_Boss`: the player leaves by the
// pause menu.
class Design_274_274 : public WingBoss {
public:
    Design_274_274(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    void _customEvent_ChangeState();
    void _customEvent_State1();
    void _customEvent_State2();
    void _customEvent_State3();
    void _customEvent_Completed();

    static void registerClass();

protected:
    void intro() override;
    void changeState() override { _customEvent_ChangeState(); }
    bool reboxes(const std::string& animation) const override { return animation != "Box"; }

private:
    void kamikazeShot();
    // A shot now, a pulse 1200 ms and the state's form cycle 1500 ms later.
    void attack(int state);
    void formCycle(int state);
    void attackState(int state, double period);
    void attackSetUp(int state);
    void finalHit();
};

// The kamikaze wing boss behind a WingBoss reference that is one.
inline Design_274_274* asKamikazeBoss(WingBoss& me) { return static_cast<Design_274_274*>(&me); }

} // namespace scripts::bosses::wing
