/*
 * Drives three patrol behaviours with one class; what differs between them (axis, script names,
 * contact handler, debug line) sits in a constant table. Registration makes one script class per
 * row, and init fixes the turning points, starts the motion and attaches the handlers the row
 * calls for. From then on the update handler turns the actor at the turning points and the contact
 * handler turns or stops it, each setting the velocity through move.
 */
#include "scripts/movers/BackAndForth.h"

#include "scripts/level/LevelSupport.h"
#include "scripts/movers/MoverSupport.h"
#include "zorvane/graphics/G.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Collision.h"

#include <string>

namespace scripts::movers {

using zorvane::lang::Value;

enum class Axis { X, Y };

struct BackAndForthRow {
    const char* className;
    Axis axis;
    const char* nearName;  // display name, field name
    const char* nearField;
    const char* farName;
    const char* farField;
    // Chooses the contact handler: true stops at the hero, false turns at side contacts.
    bool stopsOnPlayer;
    bool drawsSpan;
};

namespace {

// Each mover keeps a reference to its row, so the rows have to outlive the movers, as this static
// table does.
constexpr BackAndForthRow BACK_AND_FORTH_ROWS[] = {
    {"Design_116_116_BackandForthHorizontally", Axis::X, "Distance Left", "_DistanceLeft", "Distance Right",
     "_DistanceRight", false, true},
    {"Design_298_298_BackandForthVertically", Axis::Y, "Distance Up", "_DistanceUp", "Distance Down", "_DistanceDown",
     false, false},
    {"Design_188_188", Axis::X, "Distance Left", "_DistanceLeft", "Distance Right", "_DistanceRight", true, false},
};

constexpr int HERO_GROUP = 0;

} // namespace

BackAndForth::BackAndForth(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                           const BackAndForthRow& row)
    : GameActorScript(placeholder, actor, engine), row(row)
{
    nameMap["Speed"] = "_Speed";
    nameMap["Actor"] = "actor";
    nameMap[row.nearName] = row.nearField;
    nameMap[row.farName] = row.farField;
    nameMap["Initial Direction"] = "_InitialDirection";
    nameMap["Change Direction on Collision"] = "_ChangeDirectiononCollision";
    // Published only for the row whose update handler looks at `_Active`.
    if (row.stopsOnPlayer) nameMap["Active"] = "_Active";
    nameMap["Start"] = "_Start";
    nameMap["End"] = "_End";
}

double BackAndForth::centre() const
{
    auto a = ownActor();
    if (!a) return 0;
    return row.axis == Axis::X ? a->getXCenter() : a->getYCenter();
}

void BackAndForth::move(double velocity)
{
    auto a = ownActor();
    if (!a) return;
    // An unusable speed becomes 0 and is still set, so the actor stops instead of keeping its
    // former velocity.
    if (!usable(velocity)) {
        traceRefusal(speedTraced, std::string(row.className) + ": the speed " + Value(velocity).toString() +
                                      " is no usable number; the mover stands");
        velocity = 0;
    }
    if (row.axis == Axis::X) a->setXVelocity(velocity);
    else a->setYVelocity(velocity);
}

void BackAndForth::init()
{
    auto a = ownActor();
    if (!a) return;
    a->makeAlwaysSimulate();
    // A centre at 300 with both distances 100 gives turning points at 200 and 400. They are worked
    // out only here, so changing a distance later does not shift them.
    _Start = centre() - nearDistance;
    _End = centre() + farDistance;
    // The direction is a factor: 1 heads for `_End`, -1 for `_Start`. At the default 0 the mover
    // starts at rest, and since nothing is set between the turning points, it waits there until a
    // contact or an outside push moves it.
    move(_InitialDirection * _Speed);
    addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updated"));
    // The name is looked up as text, so it has to be the handler that registerBackAndForthMovers
    // registers for the same row.
    const char* contacts = row.stopsOnPlayer ? "_event_ActorGroup" : "_event_ActorAny";
    addListener(a->whenCollided, zorvane::lang::getMember(shared_from_this(), contacts));
    if (row.drawsSpan) addListener(a->whenDrawing, zorvane::lang::getMember(shared_from_this(), "_event_Drawing"));
}

void BackAndForth::_event_Updated(double)
{
    // Without the `_Active` test a stopped mover that is pushed past a turning point would start
    // patrolling again.
    if (!behaviorEnabled() || (row.stopsOnPlayer && !_Active)) return;
    const double at = centre();
    // With `_End` at 400, a centre at 400 changes nothing and one at 401 sets -10 at the default
    // speed. `_Speed` has to be positive, as a negative one would drive the actor farther out.
    if (at > _End) move(-_Speed);
    else if (at < _Start) move(_Speed);
}

void BackAndForth::_event_ActorAny(const Value& event)
{
    auto c = event.as<zorvane::models::actor::Collision>();
    // Whoever touches the mover counts here, not just the hero. A contact from the left sends it
    // right and one from the top sends it down; a record with neither flag of the row's axis
    // changes nothing.
    if (!behaviorEnabled() || !_ChangeDirectiononCollision || !c) return;
    // A record with both flags ends moving toward the second side's opposite: left, or up.
    if (row.axis == Axis::X) {
        if (c->thisFromLeft) move(_Speed);
        if (c->thisFromRight) move(-_Speed);
    } else {
        if (c->thisFromTop) move(_Speed);
        if (c->thisFromBottom) move(-_Speed);
    }
}

void BackAndForth::_event_ActorGroup(const Value& event)
{
    auto c = event.as<zorvane::models::actor::Collision>();
    if (!behaviorEnabled() || !c) return;
    auto other = level::actorOf(c->otherActor);
    auto heroes = getActorGroup(HERO_GROUP);
    // The null test on the group matters: without it an actor that has no group would match a
    // group that was not found.
    if (!other || !heroes || other->getGroup() != heroes) return;
    _Active = false;
    // Clears only the velocity along the row's axis; the other one is left alone.
    move(0);
}

void BackAndForth::_event_Drawing(const Value& g, double, double)
{
    auto a = ownActor();
    auto graphics = g.as<zorvane::graphics::G>();
    if (!behaviorEnabled() || !a || !graphics) return;
    const auto pen = debugPen();
    if (!pen) return;
    graphics->strokeColor = pen->colour;
    graphics->strokeSize = pen->size;
    graphics->translateToScreen();
    // The span is drawn at the actor's present height, with the scroll position subtracted to turn
    // scene positions into screen positions. Both ends share one y, which suits a horizontal row
    // only.
    const double y = a->getYCenter() - getScreenY();
    graphics->drawLine(_Start - getScreenX(), y, _End - getScreenX(), y);
}

void registerBackAndForthMovers()
{
    using T = RowOf<BackAndForth>;
    for (const BackAndForthRow& row : BACK_AND_FORTH_ROWS) {
        // `row` refers to the table entry itself, not to a loop copy, so the captured reference
        // stays valid when the factory runs after the loop.
        auto builder = rowClass<T>(row.className, false, [&row](const zorvane::lang::Args& args) {
            return std::make_shared<T>(0, scriptActorArg(args), Value(), row);
        });
        builder ZV_FIELD(T, _Speed);
        // The field name comes from the row while the member is shared: `_DistanceLeft` and
        // `_DistanceUp` both reach nearDistance.
        builder.field(row.nearField, &T::nearDistance).field(row.farField, &T::farDistance);
        builder ZV_FIELD(T, _InitialDirection) ZV_FIELD(T, _ChangeDirectiononCollision);
        if (row.stopsOnPlayer) builder ZV_FIELD(T, _Active);
        builder ZV_FIELD(T, _Start) ZV_FIELD(T, _End) ZV_METHOD(T, _event_Updated);
        // Follows the same condition as the choice of handler in init; the two have to change
        // together.
        if (row.stopsOnPlayer) builder ZV_METHOD(T, _event_ActorGroup);
        else builder ZV_METHOD(T, _event_ActorAny);
        if (row.drawsSpan) builder ZV_METHOD(T, _event_Drawing);
        finishClass(builder);
    }
}

} // namespace scripts::movers
