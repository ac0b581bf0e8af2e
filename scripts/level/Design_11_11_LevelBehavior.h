#pragma once

#include "scripts/level/LevelSupport.h"
#include "scripts/ScriptFrame.h"

#include "zorvane/graphics/BitmapWrapper.h"
#include "zorvane/lang/Value.h"

#include <functional>
#include <string>

namespace scripts {

// The level controller, the scene behaviour of every play scene. Its start resets the run
// state, drops the hero in through the entrance hole (or at a reached checkpoint), builds the
// film-look HUD and the ambient particles and starts the beat; each step it follows the hero
// with the camera in scrolling levels; it counts coins and keys; at the goal it runs the end
// card, stores the result, saves "mySave" and returns to the level-select page. Other scripts
// reach it by the name "LevelBehavior". Its timed tasks are bound to no actor.
class Design_11_11_LevelBehavior : public GameSceneScript {
public:
    Design_11_11_LevelBehavior(int placeholder, const zorvane::lang::Value& engine);

    using ActorRef = menu::ActorRef;
    using Value = zorvane::lang::Value;

    ActorRef _Player;
    ActorRef _EntranceHole;
    ActorRef _ExitHole;
    bool _ScrollingLevel = false;
    double _cameraY = 0;
    double _VerticalEasing = 16.0;
    double _cameraX = 0;
    std::shared_ptr<platform::image::PixelImage> _VignetteCutOut;
    std::shared_ptr<zorvane::graphics::BitmapWrapper> _StoredLight;
    std::shared_ptr<platform::image::PixelImage> _BaseImage;
    std::shared_ptr<zorvane::graphics::BitmapWrapper> _BaseInstance;
    ActorRef _Frame;
    ActorRef _Cover;
    ActorRef _FilmScratches;
    double _RandomNumber = 0;
    bool _ScratchFadeON = false;
    Value _ParticleToCreate;
    double _FrameScaleWidth = 0;
    double _FrameScaleHeight = 0;
    double _XofCover = 0;
    double _YofCoverInCenter = 0;
    bool _FrameIsScaling = false;
    ActorRef _PauseButton;
    Value _frame;
    ActorRef _YellowColor;
    bool _YellowColorActive = false;
    double _CoinsCollected = 0;
    bool _FloatingLeaves = false;
    bool _Fall = false;
    Value _LeafType;
    double _LeafNumber = 0;
    bool _Winter = false;
    double _FallSeconds = 1.0;
    double _SnowType = 0;
    ActorRef _FrostedFrame;
    ActorRef _SpeedText;
    double _WalkSmokeActors = 0;
    ActorRef _CoverYellow;
    ActorRef _CoinCounter;
    double _NumberOfCoins = 0;
    ActorRef _CoinNumberLeft;
    ActorRef _CoinNumberRight;
    ActorRef _EndOfLevelCoin1;
    ActorRef _EndOfLevelCoin2;
    ActorRef _EndOfLevelCoin3;
    bool _AllCoinsAlreadyCleared = false;
    double _TimeToEndCover = 5.0;
    bool _2coinsAlreadyCleared = false;
    bool _1coinAlreadyCleared = false;
    double _TimeToSecondCoin = 1.0;
    double _TimeToThirdCoin = 2.0;
    bool _BossLevel = false;
    double _TimesIncremented = 0;
    bool _CameraStop = false;
    bool _CameraLookUp = false;
    bool _Butterflies = false;
    Value _ButterflyType;
    double _ButterflyNumber = 0;
    bool _ButterflyStartRight = false;
    double _ButterflyXpos = 0;
    bool _RainbowStage = false;
    Value _CurrentlySteppingOn;
    bool _ParticleDirectionDown = false;
    bool _FallingFast = false;
    bool _StopLeaves = false;
    bool _StopParticles = false;
    Value _Beat1x;
    Value _Beat125x;
    Value _Beat15x;
    Value _Beat2x;
    bool _MovingSpikesInLevel = false;
    bool _MovingSpikeOnScreen = false;
    bool _PlayingSoundBreakableEnemy = false;
    double _BackgroundBeatVolume = 20.0;
    bool _OffscreenBoundsSmall = false;
    bool _LevelFinished = false;
    bool _BackgroundBeatON = true;
    ActorRef _PauseButtonFloating;
    bool _FloatingPauseButtonActive = false;
    ActorRef _CheckpointEntranceHole;
    bool _CheckpointActive = false;
    bool _StartAtBottom = false;
    ActorRef _EntranceHoleBottom;
    bool _NoAmbience = false;

    void init() override;
    void _event_Updating(double elapsed);
    void _event_PlayerCoin(const Value& collision);
    void _event_PlayerKey(const Value& collision);
    // With the actor and its four flags: entered the screen, left it, entered the scene, left it.
    void _event_KillButterflies(const zorvane::lang::Args& event);
    void _customEvent_ChangeBeat();
    void _customEvent_FrameScaling();
    void _customEvent_CreateButterfly();
    void _customEvent_GoalEvent();
    void _customEvent_GoalEvent_Boss();
    void _customEvent_CoinIncrement();
    void _customEvent_5CoinIncrement();

    static void registerClass();

private:
    bool heroMissingTraced = false;

    std::shared_ptr<Design_11_11_LevelBehavior> me();
    // A task `ms` from now, bound to no actor, that runs only while this behaviour exists.
    void later(double ms, std::function<void(Design_11_11_LevelBehavior&)> step);
    void every(double ms, std::function<bool(Design_11_11_LevelBehavior&)> step);

    // Level start parts.
    void startSound();
    void beatSettings();
    void depthPass();
    void placeHeroes();
    void makeEntranceHole();
    void makePauseButton();
    void endCardPresets();
    void registerListeners();
    void beatStart();

    // The film-look HUD.
    void makeFrost();
    void makeVignette();
    void makeSpeedLabel();
    void makeFloatingPauseButton();
    void makeScratches();
    void makeFrame();
    void makeCover();
    void makeFlash();
    void checkpointHud();
    void popSpeedLabel();

    // Per step.
    void followCamera();
    void movingSpikeLoop();
    bool movingSpikeOnScreen() const;

    // Particles.
    void chooseMoteType();
    void createMote(bool first);
    void chooseLeafType();
    void createLeaf(bool first);
    void createSnow(int type);

    // Goal.
    void goalStart(bool boss);
    void heroOutOfPlay(bool boss);
    void yellowScene();
    void cardDrop(bool boss);
    void counterStep(bool boss);
    void growIn(const std::vector<ActorRef>& actors);
    void placeCoin(int index, int atLeast);
    void endCover(bool boss);
    void returnToPage(bool boss);
    void showDigits();
    std::optional<int> storedCoinDigit() const;
};

} // namespace scripts
