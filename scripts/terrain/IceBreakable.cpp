/*
 * Builds two kinds of breakable from one class and a constant table. The constructor hands a row's
 * pop-in animation to PopInOnScroll, and the kill handler takes the fragment type and sound from
 * the same row. registerIceBreakables goes through the table to register the scripts with their
 * shared attributes and handlers.
 */
#include "scripts/terrain/IceBreakable.h"

#include "scripts/terrain/RowScript.h"
#include "zorvane/lang/Function.h"


namespace scripts::terrain {

using zorvane::lang::Value;

namespace {

// The rows live as long as the program, which the reference kept in each script relies on.
constexpr IceRow ICE_ROWS[] = {
    {398, "OUT", 82, 560}, // the breakable ice block
    {313, "Stage01", 37, 0}, // the ice wall
};

} // namespace

IceBreakable::IceBreakable(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                           const IceRow& row)
    : PopInOnScroll(placeholder, actor, engine, {"IN", row.popsTo, false}), row(row)
{
    BurstAttributes::name(nameMap);
}

void IceBreakable::init()
{
    PopInOnScroll::init();
    if (auto a = ownActor()) addListener(a->whenKilled, zorvane::lang::getMember(shared_from_this(), "_event_SelfKilled"));
}

void IceBreakable::_event_SelfKilled()
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    if (row.breakSound) menu::playEffectIfOn(row.breakSound);
    standardBurst(*a, row.fragmentType, speeds());
}

void registerIceBreakables()
{
    registerEventRows<IceBreakable, ICE_ROWS>([]<class T>(zorvane::lang::ClassBuilder<T>& b, const IceRow&) {
        b ZV_FIELD(T, _Active);
        registerBurstAttributes(b);
        b ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_SelfKilled);
    });
}

} // namespace scripts::terrain
