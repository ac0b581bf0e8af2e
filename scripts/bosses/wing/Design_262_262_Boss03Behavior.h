#pragma once

#include "scripts/bosses/wing/WingBoss.h"

namespace scripts::bosses::wing {

// The wing boss (behaviour name "Boss03Behavior"): shut until its intro opens it 2.2 s after the
// start; then it bobs, shuts and reopens every 4.8 s and sends a push enemy along y 620 every
// 11 s, from the left or the right. Each form that takes a hit blinks its closing warning for
// the last CLOSING_WARNING_MS before it shuts, in the idle state and the attack states alike. Five touches of the hero beat it, at least 2 s apart: each
// raises the hero's speed stage, changes the music and starts the next attack state (wing
// beats in green, red and yellow, the two half forms, then "Breakable"); the fifth breaks its
// wings, scatters it into pieces and butterflies, floats the hero to the middle of the view,
// spins him and tells the level controller `GoalEvent_Boss` 8.43 s after the hit.
class Design_262_262_Boss03Behavior : public WingBoss {
public:
    Design_262_262_Boss03Behavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                  const zorvane::lang::Value& engine);

    double _RandomNumber = 0;
    bool _PushEnemyPosUp = false;
    ActorRef _BrokenWings;
    bool _WingsOpen = false;

    void _customEvent_CreatePushEnemy();
    void _customEvent_GrowSelf();
    void _customEvent_OpenWingsTween();
    void _customEvent_CloseWingsTween();
    void _customEvent_ChangeState();
    void _customEvent_State1();
    void _customEvent_State2();
    void _customEvent_State3();
    void _customEvent_State4();
    void _customEvent_DestructionEvent();
    void _customEvent_Completed();

    static void registerClass();

protected:
    void intro() override;
    void hitSounds() override;
    bool finalBlow() const override { return inState(4); }
    bool showsHitForms() const override { return true; }
    void changeState() override { _customEvent_ChangeState(); }
    bool reboxes(const std::string& animation) const override { return animation == "Walking"; }

private:
    void endOfIntro();
    void idleCycle();
    void defeatStart();
    void wingBeat();
    void stateCycle(int state, double closeAfter);
    void heroFloat();
    void playMusic(int32_t sound);
};

// The wing boss behind a WingBoss reference that is one.
inline Design_262_262_Boss03Behavior* asBoss03(WingBoss& me) { return static_cast<Design_262_262_Boss03Behavior*>(&me); }

} // namespace scripts::bosses::wing
