#include "scripts/terrain/IceBreakable.h"

#include "scripts/terrain/Burst.h"
#include "zorvane/lang/Function.h"

#include <string>

namespace scripts::terrain {

using zorvane::lang::Value;

namespace {

struct IceRow {
    int32_t type;
    const char* popsTo;
    int32_t fragmentType;
    int32_t breakSound;
};
constexpr IceRow ICE_BLOCK = {398, "OUT", 82, 560};
constexpr IceRow ICE_WALL = {313, "Stage01", 37, 0};

template <const IceRow& Row>
class IceRowScript : public IceBreakable {
public:
    IceRowScript(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
        : IceBreakable(placeholder, actor, engine, {"IN", Row.popsTo, false}, Row.fragmentType, Row.breakSound)
    {
    }
};

template <const IceRow& Row>
void registerRow()
{
    using T = IceRowScript<Row>;
    auto b = actorClass<T>("ActorEvents_" + std::to_string(Row.type));
    b ZV_FIELD(T, _Active) ZV_FIELD(T, _Direction) ZV_FIELD(T, _Offset) ZV_FIELD(T, _MinimumSpeed)
        ZV_FIELD(T, _MaximumSpeed) ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_SelfKilled);
    finishClass(b);
}

} // namespace

IceBreakable::IceBreakable(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                           PopInLook look, int32_t fragmentType, int32_t breakSound)
    : PopInOnScroll(placeholder, actor, engine, look), fragmentType(fragmentType), breakSound(breakSound)
{
    nameMap["Direction"] = "_Direction";
    nameMap["Offset"] = "_Offset";
    nameMap["Minimum Speed"] = "_MinimumSpeed";
    nameMap["Maximum Speed"] = "_MaximumSpeed";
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
    if (breakSound) menu::playEffectIfOn(breakSound);
    standardBurst(*a, fragmentType, {_Direction, _Offset, _MinimumSpeed, _MaximumSpeed});
}

void registerIceBreakables()
{
    registerRow<ICE_BLOCK>();
    registerRow<ICE_WALL>();
}

} // namespace scripts::terrain
