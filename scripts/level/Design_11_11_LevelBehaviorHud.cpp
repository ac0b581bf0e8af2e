// The level controller's film-look HUD, its per-step upkeep (camera, overlays, debris, the
// moving-spike loop) and the ambient particles: dust motes, leaves, snow and butterflies.
#include "scripts/level/Design_11_11_LevelBehavior.h"
#include "scripts/level/LevelSupport.h"
#include "scripts/GameIds.h"
#include "scripts/level/Vignette.h"

#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/utils/motion/Easing.h"

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int FLOATING_PAUSE_TYPE = 668;
constexpr int FLASH_TYPE = 169;
constexpr int MOVING_SPIKE_GROUP = 8;
constexpr int SPIKE_LOOP_CHANNEL = 23;
// _event_Updating pushes every live actor of these types in each step, so a type added here gets
// that push as well.
constexpr int DEBRIS_TYPES[] = {82, 106, 141, 143, 80, 37, 319, 355, 452};

using ActorRef = menu::ActorRef;

void sizeTo(const ActorRef& a, double width, double height)
{
    ScaleUtils::setScale("width", width, *a);
    ScaleUtils::setScale("height", height, *a);
}

// An empty reference is ignored, which lets the timers and _event_Updating call this without
// testing whether the overlay was ever created.
void centreOnScreen(const ActorRef& a)
{
    if (!a) return;
    a->setXCenter(zorvane::behavior::Script::getScreenXCenter());
    a->setYCenter(zorvane::behavior::Script::getScreenYCenter());
}

// Truncates towards zero, so -60.7 becomes -60. The spawn code needs it because screen edges are
// doubles while the random ranges are taken in whole numbers.
int whole(double v) { return static_cast<int>(v); }

} // namespace

void Design_11_11_LevelBehavior::makeFrost()
{
    _FrostedFrame = level::onFront(FROST_TYPE);
    if (!_FrostedFrame) return;
    // The extra 20 leaves a margin of 10 on each side once the frost is centred, so its edges stay
    // outside the view.
    sizeTo(_FrostedFrame, getScreenWidth() + 20, getScreenHeight() + 20);
    _FrostedFrame->alpha = 0.75;
    centreOnScreen(_FrostedFrame);
}

void Design_11_11_LevelBehavior::makeVignette()
{
    const menu::Vignette v = menu::showVignette(0.75);
    _VignetteCutOut = v.cutOut;
    _StoredLight = v.storedLight;
    _BaseImage = v.base;
    _BaseInstance = v.instance;
}

// The label starts invisible and is shown by popSpeedLabel. Its place is set 100 ms later from the
// screen position at that moment. The 26 must match the offset in _event_Updating, or the label
// would jump in a scrolling level.
void Design_11_11_LevelBehavior::makeSpeedLabel()
{
    _SpeedText = level::onFront(SPEED_LABEL_TYPE);
    if (!_SpeedText) return;
    _SpeedText->alpha = 0;
    later(100, [](Design_11_11_LevelBehavior& self) {
        if (!self._SpeedText) return;
        self._SpeedText->setX(getScreenX() + 18);
        self._SpeedText->setY(getScreenY() + 26);
    });
}

void Design_11_11_LevelBehavior::makeFloatingPauseButton()
{
    _PauseButtonFloating = level::onFront(FLOATING_PAUSE_TYPE);
    if (!_PauseButtonFloating) return;
    _PauseButtonFloating->alpha = 0;
    later(100, [](Design_11_11_LevelBehavior& self) {
        auto b = self._PauseButtonFloating;
        if (!b) return;
        // Taking off the button's own width leaves a gap of 29 between its right side and the
        // right edge of the screen. The 41 below is repeated in _event_Updating and has to change
        // together with it.
        b->setX(getScreenX() + getScreenWidth() - 29 - b->getWidth());
        b->setY(getScreenY() + 41);
    });
}

void Design_11_11_LevelBehavior::makeScratches()
{
    _FilmScratches = level::onFront(menu::SCRATCHES_TYPE);
    if (!_FilmScratches) return;
    _FilmScratches->makeAlwaysSimulate();
    sizeTo(_FilmScratches, getScreenWidth() + 16, getScreenHeight() + 16);
    later(100, [](Design_11_11_LevelBehavior& self) { centreOnScreen(self._FilmScratches); });
    // After half a second the scratches fade to nothing over one second. Timers here count in
    // milliseconds, while fades, moves and growth count in seconds.
    later(500, [](Design_11_11_LevelBehavior& self) {
        if (self._FilmScratches) self._FilmScratches->fadeTo(0, 1, Easing::linear);
    });
}

void Design_11_11_LevelBehavior::makeFrame()
{
    _Frame = level::onFront(menu::FRAME_TYPE);
    if (!_Frame) return;
    sizeTo(_Frame, getScreenWidth() + 16, getScreenHeight() + 16);
    later(10, [](Design_11_11_LevelBehavior& self) { centreOnScreen(self._Frame); });
}

// The cover hides the scene at the start and then slides away in a chain of timers. It is centred
// again at 20 ms, starts to move at 220 ms, and after its 0.4 second slide is made invisible at
// 620 ms, when the frame pulses. Each step tests _Cover again because the field may have been
// emptied while the timer ran.
void Design_11_11_LevelBehavior::makeCover()
{
    _Cover = level::onFront(menu::COVER_TYPE);
    if (!_Cover) return;
    _Cover->makeAlwaysSimulate();
    _Cover->alpha = 1;
    sizeTo(_Cover, getScreenWidth() + 16, getScreenHeight() + 400);
    centreOnScreen(_Cover);
    later(20, [](Design_11_11_LevelBehavior& self) {
        centreOnScreen(self._Cover);
        self.later(200, [](Design_11_11_LevelBehavior& me) {
            auto cover = me._Cover;
            if (!cover) return;
            const bool fromBottom = menu::gameFlag("Cover_SlideFromBottom");
            // The flag is cleared as soon as it is read, so it affects one reveal only and the
            // next cover slides the other way unless the flag is set again.
            if (fromBottom) setGameAttribute("Cover_SlideFromBottom", Value(false));
            const double y = fromBottom ? getScreenY() - (getScreenHeight() + 20) : getScreenY() + getScreenHeight() + 20;
            cover->moveTo(cover->getX(), y, 0.4, Easing::linear);
            me.later(400, [](Design_11_11_LevelBehavior& last) {
                if (last._Cover) last._Cover->alpha = 0;
                last._customEvent_FrameScaling();
            });
        });
    });
}

// The flash waits invisibly at the bottom of the back layer. _event_PlayerCoin raises its alpha to
// 1 and fades it out again, so the actor is reused for every coin instead of being created each
// time.
void Design_11_11_LevelBehavior::makeFlash()
{
    _YellowColor = createRecycledActor(getActorType(FLASH_TYPE), 0, 0, BACK);
    if (!_YellowColor) return;
    _YellowColor->alpha = 0;
    _YellowColor->moveToBottom();
    sizeTo(_YellowColor, getScreenWidth() + 40, getScreenHeight() + 40);
    later(10, [](Design_11_11_LevelBehavior& self) { centreOnScreen(self._YellowColor); });
}

// Brings the frame and the speed label into line with the stored speed stage. Stage 1 changes only
// the frame and stage 4 only the label, while stages 2 and 3 change both. At stage 0 nothing is
// touched and the label stays hidden.
void Design_11_11_LevelBehavior::checkpointHud()
{
    const double stage = menu::number(getGameAttribute("CurrentSpeedStage"));
    auto label = menu::actorOf(getValueForScene(level::LEVEL_BEHAVIOR, "_SpeedText"));
    if (stage == 1 && _Frame) _Frame->setAnimation("Yellow");
    if (stage == 2) {
        if (_Frame) _Frame->setAnimation("Orange");
        if (label) label->setAnimation("15");
    }
    if (stage == 3) {
        if (_Frame) _Frame->setAnimation("Moving");
        if (label) label->setAnimation("2");
    }
    if (stage == 4 && label) label->setAnimation("25"); // the label the hero's own speed-up shows there
    if (stage > 0) popSpeedLabel();
}

// The label springs from nothing to one and a half times its size in 500 ms, then settles to
// normal size by 700 ms. The delays equal the lengths of the growth before them, so a changed
// duration needs the same change in its timer.
void Design_11_11_LevelBehavior::popSpeedLabel()
{
    if (!_SpeedText) return;
    ScaleUtils::scale("size", 0, *_SpeedText);
    _SpeedText->fadeTo(1, 0.1, Easing::linear);
    _SpeedText->growTo(1.5, 1.5, 0.5, Easing::elasticOut);
    later(500, [](Design_11_11_LevelBehavior& self) {
        if (!self._SpeedText) return;
        self._SpeedText->growTo(1, 1, 0.2, Easing::linear);
        self._SpeedText->alpha = 1;
        self.later(200, [](Design_11_11_LevelBehavior& me) {
            // Fixes the final size exactly once the growth has ended. ScaleUtils counts in
            // percent, so 100 here is the same size as the factor 1 given to growTo.
            if (me._SpeedText) ScaleUtils::scale("size", 100, *me._SpeedText);
        });
    });
}

// Runs once per step. What depends on a moving camera is done only in a scrolling level, while the
// debris push, the frame, the scratches and the spike sound are handled in every level.
void Design_11_11_LevelBehavior::_event_Updating(double)
{
    if (!behaviorEnabled()) return;
    if (_ScrollingLevel) {
        // followCamera changes only _cameraY, so refreshing the y positions is enough and the x
        // set at creation is kept.
        if (_SpeedText) _SpeedText->setY(getScreenY() + 26);
        if (_PauseButtonFloating) _PauseButtonFloating->setY(getScreenY() + 41);
        // The flag works as a latch: the first step that finds the normal pause button off screen
        // starts the fade and activates the floating one. Without it the fade would be started
        // again in every step.
        if (!_FloatingPauseButtonActive && _PauseButton && !_PauseButton->isOnScreen()) {
            _FloatingPauseButtonActive = true;
            if (_PauseButtonFloating) {
                _PauseButtonFloating->fadeTo(1, 1, Easing::linear);
                _PauseButtonFloating->setValue("PauseButtonFloatBehavior", "_SelfActive", Value(true));
            }
        }
        if (_YellowColorActive) centreOnScreen(_YellowColor);
        followCamera();
        if (_Winter) centreOnScreen(_FrostedFrame);
    }
    // The push is repeated in each step, so it acts as a steady force and not as a single kick.
    for (int type : DEBRIS_TYPES)
        for (const auto& piece : menu::liveActorsOfType(type)) piece->pushInDirection(90, 30);
    centreOnScreen(_Frame);
    centreOnScreen(_FilmScratches);
    if (menu::effectsOn() && _MovingSpikesInLevel) movingSpikeLoop();
}

// Eases the camera towards the hero vertically and leaves its x alone. With _CameraStop set, or no
// live hero, _cameraY keeps its value and the camera is still sent to that place.
void Design_11_11_LevelBehavior::followCamera()
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    if (!_CameraStop) {
        if (!level::live(_Player)) {
            // A scrolling scene without a live hero: the camera holds where it is, said once.
            if (!heroMissingTraced) zorvane::lang::trace("LevelBehavior: no live hero to follow; the camera holds");
            heroMissingTraced = true;
        } else {
            const double h = getScreenHeight() * 0.5;
            const double s = getSceneHeight() - getScreenHeight() * 0.5;
            double target;
            // The camera centre aims 100 below the hero, or at him while _CameraLookUp is set.
            // Near the top it rests at half the screen height: with a height of 480, a hero at 100
            // gives the target 240, while one at 1000 gives 1100.
            if (_Player->getYCenter() + 100 <= h) target = h;
            else if (_Player->getYCenter() >= s) target = s;
            else target = _CameraLookUp ? _Player->getYCenter() : _Player->getYCenter() + 100;
            // Each step covers a fixed share of the remaining distance, so the camera slows down
            // as it arrives. From 1000 towards 1100 with an easing of 10 it moves 10, then 9. The
            // easing must not be zero, and 1 would jump straight to the target.
            _cameraY = _cameraY + (target - _cameraY) / _VerticalEasing;
        }
    }
    engine->moveCamera(_cameraX, _cameraY);
}

bool Design_11_11_LevelBehavior::movingSpikeOnScreen() const
{
    auto group = getActorGroup(MOVING_SPIKE_GROUP);
    if (!group) return false;
    for (const auto& a : group->list)
        if (level::live(a) && a->isOnScreen()) return true;
    return false;
}

// Starts and ends the spike sound only when visibility changes. _PlayingSoundBreakableEnemy
// remembers that the loop is running, so steps in between do not restart it.
void Design_11_11_LevelBehavior::movingSpikeLoop()
{
    _MovingSpikeOnScreen = movingSpikeOnScreen();
    if (_MovingSpikeOnScreen) {
        if (_PlayingSoundBreakableEnemy) return;
        _PlayingSoundBreakableEnemy = true;
        loopSoundOnChannel(getSound(563), SPIKE_LOOP_CHANNEL);
        // The loop begins silent and then fades in, which avoids a sudden start at full volume.
        setVolumeForChannel(0, SPIKE_LOOP_CHANNEL);
        fadeSoundOnChannel(SPIKE_LOOP_CHANNEL, 0.5, 100);
    } else if (_PlayingSoundBreakableEnemy) {
        _PlayingSoundBreakableEnemy = false;
        fadeSoundOnChannel(SPIKE_LOOP_CHANNEL, 0.5, 0);
        // The channel is stopped only after the half second fade has finished. Visibility is
        // checked again because a spike may have come back meanwhile, and stopping then would cut
        // off the restarted loop.
        later(500, [](Design_11_11_LevelBehavior& self) {
            self._MovingSpikeOnScreen = self.movingSpikeOnScreen();
            if (!self._MovingSpikeOnScreen) stopSoundOnChannel(SPIKE_LOOP_CHANNEL);
        });
    }
}

void Design_11_11_LevelBehavior::chooseMoteType()
{
    const int types[] = {76, 118, 120, 116, 122, 114};
    // Winter draws from the first three entries and other levels from the last five, so 118 and
    // 120 occur in both. The bounds are positions in the array and must follow any change to its
    // length.
    _RandomNumber = _Winter ? randomInt(0, 2) : randomInt(1, 5);
    _ParticleToCreate = Value(getActorType(types[static_cast<int>(_RandomNumber)]));
}

// The first motes are spread over the full height of the screen so that it is not empty at the
// start. Later ones enter from an edge: 100 above the top when they sink, or at the bottom when
// they rise. In winter all of them sink.
void Design_11_11_LevelBehavior::createMote(bool first)
{
    chooseMoteType();
    auto type = _ParticleToCreate.as<zorvane::models::actor::ActorType>();
    const double left = getScreenX(), top = getScreenY();
    const int w = getScreenWidth(), h = getScreenHeight();
    const int x = randomInt(whole(left - 60), whole(left + w));
    const bool down = _Winter || (!first && _ParticleDirectionDown);
    const double y = first ? randomInt(whole(top), whole(top + h)) : (down ? top - 100 : top + h);
    auto mote = createRecycledActor(type, x, y, FRONT);
    if (!mote) return;
    mote->moveToBottom();
    mote->setYVelocity(down ? randomInt(12, 20) : randomInt(-3, -8));
    mote->makeAlwaysSimulate();
    ScaleUtils::scale("size", randomInt(20, 90), *mote);
    // Dividing by 100.0 keeps the fraction: 65 becomes 0.65, where whole-number division would
    // give 0.
    mote->alpha = randomInt(50, 80) / 100.0;
    mote->growTo(1, 1, first ? 20 : randomInt(10, 20), Easing::quadIn);
    mote->killSelfAfterLeavingScreen();
}

void Design_11_11_LevelBehavior::chooseLeafType()
{
    // A cycle over `types` kept in `_LeafNumber`; a number between two steps keeps the type.
    auto cycle = [this](std::initializer_list<int> types) {
        const int last = static_cast<int>(types.size()) - 1;
        int at = -1;
        if (_LeafNumber <= 0) at = 0;
        else if (_LeafNumber >= last) at = last;
        else if (_LeafNumber == static_cast<int>(_LeafNumber)) at = static_cast<int>(_LeafNumber);
        if (at < 0) return;
        _LeafType = Value(getActorType(*(types.begin() + at)));
        _LeafNumber = at == last ? 0 : at + 1;
    };
    // Fall is tested before winter and winter before the rainbow stage. If none is set, _LeafType
    // keeps what it held.
    if (_Fall) cycle({237, 243, 245});
    else if (_Winter) _LeafType = Value(getActorType(273));
    else if (_RainbowStage) cycle({237, 243, 245, 416});
}

void Design_11_11_LevelBehavior::createLeaf(bool first)
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    chooseLeafType();
    auto type = _LeafType.as<zorvane::models::actor::ActorType>();
    const double left = getScreenX(), top = getScreenY();
    const int w = getScreenWidth(), h = getScreenHeight();
    const double y = first ? randomInt(whole(top), whole(top + h - 50)) : top - 32;
    auto leaf = createRecycledActorOnLayer(type, randomInt(whole(left), whole(left + w)), y,
                                           engine->getLayerByName("Top01"));
    if (!leaf) return;
    leaf->makeAlwaysSimulate();
    leaf->moveToTop();
    // A random starting frame keeps the leaves that appear together from turning in step.
    if (first && !_Winter) leaf->setCurrentFrame(randomInt(0, 5));
    if (!first && _ScrollingLevel) {
        _RandomNumber = randomInt(0, 1);
        // About half of the later leaves start below the screen in a scrolling level. They drift
        // down as well, so they come into view when the camera descends faster than they do.
        if (_RandomNumber == 1) leaf->setY(top + h + 10);
    }
    leaf->setXVelocity(randomFloatBetween(-2, 2));
    // Winter wins over _FallingFast, and the first leaves never use the fast range.
    leaf->setYVelocity(_Winter ? randomFloatBetween(5, 15) : (!first && _FallingFast ? randomFloatBetween(15, 25) : randomFloatBetween(2, 5)));
    ScaleUtils::scale("size", randomInt(150, 200), *leaf);
    leaf->killSelfAfterLeavingScreen();
}

void Design_11_11_LevelBehavior::createSnow(int type)
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    // This overwrites the field createLeaf reads, so a leaf made without a season flag would take
    // this type. With a season set, chooseLeafType replaces it first.
    _LeafType = Value(getActorType(type));
    auto flake = createRecycledActorOnLayer(getActorType(type), randomInt(whole(getScreenX()), whole(getScreenX() + getScreenWidth())),
                                            getScreenY() - 32, engine->getLayerByName("Top02"));
    if (!flake) return;
    flake->makeAlwaysSimulate();
    flake->moveToBottom();
    flake->setYVelocity(randomFloatBetween(5, 10));
    flake->setXVelocity(randomFloatBetween(-2, 2));
    flake->killSelfAfterLeavingScreen();
}

// Each call books the next one 0.5 to 4 seconds ahead, so a single call keeps butterflies coming.
// The chain ends at the first call that finds _Butterflies off, and a further outside call while
// it runs would start a second chain.
void Design_11_11_LevelBehavior::_customEvent_CreateButterfly()
{
    auto* engine = zorvane::Engine::engine.get();
    if (!_Butterflies || !engine) return;
    const int type = level::nextButterflyType(_ButterflyNumber);
    _ButterflyType = Value(getActorType(type));
    // The sides alternate through _ButterflyStartRight. With the screen at 0 and 800 wide, one
    // butterfly starts at 798 and the next at -98.
    _ButterflyXpos = _ButterflyStartRight ? getScreenX() + getScreenWidth() - 2 : getScreenX() - 98;
    const int y = randomInt(whole(getScreenY() + 20), whole(getScreenY() + (getScreenHeight() + 40)));
    level::releaseButterfly(type, _ButterflyXpos, y, _ButterflyStartRight);
    _ButterflyStartRight = !_ButterflyStartRight;
    later(randomFloatBetween(0.5, 4) * 1000, [](Design_11_11_LevelBehavior& self) { self._customEvent_CreateButterfly(); });
}

void Design_11_11_LevelBehavior::_event_KillButterflies(const zorvane::lang::Args& event)
{
    // The size is tested before event[4] is read, so a shorter argument list is ignored instead of
    // being read past its end.
    if (!behaviorEnabled() || event.size() < 5 || !event[4].asBool()) return;
    if (auto fly = menu::actorOf(event[0])) recycleActor(fly);
}

} // namespace scripts
