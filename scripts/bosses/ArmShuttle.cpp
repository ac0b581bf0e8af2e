/*
 * Moves a boss arm back and forth between the two ends given for its actor type. Each update
 * compares the arm's x with `_GoalX` and sets a velocity toward it; on an exact match a timer
 * chain picks the opposite end. `_Active` gates both the updates and the start events, so a caller
 * must set it before sending StartMoving. The same class serves both arms, with a table row
 * supplying what differs.
 */
#include "scripts/bosses/ArmShuttle.h"

#include "scripts/frontend/MenuSupport.h"
#include "scripts/terrain/RowScript.h"

#include "zorvane/lang/Function.h"
#include "zorvane/models/Actor.h"

namespace scripts::bosses {

using zorvane::lang::Value;

namespace {

constexpr ShuttleRow ROWS[] = {
    {.type = 137, .rightEnd = 286, .leftEnd = 100, .carriesSpeed = true},
    {.type = 139, .rightEnd = 634, .leftEnd = 427},
};

// Velocities on the body: 7 is 70 px per second of physics time.
constexpr double RIGHTWARD = 7;
// By the same scale this is 50 px per second, so the way back is slower.
constexpr double LEFTWARD = -5;
constexpr double WAIT_MS = 1000;
constexpr double SETTLE_MS = 100;


} // namespace

ArmShuttle::ArmShuttle(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                       const ShuttleRow& row)
    : GameActorScript(placeholder, actor, engine), row(row)
{
    nameMap["GoalX"] = "_GoalX";
    // These names exist only for the row that carries them; registerArmShuttles makes the same
    // split for the fields, so keep the two in step.
    if (row.carriesSpeed) {
        nameMap["Speed"] = "_Speed";
        nameMap["X-locations"] = "_Xlocations";
    }
    nameMap["NewMovementTriggered"] = "_NewMovementTriggered";
    nameMap["Active"] = "_Active";
}

void ArmShuttle::init()
{
    auto a = ownActor();
    if (!a) return;
    a->makeAlwaysSimulate();
    addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
}

void ArmShuttle::_event_Updating(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !_Active || !a) return;
    const double x = a->getX();
    if (x < _GoalX) {
        a->setXVelocity(RIGHTWARD);
    } else if (x > _GoalX) {
        a->setXVelocity(LEFTWARD);
    } else if (!_NewMovementTriggered) {
        // Raised at once, so the updates that follow during the wait do not start more timers. It
        // falls again 1100 ms later, after the wait and the settling time.
        _NewMovementTriggered = true;
        // At 286 the first row's next goal is 100. Any goal other than the right end, including
        // the initial 0, leads to the right end.
        const double next = _GoalX == row.rightEnd ? row.leftEnd : row.rightEnd;
        std::weak_ptr<ArmShuttle> weak = std::static_pointer_cast<ArmShuttle>(shared_from_this());
        menu::after(WAIT_MS, a, [weak, next] {
            auto self = weak.lock();
            if (!self) return;
            // An arm switched off during the wait keeps its old goal, but the flag is still
            // cleared below, so the rule can work again later.
            if (self->_Active) self->_GoalX = next;
            menu::after(SETTLE_MS, self->actor.lock(), [weak] {
                if (auto again = weak.lock()) again->_NewMovementTriggered = false;
            });
        });
    }
}

void ArmShuttle::_customEvent_StartMoving()
{
    if (_Active) _GoalX = row.rightEnd;
}

void ArmShuttle::_customEvent_StartMoving2()
{
    if (_Active) _GoalX = row.leftEnd;
}

void registerArmShuttles()
{
    terrain::registerEventRows<ArmShuttle, ROWS>([]<class T>(zorvane::lang::ClassBuilder<T>& b, const ShuttleRow& row) {
        b ZV_FIELD(T, _GoalX);
        if (row.carriesSpeed) b ZV_FIELD(T, _Speed) ZV_FIELD(T, _Xlocations) ZV_FIELD(T, _NewMovementTriggered) ZV_FIELD(T, _Active);
        else b ZV_FIELD(T, _Active) ZV_FIELD(T, _NewMovementTriggered);
        b ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _customEvent_StartMoving) ZV_METHOD(T, _customEvent_StartMoving2);
    });
}

} // namespace scripts::bosses
