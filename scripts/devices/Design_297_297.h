#pragma once

#include "scripts/frontend/LevelButton.h"

namespace scripts {

// A mole hole, one of a pair pointing at each other through "OtherMoleHole". The pair's state
// is the two holes' normal animations, "Out" and "In", always opposite: a tap switches the
// tapped hole and writes the opposite into its partner, with a mole sound whenever a hole goes
// "In". What the hero meets lies in the shapes the actor type gives each animation, which the
// actor takes whenever its animation changes. A hole without a live partner takes a tap as a
// plain press: it clicks and pulses and keeps its state. Other scripts name it
// "MoleFormBehavior".
class Design_297_297 : public LevelButton {
public:
    Design_297_297(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    // Weak: the two holes of a pair name each other, and neither may keep the other alive.
    std::weak_ptr<zorvane::models::Actor> _OtherMoleHole;

    void init() override;
    void _customEvent_PlayMoleformSound();

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;

private:
    // The partner when it is a live hole; none otherwise.
    menu::ActorRef partner() const;
    // The partner's state written, shown when `show`, and pulsed.
    static void setPartner(const menu::ActorRef& other, const char* state, bool show);
};

} // namespace scripts
