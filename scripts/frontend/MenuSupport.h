#pragma once

#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/lang/Value.h"
#include "zorvane/models/Actor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

// What the front end's scripts share beyond the script API: reading settings and level states
// safely, the live actors of a type, bound timers, and the menus' scene switch.
namespace scripts::menu {

using ActorRef = std::shared_ptr<zorvane::models::Actor>;

// Ids the menus name.
inline constexpr int FRAME_TYPE = 96;
inline constexpr int COVER_TYPE = 98;
inline constexpr int SCRATCHES_TYPE = 102;
inline constexpr int BUBBLE_TYPE = 147;
inline constexpr int DIGIT_TYPE = 231;
inline constexpr int MUSIC_CHANNEL = 20;
inline constexpr int AMBIENCE_CHANNEL = 21;
inline constexpr const char* SAVE_NAME = "mySave";
inline constexpr const char* SCENE_BEHAVIOR = "LevelSelectSceneBehavior";

// A boolean game attribute; missing, null or not true counts as false.
bool gameFlag(const std::string& name);
bool effectsOn();
bool musicOn();
// The selection tick, when the haptic setting allows it.
void selectionHaptic();
// Plays a sound once on the first free channel.
void playEffect(int32_t soundID);
// Plays a sound once when sound effects are on.
void playEffectIfOn(int32_t soundID);

// A value read as a number: numbers as they are, booleans 1 or 0, texts parsed (NaN when they
// are no number), anything else 0.
double number(const zorvane::lang::Value& value);
// An actor held in a value, or null.
ActorRef actorOf(const zorvane::lang::Value& value);
// The scene id a scene-valued attribute names (a scene, or its id); -1 when none.
int32_t sceneIdOf(const zorvane::lang::Value& value);

// The live actors of a type (neither dead nor recycled), in the engine's order.
std::vector<ActorRef> liveActorsOfType(int32_t typeID);
ActorRef lastLiveActorOfType(int32_t typeID);
ActorRef createOnLayerOf(int32_t typeID, const zorvane::models::Actor& owner, double x = 0, double y = 0);
ActorRef createOnFront(int32_t typeID, double x = 0, double y = 0);

// A digit of a level state string ("<state>,<coins>"), by its index; none when the text is too
// short or the character there is no digit.
std::optional<int> levelStateDigit(const zorvane::lang::Value& state, std::size_t index);
// The state string of a level, or none.
zorvane::lang::Value levelState(const std::string& levelName);

// A task `delay` ms from now; bound to `actor` when given (it then ends with the actor).
void after(double delay, const zorvane::behavior::ScriptActorPtr& actor, std::function<void()> step);

// The frame pulse of every script that pulses the screen frame. Unless the `_FrameIsScaling` of
// the scene behaviour `guardBehavior` reads true (a pulse is running: this one is dropped), it
// sets it, grows `frame` by `percent` points of its scale over 0.1 s (elastic out), takes it back
// 100 ms later over 0.1 s to the scale it had, and clears the guard 200 ms after the start, with
// or without a frame. The timers are bound to the frame (to nothing when there is none), not to
// the actor that asked: the return and the release happen while the game is paused (the frame's
// type is not pausable) and when the asker dies meanwhile (a guard left set would drop every
// later pulse of the scene). Gives the scales it started from in percent (width, height); none when it was
// dropped or there is no frame.
std::optional<std::pair<double, double>> framePulse(const std::string& guardBehavior, const ActorRef& frame,
                                                    double percent);

// Fades the music and ambience channels out over 0.49 s, each while its setting is on, and
// stops them at 490 ms.
void fadeOutMenuChannels(const zorvane::behavior::ScriptActorPtr& bound);
// Switches with black fades of `fadeSeconds` each way (the menus' 0.01 s unless given); an id
// that names no scene is traced and skipped.
void switchToScene(int32_t sceneID, const std::string& why, double fadeSeconds = 0.01);
// The scene id of the level-select page that "CurrentLevelSelectScene" names. A name of no
// scene would switch to nothing: then the title's id, traced as seen by `who`.
int32_t levelSelectPageOrTitle(const std::string& who);

// Brings the scene's cover over the view from below or from above in 0.4 s, after the cover
// sound; `x` and `y` get the place where it comes to rest. False (traced) when the scene has no
// cover.
bool slideCoverIn(bool fromBelow, double& x, double& y);
// Makes `cover` opaque and always simulated and slides it in 0.4 s from its top at `startY`
// (scene pixels) to the middle of the view; `x` and `y` get the place where it comes to rest.
void slideCover(const ActorRef& cover, double startY, double& x, double& y);

// A press pulse: the actor grows to `x` x `y` over `seconds` (elastic out) and `seconds` later
// goes back to `backX` x 1.0 as quickly. A mirrored actor keeps its sign in `x` and `backX`.
struct Pulse {
    double x = 1.0;
    double y = 1.1;
    double backX = 1.0;
    double seconds = 0.1;
};
// The return is bound to the actor.
void pressPulse(const ActorRef& actor, Pulse pulse = {});
// The bubble's flash: `animation`, 90 % at once, alpha 0.5, grow to `grow` (1.05 unless given)
// over 0.3 s, fade after 200 ms and grow to `last` (1.1) linearly over 0.2 s after 300 ms, the
// timers bound to `bound`.
void bubbleFlash(const ActorRef& bubble, const std::string& animation, const zorvane::behavior::ScriptActorPtr& bound,
                 double grow = 1.05, double last = 1.1);
// Puts the bubble on top of its layer, centred on the button, its top `above` pixels over it.
void placeBubble(const ActorRef& bubble, const zorvane::models::Actor& button, double above);

} // namespace scripts::menu
