#include "scripts/pause/Design_48_48.h"

#include "scripts/frontend/MenuSupport.h"
#include "scripts/GameIds.h"
#include "scripts/level/LevelSupport.h"
#include "platform/display/KeyboardEvent.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/G.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr double BUBBLE_ABOVE = 26; // pixels between the bubble's top and the button's
constexpr int PAUSE_LOOP = 545;
constexpr int MOVING_SPIKE_CHANNEL = 23;
constexpr double DIM_PERCENT = 80;
constexpr int DIM_COLOUR = 0x535353;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_P = 80;

// The menu, top to bottom: its types, where each stands from the view's centre, how long each
// takes to come in (seconds), and the face each shows while the screen closes.
struct MenuEntry {
    int type;
    double offsetY;
    double seconds;
    const char* closingFace;
};
constexpr MenuEntry MENU[] = {{57, -50, 0.3, "In"}, {59, 0, 0.4, "Pressed"}, {61, 50, 0.5, "Pressed"}};

bool levelFlag(const char* name) { return menu::number(zorvane::behavior::Script::getValueForScene(level::LEVEL_BEHAVIOR, name)) == 1; }

} // namespace

Design_48_48::Design_48_48(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine)
    : PauseToggle(placeholder, actor, engine)
{
    namePauseToggle(*this);
    nameMap["Player"] = "_Player";
}

std::weak_ptr<Design_48_48> Design_48_48::weakSelf()
{
    return std::static_pointer_cast<Design_48_48>(shared_from_this());
}

void Design_48_48::init()
{
    auto a = self();
    if (!a) return;
    startToggle();
    createBubble(menu::BUBBLE_TYPE, BUBBLE_ABOVE);
    std::weak_ptr<Design_48_48> weak = weakSelf();
    menu::after(500, a, [weak] {
        if (auto button = weak.lock()) button->_SelfActive = true;
    });
    registerListeners();
    addListener(a->whenDrawing, zorvane::lang::getMember(shared_from_this(), "_event_Drawing"));
    // A level that starts while the window is away (he died, or it was started just before the
    // window went) waits for the window as one that was running would.
    awayPause = !zorvane::Engine::inFocus;
    addFocusChangeListener(zorvane::lang::getMember(shared_from_this(), "_event_FocusChanged"));
    addAnyKeyPressedListener(zorvane::lang::getMember(shared_from_this(), "_event_KeyPressed"));
}

bool Design_48_48::updateGate() const { return !leaving && PauseToggle::updateGate(); }

void Design_48_48::onPress()
{
    auto a = self();
    _customEvent_FrameScaling();
    _NormalAnimation = _NormalAnimation == "Out" ? "In" : "Out";
    menu::selectionHaptic();
    a->setAnimation(_PressedAnimation);
    pulse(1.0, 1.1);
    if (menu::effectsOn()) pressClick();
}

void Design_48_48::onRelease()
{
    auto a = self();
    menu::selectionHaptic();
    a->setAnimation(_NormalAnimation);
    pulse(1.0, 1.1);
    if (menu::effectsOn()) releaseClick(false);
    if (_NormalAnimation == "Out") {
        close();
        return;
    }
    open();
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "In", actor.lock());
}

void Design_48_48::afterStep()
{
    if (awayPause) pauseWhileAway();
    if (enginePaused()) centreFrost();
}

void Design_48_48::_customEvent_PauseScreen()
{
    if (behaviorEnabled()) open();
}

void Design_48_48::_customEvent_UnPausing()
{
    if (behaviorEnabled()) close();
}

void Design_48_48::_customEvent_LevelLeaving()
{
    if (behaviorEnabled()) leaving = true;
}

// For the desktop: a window out of focus stands for the phone's game in the background, which
// does not play on while the player is in another app. Losing the focus opens the screen as a
// tap on this button would, at once, or as soon as it can while the window is still away: once
// the start has shown the level (the button's first half second, the cover sliding off), after a
// scene transition, in the level that a death starts again. Coming back never closes it: the
// player finds the menu and chooses. Only the loss asks; a Resume made while the window is still
// away is the player's own choice and holds.
void Design_48_48::_event_FocusChanged(bool lost)
{
    if (!behaviorEnabled()) return;
    awayPause = lost;
    if (lost) pauseWhileAway();
}

// For the desktop, where a player reaches for a key to pause: P opens the screen as a tap on
// this button does and closes it as the next tap does; Escape opens it too, but in full screen
// Escape gives the window back instead (the engine hears the key after this listener).
void Design_48_48::_event_KeyPressed(const Value& event)
{
    const auto key = event.as<platform::display::KeyboardEvent>();
    if (!behaviorEnabled() || !key || key->repeat) return;
    const bool toggle = key->keyCode == KEY_P;
    const bool opens = toggle || (key->keyCode == KEY_ESCAPE && !(zorvane::Engine::engine && zorvane::Engine::engine->isFullScreen));
    if (!opens || !updateGate()) return;
    if (!enginePaused()) {
        open();
    } else if (toggle && !_IsUnpausing) {
        close();
    }
}

void Design_48_48::pauseWhileAway()
{
    // Over the end card, or while Restart or Exit leaves, there is nothing left to hold.
    if (leaving || levelFlag("_LevelFinished")) {
        awayPause = false;
        return;
    }
    if (enginePaused()) {
        // Open already; while it closes the level is about to run, so it opens again after.
        if (!_IsUnpausing) awayPause = false;
        return;
    }
    // When a tap would: past the first half second and out of any scene transition, in which the
    // engine does not pause. And only while the level shows: a pause would hold the cover that
    // slides off at the start half over the view, or a death with its cover coming down and its
    // restart waiting; the level a death starts again has a button of its own to open it.
    if (!updateGate() || levelHidden()) return;
    open();
    if (enginePaused()) awayPause = false;
}

bool Design_48_48::levelHidden()
{
    auto cover = menu::actorOf(getValueForScene(level::LEVEL_BEHAVIOR, "_Cover"));
    if (cover && cover->alpha > 0) return true;
    auto hero = menu::actorOf(getValueForScene(level::LEVEL_BEHAVIOR, "_Player"));
    return hero && (hero->getValue(level::PLAYER_BEHAVIOR, "_InTransition").asBool() ||
                    hero->getValue(level::PLAYER_BEHAVIOR, "_Killed").asBool());
}

void Design_48_48::open()
{
    auto a = self();
    if (!a || enginePaused() || !_SelfActive) return;
    _customEvent_FrameScaling();
    if (_frame && _frame->getAnimation() == "Moving") _frame->setAnimation("Moving_Paused");
    _NormalAnimation = "In";
    pulse(1.0, 0.9);
    a->setAnimation(_NormalAnimation);
    if (menu::musicOn()) setVolumeForChannel(0, menu::MUSIC_CHANNEL);
    if (menu::effectsOn()) {
        loopSoundOnChannel(getSound(PAUSE_LOOP), PAUSE_LOOP_CHANNEL);
        pauseSoundOnChannel(MOVING_SPIKE_CHANNEL);
    }
    // A hit-stop or slow motion running now would otherwise last through the pause and beyond.
    zorvane::Engine::STEP_SIZE = 10;
    tweenNumber("_PauseBackgroundOpacity", DIM_PERCENT, 0.25, Easing::linear);
    // Made before the pause: their types are not pausable, so they come in while all else stands.
    showMenu();
    centreFrost();
    if (levelFlag("_Winter")) snowSpeed(0);
    pause();
}

void Design_48_48::showMenu()
{
    for (const MenuEntry& entry : MENU) {
        auto button = menu::createOnFront(entry.type);
        if (!button) continue;
        button->setXCenter(getScreenXCenter());
        button->setYCenter(getScreenYCenter() + entry.offsetY);
        button->alpha = 0;
        button->fadeTo(1, entry.seconds, Easing::linear);
        zorvane::behavior::ScaleUtils::scale("size", 0, *button);
        button->growTo(1.0, 1.0, entry.seconds, Easing::elasticOut);
    }
}

void Design_48_48::close()
{
    if (!self() || !_SelfActive) return;
    if (leaving) {
        zorvane::lang::trace("Pause screen stays open: the level is being left");
        return;
    }
    _IsUnpausing = true;
    if (_frame && _frame->getAnimation() == "Moving_Paused") _frame->setAnimation("Moving");
    tweenNumber("_PauseBackgroundOpacity", 0, 0.3, Easing::linear);
    for (const MenuEntry& entry : MENU) {
        for (const auto& button : menu::liveActorsOfType(entry.type)) {
            button->fadeTo(0, 0.3, Easing::linear);
            button->setAnimation(entry.closingFace);
            button->moveTo(button->getX(), getScreenY(), 0.3, Easing::quadIn);
        }
    }
    std::weak_ptr<Design_48_48> weak = weakSelf();
    menu::after(300, actor.lock(), [weak] {
        if (auto button = weak.lock()) button->closingStep();
    });
}

void Design_48_48::closingStep()
{
    auto a = self();
    // Restart or Exit acted while the menu slid away: their task needs their button alive.
    if (!a || leaving) return;
    if (menu::musicOn() && !levelFlag("_LevelFinished")) {
        const double beat = menu::number(getValueForScene(level::LEVEL_BEHAVIOR, "_BackgroundBeatVolume"));
        setVolumeForChannel(levelFlag("_BossLevel") ? 0.75 : (std::isfinite(beat) ? beat : 0) / 100, menu::MUSIC_CHANNEL);
    }
    if (menu::effectsOn()) {
        stopSoundOnChannel(PAUSE_LOOP_CHANNEL);
        resumeSoundOnChannel(MOVING_SPIKE_CHANNEL);
    }
    _IsUnpausing = false;
    _NormalAnimation = "Out";
    a->setAnimation(_NormalAnimation);
    pulse(1.0, 1.1);
    if (_PressAnimation) menu::bubbleFlash(_PressAnimation, "Out", a);
    for (const MenuEntry& entry : MENU)
        for (const auto& button : menu::liveActorsOfType(entry.type)) recycleActor(button);
    if (levelFlag("_Winter")) snowSpeed(15);
    unpause();
}

void Design_48_48::_event_Drawing(const Value& g, double, double)
{
    if (!behaviorEnabled() || !(enginePaused() || _IsUnpausing)) return;
    auto graphics = g.as<zorvane::graphics::G>();
    auto* engine = zorvane::Engine::engine.get();
    if (!graphics || !engine) return;
    graphics->translateToScreen();
    setDrawingLayer(engine->getLayerByName("Top01"));
    graphics->fillColor = DIM_COLOUR;
    graphics->alpha = _PauseBackgroundOpacity / 100;
    // Past the view on every side, and far past its foot, so no shake or bounce shows an edge.
    graphics->fillRect(-50, -50, getScreenWidth() + 100, getScreenHeight() + 300);
}

void Design_48_48::centreFrost()
{
    for (const auto& frost : menu::liveActorsOfType(FROST_TYPE)) {
        frost->setXCenter(getScreenXCenter());
        frost->setYCenter(getScreenYCenter());
    }
}

void Design_48_48::snowSpeed(double ySpeed)
{
    if (auto* engine = zorvane::Engine::engine.get()) setScrollSpeedForBackground(engine->getLayerByName("SnowLayer"), 0, ySpeed);
}

void Design_48_48::registerClass()
{
    using T = Design_48_48;
    auto builder = actorClass<T>("Design_48_48");
    registerPauseToggle(builder);
    builder ZV_FIELD(T, _Player) ZV_METHOD(T, _customEvent_PauseScreen) ZV_METHOD(T, _customEvent_UnPausing)
        ZV_METHOD(T, _customEvent_LevelLeaving) ZV_METHOD(T, _event_Drawing) ZV_METHOD(T, _event_FocusChanged)
        ZV_METHOD(T, _event_KeyPressed);
    finishClass(builder);
}

} // namespace scripts
