// The device and outside-service operations of the script API: Game Center, the device's
// alert, vibration, keyboard and badge, and the portal operations that do nothing here.
#include "zorvane/behavior/Script.h"

#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/gamecenter/GameCenter.h"
#include "zorvane/native/Native.h"

namespace zorvane::behavior {

using gamecenter::GameCenter;
using lang::Value;
using native::Native;

// Script keeps no flag of its own here, so a second call from a script goes through to GameCenter
// again.
void Script::gameCenterInitialize() { GameCenter::initialize(); }

// Asked afresh on each call and not cached, so a script can poll it and see the answer change
// between two calls.
bool Script::gameCenterIsAuthenticated() { return GameCenter::isAuthenticated(); }

// There is no authentication check in front of this or the player ID, so before sign-in a script
// gets whatever GameCenter returns at that moment.
std::string Script::gameCenterGetPlayerName() { return GameCenter::getPlayerName(); }

std::string Script::gameCenterGetPlayerID() { return GameCenter::getPlayerID(); }

void Script::gameCenterShowLeaderboard(const std::string& leaderboardID) { GameCenter::showLeaderboard(leaderboardID); }

void Script::gameCenterShowAchievements() { GameCenter::showAchievements(); }

// A score of 1250.9 is reported as 1250, so a board that needs fractions has to be fed scaled
// numbers by the script.
void Script::gameCenterSubmitScore(double score, const std::string& leaderboardID)
{
    // The score comes first here and second in the report; only its integer part is reported.
    GameCenter::reportScore(leaderboardID, api::toInt32(Value(score)));
}

void Script::gameCenterSubmitAchievement(const std::string& achievementID, double percent)
{
    // Unlike a score, the percentage is handed on without being cut to an integer here: 33.5 is
    // passed as 33.5. Nothing clamps it to the range 0 to 100 either.
    GameCenter::reportAchievement(achievementID, percent);
}

void Script::gameCenterResetAchievements() { GameCenter::resetAchievements(); }

void Script::gameCenterShowBanner(const std::string& title, const std::string& message)
{
    GameCenter::showAchievementBanner(title, message);
}

void Script::showAlert(const std::string& title, const std::string& message) { Native::showAlert(title, message); }

// The time has no default at this level. The fallback for scripts sits in the adapter in
// registerDeviceApi, so C++ callers must pass a value.
void Script::vibrate(double time) { Native::vibrate(time); }

void Script::showKeyboard() { Native::showKeyboard(); }

void Script::hideKeyboard() { Native::hideKeyboard(); }

void Script::setKeyboardText(const std::string& text) { Native::setKeyboardText(text); }

// The number goes on as it is, zero and negative values included.
void Script::setIconBadgeNumber(int32_t n) { Native::setIconBadgeNumber(n); }

// Binds each operation to the name scripts call it by. The strings are the script-facing contract:
// a C++ method can be renamed freely as long as its string stays, while changing a string breaks
// the scripts that use it.
void Script::registerDeviceApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    addStatic(b, "gameCenterInitialize", &Script::gameCenterInitialize);
    addStatic(b, "gameCenterIsAuthenticated", &Script::gameCenterIsAuthenticated);
    addStatic(b, "gameCenterGetPlayerName", &Script::gameCenterGetPlayerName);
    addStatic(b, "gameCenterGetPlayerID", &Script::gameCenterGetPlayerID);
    addStatic(b, "gameCenterShowLeaderboard", &Script::gameCenterShowLeaderboard);
    addStatic(b, "gameCenterShowAchievements", &Script::gameCenterShowAchievements);
    addStatic(b, "gameCenterSubmitScore", &Script::gameCenterSubmitScore);
    addStatic(b, "gameCenterSubmitAchievement", &Script::gameCenterSubmitAchievement);
    addStatic(b, "gameCenterResetAchievements", &Script::gameCenterResetAchievements);
    addStatic(b, "gameCenterShowBanner", &Script::gameCenterShowBanner);
    addStatic(b, "showAlert", &Script::showAlert);
    // A plain member pointer carries no default argument, so this operation gets a hand-written
    // adapter that reads its argument with 1 as the fallback. The leading plus turns the
    // captureless lambda into an ordinary function pointer.
    api::addStaticWith(b, "vibrate", +[](const api::ApiArgs& a) {
        vibrate(a.number(0, 1));
        // The adapter has to return a Value even though vibrate returns nothing, so it hands back
        // an empty one.
        return Value();
    });
    addStatic(b, "showKeyboard", &Script::showKeyboard);
    addStatic(b, "hideKeyboard", &Script::hideKeyboard);
    addStatic(b, "setKeyboardText", &Script::setKeyboardText);
    addStatic(b, "setIconBadgeNumber", &Script::setIconBadgeNumber);
    // The portal operations are registered although they do nothing here, so a script that calls
    // them still finds the names.
    addStatic(b, "newgroundsShowAd", &Script::newgroundsShowAd);
    addStatic(b, "newgroundsSetMedalPosition", &Script::newgroundsSetMedalPosition);
    addStatic(b, "newgroundsUnlockMedal", &Script::newgroundsUnlockMedal);
    addStatic(b, "newgroundsSubmitScore", &Script::newgroundsSubmitScore);
    addStatic(b, "newgroundsShowScore", &Script::newgroundsShowScore);
    addStatic(b, "newgroundsHelper", &Script::newgroundsHelper);
    addStatic(b, "kongregateInitAPI", &Script::kongregateInitAPI);
    addStatic(b, "kongregateSubmitStat", &Script::kongregateSubmitStat);
    addStatic(b, "kongregateIsGuest", &Script::kongregateIsGuest);
    addStatic(b, "kongregateGetUsername", &Script::kongregateGetUsername);
    addStatic(b, "kongregateGetUserID", &Script::kongregateGetUserID);
    addStatic(b, "initGooglePlayGames", &Script::initGooglePlayGames);
    addStatic(b, "stopGooglePlayGames", &Script::stopGooglePlayGames);
    addStatic(b, "getGPGConnectionInfo", &Script::getGPGConnectionInfo);
    addStatic(b, "showGPGAchievements", &Script::showGPGAchievements);
    addStatic(b, "showGPGLeaderboards", &Script::showGPGLeaderboards);
    addStatic(b, "showGPGLeaderboard", &Script::showGPGLeaderboard);
    addStatic(b, "showGPGQuests", &Script::showGPGQuests);
    addStatic(b, "unlockGPGAchievement", &Script::unlockGPGAchievement);
    addStatic(b, "incrementGPGAchievement", &Script::incrementGPGAchievement);
    addStatic(b, "submitGPGScore", &Script::submitGPGScore);
    addStatic(b, "updateGPGEvent", &Script::updateGPGEvent);
    addStatic(b, "getCompletedGPGQuests", &Script::getCompletedGPGQuests);
}

} // namespace zorvane::behavior
