// The final boss's defeat and the game's ending: blood wells up from the six holes, the level is
// recorded, and a seventy-second cinematic draws the hero under a spotlight, turns him into a
// flying hero, sweeps the level away and passes five season discs over the view before the end
// text and the return to the title. Every step starts the steps after it.
#include "scripts/bosses/final/FinalBossActors.h"
#include "scripts/bosses/final/SceneEvents_48.h"
#include "scripts/bosses/BossCompletion.h"
#include "scripts/level/LevelSupport.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/actor/ActorType.h"
#include "zorvane/models/actor/Group.h"
#include "zorvane/models/scene/Layer.h"
#include "zorvane/models/scene/layers/RegularLayer.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>

namespace scripts {

using namespace finalboss;
using zorvane::behavior::ScaleUtils;
using zorvane::utils::motion::Easing;

namespace {

constexpr int BURST_SOUND = 660;
constexpr int ENDING_MUSIC = 598;
constexpr int LEAVING_SOUND = 661;

// Gives null without an engine, so callers test the result or pass it to helpers that accept null.
ActorRef createOn(int type, double x, double y, int layerID)
{
    auto* engine = zorvane::Engine::engine.get();
    if (!engine) return nullptr;
    return zorvane::behavior::Script::createRecycledActorOnLayer(zorvane::behavior::Script::getActorType(type), x, y,
                                                                 engine->getLayerById(layerID));
}

template <std::size_t N>
bool among(const std::array<int, N>& types, const ActorRef& actor)
{
    const int type = level::typeOf(actor);
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

// Each row of the table creates its blood at its own time and switches it to "Out" a fixed delay
// after that. The timers hold the row by reference, so the table has to outlive them.
void SceneEvents_48::_customEvent_HoleBloodEvent()
{
    for (const Blood& row : BLOOD) {
        auto make = [&row](SceneEvents_48& self) {
            self.blood(row.hole) = createOn(BLOOD_TYPE, row.x, row.y, 0);
            self.later(BLOOD_OUT_AFTER_MS, [&row](SceneEvents_48& s) { show(s.blood(row.hole), "Out"); });
        };
        // A row due at 0 runs directly, so its blood exists before this method returns instead of
        // waiting for a timer.
        if (row.atMs == 0) make(*this);
        else later(row.atMs, make);
    }
    later(BLOOD_REORDER_MS, [](SceneEvents_48& self) {
        auto* engine = zorvane::Engine::engine.get();
        if (!engine) return;
        // The pieces join layer 0, where the blood was created, since moveToTop orders actors
        // within their layer. All are moved first and then raised in list order, so the last piece
        // ends above the others and the hero above them all.
        for (int id : BLOOD_COVER_PIECES)
            if (auto piece = getActor(id))
                piece->moveToLayer(std::dynamic_pointer_cast<zorvane::models::scene::Layer>(engine->getLayerById(0)));
        for (int id : BLOOD_COVER_PIECES)
            if (auto piece = getActor(id)) piece->moveToTop();
        if (self._Player) self._Player->moveToTop();
    });
}

void SceneEvents_48::_customEvent_LevelCompleted()
{
    // The last boss opens no further world.
    bosses::recordBossCompletion("");
}

void SceneEvents_48::_customEvent_EndEvent()
{
    setOffscreenTolerance(400, 0, 400, 0);
    _EndStarted = true;
    _customEvent_LevelCompleted();
    if (_Boss04Background && _Player) {
        _Boss04Background->setXCenter(_Player->getXCenter());
        _Boss04Background->setYCenter(_Player->getYCenter());
    }
    _Boss04BackgroundActive = true;
    if (_Boss04Background) {
        // Starts at 20 per cent and fully transparent, then grows to full size over 4 s. The timer
        // at 4000 ms takes over as that ends and lets it swell to double while it fades.
        ScaleUtils::scale("size", 20, *_Boss04Background);
        _Boss04Background->alpha = 0;
        _Boss04Background->growTo(1.0, 1.0, 4.0, Easing::quadOut);
        _Boss04Background->fadeTo(1.0, 4.0, Easing::linear);
        _Boss04Background->moveToBottom();
    }
    later(4000, [](SceneEvents_48& self) {
        if (!self._Boss04Background) return;
        self._Boss04Background->fadeTo(0, 6.0, Easing::linear);
        self._Boss04Background->growTo(2.0, 2.0, 6.0, Easing::quadIn);
    });
    // Two discs serve all five seasons by turns. They wait far above the view between passes, so
    // they are set to simulate off screen as well.
    _ColorCircleA = createOn(SEASON_DISC_TYPE, 0, 0, 4);
    _ColorCircleB = createOn(SEASON_DISC_TYPE, 0, 0, 4);
    for (const auto& disc : {_ColorCircleA, _ColorCircleB}) {
        if (!disc) continue;
        disc->moveToBottom();
        disc->makeAlwaysSimulate();
    }
    // Sent down after the two discs, so it lies beneath them.
    if (_ColorCircle) _ColorCircle->moveToBottom();
    later(2000, [](SceneEvents_48& self) { self.endingSteps(); });
}

// From 2000 ms after the ending's start: the hero is drawn to the middle and replaced by the
// flying hero; the level slides away and the seasons follow.
void SceneEvents_48::endingSteps()
{
    if (auto piece = getActor(LAYER_ORDER_PIECE_ID)) {
        piece->fadeTo(0, 1.0, Easing::linear);
        // The piece is moved away only once its one-second fade is over, and it is looked up again
        // because it may be gone by then.
        later(1000, [](SceneEvents_48&) { place(getActor(LAYER_ORDER_PIECE_ID), 900, 1150); });
    }
    if (_Player) {
        // moveTo takes the upper left corner, so half the hero's size is subtracted to centre him.
        // The swelling to 1.1 and back takes 1 s each way and fills the 2 s of the move.
        _Player->moveTo(getScreenXCenter() - _Player->getWidth() / 2, getScreenYCenter() - _Player->getHeight() / 2, 2.0,
                        Easing::quadInOut);
        ScaleUtils::scale("width", 100, *_Player);
        _Player->setAnimation("Box");
        _Player->growTo(1.1, 1.1, 1.0, Easing::quadIn);
        later(1000, [](SceneEvents_48& self) {
            if (self._Player) self._Player->growTo(1.0, 1.0, 1.0, Easing::quadOut);
        });
        // No step of the ending turns this behaviour on again.
        _Player->disableBehavior(level::PLAYER_BEHAVIOR);
    }
    spotlightCloseIn();
    // 6000 ms after the ending's start and 2 s after the hero reached the middle. He is only made
    // transparent, and the flying hero appears in his place. Counted from here: swell at 600 ms,
    // "Out" at 700, shake and sound at 800, back to normal size at 900, frame scaling at 1600,
    // yellow frame at 1700, "Flying" at 2700.
    later(4000, [](SceneEvents_48& self) {
        setAlpha(self._Player, 0);
        self._FlyingPlayer = createOn(FLYING_HERO_TYPE, 0, 0, 0);
        if (self._FlyingPlayer) {
            self._FlyingPlayer->setXCenter(getScreenXCenter());
            self._FlyingPlayer->setYCenter(getScreenYCenter() - 4);
        }
        self.later(600, [](SceneEvents_48& s) {
            if (s._FlyingPlayer) s._FlyingPlayer->growTo(1.4, 1.4, 0.3, Easing::elasticOut);
            s._customEvent_GrowCircleEnd();
            s.later(200, [](SceneEvents_48&) {
                startShakingScreen(0.01, 0.1);
                level::impactHaptic(0);
                menu::playEffectIfOn(BURST_SOUND);
            });
            s.later(300, [](SceneEvents_48& t) {
                if (t._FlyingPlayer) t._FlyingPlayer->growTo(1.0, 1.0, 0.2, Easing::linear);
            });
            s.later(1000, [](SceneEvents_48& t) {
                t._customEvent_FrameScaling();
                t.later(100, [](SceneEvents_48& u) { show(u._Frame, "Yellow"); });
            });
        });
        self.later(700, [](SceneEvents_48& s) {
            show(s._FlyingPlayer, "Out");
            s.later(2000, [](SceneEvents_48& t) {
                show(t._FlyingPlayer, "Flying");
                t.later(1500, [](SceneEvents_48& u) { u.drift(-30, 3.0); });
                if (t._Spotlight) t._Spotlight->fadeTo(0, 2.0, Easing::linear);
                t.later(1000, [](SceneEvents_48&) {
                    // Asked when the timer fires, so the ending respects the option as it stands
                    // then.
                    if (!menu::musicOn()) return;
                    playSoundOnChannel(getSound(ENDING_MUSIC), menu::MUSIC_CHANNEL);
                    setVolumeForChannel(0.2, menu::MUSIC_CHANNEL);
                    fadeSoundOnChannel(menu::MUSIC_CHANNEL, 6, 35);
                });
                t.worldSweep();
                // The first season starts about 12.7 s after the ending began. The following ones
                // start 7, 8, 8 and 10 s apart, each step setting the timer for the next.
                t.later(4000, [](SceneEvents_48& u) { u.seasonStep(0); });
            });
        });
    });
}

void SceneEvents_48::spotlightCloseIn()
{
    _Spotlight = menu::createOnFront(SPOTLIGHT_TYPE, getScreenX(), getScreenY());
    if (!_Spotlight) return;
    auto& spot = *_Spotlight;
    spot.alpha = 0;
    // Fitted to the screen first, only to read the scale that this takes. The spotlight is then
    // set to twice the screen and tweened back to the fitted scale. The readings are percentages
    // and growTo takes factors, so 250 becomes 2.5.
    ScaleUtils::setScale("width", getScreenWidth(), spot);
    ScaleUtils::setScale("height", getScreenHeight(), spot);
    _SpotlightScaledWidth = ScaleUtils::getScale("w", spot);
    _SpotlightScaledHeight = ScaleUtils::getScale("h", spot);
    spot.setXCenter(getScreenXCenter());
    spot.setYCenter(getScreenYCenter());
    ScaleUtils::setScale("width", 2.0 * getScreenWidth(), spot);
    ScaleUtils::setScale("height", 2.0 * getScreenHeight(), spot);
    spot.fadeTo(0.6, 1.0, Easing::linear);
    spot.growTo(_SpotlightScaledWidth / 100, _SpotlightScaledHeight / 100, 3.0, Easing::quadOut);
}

// Sends the level downwards so that the flying hero seems to rise. Each actor draws its own random
// speed, which keeps the swept group and the leaves from moving as one block.
void SceneEvents_48::worldSweep()
{
    setValueForScene(level::LEVEL_BEHAVIOR, "_ParticleDirectionDown", Value(true));
    if (auto group = getActorGroup(SWEPT_GROUP)) {
        for (const auto& a : group->list)
            if (a && !a->dead && !a->recycled) a->setYVelocity(randomInt(5, 10));
    }
    // The actors in view are collected before any is moved, so both loops below work on the same
    // set.
    std::vector<ActorRef> onScreen;
    if (auto* engine = zorvane::Engine::engine.get()) {
        engine->allActors.forEach([&](int32_t, const ActorRef& a) {
            if (a && !a->dead && !a->recycled && a->isOnScreenCache) onScreen.push_back(a);
        });
    }
    for (const auto& a : onScreen)
        if (!among(SWEEP_SPARED, a)) a->moveBy(0, 1400, 12.0, Easing::quadIn);
    setValueForScene(level::LEVEL_BEHAVIOR, "_FallingFast", Value(true));
    for (const auto& a : onScreen)
        if (among(LEAF_TYPES, a)) a->setYVelocity(randomInt(8, 12));
}

// A sideways shift relative to where the flying hero is. The shifts asked for in the steps of this
// ending, -30, 50, -60, 30, -30, 30, -20 and 30, add up to 0, so changing one moves the place
// where he ends.
void SceneEvents_48::drift(double dx, double seconds)
{
    if (_FlyingPlayer) _FlyingPlayer->moveBy(dx, 0, seconds, Easing::quadInOut);
}

// One season: first the hero's drifts and most of the spawning, then the disc's pass, then the
// timer for the next season. The index is used unchecked and has to stay within the season table;
// index 4 takes the default branch of the second switch and leads to the end text.
void SceneEvents_48::seasonStep(std::size_t index)
{
    const Season& season = SEASONS[index];
    if (index == 1) setAlpha(_ColorCircle, 0);
    // A negative value leaves the background colour as it was.
    if (season.background >= 0) setColorBackground(season.background);
    switch (index) {
    case 0: drift(50, 4.0); break;
    case 1:
        drift(-60, 3.5);
        later(4000, [](SceneEvents_48& self) {
            self.drift(30, 2.0);
            // Falls due 7500 ms into this season and lasts 2 s, so it runs on past the start of
            // the next one at 8000.
            self.later(3500, [](SceneEvents_48& s) { s.drift(-30, 2.0); });
        });
        _customEvent_WinterSpawn();
        break;
    case 2: _customEvent_FallSpawn(); break;
    case 3:
        later(1000, [](SceneEvents_48& self) {
            self.drift(30, 3.0);
            self.later(5000, [](SceneEvents_48& s) { s.drift(-20, 2.0); });
            self.later(8000, [](SceneEvents_48& s) { s.drift(30, 4.0); });
        });
        _customEvent_SummerSpawn();
        break;
    default: break;
    }
    const ActorRef& disc = season.discA ? _ColorCircleA : _ColorCircleB;
    const ActorRef& other = season.discA ? _ColorCircleB : _ColorCircleA;
    if (disc) {
        disc->setAnimation(season.name);
        disc->setXCenter(getScreenXCenter());
        // Starts far above the view: a disc 100 high begins at y -700.
        disc->setY(-7 * disc->getHeight());
        ScaleUtils::scale("size", season.percent, *disc);
        disc->moveTo(SEASON_DISC_X, SEASON_DISC_Y, season.seconds, Easing::linear);
        // Put just above the other disc, so the new season covers the last one where they overlap.
        // The two swap places this way at each change.
        if (other) disc->setZIndex(other->getZIndex() + 1);
    }
    switch (index) {
    case 0:
        _customEvent_SpringSpawn();
        later(7000, [](SceneEvents_48& self) { self.seasonStep(1); });
        break;
    case 1:
        later(2000, [](SceneEvents_48& self) { self.frostIn(); });
        later(8000, [](SceneEvents_48& self) { self.seasonStep(2); });
        break;
    case 2:
        // The frost came 2000 ms into the previous season, which lasts 8000, so it goes 9000 ms
        // after it began and about 6 s after it was fully in.
        later(3000, [](SceneEvents_48& self) { self.frostOut(); });
        later(8000, [](SceneEvents_48& self) { self.seasonStep(3); });
        break;
    case 3: later(10000, [](SceneEvents_48& self) { self.seasonStep(4); }); break;
    default:
        later(3000, [](SceneEvents_48& self) {
            self._FadeOutVignette = true;
            self.tweenNumber("_VignetteOpacity", 0, 5, Easing::linear);
            if (self._Frame) {
                // The current scale is read as a percentage and raised by 50 points: 100 grows to
                // a factor of 1.5.
                const double w = ScaleUtils::getScale("w", *self._Frame), h = ScaleUtils::getScale("h", *self._Frame);
                self._Frame->growTo((w + 50) / 100, (h + 50) / 100, 10.0, Easing::quadIn);
            }
            setValueForScene(level::LEVEL_BEHAVIOR, "_StopLeaves", Value(true));
            setValueForScene(level::LEVEL_BEHAVIOR, "_StopParticles", Value(true));
            self.later(6000, [](SceneEvents_48& s) {
                // The target puts his lower edge on the top edge of the view, so he leaves it
                // completely. backIn first draws him back a little. The sound at 7700 ms comes
                // just before the 8 s move ends, and the text appears as it does.
                if (s._FlyingPlayer)
                    s._FlyingPlayer->moveTo(getScreenXCenter() - s._FlyingPlayer->getWidth() / 2,
                                            getScreenY() - s._FlyingPlayer->getHeight(), 8.0, Easing::backIn);
                s.later(7700, [](SceneEvents_48&) { menu::playEffectIfOn(LEAVING_SOUND); });
                s.later(8000, [](SceneEvents_48& t) {
                    t._TheEndText = createOn(END_TEXT_TYPE, 0, 0, 4);
                    if (t._TheEndText) {
                        t._TheEndText->setXCenter(getScreenXCenter());
                        t._TheEndText->setYCenter(getScreenYCenter());
                    }
                    t.later(1500, [](SceneEvents_48& u) {
                        show(u._TheEndText, "2");
                        // The last step, about 70 s after the ending's start: the level behaviour
                        // takes over from here.
                        u.later(6000, [](SceneEvents_48&) {
                            sayToScene(level::LEVEL_BEHAVIOR, "_customEvent_GoalEvent_Boss");
                        });
                    });
                });
            });
        });
        break;
    }
}

void SceneEvents_48::frostIn()
{
    // Set before the test for a missing frame, so the flag tells that the frost phase has begun
    // even when there is nothing to draw.
    _FrostedFrameActive = true;
    if (!_FrostedFrame) return;
    auto& frost = *_FrostedFrame;
    frost.makeAlwaysSimulate();
    frost.moveToBottom();
    // Starts 100 pixels larger than the screen in each direction and is tweened to the stored
    // percentages, which have to be set before this step runs.
    ScaleUtils::setScale("width", getScreenWidth() + 100, frost);
    ScaleUtils::setScale("height", getScreenHeight() + 100, frost);
    frost.growTo(_FrostedFrameWidthPercentage / 100, _FrostedFrameHeightPercentage / 100, 3.0, Easing::quadOut);
    frost.fadeTo(0.5, 3.0, Easing::linear);
}

void SceneEvents_48::frostOut()
{
    if (!_FrostedFrame) return;
    // Grows 50 points beyond the scale that frostIn() ended on, so a stored 120 goes from 1.2 to
    // 1.7 while the frost fades out.
    _FrostedFrame->growTo((_FrostedFrameWidthPercentage + 50) / 100, (_FrostedFrameHeightPercentage + 50) / 100, 4.0,
                          Easing::quadIn);
    _FrostedFrame->fadeTo(0, 4.0, Easing::linear);
}

} // namespace scripts
