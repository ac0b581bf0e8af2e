/*
 * Flips one audio setting with each press and release, the actor's type deciding which one. init
 * reads the setting to choose the resting look. update waits for the toggle to come into view,
 * pops it in through two timers and only then hands over to MenuButton's update. onPress changes
 * just _NormalAnimation, and onRelease derives the new setting from that string, so the two have
 * to run as a pair.
 */
#include "scripts/frontend/Design_260_260.h"

#include "zorvane/behavior/Script.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int MUSIC_TOGGLE_TYPE = 384;

} // namespace

Design_260_260::Design_260_260(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : MenuButton(placeholder, actor, engine)
{
    nameTouchModel(*this, "Button Name", "_ButtonName", "Frame");
    nameMap["Actor"] = "actor";
    nameMap["Active"] = "_Active";
    nameMap["Activating"] = "_Activating";
}

// A missing actor or type gives false, and setting() then picks "SoundEffectsON".
bool Design_260_260::isMusicToggle() const
{
    auto a = self();
    return a && a->getType() && a->getType()->ID == MUSIC_TOGGLE_TYPE;
}

void Design_260_260::init()
{
    auto a = self();
    if (!a) return;
    setUpRegistry();
    _NormalAnimation = menu::gameFlag(setting()) ? "In" : "Out";
    a->setAnimation(_NormalAnimation);
    bindRegistry();
    // The bubble keeps its creation height: only its horizontal place follows the toggle.
    if ((_PressAnimation = menu::createOnLayerOf(menu::BUBBLE_TYPE, *a))) {
        _PressAnimation->moveToTop();
        _PressAnimation->setXCenter(a->getXCenter());
        _PressAnimation->alpha = 0;
    }
    registerListeners();
}

void Design_260_260::update()
{
    if (_Active) {
        MenuButton::update();
        return;
    }
    auto a = self();
    // _Activating is not reset here, so the pop-in is booked only once. The top edge counts: with
    // the view at 0 and a height of 480, a toggle at 479 starts and one at 480 waits.
    if (_Activating || !a || !(a->getY() < getScreenY() + getScreenHeight())) return;
    _Activating = true;
    std::weak_ptr<Design_260_260> me = std::static_pointer_cast<Design_260_260>(shared_from_this());
    menu::after(400, a, [me] {
        auto toggle = me.lock();
        auto b = toggle ? toggle->self() : nullptr;
        if (!b) return;
        b->growTo(1.0, 1.1, 0.3, Easing::elasticOut);
        b->setAnimation(toggle->_NormalAnimation);
        // From here on update goes to MenuButton, although the toggle is still stretching.
        toggle->_Active = true;
        std::weak_ptr<zorvane::models::Actor> weak = b;
        menu::after(300, b, [weak] {
            if (auto c = weak.lock()) c->growTo(1.0, 1.0, 0.2, Easing::elasticOut);
        });
    });
}

void Design_260_260::onPress()
{
    auto a = self();
    // The sound-effects toggle clicks even while sound effects are off: the click is its answer.
    if (!isMusicToggle() || menu::effectsOn()) pressClick();
    _customEvent_FrameScaling();
    menu::selectionHaptic();
    // "Out" becomes "In" and any other value becomes "Out". The setting itself stays as it was
    // until the release.
    _NormalAnimation = _NormalAnimation == "Out" ? "In" : "Out";
    a->setAnimation(_PressedAnimation);
    menu::pressPulse(a);
}

void Design_260_260::onRelease()
{
    auto a = self();
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    menu::pressPulse(a);
    const bool on = _NormalAnimation != "Out";
    setGameAttribute(setting(), Value(on));
    // The music toggle clicks according to the sound-effects setting, which it does not change.
    // The other toggle goes by its own new state, so switching effects off is silent on release.
    if (isMusicToggle()) {
        if (on) fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.2, 75);
        else fadeOutSoundOnChannel(menu::MUSIC_CHANNEL, 0.3);
        if (menu::effectsOn()) releaseClick(false);
    } else if (on) {
        releaseClick(false);
    }
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, on ? "In" : "Out", a);
}

void Design_260_260::_customEvent_FrameScaling() { framePulse(1); }

void Design_260_260::registerClass()
{
    using T = Design_260_260;
    auto builder = actorClass<T>("Design_260_260");
    registerTouchModel(builder, "_ButtonName");
    builder ZV_FIELD(T, _Active) ZV_FIELD(T, _Activating) ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(builder);
}

} // namespace scripts
