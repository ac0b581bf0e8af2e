/*
 * Sets up a menu page, which may be the title or a level-select page, and plays its opening.
 * init() resets the per-level game attributes, records page and unlock flags, counts the coins,
 * then builds the decoration and the cover that hides the page. From there timers take over: motes
 * keep rising, digits pop, and the cover slides away and ends in a frame pulse. Timers hold the
 * scene or actor weakly and check it again when they fire. _customEvent_NewCountEvent() repeats
 * the count later without rebuilding the page.
 */
#include "scripts/frontend/Design_62_62_LevelSelectSceneBehavior.h"

#include "scripts/GameIds.h"
#include "scripts/level/Vignette.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>
#include <cmath>

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

// The draw is reduced by one to index this table, so its length and the 1 to 5 range in makeMote()
// must change together.
constexpr int MOTE_TYPES[] = {118, 120, 116, 122, 114}; // by the draw 1 to 5
constexpr int COUNTER_BOX_TYPE = 229;
constexpr int FADED_ON_RECOUNT_TYPE = 181;

void setGame(const char* name, Value value) { zorvane::behavior::Script::setGameAttribute(name, std::move(value)); }

} // namespace

Design_62_62_LevelSelectSceneBehavior::Design_62_62_LevelSelectSceneBehavior(int placeholder, const Value& engine)
    : GameSceneScript(placeholder, engine)
{
    const char* names[][2] = {
        {"VignetteCutOut", "_VignetteCutOut"}, {"StoredLight", "_StoredLight"},
        {"BaseImage", "_BaseImage"},           {"BaseInstance", "_BaseInstance"},
        {"Frame", "_Frame"},                   {"border", "_border"},
        {"Cover", "_Cover"},                   {"FilmScratches", "_FilmScratches"},
        {"ScratchFadeON", "_ScratchFadeON"},   {"RandomNumber", "_RandomNumber"},
        {"ParticleToCreate", "_ParticleToCreate"}, {"FrameScaleWidth", "_FrameScaleWidth"},
        {"FrameScaleHeight", "_FrameScaleHeight"}, {"FrameIsScaling", "_FrameIsScaling"},
        {"XofCover", "_XofCover"},             {"YofCoverInCenter", "_YofCoverInCenter"},
        {"TimeToStart", "_TimeToStart"},       {"EjectButton", "_EjectButton"},
        {"NumberOfCoins", "_NumberOfCoins"},   {"CoinNumberLeft", "_CoinNumberLeft"},
        {"CoinNumberRight", "_CoinNumberRight"}, {"FrostedFrame", "_FrostedFrame"},
        {"Winter", "_Winter"},                 {"ScreenWidthPercentX", "_ScreenWidthPercentX"},
        {"ScreenHeightPercentY", "_ScreenHeightPercentY"}, {"NumberTime", "_NumberTime"},
        {"CoinCounter", "_CoinCounter"},
    };
    for (const auto& n : names) nameMap[n[0]] = n[1];
}

std::weak_ptr<Design_62_62_LevelSelectSceneBehavior> Design_62_62_LevelSelectSceneBehavior::weakSelf()
{
    // Timers take this weak pointer so that a pending one does not keep the behaviour alive.
    // shared_from_this() needs an existing shared owner, so this cannot be called from the
    // constructor.
    return std::static_pointer_cast<Design_62_62_LevelSelectSceneBehavior>(shared_from_this());
}

double Design_62_62_LevelSelectSceneBehavior::countCoins(double start)
{
    // An opened vault overrides everything: neither `start`, the levels nor the spent coins matter
    // then.
    if (menu::gameFlag("OpenedTheVault")) return 99;
    double count = start;
    if (zorvane::lang::MapPtr levels = getGameAttribute("LevelsCompleted").map()) {
        for (const auto& [key, state] : *levels) {
            // The coins of a level are the digit at position 2 of its state. A state without one
            // is traced and adds nothing, so one bad entry does not spoil the total.
            if (auto coins = menu::levelStateDigit(state, 2)) count += *coins;
            else zorvane::lang::trace("Coin count: the state of " + key + " has no coin digit: " + state.toString());
        }
    }
    const double spent = menu::number(getGameAttribute("SpentCoins"));
    // A "SpentCoins" that is not a number counts as nothing spent. For example, a start of 0,
    // levels with 3 and 2 coins and 1 spent give 4. The result is not held at zero here;
    // counterDigits() does that for display.
    return std::isnan(spent) ? count : count - spent;
}

std::pair<std::string, std::string> Design_62_62_LevelSelectSceneBehavior::counterDigits(double count)
{
    // NaN is caught first because std::clamp would let it through and converting it to int is
    // undefined. The range keeps the result to two digits: 7.9 shows as "0" and "7", 120 as "9"
    // and "9", and -3 as "0" and "0".
    const int shown = std::isnan(count) ? 0 : static_cast<int>(std::clamp(std::floor(count), 0.0, 99.0));
    return {std::to_string(shown / 10), std::to_string(shown % 10)};
}

void Design_62_62_LevelSelectSceneBehavior::init()
{
    auto engine = zorvane::Engine::engine;
    if (engine) engine->unpause();
    stopSoundOnChannel(23);
    stopSoundOnChannel(24);
    stopShakingScreen();
    setOffscreenTolerance(200, 200, 200, 200);
    setGame("touchMap", Value(zorvane::lang::makeMap()));
    const std::string scene = getCurrentSceneName();
    // Has to come before the coin count below, so that entering this page already shows 99.
    if (scene == "LevelSelect_TheVault") setGame("OpenedTheVault", Value(true));
    // The title does not record itself, so "CurrentLevelSelectScene" still names the last page
    // visited, which is where the title's play button leads.
    if (scene == "TitleScreen") _TimeToStart = 0.3;
    else setGame("CurrentLevelSelectScene", Value(scene));
    if (scene == "LevelSelect_004") openStarTile("Level_X_PushSpike_02", "StarButtonOpen01");
    if (scene == "LevelSelect_005") openStarTile("Level_Rainbow_X2", "StarButtonOpen02");
    setGame("Boss01_Started", Value(false));
    setGame("CheckpointActive", Value(false));
    setGame("CurrentSpeedStage", Value(0));
    setGame("CoinsCollected", Value(0));
    menu::playEffectIfOn(522);
    if (_CoinCounter) {
        // The field's own value serves as the starting amount here, unlike the recount, which
        // starts from 0.
        _NumberOfCoins = countCoins(_NumberOfCoins);
        showDigits();
    }
    saveGame(menu::SAVE_NAME);
    if (_Winter) makeFrost();
    makeVignette();
    // Ten motes fill the screen from the outset; after that one more enters each second.
    for (int i = 0; i < 10; ++i) makeMote(true);
    auto self = weakSelf();
    runPeriodically(1000, Value(zorvane::lang::Function::closure([self](const zorvane::lang::Args&) {
                        if (auto s = self.lock()) s->makeMote(false);
                        return Value();
                    })));
    makeScratches();
    makeFrame();
    makeCover();
    for (const menu::ActorRef& box : menu::liveActorsOfType(COUNTER_BOX_TYPE)) {
        std::weak_ptr<zorvane::models::Actor> weak = box;
        menu::after(400, nullptr, [self, weak] {
            if (auto s = self.lock()) s->popDigit(weak.lock());
        });
    }
    for (const menu::ActorRef& digit : menu::liveActorsOfType(menu::DIGIT_TYPE)) {
        std::weak_ptr<zorvane::models::Actor> weak = digit;
        // The delay is read before the field changes, so the first digit waits for the configured
        // `_NumberTime` and each later one 600 ms. The field keeps 0.6 afterwards.
        menu::after(_NumberTime * 1000, nullptr, [self, weak] {
            if (auto s = self.lock()) s->popDigit(weak.lock());
        });
        _NumberTime = 0.6;
    }
}

void Design_62_62_LevelSelectSceneBehavior::openStarTile(const char* levelKey, const char* flag)
{
    // A missing key or a state without a digit leaves the flag as it is.
    if (menu::levelStateDigit(menu::levelState(levelKey), 0) == 2) setGame(flag, Value(true));
}

void Design_62_62_LevelSelectSceneBehavior::showDigits()
{
    // Without a left digit the right one is not updated either.
    if (!_CoinNumberLeft) return;
    const auto [left, right] = counterDigits(_NumberOfCoins);
    _CoinNumberLeft->setAnimation(left);
    if (_CoinNumberRight) _CoinNumberRight->setAnimation(right);
}

void Design_62_62_LevelSelectSceneBehavior::popDigit(const menu::ActorRef& digit)
{
    if (!digit) return;
    // growTo() counts in seconds and menu::after() in milliseconds: the 300 ms timer matches the
    // 0.3 s growth, so the shrink back to normal size begins as the growth ends.
    digit->growTo(1.2, 1.2, 0.3, Easing::elasticOut);
    std::weak_ptr<zorvane::models::Actor> weak = digit;
    menu::after(300, nullptr, [weak] {
        if (auto d = weak.lock()) d->growTo(1.0, 1.0, 0.2, Easing::elasticOut);
    });
}

void Design_62_62_LevelSelectSceneBehavior::makeFrost()
{
    _FrostedFrame = menu::createOnFront(FROST_TYPE);
    if (!_FrostedFrame) return;
    ScaleUtils::setScale("width", getScreenWidth(), *_FrostedFrame);
    ScaleUtils::setScale("height", getScreenHeight(), *_FrostedFrame);
    // The scale that fits the screen exactly is noted here, before the frost is enlarged by 100 in
    // each direction. The timer then shrinks it back to the noted scale, so the frost closes in on
    // the screen. The noted values are percentages and growTo() takes factors, hence the division:
    // 50 becomes 0.5.
    _ScreenWidthPercentX = ScaleUtils::getScale("w", *_FrostedFrame);
    _ScreenHeightPercentY = ScaleUtils::getScale("h", *_FrostedFrame);
    ScaleUtils::setScale("width", getScreenWidth() + 100, *_FrostedFrame);
    ScaleUtils::setScale("height", getScreenHeight() + 100, *_FrostedFrame);
    auto self = weakSelf();
    menu::after(10, nullptr, [self] {
        auto s = self.lock();
        if (!s || !s->_FrostedFrame) return;
        s->_FrostedFrame->setXCenter(getScreenXCenter());
        s->_FrostedFrame->setYCenter(getScreenYCenter());
        s->_FrostedFrame->growTo(s->_ScreenWidthPercentX / 100, s->_ScreenHeightPercentY / 100, 0.5, Easing::linear);
    });
}

void Design_62_62_LevelSelectSceneBehavior::makeVignette()
{
    // The title gets a weaker value than the other pages, 0.6 against 1.
    const menu::Vignette v = menu::showVignette(getCurrentSceneName() == "TitleScreen" ? 0.6 : 1);
    _VignetteCutOut = v.cutOut;
    _StoredLight = v.storedLight;
    _BaseImage = v.base;
    _BaseInstance = v.instance;
}

// Creates one rising mote of a random type. With `atStart` it is placed at a random height on the
// screen, so the page does not open empty; otherwise it starts at the bottom edge. A type or actor
// that cannot be had ends the attempt quietly.
void Design_62_62_LevelSelectSceneBehavior::makeMote(bool atStart)
{
    _RandomNumber = randomInt(1, 5);
    const int type = MOTE_TYPES[static_cast<int>(_RandomNumber) - 1];
    _ParticleToCreate = getActorType(type);
    if (!_ParticleToCreate) return;
    const double left = getScreenX();
    const double top = getScreenY();
    // The range begins 60 to the left of the screen: with the screen at 0 and 480 wide, x lies
    // between -60 and 480.
    const int x = randomInt(static_cast<int>(left - 60), static_cast<int>(left + getScreenWidth()));
    const int bottom = static_cast<int>(top + getScreenHeight());
    const double y = atStart ? randomInt(bottom, static_cast<int>(top)) : top + getScreenHeight();
    menu::ActorRef mote = createRecycledActor(_ParticleToCreate, x, y, FRONT);
    if (!mote) return;
    if (!atStart) mote->moveToBottom();
    // y grows downward, so a negative velocity makes the mote rise.
    mote->setYVelocity(randomInt(-3, -8));
    mote->makeAlwaysSimulate();
    ScaleUtils::scale("size", randomInt(20, 90), *mote);
    // The draw is a percentage: 65 gives an alpha of 0.65.
    mote->alpha = randomInt(50, 80) / 100.0;
    mote->growTo(1.0, 1.0, atStart ? 20 : randomInt(10, 20), Easing::quadIn);
    // A new mote comes every second, so without this they would pile up for as long as the page is
    // open.
    mote->killSelfAfterLeavingScreen();
}

void Design_62_62_LevelSelectSceneBehavior::makeScratches()
{
    _FilmScratches = menu::createOnFront(menu::SCRATCHES_TYPE);
    if (!_FilmScratches) return;
    _FilmScratches->makeAlwaysSimulate();
    // Once centred, the extra 16 lets the scratches reach 8 past each edge of the screen.
    ScaleUtils::setScale("width", getScreenWidth() + 16, *_FilmScratches);
    ScaleUtils::setScale("height", getScreenHeight() + 16, *_FilmScratches);
    std::weak_ptr<zorvane::models::Actor> weak = _FilmScratches;
    menu::after(100, nullptr, [weak] {
        if (auto s = weak.lock()) {
            s->setXCenter(getScreenXCenter());
            s->setYCenter(getScreenYCenter());
        }
    });
    // Counted from creation, not from the centring above: the scratches start to fade at 500 ms
    // and are invisible at about 1500 ms.
    menu::after(500, nullptr, [weak] {
        if (auto s = weak.lock()) s->fadeTo(0, 1.0, Easing::linear);
    });
}

void Design_62_62_LevelSelectSceneBehavior::makeFrame()
{
    _Frame = menu::createOnFront(menu::FRAME_TYPE);
    if (!_Frame) return;
    ScaleUtils::setScale("width", getScreenWidth() + 16, *_Frame);
    ScaleUtils::setScale("height", getScreenHeight() + 16, *_Frame);
    std::weak_ptr<zorvane::models::Actor> weak = _Frame;
    // The frame is centred in a later step, after its new scale has been set, and the timer skips
    // it if it is gone by then.
    menu::after(10, nullptr, [weak] {
        if (auto f = weak.lock()) {
            f->setXCenter(getScreenXCenter());
            f->setYCenter(getScreenYCenter());
        }
    });
}

void Design_62_62_LevelSelectSceneBehavior::makeCover()
{
    _Cover = menu::createOnFront(menu::COVER_TYPE);
    if (!_Cover) return;
    _Cover->makeAlwaysSimulate();
    _Cover->alpha = 1;
    ScaleUtils::setScale("width", getScreenWidth() + 16, *_Cover);
    // The cover is taller than the screen by 200, so when centred it reaches 100 past the top and
    // the bottom.
    ScaleUtils::setScale("height", getScreenHeight() + 200, *_Cover);
    _Cover->setXCenter(getScreenXCenter());
    _Cover->setYCenter(getScreenYCenter());
    auto self = weakSelf();
    menu::after(10, nullptr, [self] {
        auto s = self.lock();
        if (!s || !s->_Cover) return;
        s->_Cover->setXCenter(getScreenXCenter());
        s->_Cover->setYCenter(getScreenYCenter());
        // The steps are nested so that each delay starts when the one before has ended. On the
        // title, with 0.3 s, the cover starts to move at about 310 ms and is hidden at about 710
        // ms.
        menu::after(s->_TimeToStart * 1000, nullptr, [self] {
            auto t = self.lock();
            if (!t || !t->_Cover) return;
            const double x = t->_Cover->getX();
            if (menu::gameFlag("Cover_SlideFromBottom")) {
                // Cleared as soon as it is used, so the next page slides its cover down unless a
                // button sets the flag again. With the screen at y 0 and 320 high, the target is
                // -340 with the flag and 340 without it.
                setGameAttribute("Cover_SlideFromBottom", Value(false));
                t->_Cover->moveTo(x, getScreenY() - (getScreenHeight() + 20), 0.4, Easing::linear);
            } else {
                t->_Cover->moveTo(x, getScreenY() + getScreenHeight() + 20, 0.4, Easing::linear);
            }
            menu::after(400, nullptr, [self] {
                auto u = self.lock();
                if (!u) return;
                // Runs when the 0.4 s move is over. The cover is made transparent rather than
                // removed, so `_Cover` still refers to it, and the frame pulses even if the cover
                // is gone.
                if (u->_Cover) u->_Cover->alpha = 0;
                u->_customEvent_FrameScaling();
            });
        });
    });
}

void Design_62_62_LevelSelectSceneBehavior::_customEvent_NewCountEvent()
{
    // Starts from 0 because countCoins() goes through every level again; starting from the old
    // total would count their coins twice.
    _NumberOfCoins = countCoins(0);
    auto self = weakSelf();
    if (_CoinNumberLeft) {
        // The pops below start at once, so the numbers change 100 ms later, while the digits are
        // still growing.
        menu::after(100, nullptr, [self] {
            if (auto s = self.lock()) s->showDigits();
        });
    }
    for (int type : {COUNTER_BOX_TYPE, menu::DIGIT_TYPE}) {
        for (const menu::ActorRef& a : menu::liveActorsOfType(type)) popDigit(a);
    }
    for (const menu::ActorRef& a : menu::liveActorsOfType(FADED_ON_RECOUNT_TYPE)) a->fadeTo(0, 0.3, Easing::linear);
}

void Design_62_62_LevelSelectSceneBehavior::_customEvent_FrameScaling()
{
    if (!_Frame) return;
    // The guard is this behaviour's own `_FrameIsScaling`, which the page's buttons share by name.
    const auto from = menu::framePulse(menu::SCENE_BEHAVIOR, _Frame, 2);
    // An empty result means there is no starting scale to record, so the two fields keep their
    // earlier values.
    if (!from) return;
    _FrameScaleWidth = from->first;
    _FrameScaleHeight = from->second;
}

void Design_62_62_LevelSelectSceneBehavior::registerClass()
{
    using T = Design_62_62_LevelSelectSceneBehavior;
    auto builder = sceneClass<T>("Design_62_62_LevelSelectSceneBehavior");
    builder ZV_FIELD(T, _VignetteCutOut) ZV_FIELD(T, _StoredLight) ZV_FIELD(T, _BaseImage) ZV_FIELD(T, _BaseInstance)
        ZV_FIELD(T, _Frame) ZV_FIELD(T, _border) ZV_FIELD(T, _Cover) ZV_FIELD(T, _FilmScratches) ZV_FIELD(T, _ScratchFadeON)
            ZV_FIELD(T, _RandomNumber) ZV_FIELD(T, _ParticleToCreate) ZV_FIELD(T, _FrameScaleWidth)
                ZV_FIELD(T, _FrameScaleHeight) ZV_FIELD(T, _FrameIsScaling) ZV_FIELD(T, _XofCover)
                    ZV_FIELD(T, _YofCoverInCenter) ZV_FIELD(T, _TimeToStart) ZV_FIELD(T, _EjectButton)
                        ZV_FIELD(T, _NumberOfCoins) ZV_FIELD(T, _CoinNumberLeft) ZV_FIELD(T, _CoinNumberRight)
                            ZV_FIELD(T, _FrostedFrame) ZV_FIELD(T, _Winter) ZV_FIELD(T, _ScreenWidthPercentX)
                                ZV_FIELD(T, _ScreenHeightPercentY) ZV_FIELD(T, _NumberTime) ZV_FIELD(T, _CoinCounter)
                                    ZV_METHOD(T, _customEvent_NewCountEvent) ZV_METHOD(T, _customEvent_FrameScaling);
    finishClass(builder);
}

} // namespace scripts
