/*
 * Runs a level button that switches between an "In" look with its coin markers showing and an
 * "Out" look with them hidden. init reads the saved level state to settle whether the button is
 * locked or completed, and creates the markers invisible. A press first closes the other selected
 * buttons of the group and then flips this button's _NormalAnimation; the release shows the result
 * and moves and fades the markers. The start of that animation name serves as the selection state,
 * which other buttons read and write too.
 */
#include "scripts/frontend/Design_58_58.h"

#include "scripts/GameIds.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int COIN_MARKER_TYPE = 233;
constexpr int BOSS_MARKER_TYPE = 341;
// Offsets from the button's position, from left to right. makeMarkers and placeMarkers share them,
// so markers return to the places where they were created.
constexpr double MARKER_PLACES[3][2] = {{-14, -27}, {6, -31}, {26, -27}};

// Searching backwards from position 0 can only match at the very start of the text.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

Design_58_58::Design_58_58(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this);
    nameMap["JustPlayedPressSound"] = "_JustPlayedPressSound";
    nameMap["LevelName"] = "_LevelName";
    nameMap["Level"] = "_Level";
    nameMap["Locked"] = "_Locked";
    nameMap["Completed?"] = "_Completed";
    nameMap["BossStage"] = "_BossStage";
    nameMap["LevelCoin1"] = "_LevelCoin1";
    nameMap["LevelCoin2"] = "_LevelCoin2";
    nameMap["LevelCoin3"] = "_LevelCoin3";
    nameMap["Open"] = "_Open";
    nameMap["Active"] = "_Active";
}

void Design_58_58::init()
{
    auto a = self();
    if (!a) return;
    a->makeAlwaysSimulate();
    setUpRegistry();
    const Value state = menu::levelState(_LevelName);
    if (!state.isNull()) {
        // A state character that is missing or no digit compares as nothing: the scene's value stays.
        const auto digit = menu::levelStateDigit(state, 0);
        // The saved digit can only add progress: 0 changes nothing, 1 unlocks, and 2 or more
        // unlocks and completes. It does not lock a button that the scene left open.
        if (digit && *digit >= 1) _Locked = false;
        if (digit && *digit >= 2) _Completed = true;
    }
    // Completed is tested first and so wins over locked. A button that is neither keeps the
    // animation names it already had.
    if (_Completed) {
        _PressedAnimation = "Pressed_Completed";
        _NormalAnimation = "Out_Completed";
    } else if (_Locked) {
        _PressedAnimation = "Empty";
        _NormalAnimation = "Empty";
        a->setAnimation("Empty");
    }
    if (!_Locked) {
        popIn(inAnimation(), [](const MenuButton& b) { return static_cast<const Design_58_58&>(b).outAnimation(); });
    }
    bindRegistry();
    createBubble(menu::BUBBLE_TYPE, bubbleHeight());
    if (_BossStage) placeBubbleLater(100, 13);
    // Without a level name there is no state to count coins from, and a locked button gets no
    // markers.
    if (!_LevelName.empty() && !_Locked) makeMarkers();
    registerListeners();
}

void Design_58_58::makeMarkers()
{
    auto a = self();
    const double x = a->getX();
    const double y = a->getY();
    // A missing digit becomes -1, which is below each threshold used here, so no marker is lit.
    const int coins = menu::levelStateDigit(menu::levelState(_LevelName), 2).value_or(-1);
    auto marker = [&](int type, double dx, double dy) {
        menu::ActorRef m = menu::createOnLayerOf(type, *a, x + dx, y + dy);
        if (!m) return m;
        // Markers start invisible and at half size, the same state to which showMarkers(false)
        // returns them.
        m->alpha = 0;
        ScaleUtils::scale("size", 50, *m);
        return m;
    };
    if (_BossStage) {
        _LevelCoin1 = marker(BOSS_MARKER_TYPE, 6, -30);
        // A boss level has a single marker, lit only from a count of 5 upwards.
        if (_LevelCoin1 && coins >= 5) _LevelCoin1->setAnimation("1");
        return;
    }
    _LevelCoin1 = marker(COIN_MARKER_TYPE, MARKER_PLACES[0][0], MARKER_PLACES[0][1]);
    _LevelCoin2 = marker(COIN_MARKER_TYPE, MARKER_PLACES[1][0], MARKER_PLACES[1][1]);
    _LevelCoin3 = marker(COIN_MARKER_TYPE, MARKER_PLACES[2][0], MARKER_PLACES[2][1]);
    const menu::ActorRef markers[] = {_LevelCoin1, _LevelCoin2, _LevelCoin3};
    for (int i = 0; i < 3; ++i) {
        // A count of 2 lights the first two markers and leaves the third in its creation look.
        if (coins >= i + 1 && markers[i]) markers[i]->setAnimation("1");
    }
}

// Puts the markers back beside the button in case it has moved since they were made. The boss
// marker is centred over the button here, unlike at its creation, where it gets a fixed offset
// from the left.
void Design_58_58::placeMarkers()
{
    auto a = self();
    if (_BossStage) {
        if (_LevelCoin1) {
            _LevelCoin1->setXCenter(a->getXCenter());
            _LevelCoin1->setY(a->getY() - 28);
        }
        return;
    }
    const menu::ActorRef markers[] = {_LevelCoin1, _LevelCoin2, _LevelCoin3};
    for (int i = 0; i < 3; ++i) {
        if (!markers[i]) continue;
        markers[i]->setX(a->getX() + MARKER_PLACES[i][0]);
        markers[i]->setY(a->getY() + MARKER_PLACES[i][1]);
    }
}

void Design_58_58::showMarkers(bool selected)
{
    if (_BossStage) {
        if (!_LevelCoin1) return;
        if (selected) {
            _LevelCoin1->fadeTo(1, 0.1, Easing::linear);
            _LevelCoin1->growTo(1.0, 1.0, 0.2, Easing::elasticOut);
        } else {
            _LevelCoin1->fadeTo(0, 0.15, Easing::linear);
            _LevelCoin1->growTo(0.5, 0.5, 0.2, Easing::linear);
        }
        return;
    }
    if (_LevelName.empty()) return;
    const menu::ActorRef markers[] = {_LevelCoin1, _LevelCoin2, _LevelCoin3};
    for (const auto& m : markers) {
        if (m) m->fadeTo(selected ? 1 : 0, selected ? 0.1 : 0.15, Easing::linear);
    }
    for (int i = 0; i < 3; ++i) {
        if (!markers[i]) continue;
        // The durations are 0.2, 0.4 and 0.6 s, so the markers settle one after another from left
        // to right. When hiding, they all shrink together in 0.2 s.
        if (selected) markers[i]->growTo(1.0, 1.0, 0.2 * (i + 1), Easing::elasticOut);
        else markers[i]->growTo(0.5, 0.5, 0.2, Easing::linear);
    }
}

void Design_58_58::hideMarkers() { showMarkers(false); }

// Closes the buttons of the group that are currently selected. Buttons are told apart by name, so
// one that shares this button's name is left alone as well.
void Design_58_58::pushOutOthers()
{
    auto group = getActorGroup(LEVEL_BUTTON_GROUP);
    if (!group) return;
    // The count is read again each turn: a message may change the group.
    for (std::size_t i = 0; i < group->list.size(); ++i) {
        // The local reference keeps the actor alive through the calls below, even if a message
        // takes it out of the list.
        menu::ActorRef other = group->list[i];
        if (!other || other->dead || other->recycled) continue;
        if (other->getValue("LevelButtonBehavior", "_ButtonName2").toString() == buttonName) continue;
        // Matches "In_Open" and "In_Completed"; buttons showing an "Out" look or "Empty" are
        // passed over.
        if (!startsWith(other->getValue("LevelButtonBehavior", "_NormalAnimation").toString(), "I")) continue;
        other->say("LevelButtonBehavior", "_customEvent_PushedOutAnimation", {});
        const bool completed = other->getValue("LevelButtonBehavior", "_Completed").asBool();
        // Writes the other button's resting look, so that its own next press opens it again
        // instead of closing it.
        other->setValue("LevelButtonBehavior", "_NormalAnimation", Value(completed ? "Out_Completed" : "Out_Open"));
        other->setAnimation(other->getValue("LevelButtonBehavior", "_NormalAnimation").toString());
    }
}

void Design_58_58::onPress()
{
    auto a = self();
    menu::selectionHaptic();
    _customEvent_FrameScaling();
    menu::pressPulse(a);
    pushOutOthers();
    // Only the resting look flips here. The button shows its pressed animation until onRelease
    // applies the new one.
    _NormalAnimation = startsWith(_NormalAnimation, "Out") ? inAnimation() : outAnimation();
    if (menu::effectsOn() && !_JustPlayedPressSound) {
        // Blocks a second click for 100 ms, so quick repeated presses do not stack the sound.
        _JustPlayedPressSound = true;
        std::weak_ptr<Design_58_58> me = std::static_pointer_cast<Design_58_58>(shared_from_this());
        menu::after(100, a, [me] {
            if (auto button = me.lock()) button->_JustPlayedPressSound = false;
        });
        pressClick();
    }
    a->setAnimation(_PressedAnimation);
    if (!menu::gameFlag("Tutorial_LevelSelect01_Completed")) shoutToScene("_customEvent_PressedLevel");
}

void Design_58_58::onRelease()
{
    auto a = self();
    menu::selectionHaptic();
    if (menu::effectsOn()) releaseClick(true);
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    // Done before the fade, so that the markers appear at the button's present position.
    placeMarkers();
    // The names are compared in full, so a look such as "Empty" leaves the markers as they are.
    if (_NormalAnimation == "In_Open" || _NormalAnimation == "In_Completed") showMarkers(true);
    else if (_NormalAnimation == "Out_Open" || _NormalAnimation == "Out_Completed") showMarkers(false);
    if (_PressAnimation) {
        menu::placeBubble(_PressAnimation, *a, bubbleHeight());
        menu::bubbleFlash(_PressAnimation, startsWith(_NormalAnimation, "I") ? "In" : "Out", a);
    }
}

void Design_58_58::_customEvent_FrameScaling() { framePulse(2); }

// Plays the closing effects when another button is pressed. The resting animation is not touched
// here: pushOutOthers, which sends this message, changes it right afterwards.
void Design_58_58::_customEvent_PushedOutAnimation()
{
    auto a = self();
    if (!a) return;
    menu::pressPulse(a);
    if (!_PressAnimation) return;
    if (_BossStage) menu::placeBubble(_PressAnimation, *a, 13);
    menu::bubbleFlash(_PressAnimation, "Out", a);
    hideMarkers();
}

void Design_58_58::_customEvent_ActivateEvent()
{
    // Set before the checks, so the button counts as active even if it is not open or has no
    // actor.
    _Active = true;
    auto a = self();
    if (!_Open || !a) return;
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    // The bubble flashes only for a button that was given a first marker, which rules out buttons
    // that were locked or unnamed at init unless the field was filled from elsewhere.
    if (_LevelCoin1 && _PressAnimation) {
        _PressAnimation->moveToTop();
        menu::placeBubble(_PressAnimation, *a, 26);
        menu::bubbleFlash(_PressAnimation, "Out", a);
    }
    framePulse(2);
}

void Design_58_58::registerClass()
{
    using T = Design_58_58;
    auto builder = actorClass<T>("Design_58_58");
    registerTouchModel(builder);
    // pushOutOthers reaches _Completed and _customEvent_PushedOutAnimation by these names in other
    // buttons, so a rename has to be made in its strings too.
    builder ZV_FIELD(T, _JustPlayedPressSound) ZV_FIELD(T, _LevelName) ZV_FIELD(T, _Level) ZV_FIELD(T, _Locked)
        ZV_FIELD(T, _Completed) ZV_FIELD(T, _BossStage) ZV_FIELD(T, _LevelCoin1) ZV_FIELD(T, _LevelCoin2)
            ZV_FIELD(T, _LevelCoin3) ZV_FIELD(T, _Open) ZV_FIELD(T, _Active) ZV_METHOD(T, _customEvent_FrameScaling)
                ZV_METHOD(T, _customEvent_PushedOutAnimation) ZV_METHOD(T, _customEvent_ActivateEvent);
    finishClass(builder);
}

} // namespace scripts
