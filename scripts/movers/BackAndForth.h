#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

namespace scripts::movers {

struct BackAndForthRow;

// Moves its actor back and forth along one axis between two turning points fixed around the
// centre it starts at, only by setting the actor's velocity: the body does the moving. Past a
// turning point (strictly) the velocity points back at `_Speed`, in every step it stays past
// it; in between, the actor keeps whatever velocity the physics leaves it. The horizontal and
// vertical movers also turn on contacts at their ends of the axis; the one that stops on the
// hero patrols only while `_Active` and stops for good at its first contact with a member of
// group 0. The body stays active off screen, so a mover far from the view keeps patrolling.
// The three behaviours are rows of one class; each script answers the class of its row.
class BackAndForth : public GameActorScript {
public:
    BackAndForth(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
                 const BackAndForthRow& row);

    double _Speed = 10;
    double nearDistance = 100; // pixels before the start centre: "Distance Left" / "Distance Up"
    double farDistance = 100;  // pixels after it: "Distance Right" / "Distance Down"
    double _InitialDirection = 0;
    bool _ChangeDirectiononCollision = true;
    bool _Active = true; // the stop-on-player row only
    double _Start = 0;   // scene pixels, the centre's turning point before the start (set by init)
    double _End = 0;     // and after it

    void init() override;
    void _event_Updated(double elapsed);
    // Side contacts: the horizontal and vertical rows.
    void _event_ActorAny(const zorvane::lang::Value& collision);
    // The stop on the hero: the stop-on-player row.
    void _event_ActorGroup(const zorvane::lang::Value& collision);
    // The patrol span as a line, when the scene's "Game Debugger" asks for it: the horizontal row.
    void _event_Drawing(const zorvane::lang::Value& g, double x, double y);

    const BackAndForthRow& row; // an entry of the constant table

private:
    double centre() const;
    // Sets the velocity along the row's axis; one that the body may not take is refused with a
    // trace and 0 goes in its place.
    void move(double velocity);

    bool speedTraced = false;
};

void registerBackAndForthMovers();

} // namespace scripts::movers
