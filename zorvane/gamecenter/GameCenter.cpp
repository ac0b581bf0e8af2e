/*
 * Passes the game service calls of scripts on to native primitives and turns the results that come
 * back into queued events. loadPrimitives has to fill the static slots before any other call goes
 * through them, and initialize installs notifyListeners as the handle that receives results. The
 * request methods discard what their primitive returns, so a script learns of success or failure
 * from the queued event. That event waits in Engine::events until the engine hands its queues to
 * the native listeners.
 */
#include "zorvane/gamecenter/GameCenter.h"

#include "zorvane/Engine.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::gamecenter {

namespace {

using event::ZorvaneEvent;

// `name` is compared with the payload's type, and `keepsData` decides whether the payload's text
// travels with the queued `code`.
struct Result {
    const char* name;
    const char* traceLine;
    int32_t code;
    bool keepsData;
};

// Searched from the top and left at the first match, so a second row with the same name would
// never be reached. The row for auth-success is the only one that drops its data: a listener for
// that code is called with an empty text.
constexpr Result RESULTS[] = {
    {"auth-success", "Game Center: Authenticated", ZorvaneEvent::GAME_CENTER_READY, false},
    {"auth-failed", "Game Center: Failed to Authenticate", ZorvaneEvent::GAME_CENTER_READY_FAIL, true},
    {"score-success", "Game Center: Submitted Score", ZorvaneEvent::GAME_CENTER_SCORE, true},
    {"score-failed", "Game Center: Failed to Submit Score", ZorvaneEvent::GAME_CENTER_SCORE_FAIL, true},
    {"achieve-success", "Game Center: Submitted Achievement", ZorvaneEvent::GAME_CENTER_ACHIEVEMENT, true},
    {"achieve-failed", "Game Center: Failed to Submit Achievement", ZorvaneEvent::GAME_CENTER_ACHIEVEMENT_FAIL, true},
    {"achieve-reset-success", "Game Center: Reset Achievements", ZorvaneEvent::GAME_CENTER_ACHIEVEMENT_RESET, true},
    {"achieve-reset-failed", "Game Center: Failed to Reset Achievements", ZorvaneEvent::GAME_CENTER_ACHIEVEMENT_RESET_FAIL,
     true},
};

} // namespace

void GameCenter::loadPrimitives()
{
    // The count has to agree with the arguments the wrappers below pass, for example 2 for
    // gamecenter_reportscore, which gets an identifier and a score.
    const auto load = [](const char* name, int argc) { return Primitive::load("gamecenter", name, argc); };
    set_event_handle = load("gamecenter_set_event_handle", 1);
    gamecenter_initialize = load("gamecenter_initialize", 0);
    gamecenter_authenticate = load("gamecenter_authenticate", 0);
    gamecenter_isavailable = load("gamecenter_isavailable", 0);
    gamecenter_isauthenticated = load("gamecenter_isauthenticated", 0);
    gamecenter_playername = load("gamecenter_playername", 0);
    gamecenter_playerid = load("gamecenter_playerid", 0);
    gamecenter_showleaderboard = load("gamecenter_showleaderboard", 1);
    gamecenter_showachievements = load("gamecenter_showachievements", 0);
    gamecenter_reportscore = load("gamecenter_reportscore", 2);
    gamecenter_reportachievement = load("gamecenter_reportachievement", 2);
    gamecenter_resetachievements = load("gamecenter_resetachievements", 0);
    gamecenter_showachievementbanner = load("gamecenter_showachievementbanner", 2);
}

void GameCenter::initialize()
{
    // The flag is set after both calls, so an error thrown by either leaves it false and a later
    // call tries again.
    if (initialized) return;
    // Installed before the service starts, so that a result raised during the start already finds
    // its receiver.
    set_event_handle({native::eventHandle(notifyListeners)});
    gamecenter_initialize();
    initialized = true;
}

void GameCenter::authenticate() { gamecenter_authenticate(); }
bool GameCenter::isAvailable() { return gamecenter_isavailable().asBool(); }
bool GameCenter::isAuthenticated() { return gamecenter_isauthenticated().asBool(); }
std::string GameCenter::getPlayerName() { return gamecenter_playername().toString(); }
std::string GameCenter::getPlayerID() { return gamecenter_playerid().toString(); }
void GameCenter::showLeaderboard(const std::string& identifier) { gamecenter_showleaderboard({lang::Value(identifier)}); }
void GameCenter::showAchievements() { gamecenter_showachievements(); }

void GameCenter::reportScore(const std::string& identifier, int32_t score)
{
    gamecenter_reportscore({lang::Value(identifier), lang::Value(score)});
}

void GameCenter::reportAchievement(const std::string& identifier, double percent)
{
    gamecenter_reportachievement({lang::Value(identifier), lang::Value(percent)});
}

void GameCenter::resetAchievements() { gamecenter_resetachievements(); }

void GameCenter::showAchievementBanner(const std::string& title, const std::string& message)
{
    gamecenter_showachievementbanner({lang::Value(title), lang::Value(message)});
}

void GameCenter::notifyListeners(const lang::Value& payload)
{
    const std::string name = lang::getProperty(payload, "type").toString();
    const std::string data = lang::getProperty(payload, "data").toString();
    // A type that matches no row leaves the loop without a trace line or an event.
    for (const Result& result : RESULTS) {
        if (name != result.name) continue;
        lang::trace(result.traceLine);
        Engine::events->addGameCenterEvent(ZorvaneEvent(result.code, result.keepsData ? data : ""));
        return;
    }
}

} // namespace zorvane::gamecenter
