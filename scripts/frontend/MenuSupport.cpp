/*
 * Shared helpers for menu scripts: reading loosely typed game attributes, finding and creating
 * actors, playing sounds, switching scenes and running short scale, fade and slide effects. Many
 * of the effects start a motion at once and queue its second half through `after`, holding the
 * actor weakly so that one removed in between is skipped. Lookups that fail give null, -1 or an
 * empty optional, and the scene and cover helpers write a trace line instead of stopping the game.
 */
#include "scripts/frontend/MenuSupport.h"

#include "scripts/GameIds.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Scene.h"
#include "zorvane/native/Taptic.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace scripts::menu {

using zorvane::behavior::Script;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

// Null and strings count as off, so an attribute holding the text "true" reads as false; other
// non-boolean values go through `asBool`.
bool gameFlag(const std::string& name)
{
    const Value v = Script::getGameAttribute(name);
    return v.isBool() ? v.asBool() : (!v.isNull() && !v.isString() && v.asBool());
}

bool effectsOn() { return gameFlag("SoundEffectsON"); }
bool musicOn() { return gameFlag("MusicON"); }

void selectionHaptic()
{
    if (gameFlag("HapticFeedback")) zorvane::native::Taptic::tapticSelection();
}

void playEffect(int32_t soundID) { Script::playSound(Script::getSound(soundID)); }

void playEffectIfOn(int32_t soundID)
{
    if (effectsOn()) playEffect(soundID);
}

// Text is read from its start as far as it forms a number: "12abc" gives 12, while "" and "abc"
// give NaN. Null and other kinds of value give 0, so callers that must tell text without a number
// from zero have to test for NaN.
double number(const Value& value)
{
    if (value.isNumber() || value.isBool()) return value.asDouble();
    if (value.isString()) {
        const std::string& text = value.string();
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        if (text.empty() || end == text.c_str()) return std::numeric_limits<double>::quiet_NaN();
        return parsed;
    }
    return 0;
}

ActorRef actorOf(const Value& value) { return value.as<zorvane::models::Actor>(); }

// Accepts a scene object or a scene number. A number counts if the game model has a scene under
// it; anything else gives -1, which `switchToScene` refuses.
int32_t sceneIdOf(const Value& value)
{
    if (auto scene = value.as<zorvane::models::Scene>()) return scene->getID();
    if (!value.isNumber()) return -1;
    const auto& scenes = zorvane::models::GameModel::get().scenes;
    auto found = scenes.find(value.asInt());
    return found != scenes.end() && found->second ? found->first : -1;
}

// The result is a separate vector holding its own references, so a caller may create or remove
// actors while walking it.
std::vector<ActorRef> liveActorsOfType(int32_t typeID)
{
    std::vector<ActorRef> live;
    auto type = Script::getActorType(typeID);
    if (!type) return live;
    for (const ActorRef& a : Script::getActorsOfType(type)) {
        if (a && !a->dead && !a->recycled) live.push_back(a);
    }
    return live;
}

ActorRef lastLiveActorOfType(int32_t typeID)
{
    auto live = liveActorsOfType(typeID);
    return live.empty() ? nullptr : live.back();
}

ActorRef createOnLayerOf(int32_t typeID, const zorvane::models::Actor& owner, double x, double y)
{
    auto type = Script::getActorType(typeID);
    if (!type || !zorvane::Engine::engine) return nullptr;
    return Script::createRecycledActorOnLayer(type, x, y, zorvane::Engine::engine->getLayerById(owner.getLayerID()));
}

ActorRef createOnFront(int32_t typeID, double x, double y)
{
    auto type = Script::getActorType(typeID);
    return type ? Script::createRecycledActor(type, x, y, Script::FRONT) : nullptr;
}

// For the state "213", index 1 gives 1 and index 3 gives nothing. The length is tested before the
// character is read, and a non-digit gives nothing, not 0, so the two cases can be told apart.
std::optional<int> levelStateDigit(const Value& state, std::size_t index)
{
    if (!state.isString()) return std::nullopt;
    const std::string& text = state.string();
    if (index >= text.size() || text[index] < '0' || text[index] > '9') return std::nullopt;
    return text[index] - '0';
}

Value levelState(const std::string& levelName)
{
    zorvane::lang::MapPtr levels = Script::getGameAttribute("LevelsCompleted").map();
    return levels ? levels->get(levelName) : Value();
}

// The timer takes a script function value, so the step is wrapped in a closure that returns null.
// The delay is in milliseconds, unlike the seconds that `growTo` and `fadeTo` take.
void after(double delay, const zorvane::behavior::ScriptActorPtr& actor, std::function<void()> step)
{
    Script::runLater(delay, Value(zorvane::lang::Function::closure([step = std::move(step)](const zorvane::lang::Args&) {
                         step();
                         return Value();
                     })),
                     actor);
}

std::optional<std::pair<double, double>> framePulse(const std::string& guardBehavior, const ActorRef& frame,
                                                    double percent)
{
    using zorvane::behavior::ScaleUtils;
    // One pulse at a time: the frame grows from 0 to 100 ms, shrinks until 200 ms, and then the
    // guard opens. A second pulse starting in between would measure the enlarged frame and return
    // it to that size, leaving it slightly larger for good.
    if (Script::getValueForScene(guardBehavior, "_FrameIsScaling").asBool()) return std::nullopt;
    Script::setValueForScene(guardBehavior, "_FrameIsScaling", Value(true));
    // Bound to the frame, a HUD actor that is never paused and lives as long as the scene: the
    // pulse runs on while the game is paused, and a device that dies meanwhile leaves no guard set.
    after(200, frame, [guardBehavior] { Script::setValueForScene(guardBehavior, "_FrameIsScaling", Value(false)); });
    if (!frame) {
        zorvane::lang::trace("Frame pulse without a screen frame (actor type " + std::to_string(FRAME_TYPE) + "): nothing grows");
        return std::nullopt;
    }
    const double width = ScaleUtils::getScale("w", *frame);
    const double height = ScaleUtils::getScale("h", *frame);
    // Scales are measured in percent but `growTo` takes factors: at width 100 and `percent` 1 the
    // frame grows to 1.01, and the later step returns it to 1.0.
    frame->growTo((width + percent) / 100, (height + percent) / 100, 0.1, Easing::elasticOut);
    std::weak_ptr<zorvane::models::Actor> weak = frame;
    after(100, frame, [weak, width, height] {
        if (auto f = weak.lock()) f->growTo(width / 100, height / 100, 0.1, Easing::elasticOut);
    });
    return std::pair{width, height};
}

void fadeOutMenuChannels(const zorvane::behavior::ScriptActorPtr& bound)
{
    const int channels[] = {MUSIC_CHANNEL, AMBIENCE_CHANNEL};
    for (int channel : channels) {
        // A channel whose setting is off is neither faded nor stopped. For the others the stop
        // comes at 490 ms, just as the 0.49 s fade ends.
        if (!(channel == MUSIC_CHANNEL ? musicOn() : effectsOn())) continue;
        Script::fadeSoundOnChannel(channel, 0.49, 0);
        after(490, bound, [channel] { Script::stopSoundOnChannel(channel); });
    }
}

// An unknown or negative id leaves the current scene running; `why` is used solely for the trace
// line.
void switchToScene(int32_t sceneID, const std::string& why, double fadeSeconds)
{
    const auto& scenes = zorvane::models::GameModel::get().scenes;
    if (sceneID < 0 || !scenes.contains(sceneID)) {
        zorvane::lang::trace("Scene switch skipped: " + why + " names no scene");
        return;
    }
    Script::switchScene(sceneID, Script::createFadeOut(fadeSeconds, 0), Script::createFadeIn(fadeSeconds, 0));
}

// Three steps down: the remembered page, then the scene named "TitleScreen", then the fixed
// TITLE_SCENE id if even that name is not found.
int32_t levelSelectPageOrTitle(const std::string& who)
{
    const std::string page = Script::getGameAttribute("CurrentLevelSelectScene").toString();
    const int32_t id = Script::getIDForScene(Value(page));
    if (id >= 0) return id;
    zorvane::lang::trace(who + ": \"" + page + "\" names no scene; going to the title");
    const int32_t title = Script::getIDForScene(Value("TitleScreen"));
    return title >= 0 ? title : TITLE_SCENE;
}

bool slideCoverIn(bool fromBelow, double& x, double& y)
{
    playEffectIfOn(536);
    ActorRef cover = actorOf(Script::getValueForScene(SCENE_BEHAVIOR, "_Cover"));
    if (!cover) {
        zorvane::lang::trace("Cover slide skipped: the scene has no cover");
        return false;
    }
    // At a screen height of 320 the offset is 460, so the cover starts at the view's top plus 460
    // when it comes from below, or minus 460 from above. If there is no cover, `x` and `y` are
    // left untouched.
    const double offset = Script::getScreenHeight() + 140;
    slideCover(cover, fromBelow ? Script::getScreenY() + offset : Script::getScreenY() - offset, x, y);
    return true;
}

// The cover is centred first so that its resting position can be read into `x` and `y`, and is
// then put at `startY` to slide there. Reading after that move would return the start as the goal.
// `cover` must not be null.
void slideCover(const ActorRef& cover, double startY, double& x, double& y)
{
    cover->makeAlwaysSimulate();
    cover->alpha = 1;
    cover->setXCenter(Script::getScreenXCenter());
    x = cover->getX();
    cover->setYCenter(Script::getScreenYCenter());
    y = cover->getY();
    cover->setY(startY);
    cover->moveTo(x, y, 0.4, Easing::linear);
}

void pressPulse(const ActorRef& actor, Pulse pulse)
{
    if (!actor) return;
    actor->growTo(pulse.x, pulse.y, pulse.seconds, Easing::elasticOut);
    std::weak_ptr<zorvane::models::Actor> weak = actor;
    // The way back starts when the way out ends: 0.1 s becomes 100 ms. The height returns to 1.0,
    // while `backX` lets a mirrored actor return to -1.
    after(pulse.seconds * 1000, actor, [weak, pulse] {
        if (auto a = weak.lock()) a->growTo(pulse.backX, 1.0, pulse.seconds, Easing::elasticOut);
    });
}

// Timeline: the bubble starts at 90 percent and half opacity and grows for 0.3 s; the fade runs
// from 200 to 400 ms, and the change to `last` from 300 to 500 ms, so its final part is no longer
// visible. The timers belong to `bound`, not to the bubble.
void bubbleFlash(const ActorRef& bubble, const std::string& animation, const zorvane::behavior::ScriptActorPtr& bound,
                 double grow, double last)
{
    if (!bubble) return;
    bubble->setAnimation(animation);
    zorvane::behavior::ScaleUtils::scale("size", 90, *bubble);
    bubble->alpha = 0.5;
    bubble->growTo(grow, grow, 0.3, Easing::elasticOut);
    std::weak_ptr<zorvane::models::Actor> weak = bubble;
    after(200, bound, [weak] {
        if (auto b = weak.lock()) b->fadeTo(0, 0.2, Easing::linear);
    });
    after(300, bound, [weak, last] {
        if (auto b = weak.lock()) b->growTo(last, last, 0.2, Easing::linear);
    });
}

void placeBubble(const ActorRef& bubble, const zorvane::models::Actor& button, double above)
{
    if (!bubble) return;
    bubble->setXCenter(button.getXCenter());
    // Smaller y is higher: a button at y 200 with `above` 30 puts the bubble at y 170.
    bubble->setY(button.getY() - above);
}

} // namespace scripts::menu
