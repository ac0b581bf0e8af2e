/*
 * Runs toggle blocks that are linked through their actor group: tapping one flips the others. A
 * block that was "Out" flips its partners on the press, one that was "In" does so on the release,
 * so each full tap flips them once. Partners are read and changed through named behaviour values,
 * and flipPartners updates their state, animation and collision tiles together.
 */
#include "scripts/hero/Design_71_71.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/actor/Group.h"

namespace scripts {

using zorvane::lang::Value;

namespace {

constexpr const char* CONNECTED_BEHAVIOR = "ConnectedBehavior";

} // namespace

Design_71_71::Design_71_71(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "ButtonName", "_ButtonName", "frame");
    nameMap["ControlButton"] = "_ControlButton";
    nameMap["Hover Animation"] = "_HoverAnimation";
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
}

// Works from its arguments alone, so flipPartners can use it for a partner as well as for the
// block itself. A width of 3 gives three columns, 9 gives six and 0 gives none.
std::vector<std::pair<int, int>> Design_71_71::footprint(const zorvane::models::Actor& block, double width)
{
    std::vector<std::pair<int, int>> cells;
    const int row = getTilePosition(1, block.getY() + 10);
    const int col = getTilePosition(0, block.getX() + 6);
    for (int k = 1; k <= 6 && width >= k; ++k) cells.emplace_back(row, col + k - 1);
    return cells;
}

void Design_71_71::init()
{
    auto a = self();
    if (!a) return;
    a->makeAlwaysSimulate();
    setUpRegistry();
    a->setAnimation(_NormalAnimation);
    bindRegistry();
    if (_NormalAnimation == "Out") putTiles(footprint(*a, _TileWidth));
    createBubble(BLOCK_BUBBLE_TYPE, 30);
    registerListeners();
}

void Design_71_71::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    // The partners change now only if this block was solid; otherwise they wait for onRelease,
    // when it becomes solid itself.
    if (_NormalAnimation == "Out") {
        _NormalAnimation = "In";
        flipPartners(true);
    } else {
        _NormalAnimation = "Out";
    }
    menu::playEffectIfOn(580);
    menu::selectionHaptic();
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a);
    removeTiles(footprint(*a, _TileWidth));
}

void Design_71_71::onRelease()
{
    auto a = self();
    menu::playEffectIfOn(581);
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    _customEvent_PushedOutAnimation();
    // On the way to "In" the partners were already flipped by onPress, so a second flip here would
    // undo that.
    if (_NormalAnimation != "Out") return;
    putTiles(footprint(*a, _TileWidth));
    flipPartners(false);
}

// The two forms differ only for a state that is neither "In" nor "Out": the press form turns it
// "In", the release form "Out".
void Design_71_71::flipPartners(bool pressForm)
{
    auto a = self();
    auto group = a ? a->getGroup() : nullptr;
    if (!group) return;
    const auto members = group->list; // a flip may not add members, but the copy keeps the walk safe
    for (const auto& partner : members) {
        if (!level::live(partner) || partner == a) continue;
        // Partners with the same button name as this block are left as they are.
        if (partner->getValue(CONNECTED_BEHAVIOR, "_ButtonName").toString() == Value(buttonName).toString()) continue;
        const std::string state = partner->getValue(CONNECTED_BEHAVIOR, "_NormalAnimation").toString();
        const bool becomesOut = pressForm ? state == "In" : state != "Out";
        // Stored before the animation and the bubble event, since both take the new state from
        // this value.
        partner->setValue(CONNECTED_BEHAVIOR, "_NormalAnimation", Value(becomesOut ? "Out" : "In"));
        partner->setAnimation(partner->getValue(CONNECTED_BEHAVIOR, "_NormalAnimation").toString());
        menu::pressPulse(partner);
        const double width = menu::number(partner->getValue(CONNECTED_BEHAVIOR, "_TileWidth"));
        // Only NaN differs from itself, so a width that isn't a number becomes 0 and touches no
        // tiles.
        const auto cells = footprint(*partner, width == width ? width : 0);
        if (becomesOut) putTiles(cells);
        else removeTiles(cells);
        partner->say(CONNECTED_BEHAVIOR, "_customEvent_PushedOutAnimation", {});
    }
}

void Design_71_71::_customEvent_PushedOutAnimation()
{
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, _NormalAnimation, actor.lock());
}

void Design_71_71::registerClass()
{
    using T = Design_71_71;
    auto builder = actorClass<T>("Design_71_71");
    registerLevelButton(builder, "_ButtonName", "_frame");
    // _customEvent_PushedOutAnimation is registered by name because flipPartners calls it on
    // partners by name.
    builder ZV_FIELD(T, _ControlButton) ZV_FIELD(T, _HoverAnimation) ZV_METHOD(T, _customEvent_PushedOutAnimation);
    finishClass(builder);
}

} // namespace scripts
