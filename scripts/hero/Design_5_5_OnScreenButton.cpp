/*
 * Runs a block that switches between solid and empty on each tap, and the menu buttons built on
 * the same behaviour. _NormalAnimation carries the state: onPress flips it at once, and onRelease
 * reads the flipped value to choose what follows. Coming out as "Out" puts the collision tiles
 * back after a delay, while any other state goes to menuAction. init, onPress and onRelease all
 * take their tiles from cells(), so what is put and what is removed match as long as the block
 * stays in place.
 */
#include "scripts/hero/Design_5_5_OnScreenButton.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int BREAKABLE_GROUP = 7;
// The pause menu's black fades, each way.
constexpr double MENU_FADE_SECONDS = 0.5;

// Pairs a block type with the bubble actor shown for it and the offset handed to createBubble.
// init takes the first match, and a type without a row gets no bubble.
struct Bubble {
    int blockType;
    int bubbleType;
    double above;
};
constexpr Bubble BUBBLES[] = {{7, 145, 29}, {0, 147, 26}, {112, 147, 14}, {19, 151, 30}, {104, 151, 30}, {129, 153, 29}};

} // namespace

Design_5_5_OnScreenButton::Design_5_5_OnScreenButton(int placeholder, const zorvane::behavior::ScriptActorPtr& actor,
                                                     const Value& engine)
    : LevelButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "Button Name", "_ButtonName", "Frame");
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
    nameMap["SpikeBlock"] = "_SpikeBlock";
}

void Design_5_5_OnScreenButton::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    a->setAnimation(_PressedAnimation);
    bindRegistry();
    // Only a block that starts "Out" is solid from the beginning.
    if (_NormalAnimation == "Out") putTiles(cells());
    const int type = level::typeOf(a);
    const auto* bubble = std::find_if(std::begin(BUBBLES), std::end(BUBBLES), [type](const Bubble& b) { return b.blockType == type; });
    if (bubble != std::end(BUBBLES)) createBubble(bubble->bubbleType, bubble->above);
    registerListeners();
}

// Pairs are row first, then column. The result is empty without an actor or with a width below 1,
// so putting or removing tiles then does nothing.
std::vector<std::pair<int, int>> Design_5_5_OnScreenButton::cells() const
{
    std::vector<std::pair<int, int>> result;
    auto a = self();
    if (!a || _TileWidth < 1) return result;
    if (_SpikeBlock) {
        result.emplace_back(getTilePosition(1, a->getYCenter()), getTilePosition(0, a->getXCenter()));
        return result;
    }
    // One row for the start, the press and the release alike, so a block off the tile grid
    // takes away the tiles it put.
    const int row = getTilePosition(1, a->getY() + 10);
    const int col = getTilePosition(0, a->getX());
    // A width of 3 gives col to col + 2; a width of 8 stops at six columns.
    for (int k = 1; k <= 6 && _TileWidth >= k; ++k) result.emplace_back(row, col + k - 1);
    return result;
}

void Design_5_5_OnScreenButton::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    // Flipped before the finger lifts, so onRelease already sees the new state. Anything other
    // than "Out" becomes "Out".
    _NormalAnimation = _NormalAnimation == "Out" ? "In" : "Out";
    a->setAnimation(_PressedAnimation);
    menu::selectionHaptic();
    if (menu::effectsOn()) pressClick();
    menu::pressPulse(a);
    // The weak pointer lets the delayed call find out that the button has gone, instead of keeping
    // it alive.
    std::weak_ptr<Design_5_5_OnScreenButton> weak = std::static_pointer_cast<Design_5_5_OnScreenButton>(shared_from_this());
    menu::after(100, actor.lock(), [weak] {
        auto button = weak.lock();
        auto b = button ? button->self() : nullptr;
        if (!b || level::groupOf(b) != BREAKABLE_GROUP) return;
        b->shout("_customEvent_BreakSelf", {});
        level::hitStop(300);
        startShakingScreen(0.01, 0.2);
    });
    // Runs whichever way the state went, so the block is empty for as long as it is held.
    removeTiles(cells());
}

void Design_5_5_OnScreenButton::onRelease()
{
    auto a = self();
    if (menu::effectsOn()) releaseClick(true);
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, _NormalAnimation == "Out" ? "Out" : "In", actor.lock());
    // A button that starts "Out" turns "In" on its first press and so acts on its first release;
    // the next tap only turns it back.
    if (_NormalAnimation != "Out") {
        menuAction();
        return;
    }
    std::weak_ptr<Design_5_5_OnScreenButton> weak = std::static_pointer_cast<Design_5_5_OnScreenButton>(shared_from_this());
    menu::after(100, actor.lock(), [weak] {
        auto button = weak.lock();
        auto b = button ? button->self() : nullptr;
        // A second press within the 100 ms keeps the block empty.
        if (b && b->getAnimation() == "Out") putTiles(button->cells());
    });
}

// Ordinary blocks also come here when they go "In"; their type matches no case, so nothing
// happens.
void Design_5_5_OnScreenButton::menuAction()
{
    switch (level::typeOf(self())) {
    case RESUME_TYPE:
        for (const auto& pause : menu::liveActorsOfType(PAUSE_BUTTON_TYPE))
            pause->say("PauseButtonBehavior", "_customEvent_UnPausing", {});
        break;
    case RESTART_TYPE:
        reloadCurrentScene(createFadeOut(MENU_FADE_SECONDS, 0), createFadeIn(MENU_FADE_SECONDS, 0));
        break;
    case EXIT_TYPE:
        menu::switchToScene(menu::levelSelectPageOrTitle("Exit button"), "the level-select page", MENU_FADE_SECONDS);
        break;
    default:
        break;
    }
}

void Design_5_5_OnScreenButton::registerClass()
{
    using T = Design_5_5_OnScreenButton;
    auto builder = actorClass<T>("Design_5_5_OnScreenButton");
    registerLevelButton(builder, "_ButtonName", "_frame");
    builder ZV_FIELD(T, _SpikeBlock);
    finishClass(builder);
}

} // namespace scripts
