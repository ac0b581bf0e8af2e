/*
 * Runs the title screen as a chain of timers. `init` applies the colour scheme, schedules the
 * sounds and the entrance, and after 800 ms sets up two repeating timers: a wave through the
 * letters every 4600 ms and a nudge of play button and frame every 2300 ms. Placed actors are
 * looked up by id at each step, so a missing one is skipped. Timers that need the script hold it
 * weakly and do nothing once it is gone. The frame pulse keeps its guard and its starting scales
 * in the scene behaviour, not in this script's own fields.
 */
#include "scripts/frontend/SceneEvents_17.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int PLAY_BUTTON = 5;
constexpr int ENTRANCE_ACTORS[] = {83, 84, 85, 86, 88};
constexpr int HIDDEN_ACTOR = 87;

struct Scheme {
    int background;
    const char* frameAnimation;
};
// By "TitleBackgroundColor" 1 to 5; the next visit takes the next row.
constexpr Scheme SCHEMES[] = {
    {0x6B978E, "Orange"}, {0xE29B5C, "Green"}, {0x67A782, "Pink"}, {0xDCD58A, "Blue"}, {0xB1C987, "Yellow"},
};

menu::ActorRef placed(int id) { return zorvane::behavior::Script::getActor(id); }

// `w` and `h` are factors, 1.0 being full scale, whereas `ScaleUtils::getScale` answers in
// percent.
void stretch(int id, double w, double h, double seconds, const zorvane::utils::motion::EasingPtr& easing)
{
    if (auto a = placed(id)) a->growTo(w, h, seconds, easing);
}

void show(int id, const char* animation)
{
    if (auto a = placed(id)) a->setAnimation(animation);
}

} // namespace

SceneEvents_17::SceneEvents_17(int placeholder, const Value& engine) : GameSceneScript(placeholder, engine)
{
    // The pairs are spelled out because a leading underscore is not the whole rule: "Pushform_Out"
    // belongs to `_PushformOut`.
    const char* names[][2] = {{"ColorNumber", "_ColorNumber"},         {"Cover", "_Cover"},
                              {"XofCover", "_XofCover"},               {"YofCoverInCenter", "_YofCoverInCenter"},
                              {"Exiting", "_Exiting"},                 {"FrameScaleWidth", "_FrameScaleWidth"},
                              {"FrameScaleHeight", "_FrameScaleHeight"}, {"Pushform_Out", "_PushformOut"},
                              {"ColorNumber2", "_ColorNumber2"},       {"Frame", "_Frame"}};
    for (const auto& n : names) nameMap[n[0]] = n[1];
}

// Needs a shared pointer that already owns the script, so it cannot be used in the constructor.
// Callbacks keep the weak result, so a pending timer does not hold the script alive.
std::weak_ptr<SceneEvents_17> SceneEvents_17::weakSelf()
{
    return std::static_pointer_cast<SceneEvents_17>(shared_from_this());
}

bool SceneEvents_17::playButtonLeaving() const
{
    auto button = placed(PLAY_BUTTON);
    // A missing button counts as not leaving, so the letters go on without it.
    return button && button->getValue("PlayButtonBehavior", "_InTransition").asBool();
}

void SceneEvents_17::init()
{
    // The bonus page is not kept as the page to return to: coming to the title from it puts
    // "LevelSelect_005" in its place.
    if (getGameAttribute("CurrentLevelSelectScene").toString() == "LevelSelect_BONUS") {
        setGameAttribute("CurrentLevelSelectScene", Value("LevelSelect_005"));
    }
    // With several frames alive, the last one in the engine's order is kept.
    for (const menu::ActorRef& frame : menu::liveActorsOfType(menu::FRAME_TYPE)) _Frame = frame;
    for (int scheme = 1; scheme <= 5; ++scheme) {
        // A value outside 1 to 5 matches no row: the colours stay as they are and the attribute is
        // not advanced.
        if (menu::number(getGameAttribute("TitleBackgroundColor")) != scheme) continue;
        setColorBackground(SCHEMES[scheme - 1].background);
        // The frame is made by the scene behaviour, which the scene data starts first.
        if (_Frame) _Frame->setAnimation(SCHEMES[scheme - 1].frameAnimation);
        else zorvane::lang::trace("Title: no screen frame to colour");
        // Steps to the next row and wraps: 2 gives 3, and 5 gives 5 % 5 + 1 = 1.
        setGameAttribute("TitleBackgroundColor", Value(scheme % 5 + 1));
        // The attribute is read again on each turn, and it now holds the next number. Without the
        // break, starting at 1 would match 2, 3, 4 and 5 as well and end on the last scheme.
        break;
    }
    if (auto engine = zorvane::Engine::engine) engine->moveCamera(getSceneWidth() * 0.5, getSceneHeight() * 0.5);
    setOffscreenTolerance(200, 200, 200, 200);
    if (auto hidden = placed(HIDDEN_ACTOR)) hidden->alpha = 0;
    if (auto top = placed(88)) top->moveToTop();
    for (int letter : LETTERS) show(letter, "In");
    menu::after(500, nullptr, [] { menu::playEffectIfOn(383); });
    menu::after(800, nullptr, [] {
        loopSoundOnChannel(getSound(312), menu::MUSIC_CHANNEL);
        // The loop starts even when music is off, only at volume 0; the setting decides whether it
        // is raised.
        setVolumeForChannel(0, menu::MUSIC_CHANNEL);
        if (menu::musicOn()) setVolumeForChannel(0.9, menu::MUSIC_CHANNEL);
    });
    auto self = weakSelf();
    menu::after(600, nullptr, [self] {
        if (auto s = self.lock()) s->entrance();
    });
    menu::after(800, nullptr, [self] {
        runPeriodically(4600, Value(zorvane::lang::Function::closure([self](const zorvane::lang::Args&) {
                            if (auto s = self.lock()) {
                                s->_customEvent_PushInTitle();
                                // The release follows the press letter by letter. The first letter
                                // is pressed at 300 ms, eases back at 600 and is released at 1000;
                                // the tenth runs 1800 ms behind it, so its release at 2800 still
                                // falls within the 4600 ms period.
                                menu::after(1000, nullptr, [self] {
                                    if (auto t = self.lock()) t->_customEvent_PushOutTitle();
                                });
                            }
                            return Value();
                        })));
        runPeriodically(2300, Value(zorvane::lang::Function::closure([self](const zorvane::lang::Args&) {
                            if (auto s = self.lock()) s->nudge();
                            return Value();
                        })));
    });
}

// Releases the letters and pops the play button at once, then brings in the entrance actors 200 ms
// apart. The first of them grows at 200 ms, settles from 500 ms and shows "In" at 600 ms; the
// fifth starts at 1000 ms.
void SceneEvents_17::entrance()
{
    _customEvent_PushOutTitle();
    stretch(PLAY_BUTTON, 1.0, 1.1, 0.3, Easing::elasticOut);
    menu::after(300, nullptr, [] { stretch(PLAY_BUTTON, 1.0, 1.0, 0.2, Easing::elasticOut); });
    double delay = 200;
    for (int id : ENTRANCE_ACTORS) {
        menu::after(delay, nullptr, [id] {
            stretch(id, 1.0, 1.1, 0.3, Easing::elasticOut);
            show(id, "Out");
            menu::after(300, nullptr, [id] {
                stretch(id, 1.0, 1.0, 0.2, Easing::elasticOut);
                menu::after(100, nullptr, [id] { show(id, "In"); });
            });
        });
        delay += 200;
    }
}

void SceneEvents_17::nudge()
{
    // Checked before the frame pulse too, so neither frame nor button is nudged during the switch.
    if (playButtonLeaving()) return;
    _customEvent_FrameScaling();
    stretch(PLAY_BUTTON, 1.0, 1.1, 0.3, Easing::expoOut);
    menu::after(300, nullptr, [] { stretch(PLAY_BUTTON, 1.0, 1.0, 0.1, Easing::quadIn); });
}

void SceneEvents_17::_customEvent_PushOutTitle()
{
    auto self = weakSelf();
    double delay = 0;
    for (int letter : LETTERS) {
        menu::after(delay, nullptr, [self, letter] {
            auto s = self.lock();
            // Asked at each letter's own turn, so a wave already under way stops at the letters
            // still to come. A letter that has started is still brought back to 0.95.
            if (!s || s->playButtonLeaving()) return;
            stretch(letter, 1.0, 1.1, 0.3, Easing::elasticOut);
            show(letter, "Out");
            menu::after(300, nullptr, [letter] { stretch(letter, 0.95, 0.95, 0.2, Easing::elasticOut); });
        });
        delay += 200;
    }
}

void SceneEvents_17::_customEvent_PushInTitle()
{
    // The first letter swells as a lead-in; the wave itself begins when that 0.3 s is over.
    if (!playButtonLeaving()) stretch(LETTERS[0], 1.0, 1.05, 0.3, Easing::quadOut);
    auto self = weakSelf();
    menu::after(300, nullptr, [self] {
        double delay = 0;
        for (int letter : LETTERS) {
            menu::after(delay, nullptr, [self, letter] {
                auto s = self.lock();
                if (!s || s->playButtonLeaving()) return;
                stretch(letter, 0.95, 0.9, 0.3, Easing::elasticOut);
                show(letter, "Pressed");
                menu::after(300, nullptr, [letter] {
                    stretch(letter, 0.95, 0.95, 0.2, Easing::elasticOut);
                    show(letter, "In");
                });
            });
            delay += 200;
        }
    });
}

// Presses the letters together instead of in a wave, and does so without asking
// `playButtonLeaving`, so it also works while the play button is leaving.
void SceneEvents_17::_customEvent_PushInAllLetters()
{
    for (int letter : LETTERS) {
        stretch(letter, 0.95, 1.1, 0.3, Easing::elasticOut);
        show(letter, "Pressed");
        menu::after(100, nullptr, [letter] { show(letter, "In"); });
        menu::after(300, nullptr, [letter] { stretch(letter, 0.95, 0.95, 0.2, Easing::elasticOut); });
    }
}

void SceneEvents_17::_customEvent_FrameScaling()
{
    const char* scene = menu::SCENE_BEHAVIOR;
    // A pulse begun while another runs would store a half-grown scale as the one to return to, so
    // it is dropped.
    if (getValueForScene(scene, "_FrameIsScaling").asBool()) return;
    setValueForScene(scene, "_FrameIsScaling", Value(true));
    menu::ActorRef frame = menu::actorOf(getValueForScene(scene, "_Frame"));
    if (frame) {
        setValueForScene(scene, "_FrameScaleWidth", Value(ScaleUtils::getScale("w", *frame)));
        setValueForScene(scene, "_FrameScaleHeight", Value(ScaleUtils::getScale("h", *frame)));
        // Adds one percentage point and turns it into a factor: 100 becomes 101 / 100 = 1.01.
        frame->growTo((ScaleUtils::getScale("w", *frame) + 1) / 100, (ScaleUtils::getScale("h", *frame) + 1) / 100, 0.3,
                      Easing::elasticOut);
    }
    menu::after(300, nullptr, [] {
        const char* scene = menu::SCENE_BEHAVIOR;
        // Read back from the scene behaviour, because the callback captures nothing.
        const double w = menu::number(getValueForScene(scene, "_FrameScaleWidth"));
        const double h = menu::number(getValueForScene(scene, "_FrameScaleHeight"));
        if (auto f = menu::actorOf(getValueForScene(scene, "_Frame"))) f->growTo(w / 100, h / 100, 0.2, Easing::elasticOut);
        // Clears the guard when the 0.2 s return is over, 500 ms after the start. This happens
        // without a frame as well, or later pulses would be dropped.
        menu::after(200, nullptr, [] { setValueForScene(menu::SCENE_BEHAVIOR, "_FrameIsScaling", Value(false)); });
    });
}

void SceneEvents_17::registerClass()
{
    using T = SceneEvents_17;
    auto builder = sceneClass<T>("SceneEvents_17");
    builder ZV_FIELD(T, _ColorNumber) ZV_FIELD(T, _Cover) ZV_FIELD(T, _XofCover) ZV_FIELD(T, _YofCoverInCenter)
        ZV_FIELD(T, _Exiting) ZV_FIELD(T, _FrameScaleWidth) ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _PushformOut)
            ZV_FIELD(T, _ColorNumber2) ZV_FIELD(T, _Frame) ZV_METHOD(T, _customEvent_PushOutTitle)
                ZV_METHOD(T, _customEvent_PushInTitle) ZV_METHOD(T, _customEvent_PushInAllLetters)
                    ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(builder);
}

} // namespace scripts
