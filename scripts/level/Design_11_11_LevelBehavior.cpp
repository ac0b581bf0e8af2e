/*
 * Brings a play scene to its starting state and wires it to the engine's events. init() settles
 * where the hero enters first (ordinary hole, bottom hole or checkpoint hole), because the camera,
 * the hero, the hole and the pause button are all placed from that choice. The private parts it
 * calls share the actor fields and run in a fixed order, since later ones read the screen position
 * or raise actors over earlier ones. Delayed and repeating work goes through later() and every(),
 * which hold the behaviour weakly. The constructor and registerClass() supply the names by which
 * fields and methods are found.
 */
#include "scripts/level/Design_11_11_LevelBehavior.h"

#include "scripts/GameIds.h"
#include "scripts/level/LevelState.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Function.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/actor/ActorType.h"

namespace scripts {

using zorvane::lang::Value;

namespace {

constexpr int ENTRANCE_HOLE_TYPE = 23;
constexpr int BUTTERFLY_GROUP = 22;
constexpr int COIN_GROUP = 15;
constexpr int KEY_GROUP = 29;
constexpr int GROUP_KEY = 1000000; // listener tables key a group by its id plus this

// Callers use this to shift things 40 px down from the screen's top: the hero from 6 to 46, the
// entrance hole from 12 to 52, the pause button from 18 to 58.
bool notched() { return zorvane::Engine::isIPhoneX || zorvane::Engine::isIPhoneXMax || zorvane::Engine::isIPhoneXR; }

// The beat fields are held as Values, so a sound is boxed here and taken out again with
// as<Sound>() in beatStart().
Value soundValue(int id) { return Value(zorvane::behavior::Script::getSound(id)); }

} // namespace

Design_11_11_LevelBehavior::Design_11_11_LevelBehavior(int placeholder, const Value& engine)
    : GameSceneScript(placeholder, engine)
{
    // Pairs of display name and field name. The field can't be derived by adding an underscore:
    // "Fall?" is _Fall and "Beat_125x" is _Beat125x. "Frame" and "frame" are two different fields,
    // so case matters.
    const char* names[][2] = {
        {"Player", "_Player"}, {"EntranceHole", "_EntranceHole"}, {"ExitHole", "_ExitHole"},
        {"ScrollingLevel", "_ScrollingLevel"}, {"cameraY", "_cameraY"}, {"Vertical Easing", "_VerticalEasing"},
        {"cameraX", "_cameraX"}, {"VignetteCutOut", "_VignetteCutOut"}, {"StoredLight", "_StoredLight"},
        {"BaseImage", "_BaseImage"}, {"BaseInstance", "_BaseInstance"}, {"Frame", "_Frame"}, {"Cover", "_Cover"},
        {"FilmScratches", "_FilmScratches"}, {"RandomNumber", "_RandomNumber"}, {"ScratchFadeON", "_ScratchFadeON"},
        {"ParticleToCreate", "_ParticleToCreate"}, {"FrameScaleWidth", "_FrameScaleWidth"},
        {"FrameScaleHeight", "_FrameScaleHeight"}, {"XofCover", "_XofCover"}, {"YofCoverInCenter", "_YofCoverInCenter"},
        {"FrameIsScaling", "_FrameIsScaling"}, {"PauseButton", "_PauseButton"}, {"frame", "_frame"},
        {"YellowColor", "_YellowColor"}, {"YellowColorActive", "_YellowColorActive"},
        {"CoinsCollected", "_CoinsCollected"}, {"FloatingLeaves", "_FloatingLeaves"}, {"Fall?", "_Fall"},
        {"LeafType", "_LeafType"}, {"LeafNumber", "_LeafNumber"}, {"Winter", "_Winter"},
        {"FallSeconds", "_FallSeconds"}, {"SnowType", "_SnowType"}, {"FrostedFrame", "_FrostedFrame"},
        {"SpeedText", "_SpeedText"}, {"WalkSmokeActors", "_WalkSmokeActors"}, {"Cover_Yellow", "_CoverYellow"},
        {"CoinCounter", "_CoinCounter"}, {"NumberOfCoins", "_NumberOfCoins"}, {"CoinNumberLeft", "_CoinNumberLeft"},
        {"CoinNumberRight", "_CoinNumberRight"}, {"EndOfLevelCoin_1", "_EndOfLevelCoin1"},
        {"EndOfLevelCoin_2", "_EndOfLevelCoin2"}, {"EndOfLevelCoin_3", "_EndOfLevelCoin3"},
        {"AllCoinsAlreadyCleared?", "_AllCoinsAlreadyCleared"}, {"TimeToEndCover", "_TimeToEndCover"},
        {"2coinsAlreadyCleared", "_2coinsAlreadyCleared"}, {"1coinAlreadyCleared", "_1coinAlreadyCleared"},
        {"TimeToSecondCoin", "_TimeToSecondCoin"}, {"TimeToThirdCoin", "_TimeToThirdCoin"},
        {"BossLevel", "_BossLevel"}, {"TimesIncremented", "_TimesIncremented"}, {"CameraStop", "_CameraStop"},
        {"CameraLookUp?", "_CameraLookUp"}, {"Butterflies", "_Butterflies"}, {"ButterflyType", "_ButterflyType"},
        {"ButterflyNumber", "_ButterflyNumber"}, {"ButterflyStartRight?", "_ButterflyStartRight"},
        {"Butterfly_X-pos", "_ButterflyXpos"}, {"RainbowStage?", "_RainbowStage"},
        {"CurrentlySteppingOn", "_CurrentlySteppingOn"}, {"ParticleDirectionDown", "_ParticleDirectionDown"},
        {"FallingFast", "_FallingFast"}, {"StopLeaves", "_StopLeaves"}, {"StopParticles", "_StopParticles"},
        {"Beat_1x", "_Beat1x"}, {"Beat_125x", "_Beat125x"}, {"Beat_15x", "_Beat15x"}, {"Beat_2x", "_Beat2x"},
        {"MovingSpikesInLevel", "_MovingSpikesInLevel"}, {"MovingSpikeOnScreen", "_MovingSpikeOnScreen"},
        {"PlayingSound_BreakableEnemy", "_PlayingSoundBreakableEnemy"},
        {"BackgroundBeatVolume", "_BackgroundBeatVolume"}, {"OffscreenBoundsSmall", "_OffscreenBoundsSmall"},
        {"LevelFinished", "_LevelFinished"}, {"BackgroundBeatON", "_BackgroundBeatON"},
        {"PauseButton_Floating", "_PauseButtonFloating"}, {"FloatingPauseButtonActive", "_FloatingPauseButtonActive"},
        {"CheckpointEntranceHole", "_CheckpointEntranceHole"}, {"CheckpointActive", "_CheckpointActive"},
        {"StartAtBottom", "_StartAtBottom"}, {"EntranceHoleBottom", "_EntranceHoleBottom"},
        {"NoAmbience", "_NoAmbience"},
    };
    for (const auto& [display, field] : names) nameMap[display] = field;
    _LeafType = Value(getActorType(237));
    // One beat per speed stage from 0 up. beatSettings() may replace the first one later, in
    // init().
    _Beat1x = soundValue(527);
    _Beat125x = soundValue(528);
    _Beat15x = soundValue(529);
    _Beat2x = soundValue(530);
}

// Needs a shared_ptr that already owns this object, so it can't be used from the constructor.
std::shared_ptr<Design_11_11_LevelBehavior> Design_11_11_LevelBehavior::me()
{
    return std::static_pointer_cast<Design_11_11_LevelBehavior>(shared_from_this());
}

// The step gets the behaviour as its argument, so callers have no need to capture `this`, which
// could dangle by the time the task runs.
void Design_11_11_LevelBehavior::later(double ms, std::function<void(Design_11_11_LevelBehavior&)> step)
{
    std::weak_ptr<Design_11_11_LevelBehavior> weak = me();
    menu::after(ms, nullptr, [weak, step = std::move(step)] {
        if (auto self = weak.lock()) step(*self);
    });
}

// Repeats the step until it returns false or the behaviour is gone. Stopping is final: to start
// again, every() must be called anew.
void Design_11_11_LevelBehavior::every(double ms, std::function<bool(Design_11_11_LevelBehavior&)> step)
{
    std::weak_ptr<Design_11_11_LevelBehavior> weak = me();
    // The task's own handle ends it once the step asks to stop.
    auto task = std::make_shared<std::weak_ptr<zorvane::behavior::TimedTask>>();
    *task = runPeriodically(ms, Value(zorvane::lang::Function::closure([weak, step, task](const zorvane::lang::Args&) {
                                auto self = weak.lock();
                                if (self && step(*self)) return Value();
                                // The handle exists only after runPeriodically returns, so the
                                // closure reads it through a shared cell that is filled
                                // afterwards. The cell holds the task weakly; a strong pointer
                                // would make the task and its closure keep each other alive.
                                if (auto t = task->lock()) t->repeats = false;
                                return Value();
                            })));
}

// Order matters here: entrance choice, camera, depth order, hero, then the HUD and particles, and
// the listeners last.
void Design_11_11_LevelBehavior::init()
{
    unpause();
    stopSoundOnChannel(menu::MUSIC_CHANNEL);
    stopSoundOnChannel(23);
    stopSoundOnChannel(24);
    stopShakingScreen();
    // A fresh map, so that no entry from an earlier scene is left in it.
    setGameAttribute("touchMap", Value(zorvane::lang::makeMap()));
    zorvane::Engine::STEP_SIZE = 10;
    // The small bounds win when both flags are set.
    if (_OffscreenBoundsSmall) setOffscreenTolerance(40, 100, 20, 100);
    else if (_CameraLookUp) setOffscreenTolerance(50, 100, 30, 100);
    else setOffscreenTolerance(100, 100, 100, 100);
    // Done before the checkpoint test below, so a reached checkpoint overrides the bottom hole.
    if (_StartAtBottom) _EntranceHole = _EntranceHoleBottom;
    // This local is the game's flag; the field _CheckpointActive becomes true only if the level
    // also has a checkpoint hole. The local decides whether the run's counts are kept and the
    // checkpoint HUD shown, the field where things are placed.
    const bool checkpoint = menu::gameFlag("CheckpointActive");
    // A fresh run starts at stage 0 with no coins. After a checkpoint both attributes keep the
    // values they had.
    if (!checkpoint) {
        setGameAttribute("CurrentSpeedStage", Value(0));
        setGameAttribute("CoinsCollected", Value(0));
    }
    if (checkpoint && _CheckpointEntranceHole) {
        _EntranceHole = _CheckpointEntranceHole;
        _CheckpointActive = true;
        const double coins = menu::number(getGameAttribute("CoinsCollected"));
        // NaN is the one value unequal to itself, so an attribute that doesn't read as a number
        // gives 0 coins.
        _CoinsCollected = coins == coins ? coins : 0;
    }
    // Moved before anything is placed, because the hero, hole and pause button take their height
    // from getScreenY(). A fixed level centres the view on the scene; a scrolling one uses the
    // chosen hole's centre, or 0 for the ordinary start at the top.
    if (auto* engine = zorvane::Engine::engine.get()) {
        const double x = getSceneWidth() * 0.5;
        double y = getSceneHeight() * 0.5;
        if (_ScrollingLevel) y = (_CheckpointActive || _StartAtBottom) && _EntranceHole ? _EntranceHole->getYCenter() : 0;
        engine->moveCamera(x, y);
    }
    if (menu::effectsOn()) startSound();
    // Must come before beatStart(), which reads the beat and volume chosen here when it runs a
    // second later.
    beatSettings();
    later(1000, [](Design_11_11_LevelBehavior& self) { self.beatStart(); });
    if (_Winter) makeFrost();
    // Runs before placeHeroes(), which then raises the hero over everything sorted here.
    depthPass();
    placeHeroes();
    // Raised after the hero, so actors of these three types are drawn in front of it.
    for (int type : {110, 167, 267})
        for (const auto& a : menu::liveActorsOfType(type)) a->moveToTop();
    // Needs _Player, which placeHeroes() has just set; the camera's stored height begins at the
    // hero's centre.
    if (_ScrollingLevel) {
        _cameraX = getSceneWidth() * 0.5;
        if (_Player) _cameraY = _Player->getYCenter();
    }
    makeEntranceHole();
    makePauseButton();
    if (auto hole = menu::lastLiveActorOfType(EXIT_HOLE_TYPE)) _ExitHole = hole;
    makeVignette();
    makeSpeedLabel();
    if (_ScrollingLevel) makeFloatingPauseButton();
    makeScratches();
    makeFrame();
    for (int i = 0; i < 10; ++i) createMote(true);
    // Ten motes are there from the start and one more follows each second. Setting _StopParticles
    // ends the task for good; clearing the flag later does not bring it back.
    every(1000, [](Design_11_11_LevelBehavior& self) {
        if (self._StopParticles) return false;
        self.createMote(false);
        return true;
    });
    makeCover();
    makeFlash();
    if (_FloatingLeaves) {
        for (int i = 0; i < 10; ++i) createLeaf(true);
        // Must be set before every() below, which takes the interval once: 300 ms in winter
        // against 1000 ms by default. Changing _FallSeconds afterwards has no effect on the
        // running task.
        if (_Winter) _FallSeconds = 0.3;
        every(_FallSeconds * 1000, [](Design_11_11_LevelBehavior& self) {
            if (self._StopLeaves) return false;
            self.createLeaf(false);
            return true;
        });
    }
    if (_Winter) {
        // _SnowType flips between 0 and 1, so types 275 and 279 take turns and each comes every
        // 1400 ms. The second task adds another 275 every 2 s. Neither has a stop flag; they run
        // as long as the behaviour does.
        every(700, [](Design_11_11_LevelBehavior& self) {
            self.createSnow(self._SnowType <= 0 ? 275 : 279);
            self._SnowType = self._SnowType <= 0 ? 1 : 0;
            return true;
        });
        every(2000, [](Design_11_11_LevelBehavior& self) {
            self.createSnow(275);
            return true;
        });
    }
    if (_Butterflies) {
        _ButterflyNumber = randomInt(0, 3);
        _customEvent_CreateButterfly();
    }
    // Sweeps up puffs that have faded out. A puff can stay in the scene unseen for up to about 4 s
    // before it is recycled.
    every(4000, [](Design_11_11_LevelBehavior&) {
        for (const auto& puff : menu::liveActorsOfType(33))
            if (puff->alpha * 100 <= 0) recycleActor(puff);
        return true;
    });
    // Reads the stored result now, before this run's goal can change it, so the presets describe
    // what earlier runs achieved.
    endCardPresets();
    if (checkpoint) checkpointHud();
    registerListeners();
}

// The caller has already checked that effects are on. Winter is tested first, so a winter level
// gets its own ambience even with _NoAmbience set.
void Design_11_11_LevelBehavior::startSound()
{
    menu::playEffect(522);
    const int ambience = menu::AMBIENCE_CHANNEL;
    if (_Winter) {
        loopSoundOnChannel(getSound(568), ambience);
    } else if (_NoAmbience) {
        stopSoundOnChannel(ambience);
    } else {
        _RandomNumber = randomInt(0, 1);
        loopSoundOnChannel(getSound(_RandomNumber == 1 ? 600 : 535), ambience);
    }
    // Begins the loop at a random position, so the ambience doesn't open the same way each time.
    setPositionForChannel(ambience, randomInt(0, 20000));
    // Silent first, then faded up over half a second. The fade's target is written as a percentage
    // (75 or 50), while setVolumeForChannel takes a fraction, as in beatStart().
    setVolumeForChannel(0, ambience);
    fadeSoundOnChannel(ambience, 0.5, _Winter ? 75 : 50);
}

// Winter is tested before rainbow, so a level with both flags gets volume 55. A level with neither
// keeps the default of 20 and the constructor's beats.
void Design_11_11_LevelBehavior::beatSettings()
{
    if (_Winter) {
        _BackgroundBeatVolume = 55;
    } else if (_RainbowStage) {
        _BackgroundBeatVolume = 24;
        if (!_BossLevel) {
            // The draw is the index into the three beats, so its range and the array's size must
            // change together. Only the stage 0 beat varies; a boss level keeps the usual one.
            _RandomNumber = randomInt(0, 2);
            const int beats[] = {617, 644, 663};
            _Beat1x = soundValue(beats[static_cast<int>(_RandomNumber)]);
        }
    }
}

// Starts the loop that fits the current stage. After a checkpoint the stage was kept, so the music
// may begin with a faster beat.
void Design_11_11_LevelBehavior::beatStart()
{
    if (!menu::musicOn() || !_BackgroundBeatON) return;
    const double stage = menu::number(getGameAttribute("CurrentSpeedStage"));
    // Stages 3 and 4 share the fastest beat. Any other value, NaN included, matches no case and
    // starts no loop.
    const Value* beat = nullptr;
    if (stage == 0) beat = &_Beat1x;
    else if (stage == 1) beat = &_Beat125x;
    else if (stage == 2) beat = &_Beat15x;
    else if (stage == 3 || stage == 4) beat = &_Beat2x;
    if (beat) {
        if (auto sound = beat->as<zorvane::models::Sound>()) loopSoundOnChannel(sound, menu::MUSIC_CHANNEL);
    }
    // The field is a percentage: 20 becomes 0.2.
    setVolumeForChannel(_BackgroundBeatVolume / 100, menu::MUSIC_CHANNEL);
}

void Design_11_11_LevelBehavior::depthPass()
{
    struct Pass {
        int type;
        bool top;
    };
    // The order of the rows is the depth order. Each type moved to the top lands over the ones
    // before it, so 670 ends in front. Each one moved to the bottom lands under the ones before
    // it, so 94 ends behind 92, and 92 behind 11.
    constexpr Pass passes[] = {{11, false}, {47, true},  {88, true},  {263, true}, {221, true}, {4, true},
                               {239, true}, {241, true}, {29, true},  {31, true},  {124, true}, {315, true},
                               {432, true}, {92, false}, {94, false}, {454, true}, {448, true}, {510, true},
                               {508, true}, {442, true}, {444, true}, {670, true}};
    for (const Pass& pass : passes) {
        for (const auto& a : menu::liveActorsOfType(pass.type)) {
            if (pass.top) a->moveToTop();
            else a->moveToBottom();
        }
    }
}

// Puts the hero at its entrance, hidden and weightless, and lets it drop 780 ms later. If there
// are several live heroes, the last becomes _Player.
void Design_11_11_LevelBehavior::placeHeroes()
{
    for (const auto& hero : level::liveHeroes()) {
        hero->moveToTop();
        _Player = hero;
        if ((_CheckpointActive || _StartAtBottom) && _EntranceHole) {
            hero->setX(_EntranceHole->getX());
            hero->setY(_EntranceHole->getY() + 5);
        } else {
            // Only the height is set here; the hero keeps the x it has in the scene.
            hero->setY(getScreenY() + (notched() ? 46 : 6));
        }
        // Without this the unseen hero would fall away before the hole opens.
        hero->setIgnoreGravity(true);
        hero->alpha = 0;
        // The same 780 ms as in makeEntranceHole(), so the hero shows as the hole changes to
        // "Normal"; change both together. "Falling" follows at 880 ms.
        later(780, [](Design_11_11_LevelBehavior& self) {
            auto h = self._Player;
            if (!h) return;
            h->setAnimation("Box");
            h->alpha = 1;
            h->setIgnoreGravity(false);
            self.later(100, [](Design_11_11_LevelBehavior& me) {
                if (me._Player) me._Player->setAnimation("Falling");
            });
        });
    }
}

void Design_11_11_LevelBehavior::makeEntranceHole()
{
    auto* engine = zorvane::Engine::engine.get();
    // A start at a checkpoint or at the bottom already has its hole from init(), so one is created
    // for the ordinary start alone.
    if (!(_CheckpointActive || _StartAtBottom) && engine) {
        auto hole = createRecycledActorOnLayer(getActorType(ENTRANCE_HOLE_TYPE), 360, getScreenY() + 12, engine->getLayerById(0));
        if (hole && notched()) hole->setY(getScreenY() + 52);
        if (hole) _EntranceHole = hole;
    }
    if (!_EntranceHole) return;
    _EntranceHole->makeAlwaysSimulate();
    _EntranceHole->setAnimation("NewButton");
    // The sound leads the hole's change by 60 ms.
    later(720, [](Design_11_11_LevelBehavior&) { menu::playEffectIfOn(550); });
    later(780, [](Design_11_11_LevelBehavior& self) {
        if (self._EntranceHole) self._EntranceHole->setAnimation("Normal");
    });
    // The hole is handled after the hero was raised, so it is sent to the back to be drawn behind
    // it.
    _EntranceHole->moveToBottom();
}

void Design_11_11_LevelBehavior::makePauseButton()
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    // For a start at a checkpoint or at the bottom the button goes to 0, 0 and gets no notch
    // shift.
    const bool held = _CheckpointActive || _StartAtBottom;
    _PauseButton = createRecycledActorOnLayer(getActorType(PAUSE_BUTTON_TYPE), held ? 0 : 560, held ? 0 : getScreenY() + 18,
                                              engine->getLayerById(0));
    if (_PauseButton && !held && notched()) _PauseButton->setY(getScreenY() + 58);
}

// Sets how long the end card stays and when its coins drop, from the stored coin digit. With no
// digit a normal level keeps the defaults: cover after 5 s, second coin after 1 s, third after 2
// s.
void Design_11_11_LevelBehavior::endCardPresets()
{
    const auto coins = storedCoinDigit();
    if (_BossLevel) {
        // A cleared boss level stores 5 or more. Otherwise 8 s leaves room for the coin to land
        // and count up by five.
        if (coins && *coins >= 5) {
            _AllCoinsAlreadyCleared = true;
            _TimeToEndCover = 3;
        } else {
            _TimeToEndCover = 8;
        }
        return;
    }
    if (!coins) return;
    // The tests build on each other, the later ones overwriting the earlier. Stored 2 passes the
    // first two: cover after 4 s, third coin after 0.1 s, since the first two slots need no wait.
    // Stored 3 passes all: 2.7 s and no coins to place.
    if (*coins >= 1) {
        _1coinAlreadyCleared = true;
        _TimeToEndCover = 4.5;
        _TimeToSecondCoin = 0.1;
        _TimeToThirdCoin = 1.1;
    }
    if (*coins >= 2) {
        _2coinsAlreadyCleared = true;
        _TimeToEndCover = 4;
        _TimeToThirdCoin = 0.1;
    }
    if (*coins >= 3) {
        _AllCoinsAlreadyCleared = true;
        _TimeToEndCover = 2.7;
    }
}

std::optional<int> Design_11_11_LevelBehavior::storedCoinDigit() const
{
    // Position 2 is also where counterStep() looks, as text[2], when it totals the coins of the
    // levels.
    return levelstate::digit(getCurrentSceneName(), 2);
}

void Design_11_11_LevelBehavior::registerListeners()
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return;
    std::weak_ptr<Design_11_11_LevelBehavior> weak = me();
    auto closure = [weak](void (Design_11_11_LevelBehavior::*member)(const zorvane::lang::Args&)) {
        // Bound by member pointer and held weakly, so an event that comes after the behaviour is
        // gone does nothing.
        return Value(zorvane::lang::Function::closure([weak, member](const zorvane::lang::Args& args) {
            if (auto self = weak.lock()) ((*self).*member)(args);
            return Value();
        }));
    };
    addActorTypeGroupPositionListener(BUTTERFLY_GROUP + GROUP_KEY, closure(&Design_11_11_LevelBehavior::_event_KillButterflies));
    auto self = shared_from_this();
    // The first key is group 0 and the second the coins: 1000000 and 1000015. The handlers are
    // looked up by name, so these strings must match the methods listed in registerClass().
    addListenerWithKey2(engine->whenCollidedEvents, GROUP_KEY, COIN_GROUP + GROUP_KEY,
                        zorvane::lang::getMember(self, "_event_PlayerCoin"));
    addListenerWithKey2(engine->whenCollidedEvents, GROUP_KEY, KEY_GROUP + GROUP_KEY,
                        zorvane::lang::getMember(self, "_event_PlayerKey"));
    addListener(engine->whenUpdated, zorvane::lang::getMember(self, "_event_Updating"));
}

void Design_11_11_LevelBehavior::registerClass()
{
    using T = Design_11_11_LevelBehavior;
    // The names registered here must agree with the field names in the constructor's table; a
    // renamed field has to change in both places.
    auto b = sceneClass<T>("Design_11_11_LevelBehavior");
    b ZV_FIELD(T, _Player) ZV_FIELD(T, _EntranceHole) ZV_FIELD(T, _ExitHole) ZV_FIELD(T, _ScrollingLevel)
        ZV_FIELD(T, _cameraY) ZV_FIELD(T, _VerticalEasing) ZV_FIELD(T, _cameraX) ZV_FIELD(T, _VignetteCutOut)
            ZV_FIELD(T, _StoredLight) ZV_FIELD(T, _BaseImage) ZV_FIELD(T, _BaseInstance) ZV_FIELD(T, _Frame)
                ZV_FIELD(T, _Cover) ZV_FIELD(T, _FilmScratches) ZV_FIELD(T, _RandomNumber) ZV_FIELD(T, _ScratchFadeON)
                    ZV_FIELD(T, _ParticleToCreate) ZV_FIELD(T, _FrameScaleWidth) ZV_FIELD(T, _FrameScaleHeight)
                        ZV_FIELD(T, _XofCover) ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _FrameIsScaling)
                            ZV_FIELD(T, _PauseButton) ZV_FIELD(T, _frame) ZV_FIELD(T, _YellowColor)
                                ZV_FIELD(T, _YellowColorActive) ZV_FIELD(T, _CoinsCollected) ZV_FIELD(T, _FloatingLeaves);
    b ZV_FIELD(T, _Fall) ZV_FIELD(T, _LeafType) ZV_FIELD(T, _LeafNumber) ZV_FIELD(T, _Winter) ZV_FIELD(T, _FallSeconds)
        ZV_FIELD(T, _SnowType) ZV_FIELD(T, _FrostedFrame) ZV_FIELD(T, _SpeedText) ZV_FIELD(T, _WalkSmokeActors)
            ZV_FIELD(T, _CoverYellow) ZV_FIELD(T, _CoinCounter) ZV_FIELD(T, _NumberOfCoins) ZV_FIELD(T, _CoinNumberLeft)
                ZV_FIELD(T, _CoinNumberRight) ZV_FIELD(T, _EndOfLevelCoin1) ZV_FIELD(T, _EndOfLevelCoin2)
                    ZV_FIELD(T, _EndOfLevelCoin3) ZV_FIELD(T, _AllCoinsAlreadyCleared) ZV_FIELD(T, _TimeToEndCover)
                        ZV_FIELD(T, _2coinsAlreadyCleared) ZV_FIELD(T, _1coinAlreadyCleared)
                            ZV_FIELD(T, _TimeToSecondCoin) ZV_FIELD(T, _TimeToThirdCoin) ZV_FIELD(T, _BossLevel)
                                ZV_FIELD(T, _TimesIncremented) ZV_FIELD(T, _CameraStop) ZV_FIELD(T, _CameraLookUp)
                                    ZV_FIELD(T, _Butterflies) ZV_FIELD(T, _ButterflyType) ZV_FIELD(T, _ButterflyNumber);
    b ZV_FIELD(T, _ButterflyStartRight) ZV_FIELD(T, _ButterflyXpos) ZV_FIELD(T, _RainbowStage)
        ZV_FIELD(T, _CurrentlySteppingOn) ZV_FIELD(T, _ParticleDirectionDown) ZV_FIELD(T, _FallingFast)
            ZV_FIELD(T, _StopLeaves) ZV_FIELD(T, _StopParticles) ZV_FIELD(T, _Beat1x) ZV_FIELD(T, _Beat125x)
                ZV_FIELD(T, _Beat15x) ZV_FIELD(T, _Beat2x) ZV_FIELD(T, _MovingSpikesInLevel) ZV_FIELD(T, _MovingSpikeOnScreen)
                    ZV_FIELD(T, _PlayingSoundBreakableEnemy) ZV_FIELD(T, _BackgroundBeatVolume)
                        ZV_FIELD(T, _OffscreenBoundsSmall) ZV_FIELD(T, _LevelFinished) ZV_FIELD(T, _BackgroundBeatON)
                            ZV_FIELD(T, _PauseButtonFloating) ZV_FIELD(T, _FloatingPauseButtonActive)
                                ZV_FIELD(T, _CheckpointEntranceHole) ZV_FIELD(T, _CheckpointActive)
                                    ZV_FIELD(T, _StartAtBottom) ZV_FIELD(T, _EntranceHoleBottom) ZV_FIELD(T, _NoAmbience);
    // Methods that are reached by name. _event_KillButterflies is not among them, because
    // registerListeners() binds it by pointer.
    b ZV_METHOD(T, _event_Updating) ZV_METHOD(T, _event_PlayerCoin) ZV_METHOD(T, _event_PlayerKey)
        ZV_METHOD(T, _customEvent_ChangeBeat) ZV_METHOD(T, _customEvent_FrameScaling)
            ZV_METHOD(T, _customEvent_CreateButterfly) ZV_METHOD(T, _customEvent_GoalEvent)
                ZV_METHOD(T, _customEvent_GoalEvent_Boss) ZV_METHOD(T, _customEvent_CoinIncrement)
                    ZV_METHOD(T, _customEvent_5CoinIncrement);
    finishClass(b);
}

} // namespace scripts
