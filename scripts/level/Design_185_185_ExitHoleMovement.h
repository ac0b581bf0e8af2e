#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/models/Actor.h"

namespace scripts {

// Carries the exit hole back and forth between two turning points, the hole centred on the
// carrier, until the carrier's first collision stops both for good (the hero who caused it
// shows "Box").
class Design_185_185_ExitHoleMovement : public GameActorScript {
public:
    Design_185_185_ExitHoleMovement(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    double _Speed = 10.0;
    double _DistanceLeft = 100.0;
    double _DistanceRight = 100.0;
    double _InitialDirection = 0;
    bool _ChangeDirectiononCollision = true;
    bool _Active = true;
    std::shared_ptr<zorvane::models::Actor> _ExitHole;
    double _Start = 0;
    double _End = 0;

    void init() override;
    void _event_Updated(double elapsed);
    void _event_ActorAny(const zorvane::lang::Value& collision);

    static void registerClass();

private:
    void setSpeed(double speed);
};

// A coin's pop-in at creation and its bob every 500 ms while it shows "Normal"; a coin in a box
// waits until another script sets `_Started`.
class Design_182_182_CoinBehavior : public GameActorScript {
public:
    Design_182_182_CoinBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
        : GameActorScript(placeholder, actor, engine)
    {
        nameMap["Started"] = "_Started";
        nameMap["SlideDown"] = "_SlideDown";
        nameMap["InBox"] = "_InBox";
    }

    bool _Started = false;
    bool _SlideDown = true;
    bool _InBox = false;

    void init() override;

    static void registerClass();

private:
    void bob();
};

} // namespace scripts
