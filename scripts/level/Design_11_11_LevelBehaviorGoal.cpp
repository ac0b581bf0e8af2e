// The end of a level: the goal timeline, the end card with its coins and count-up, the stored
// result, the save and the return to the level-select page.
#include "scripts/level/Design_11_11_LevelBehavior.h"

#include "scripts/level/LevelSupport.h"
#include "scripts/GameIds.h"
#include "scripts/level/LevelState.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/motion/Easing.h"

#include <cmath>

namespace scripts {

using zorvane::behavior::ScaleUtils;
using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

constexpr int END_CARD_TYPE = 321;
constexpr int COUNTER_TYPE = 229;
// A normal level shows three of these; a boss level shows a single boss coin that counts as five.
constexpr int END_COIN_TYPE = 323;
constexpr int BOSS_COIN_TYPE = 339;

using ActorRef = menu::ActorRef;

// A whole number as text without a decimal part.
std::string wholeText(double n)
{
    // The bound keeps the cast within the range of long long; fractions, NaN and huge values fall
    // back to the Value's own text. showDigits() picks single characters, so 7 must become "7" and
    // not "7.000000".
    return n == std::floor(n) && std::abs(n) < 1e15 ? std::to_string(static_cast<long long>(n)) : Value(n).toString();
}

} // namespace

void Design_11_11_LevelBehavior::_customEvent_GoalEvent()
{
    // The hero says it once; a second one (from any sender) would save and count twice.
    if (_LevelFinished) return;
    goalStart(false);
}

void Design_11_11_LevelBehavior::_customEvent_GoalEvent_Boss()
{
    // goalStart() sets the flag before it returns, so whichever goal event comes first shuts out
    // the other as well.
    if (_LevelFinished) return;
    goalStart(true);
}

// Starts the end timeline. Normal: hero out at 300 ms, frame scaling at 740, yellow scene at 780,
// card at 1580. Boss: hero out at 300 ms, then frame scaling and the card together at 800, with no
// yellow scene.
void Design_11_11_LevelBehavior::goalStart(bool boss)
{
    if (!boss) shoutToScene("_customEvent_StageUnlock");
    _LevelFinished = true;
    if (_SpeedText) _SpeedText->fadeTo(0, 0.5, Easing::linear);
    if (!boss) {
        if (_ScrollingLevel && _PauseButtonFloating) {
            _PauseButtonFloating->fadeTo(0, 0.5, Easing::linear);
            // Fading changes only how the button looks, so its behaviour is switched off as well.
            _PauseButtonFloating->setValue("PauseButtonFloatBehavior", "_SelfActive", Value(false));
        }
        // A normal level goes quiet at once; a boss level's music plays on until endCover() fades
        // it.
        setVolumeForChannel(0, menu::MUSIC_CHANNEL);
        if (_MovingSpikesInLevel) {
            fadeSoundOnChannel(23, 0.5, 0);
            later(500, [](Design_11_11_LevelBehavior&) { stopSoundOnChannel(23); });
        }
        stopSoundOnChannel(24);
    }
    // Made early but kept invisible, its lower edge 200 px above the view, until cardDrop() brings
    // it in. It is larger than the view so that it covers the edges.
    _CoverYellow = level::onFront(END_CARD_TYPE);
    if (_CoverYellow) {
        _CoverYellow->alpha = 0;
        _CoverYellow->makeAlwaysSimulate();
        ScaleUtils::setScale("width", getScreenWidth() + 16, *_CoverYellow);
        ScaleUtils::setScale("height", getScreenHeight() + 200, *_CoverYellow);
        _CoverYellow->setXCenter(getScreenXCenter());
        _CoverYellow->setY(getScreenY() - _CoverYellow->getHeight() - 200);
    }
    later(300, [boss](Design_11_11_LevelBehavior& self) { self.heroOutOfPlay(boss); });
    if (boss) {
        later(800, [](Design_11_11_LevelBehavior& self) {
            for (const auto& spot : menu::liveActorsOfType(SPOTLIGHT_TYPE)) spot->fadeTo(0, 0.4, Easing::linear);
            self._customEvent_FrameScaling();
            self.cardDrop(true);
        });
    }
}

void Design_11_11_LevelBehavior::heroOutOfPlay(bool boss)
{
    if (auto hero = _Player) {
        if (!boss) hero->fadeTo(0, 0.1, Easing::linear);
        // Its fixtures go below, so nothing would hold the hero up; without gravity and speed it
        // stays where it is.
        hero->setIgnoreGravity(true);
        hero->setXVelocity(0);
        hero->setYVelocity(0);
        level::destroyFixtures(*hero);
    }
    // A boss level's next steps were already scheduled by goalStart(); going on here would drop
    // the card twice.
    if (boss) return;
    if (_ExitHole) _ExitHole->setAnimation("InHole");
    later(440, [](Design_11_11_LevelBehavior& self) { self._customEvent_FrameScaling(); });
    later(480, [](Design_11_11_LevelBehavior& self) { self.yellowScene(); });
}

void Design_11_11_LevelBehavior::yellowScene()
{
    menu::playEffectIfOn(549);
    setColorBackground(static_cast<int32_t>(0xE1B559));
    if (_Frame) _Frame->setAnimation("Yellow");
    if (_ExitHole) _ExitHole->setAnimation("NoWind");
    later(800, [](Design_11_11_LevelBehavior& self) { self.cardDrop(false); });
}

void Design_11_11_LevelBehavior::cardDrop(bool boss)
{
    if (auto card = _CoverYellow) {
        card->moveToTop();
        // Centres the card just to read its resting place, then moves it up and slides it there.
        // With a view 640 high at y 0 the card is 840 high: it rests at -100, starts at -840 with
        // its lower edge at the view's top, and travels 740 px in 0.6 s.
        _XofCover = card->getX();
        card->setYCenter(getScreenYCenter());
        _YofCoverInCenter = card->getY();
        card->setY(getScreenY() - getScreenHeight() - 200);
        card->alpha = 1;
        card->moveTo(_XofCover, _YofCoverInCenter, 0.6, Easing::linear);
    }
    if (_FilmScratches) {
        // The card has just gone to the top, so the scratches are raised over it again, followed
        // by the actor created last.
        _FilmScratches->moveToTop();
        if (auto last = getLastCreatedActor()) last->moveToTop();
        _FilmScratches->fadeTo(0.5, 0.6, Easing::linear);
    }
    menu::playEffectIfOn(536);
    // In a normal level the counter comes as the card arrives, after 0.6 s.
    later(boss ? 1000 : 600, [boss](Design_11_11_LevelBehavior& self) { self.counterStep(boss); });
    if (!_AllCoinsAlreadyCleared) {
        // Must run after counterStep(), which makes the coins and stores this run's count. With
        // the default times the coins drop 1.5, 2.5 and 3.5 s after the card starts, and the cover
        // comes at 5 s.
        later(boss ? 1800 : 1500, [boss](Design_11_11_LevelBehavior& self) {
            if (boss) {
                self.placeCoin(1, 5);
                return;
            }
            const auto stored = self.storedCoinDigit();
            if (!stored || *stored < 1) return;
            self.placeCoin(1, 1);
            self.later(1000 * self._TimeToSecondCoin, [](Design_11_11_LevelBehavior& me) { me.placeCoin(2, 2); });
            self.later(1000 * self._TimeToThirdCoin, [](Design_11_11_LevelBehavior& me) { me.placeCoin(3, 3); });
        });
    }
    later(1000 * _TimeToEndCover, [boss](Design_11_11_LevelBehavior& self) { self.endCover(boss); });
}

// Builds the counter and coins from the result as it stood before this run, and only then stores
// the new one. The total therefore starts without the new coins, and placeCoin() counts them up on
// screen.
void Design_11_11_LevelBehavior::counterStep(bool boss)
{
    _CoinCounter = level::onFront(COUNTER_TYPE);
    if (!_CoinCounter) return;
    _CoinCounter->setXCenter(getScreenXCenter());
    _CoinCounter->setYCenter(getScreenYCenter() + 10);
    const double x = _CoinCounter->getX(), y = _CoinCounter->getY();
    _CoinNumberLeft = level::onFront(menu::DIGIT_TYPE);
    _CoinNumberRight = level::onFront(menu::DIGIT_TYPE);
    if (_CoinNumberLeft) _CoinNumberLeft->setXY(x + 29, y + 43);
    if (_CoinNumberRight) _CoinNumberRight->setXY(x + 38, y + 43);
    if (auto levels = getGameAttribute("LevelsCompleted").map()) {
        for (const auto& [name, value] : *levels) {
            const std::string text = value.toString();
            // Adds the coin digit of each level's entry; entries that are too short or have no
            // digit there count as none. Digits 3 and 2 with 1 coin spent give a total of 4.
            if (text.size() > 2 && text[2] >= '0' && text[2] <= '9') _NumberOfCoins += text[2] - '0';
        }
    }
    const double spent = menu::number(getGameAttribute("SpentCoins"));
    // Skips a NaN, which would spoil the whole total.
    if (spent == spent) _NumberOfCoins -= spent;
    showDigits();
    const auto stored = storedCoinDigit();
    // The counter has to stay first: growIn() plays its sound for index 0.
    std::vector<ActorRef> grown = {_CoinCounter, _CoinNumberLeft, _CoinNumberRight};
    if (boss) {
        // Kept in the first coin's field, where placeCoin(1, 5) looks for it.
        _EndOfLevelCoin1 = level::onFront(BOSS_COIN_TYPE);
        if (_EndOfLevelCoin1) {
            _EndOfLevelCoin1->setXCenter(_CoinCounter->getXCenter());
            _EndOfLevelCoin1->setY(y - 180);
            if (stored && *stored >= 5) _EndOfLevelCoin1->setAnimation("Cleared");
        }
        grown.push_back(_EndOfLevelCoin1);
    } else {
        _EndOfLevelCoin1 = level::onFront(END_COIN_TYPE);
        _EndOfLevelCoin2 = level::onFront(END_COIN_TYPE);
        _EndOfLevelCoin3 = level::onFront(END_COIN_TYPE);
        const ActorRef coins[] = {_EndOfLevelCoin1, _EndOfLevelCoin2, _EndOfLevelCoin3};
        const double places[3][2] = {{-21, -28}, {7, -42}, {35, -28}};
        for (int i = 0; i < 3; ++i) {
            if (!coins[i]) continue;
            coins[i]->setXY(x + places[i][0], y + places[i][1]);
            // With 2 stored, the first and second coins show as cleared and the third does not.
            if (stored && *stored >= i + 1) coins[i]->setAnimation("Cleared");
            grown.push_back(coins[i]);
        }
    }
    if (_FilmScratches) {
        _FilmScratches->moveToTop();
        if (auto last = getLastCreatedActor()) last->moveToTop();
    }
    // Shrunk to nothing at once, so that growIn() can let them spring up half a second later.
    for (const auto& a : grown)
        if (a) ScaleUtils::scale("size", 0, *a);
    later(500, [grown](Design_11_11_LevelBehavior& self) { self.growIn(grown); });
    const std::string level = getCurrentSceneName();
    // Stores only an improvement: 3 collected over a stored 1 is written, 2 over a stored 3 is
    // not. A level with no stored digit is left alone.
    if (stored && *stored < _CoinsCollected)
        levelstate::write(level, levelstate::withCoins(levelstate::entry(level).toString(), static_cast<int>(_CoinsCollected)));
    // Comes after the write, so the save includes the new count. Nothing waits for it to finish.
    saveGame(menu::SAVE_NAME, Value(zorvane::lang::Function::closure([](const zorvane::lang::Args&) { return Value(); })));
}

// Starts the actors 100 ms apart; a full normal set of six begins over half a second. An empty
// reference gives a weak pointer that doesn't lock, so a missing actor is passed over.
void Design_11_11_LevelBehavior::growIn(const std::vector<ActorRef>& actors)
{
    for (std::size_t i = 0; i < actors.size(); ++i) {
        std::weak_ptr<zorvane::models::Actor> weak = actors[i];
        const bool counter = i == 0;
        later(100.0 * i, [weak, counter](Design_11_11_LevelBehavior&) {
            auto a = weak.lock();
            if (!a) return;
            if (counter) menu::playEffectIfOn(552);
            a->growTo(1, 1, 0.5, Easing::elasticOut);
        });
    }
}

void Design_11_11_LevelBehavior::placeCoin(int index, int atLeast)
{
    const ActorRef coins[] = {_EndOfLevelCoin1, _EndOfLevelCoin2, _EndOfLevelCoin3};
    const auto stored = storedCoinDigit();
    auto coin = coins[index - 1];
    // A coin that counterStep() marked as cleared no longer shows "Outline", so it is neither
    // placed nor counted again. Going from 1 stored to 3 places coins two and three and adds 2 to
    // the total.
    if (!stored || *stored < atLeast || !coin || coin->getAnimation() != "Outline") return;
    coin->setAnimation("NewCoin");
    // Normal levels pass 1 to 3 here, so 5 also marks the boss coin, which adds five steps of one,
    // 300 ms apart.
    const bool boss = atLeast == 5;
    std::weak_ptr<zorvane::models::Actor> weak = coin;
    later(boss ? 1000 : 500, [weak, boss](Design_11_11_LevelBehavior& self) {
        if (auto c = weak.lock()) c->setAnimation("CoinPlaced");
        if (!boss) {
            self._customEvent_CoinIncrement();
            return;
        }
        for (int i = 0; i < 5; ++i)
            self.later(300.0 * i, [](Design_11_11_LevelBehavior& me) { me._customEvent_5CoinIncrement(); });
    });
}

// Fills two places: 7 shows as "0" and "7", 42 as "4" and "2". The test for 10 also ensures that a
// second character exists before it is taken.
void Design_11_11_LevelBehavior::showDigits()
{
    const std::string text = wholeText(_NumberOfCoins);
    const bool below10 = _NumberOfCoins < 10;
    if (_CoinNumberLeft) _CoinNumberLeft->setAnimation(below10 ? "0" : text.substr(0, 1));
    if (_CoinNumberRight) _CoinNumberRight->setAnimation(below10 ? text : text.substr(1, 1));
}

void Design_11_11_LevelBehavior::_customEvent_CoinIncrement()
{
    _NumberOfCoins += 1;
    menu::playEffectIfOn(556);
    if (_CoinCounter) _CoinCounter->growTo(1.1, 1.1, 0.3, Easing::elasticOut);
    later(300, [](Design_11_11_LevelBehavior& self) {
        if (self._CoinCounter) self._CoinCounter->growTo(1, 1, 0.2, Easing::linear);
    });
    // The digits change while the counter is still swelling, before it shrinks back at 300 ms.
    later(200, [](Design_11_11_LevelBehavior& self) { self.showDigits(); });
}

// A quicker form of the single step: 200 ms up and 100 ms down fill the 300 ms between two calls
// from placeCoin(), so one pulse ends as the next begins.
void Design_11_11_LevelBehavior::_customEvent_5CoinIncrement()
{
    _TimesIncremented += 1;
    _NumberOfCoins += 1;
    menu::playEffectIfOn(556);
    if (_CoinCounter) _CoinCounter->growTo(1.1, 1.1, 0.2, Easing::elasticOut);
    later(120, [](Design_11_11_LevelBehavior& self) { self.showDigits(); });
    later(200, [](Design_11_11_LevelBehavior& self) {
        if (self._CoinCounter) self._CoinCounter->growTo(1, 1, 0.1, Easing::linear);
    });
}

void Design_11_11_LevelBehavior::endCover(bool boss)
{
    if (menu::musicOn()) {
        fadeSoundOnChannel(menu::MUSIC_CHANNEL, 0.49, 0);
        // Stops the channel as its fade ends and 10 ms before the scene changes; the ambience
        // below does the same.
        later(490, [](Design_11_11_LevelBehavior&) { stopSoundOnChannel(menu::MUSIC_CHANNEL); });
    }
    if (menu::effectsOn()) {
        menu::playEffect(536);
        fadeSoundOnChannel(menu::AMBIENCE_CHANNEL, 0.49, 0);
        later(490, [](Design_11_11_LevelBehavior&) { stopSoundOnChannel(menu::AMBIENCE_CHANNEL); });
    }
    if (auto cover = _Cover) {
        cover->makeAlwaysSimulate();
        cover->moveToTop();
        cover->alpha = 1;
        cover->setXCenter(getScreenXCenter());
        // Reuses the card's position fields, which is possible because the card landed long
        // before: its slide takes 0.6 s, and the shortest preset calls this after 2.7 s.
        _XofCover = cover->getX();
        cover->setYCenter(getScreenYCenter());
        _YofCoverInCenter = cover->getY();
        cover->setY(getScreenY() - getScreenHeight() - 160);
        cover->moveTo(_XofCover, _YofCoverInCenter, 0.4, Easing::linear);
    }
    // The cover needs 0.4 s to slide in, so the view is hidden when the scene switches.
    later(500, [boss](Design_11_11_LevelBehavior& self) { self.returnToPage(boss); });
}

void Design_11_11_LevelBehavior::returnToPage(bool boss)
{
    // This boss level leads to the title scene; the others go back to their level-select page. The
    // scene name must match exactly.
    if (boss && getCurrentSceneName() == "Level_Boss_04") {
        menu::switchToScene(TITLE_SCENE, "the title scene");
        return;
    }
    menu::switchToScene(menu::levelSelectPageOrTitle("LevelBehavior"), "the level-select page");
}

} // namespace scripts
