#pragma once

#include "scripts/frontend/MenuSupport.h"
#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

#include <functional>
#include <optional>
#include <string>

namespace scripts {

// The menu form of the multi-touch button that every tappable behaviour of the front end
// carries. The button follows every finger through the engine's three touch lists (which run
// when the platform delivers a touch, outside the logic step), keeps the ids of the fingers on
// it in the game attribute "touchMap" under its button name N (N: list of ids; N + "x",
// N + "y": each finger's last position in game pixels), and in its per-step update turns that
// list into a press edge (fingers on it while it shows its normal animation) and a release edge
// (none left while it shows its pressed animation). A finger that starts and ends between two
// updates leaves nothing in the list, so it gives no edge.
class MenuButton : public GameActorScript {
public:
    using GameActorScript::GameActorScript;

    std::string _NormalAnimation;
    std::string _PressedAnimation;
    // Registered as "_ButtonName2" or "_ButtonName" by the carrier.
    std::string buttonName;
    std::string _ButtonNameX;
    std::string _ButtonNameY;
    zorvane::lang::ListPtr _TouchingIDs;
    zorvane::lang::MapPtr _XtouchMap;
    zorvane::lang::MapPtr _YtouchMap;
    bool _OnSelf = false;
    bool _WasTouching = false;
    bool _AllowSlide = false;
    bool _EnableMultiTouch = true;
    double _TouchBuffer = 0;
    double _RandomNumber = 0;
    menu::ActorRef _PressAnimation;
    menu::ActorRef _frame;
    double _FrameScaleWidth = 0;
    double _FrameScaleHeight = 0;
    bool _Down = false;
    bool _OnScreen = true;
    double _TileWidth = 0;

    void _event_MultiTouch(const zorvane::lang::Value& event);
    void _event_MultiTouch2(const zorvane::lang::Value& event);
    void _event_MultiTouch3(const zorvane::lang::Value& event);
    void _event_Updating(double elapsed);

    // Game pixels of a stage point: (stage - offset) / (screen scale x asset scale).
    static double gameX(double stageX);
    static double gameY(double stageY);

protected:
    menu::ActorRef self() const;

    // The names and the registry entries (steps 1 to 3 of the set-up); `deriveNames` false keeps
    // the X and Y names a carrier's scene gave it when its button name was given.
    void setUpRegistry(bool deriveNames = true);
    // The references to the registry entries, while multi-touch is on.
    void bindRegistry();
    // The template's start: the registry entries, the animation `shown` when there is one, and
    // the references to the entries.
    void startTemplate(const std::optional<std::string>& shown);
    // The per-step handler and the three touch handlers, in that order.
    void registerListeners();

    // Every listed finger whose recorded position lies outside the hit box leaves the list.
    void prune();
    // The actor's screen box widened by "TouchBuffer" on every side, compared strictly: the box
    // the prune keeps fingers in.
    bool inHitBox(double x, double y) const;
    // The box the touch handlers take a finger in; a carrier may narrow it.
    virtual bool inTouchBox(double x, double y) const { return inHitBox(x, y); }
    // Whether a touch lies on the screen, as the touch start and drag require (the end does
    // not). A carrier that keeps the screen size it had at its start compares with that.
    virtual bool onScreen(double x, double y) const;

    // The carrier's gates: of its touch handlers, and of its per-step update.
    virtual bool touchGate() const { return true; }
    virtual bool updateGate() const { return touchGate(); }
    // The per-step handler's work while the behaviour is enabled: the gates, then `step`.
    virtual void update();
    // The prune and the two edges.
    void step();
    // Whether the edges are taken in this step, asked after the prune.
    virtual bool edgesOpen() const { return true; }
    virtual bool showsPressed(const std::string& animation) const { return animation == _PressedAnimation; }
    virtual bool showsNormal(const std::string& animation) const { return animation == _NormalAnimation; }
    virtual void onPress() = 0;
    virtual void onRelease() = 0;

    // What a carrier does in its touch handlers beyond the list, each called before the list
    // changes: a finger put down in the box, one sliding onto it (with "Allow Slide"), one
    // sliding off it while listed. `fingerLifts` is asked when a listed finger ends inside (or
    // anywhere, with "Allow Slide"); false keeps it in the list.
    virtual void fingerDown() {}
    virtual void fingerSlidOn() {}
    virtual void fingerSlidOff() {}
    virtual bool fingerLifts() { return true; }

    // The frame pulse: the screen frame grows by `percent` points over 0.1 s and back after
    // 100 ms; the guard attribute of `guardBehavior` holds it for 200 ms.
    void framePulse(double percent, const char* guardBehavior = menu::SCENE_BEHAVIOR);
    // A release click 533 or 534 (or, with four choices, 533, 624, 534 or 625).
    void pressClick();
    void releaseClick(bool fourChoices);

    // The buttons' pop-in: `start` at once; 400 ms later a stretch to 1.0 x 1.1 and the end
    // animation (`end` asks for it then); 300 ms after that back to 1.0 x 1.0. Timers bound to
    // the button's actor.
    void popIn(const std::string& start, std::function<std::string(const MenuButton&)> end);

    // A recycled press bubble on the button's layer, `above` pixels over it, transparent.
    void createBubble(int32_t bubbleType, double above);
    // The bubble placed again `delay` ms from now.
    void placeBubbleLater(double delay, double above);

private:
    zorvane::lang::ListPtr freshList();
    std::string idText(int id) const { return std::to_string(id); }
};

// The template attributes' registry rows; `nameField` and `frameField` are the carrier's names
// for the button name and the frame actor.
template <class T>
void registerTouchModel(zorvane::lang::ClassBuilder<T>& builder, const char* nameField = "_ButtonName2",
                        const char* frameField = "_frame")
{
    builder ZV_FIELD(T, _NormalAnimation) ZV_FIELD(T, _PressedAnimation)
        .field(nameField, &T::buttonName) ZV_FIELD(T, _ButtonNameX) ZV_FIELD(T, _ButtonNameY) ZV_FIELD(T, _TouchingIDs)
        ZV_FIELD(T, _XtouchMap) ZV_FIELD(T, _YtouchMap) ZV_FIELD(T, _OnSelf) ZV_FIELD(T, _WasTouching)
        ZV_FIELD(T, _AllowSlide) ZV_FIELD(T, _EnableMultiTouch) ZV_FIELD(T, _TouchBuffer) ZV_FIELD(T, _RandomNumber)
        ZV_FIELD(T, _PressAnimation).field(frameField, &T::_frame) ZV_FIELD(T, _FrameScaleWidth)
        ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _Down) ZV_FIELD(T, _OnScreen) ZV_FIELD(T, _TileWidth)
        ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_MultiTouch) ZV_METHOD(T, _event_MultiTouch2)
        ZV_METHOD(T, _event_MultiTouch3);
}

// The display names of the template attributes.
void nameTouchModel(MenuButton& button, const char* nameDisplay = "ButtonName", const char* nameField = "_ButtonName2",
                    const char* frameDisplay = "frame");

} // namespace scripts
