#pragma once

#include "zorvane/lang/Value.h"

#include <string>

// The game-service library: sign-in, the player's name and id, the two views, score and
// achievement reports, the reset and the banner. Results come back through the event handle as
// payloads {type, data}, on the main thread between frames.
namespace gamecenter {

void initializeGameCenter();
void authenticateLocalUser();
bool isGameCenterAvailable();
bool isUserAuthenticated();
std::string getPlayerName();
std::string getPlayerID();
void showLeaderboard(const std::string& identifier);
void showAchievements();
void reportScore(const std::string& identifier, int score);
void reportAchievement(const std::string& identifier, float percent);
void resetAchievements();
void showAchievementBanner(const std::string& title, const std::string& message);

void setEventHandle(const zorvane::lang::Value& handle);
// Prints "Send Event: <name>" and hands the payload to the installed handle, if any.
void sendGameCenterEvent(const std::string& name, const std::string& data);
// Back to the start state: not initialised, no handle (tests).
void resetNativeState();

} // namespace gamecenter

// Registers the library's primitives; the program entry calls it before anything looks one up.
int gamecenter_register_prims();
