/*
 * Makes actors stretch and settle into view, and registers one script class for each row of two
 * tables. Scroll rows check the actor's height on its updates until it has come far enough into
 * view, while creation rows start straight from init. Both then run the same chain of
 * scheduleFirstGrow, firstGrow and secondGrow, in which timers separate the steps. The look stored
 * in the table row decides which animations are shown on the way.
 */
#include "scripts/events/PopIn.h"

#include "scripts/ScriptClasses.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/Function.h"
#include "zorvane/utils/motion/Easing.h"

#include <utility>

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr double POP_DELAY_MS = 400;
constexpr double SETTLE_DELAY_MS = 300;
constexpr int FLAGGED_SCENERY = 65; // the one creation type that carries `_Active`
constexpr int PAGE_TILE = 155;

// Scenery that pops in as the view reaches it.
struct ScrollMember {
    int type;
    PopInLook look;
};
constexpr PopInLook SCROLL_LOOK{"IN", "OUT", false};
// Two rows differ from the shared look: type 110 keeps its creation animation until the first
// grow, and type 422 keeps its horizontal scale.
constexpr ScrollMember SCROLL_MEMBERS[] = {
    {4, SCROLL_LOOK},   {9, SCROLL_LOOK},   {11, SCROLL_LOOK},  {13, SCROLL_LOOK},  {15, SCROLL_LOOK},
    {27, SCROLL_LOOK},  {29, SCROLL_LOOK},  {31, SCROLL_LOOK},  {110, {nullptr, "Out", false}},
    {217, SCROLL_LOOK}, {219, SCROLL_LOOK}, {221, SCROLL_LOOK}, {235, SCROLL_LOOK}, {239, SCROLL_LOOK},
    {241, SCROLL_LOOK}, {298, SCROLL_LOOK}, {300, SCROLL_LOOK}, {302, SCROLL_LOOK}, {304, SCROLL_LOOK},
    {365, SCROLL_LOOK}, {367, SCROLL_LOOK}, {369, SCROLL_LOOK}, {422, {"IN", "OUT", true}},
    {424, SCROLL_LOOK}, {426, SCROLL_LOOK}, {428, SCROLL_LOOK},
};

// The pause button, page tiles and some scenery pop in from their creation.
constexpr ScrollMember CREATION_MEMBERS[] = {
    {55, {"Pressed", "Out", false}}, {65, {"In", "Out", false}}, {67, {"In", "Out", false}},
    {90, {nullptr, nullptr, false}},  {155, {"In", "Out", false}},
};

using ScrollScript = RowOf<PopInOnScroll>;

class CreationPopIn : public PopInAtCreation {
public:
    CreationPopIn(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine, const ScrollMember& member)
        : PopInAtCreation(placeholder, actor, engine, member.look), type(member.type)
    {
        if (type == FLAGGED_SCENERY) nameMap["Active"] = "_Active";
    }
    // Only the scenery type carries the flag; nothing reads it.
    bool _Active = false;

protected:
    void beforeEndAnimation() override
    {
        // The page tile's own behaviour takes "Out" as its resting animation from now on, so
        // the tile can be pressed as soon as it shows it.
        if (type != PAGE_TILE) return;
        if (auto a = ownActor()) a->setValue("SceneSwitchBehavior", "_NormalAnimation", Value("Out"));
    }

private:
    int type;
};
using CreationScript = RowOf<CreationPopIn>;

// The factory closure holds a reference to the table row, not a copy. That works because the
// tables live as long as the program; a row built on the stack would dangle. Type 4 is registered
// as "ActorEvents_4".
void registerScroll(const ScrollMember& member)
{
    auto builder = rowClass<ScrollScript>("ActorEvents_" + std::to_string(member.type), false, [&member](const zorvane::lang::Args& args) {
        return std::make_shared<ScrollScript>(0, scriptActorArg(args), Value(), member.look);
    });
    builder ZV_FIELD(ScrollScript, _Active) ZV_METHOD(ScrollScript, _event_Updating);
    finishClass(builder);
}

// Uses the same class name pattern as registerScroll, so a type may stand in only one of the two
// tables. The whole row is passed on because CreationPopIn needs the type as well as the look.
void registerCreation(const ScrollMember& member)
{
    auto builder = rowClass<CreationScript>("ActorEvents_" + std::to_string(member.type), false, [&member](const zorvane::lang::Args& args) {
        return std::make_shared<CreationScript>(0, scriptActorArg(args), Value(), member);
    });
    if (member.type == FLAGGED_SCENERY) builder ZV_FIELD(CreationScript, _Active);
    finishClass(builder);
}

} // namespace

void PopIn::scheduleFirstGrow()
{
    // A weak pointer, so that the waiting task does not keep the script alive; if the script is
    // gone by then, the task does nothing.
    std::weak_ptr<PopIn> self = std::static_pointer_cast<PopIn>(shared_from_this());
    runLater(POP_DELAY_MS, Value(zorvane::lang::Function::closure([self](const zorvane::lang::Args&) {
                 if (auto script = self.lock()) script->firstGrow();
                 return Value();
             })),
             actor.lock());
}

// The scale is read as a percentage and turned into a factor: -100 gives -1.0, which keeps a
// mirrored actor mirrored. Without keepWidth the target is 1.0.
double PopIn::widthTarget() const
{
    auto a = ownActor();
    if (!look.keepWidth || !a) return 1.0;
    return zorvane::behavior::ScaleUtils::getScale("w", *a) / 100;
}

void PopIn::firstGrow()
{
    auto a = ownActor();
    if (!a) return;
    a->growTo(widthTarget(), 1.1, 0.3, Easing::elasticOut);
    beforeEndAnimation();
    if (look.end) a->setAnimation(look.end);
    std::weak_ptr<PopIn> self = std::static_pointer_cast<PopIn>(shared_from_this());
    // The wait equals the 0.3 s length of the first tween, so the settling tween follows on from
    // it.
    runLater(SETTLE_DELAY_MS, Value(zorvane::lang::Function::closure([self](const zorvane::lang::Args&) {
                 if (auto script = self.lock()) script->secondGrow();
                 return Value();
             })),
             a);
}

void PopIn::secondGrow()
{
    // The width target is worked out again in the same way as before, so normally only the height
    // changes, from 1.1 back to 1.0.
    if (auto a = ownActor()) a->growTo(widthTarget(), 1.0, 0.2, Easing::elasticOut);
}

PopInOnScroll::PopInOnScroll(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                             PopInLook look)
    : PopIn(placeholder, actor, engine, look)
{
    nameMap["Active"] = "_Active";
}

void PopInOnScroll::init()
{
    auto a = ownActor();
    if (!a) return;
    if (look.start) a->setAnimation(look.start);
    // The handler is looked up by name, so this string has to match the method registered in
    // registerScroll.
    addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updating"));
}

// With the view's top at 100 and a height of 320, a centre at 419 starts the pop and one at 420
// still waits.
void PopInOnScroll::_event_Updating(double)
{
    if (!behaviorEnabled() || _Active) return;
    auto a = ownActor();
    // Only the bottom edge counts: a centre above the top edge or beside the view passes too.
    if (!a || !(a->getYCenter() < getScreenY() + static_cast<double>(getScreenHeight()))) return;
    // Set before the task is booked, so that the updates during the 400 ms wait do not book it
    // again.
    _Active = true;
    scheduleFirstGrow();
}

void PopInAtCreation::init()
{
    auto a = ownActor();
    if (!a) return;
    if (look.start) a->setAnimation(look.start);
    scheduleFirstGrow();
}

void registerPopInScripts()
{
    for (const ScrollMember& member : SCROLL_MEMBERS) registerScroll(member);
    for (const ScrollMember& member : CREATION_MEMBERS) registerCreation(member);
}

} // namespace scripts
