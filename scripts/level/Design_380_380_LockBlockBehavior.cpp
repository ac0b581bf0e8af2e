/*
 * Blocks the way with two collision tiles and takes them out again on the first press that finds
 * the key. init places the tiles, onPress decides by `_Out` (still closed) and `_HaveKey`, and the
 * opening event removes the tiles and swaps the animations. Placing and removing both work out the
 * cells from the actor's position at that moment, so the block must not change cells in between.
 */
#include "scripts/level/Design_380_380_LockBlockBehavior.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"

namespace scripts {

using zorvane::lang::Value;

namespace {


} // namespace

Design_380_380_LockBlockBehavior::Design_380_380_LockBlockBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                                   const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "Button Name", "_ButtonName", "Frame");
    nameMap["HaveKey"] = "_HaveKey";
    nameMap["Out"] = "_Out";
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
}

// With the left edge in column 7 and the point 10 below the top in row 4, the cells are (4, 7) and
// (4, 8). Without an actor the list is empty.
std::vector<std::pair<int, int>> Design_380_380_LockBlockBehavior::cells() const
{
    auto a = self();
    if (!a) return {};
    const int row = getTilePosition(1, a->getY() + 10);
    const int col = getTilePosition(0, a->getX());
    return {{row, col}, {row, col + 1}};
}

void Design_380_380_LockBlockBehavior::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    bindRegistry();
    putTiles(cells());
    createBubble(BLOCK_BUBBLE_TYPE, 30);
    registerListeners();
}

void Design_380_380_LockBlockBehavior::onPress()
{
    auto a = self();
    // Comes before the opening, which sets "In" itself; the other way round the pressed look would
    // replace it.
    a->setAnimation(_PressedAnimation);
    if (_Out) {
        if (_HaveKey) {
            // Cleared first, so later presses neither open again nor play the locked sound.
            _Out = false;
            _customEvent_OpenLockEvent();
        } else {
            menu::playEffectIfOn(553);
        }
    }
    _customEvent_FrameScaling();
    menu::selectionHaptic();
    if (menu::effectsOn()) pressClick();
    menu::pressPulse(a);
}

void Design_380_380_LockBlockBehavior::onRelease()
{
    auto a = self();
    if (menu::effectsOn()) releaseClick(true);
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
}

void Design_380_380_LockBlockBehavior::_customEvent_OpenLockEvent()
{
    removeTiles(cells());
    // onRelease puts `_NormalAnimation` back, so both names have to change here or the release
    // would show the closed look again.
    _NormalAnimation = "In";
    _PressedAnimation = "In_Pressed";
    if (auto a = self()) a->setAnimation("In");
    menu::playEffectIfOn(687);
}

void Design_380_380_LockBlockBehavior::registerClass()
{
    using T = Design_380_380_LockBlockBehavior;
    auto builder = actorClass<T>("Design_380_380_LockBlockBehavior");
    registerLevelButton(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _HaveKey) ZV_FIELD(T, _Out) ZV_METHOD(T, _customEvent_OpenLockEvent);
    finishClass(builder);
}

} // namespace scripts
