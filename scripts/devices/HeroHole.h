#pragma once

#include "scripts/frontend/LevelButton.h"

#include "zorvane/models/Region.h"

namespace scripts {

// What the push hole and the teleport pad share: a trigger region around the device, the hero
// found at the start, his readiness to be taken, putting him on a device (his centre over its
// centre, his top 12 pixels below its top), and the pulse by which the device turns to face
// the way he runs. Their pop-in shows no animation: each keeps the one its actor type starts
// with.
class HeroHole : public LevelButton {
public:
    HeroHole(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    std::shared_ptr<zorvane::models::Region> _PushRegion;
    menu::ActorRef _Player;
    bool _PlayerInsideHole = false;
    bool _MovingTeleport = false;

protected:
    bool popInShowsNormal() const override { return false; }

    // The template's start without an animation, the region `margin` pixels beyond the device
    // on every side, the hero, and the device under everything else on its layer.
    void startHole(double margin);
    // The region back around the device, when the device moves.
    void followRegion(double margin);
    bool heroInRegion() const;
    bool heroReady() const;
    void placeHeroOn(const zorvane::models::Actor& device) const;
    // The device's horizontal scale to +100 % when the hero runs right, -100 % otherwise.
    double face();
    // `face`, then a pulse to 1.1 x 1.1 and back 100 ms later, mirrored alike.
    void facingPulse();
};

template <class T>
void registerHeroHole(zorvane::lang::ClassBuilder<T>& builder, const char* nameField, const char* frameField)
{
    registerLevelButton(builder, nameField, frameField);
    builder ZV_FIELD(T, _PushRegion) ZV_FIELD(T, _Player) ZV_FIELD(T, _PlayerInsideHole) ZV_FIELD(T, _MovingTeleport);
}

} // namespace scripts
