#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/models/Actor.h"

#include <memory>
#include <string>

namespace scripts {

// How one actor type pops in: the animation it waits in (none: it keeps the one it was created
// with), the one it shows from the first grow on (none: it keeps its animation), and whether
// the grows keep its horizontal scale (a mirrored actor stays mirrored).
struct PopInLook {
    const char* start = nullptr;
    const char* end = nullptr;
    bool keepWidth = false;
};

// The reveal that scenery, page tiles and the pause button share: 400 ms after its trigger the
// actor stretches to 1.0 x 1.1 over 0.3 s with an elastic bounce while it switches to its end
// animation; 300 ms later it springs back to 1.0 x 1.0 over 0.2 s. Both steps are timed tasks
// bound to the actor, so they never run once it has died or been recycled.
class PopIn : public GameActorScript {
public:
    PopIn(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine, PopInLook look)
        : GameActorScript(placeholder, actor, engine), look(look)
    {
    }

protected:
    // Schedules the first grow 400 ms from now.
    void scheduleFirstGrow();
    // What the first grow does between its tween and its end animation.
    virtual void beforeEndAnimation() {}

    PopInLook look;

private:
    void firstGrow();
    void secondGrow();
    double widthTarget() const;
};

// Waits in its start animation until its centre comes above the bottom edge of the view
// (only that edge counts), then pops in once; `_Active` is the one-shot flag.
class PopInOnScroll : public PopIn {
public:
    PopInOnScroll(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
                  PopInLook look);

    bool _Active = false;

    void init() override;
    void _event_Updating(double elapsed);
};

// Pops in 400 ms after its creation, wherever it stands.
class PopInAtCreation : public PopIn {
public:
    using PopIn::PopIn;
    void init() override;
};

} // namespace scripts
