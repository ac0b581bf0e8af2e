/*
 * Connects the platform's game service to the primitives of the library "gamecenter". Sign-ins,
 * reports and resets hand the service a callback, and the outcome comes back as a named event: a
 * map with type and data, passed to the one installed handle. Score and achievement events carry
 * the identifier in data, so a handler can tell which report is meant, while sign-in and reset
 * events leave it empty. Events sent while no handle is installed are printed but not kept for
 * later.
 */
#include "native/gamecenter/GameCenterLibrary.h"

#include "platform/app/MainQueue.h"
#include "platform/device/DeviceServices.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/native/Primitives.h"

#include <cstdio>

namespace gamecenter {

namespace {

using zorvane::lang::Value;

struct State {
    bool isInitialized = false;
    bool viewDelegate = false; // the views' delegate exists once the service is initialised
    Value gameCenterEventHandle;
};

State& state()
{
    static State s;
    return s;
}

platform::device::GameService& service() { return *platform::device::services().gameService; }

// Traces the login state as the service gives it at this moment, and stays silent when the service
// isn't available.
void authenticationChanged()
{
    if (!isGameCenterAvailable()) return;
    zorvane::lang::trace(isUserAuthenticated() ? "Game Center: You are logged in to game center."
                                               : "Game Center: You are NOT logged in to game center.");
}

void authenticated(bool succeeded)
{
    if (!succeeded) {
        sendGameCenterEvent("auth-failed", "");
        return;
    }
    // The trace comes before the event, so the log shows the login state ahead of whatever the
    // handler does in answer.
    authenticationChanged();
    sendGameCenterEvent("auth-success", "");
}

// The log lines and result names of one kind of report.
struct Report {
    // The two Log texts are only traced; failure and success are the names sent to the handle as
    // the event's type.
    const char* failureLog;
    const char* failure;
    const char* successLog;
    const char* success;
};

constexpr Report SCORE{"Game Center: Error occurred reporting score-", "score-failed",
                       "Game Center: Score was successfully sent", "score-success"};
constexpr Report ACHIEVEMENT{"Game Center: Error occurred reporting achievement-", "achieve-failed",
                             "Game Center: Achievement report successfully sent", "achieve-success"};

// Makes the callback that turns a report's outcome into a trace line and an event. It holds its
// own copies of the report and the identifier, since it may run after the reporting function has
// returned and the caller's string is gone.
platform::device::GameService::Done reported(const Report& report, const std::string& identifier)
{
    return [report, identifier](bool succeeded) {
        zorvane::lang::trace(succeeded ? report.successLog : report.failureLog);
        sendGameCenterEvent(succeeded ? report.success : report.failure, identifier);
    };
}

} // namespace

void initializeGameCenter()
{
    State& s = state();
    // When the service isn't available the flag stays false, so a later call can still initialise.
    if (s.isInitialized || !isGameCenterAvailable()) return;
    s.viewDelegate = true;
    // Set before the outcome of the sign-in is known. A failed sign-in is therefore not repeated
    // by calling this again; authenticateLocalUser does that.
    s.isInitialized = true;
    service().authenticate(authenticated);
}

// Ignores isInitialized, so it can be called repeatedly. It uses the same callback as the first
// sign-in, so the same auth events follow.
void authenticateLocalUser()
{
    if (isGameCenterAvailable()) service().authenticate(authenticated);
}

bool isGameCenterAvailable() { return service().available(); }
bool isUserAuthenticated() { return service().authenticated(); }
// Without a signed-in player the answer is empty text and the service isn't asked for a name;
// getPlayerID follows the same rule.
std::string getPlayerName() { return isUserAuthenticated() ? service().alias() : ""; }
std::string getPlayerID() { return isUserAuthenticated() ? service().playerID() : ""; }

void showLeaderboard(const std::string& identifier) { service().showLeaderboard(identifier); }

void showAchievements()
{
    zorvane::lang::trace("Game Center: Show Achievements");
    service().showAchievements();
}

void reportScore(const std::string& identifier, int score)
{
    service().reportScore(identifier, score, reported(SCORE, identifier));
}

void reportAchievement(const std::string& identifier, float percent)
{
    // False means that no report was made, and the failure event is then sent from here in place
    // of the callback. The posted function copies the identifier because it may run after this
    // call has ended.
    const bool made = service().reportAchievement(identifier, percent, reported(ACHIEVEMENT, identifier));
    // No achievement to report: the failure is told like every other result, between frames.
    if (!made) platform::app::postToMainThread([identifier] { sendGameCenterEvent("achieve-failed", identifier); });
}

void resetAchievements()
{
    service().resetAchievements([](bool succeeded) {
        sendGameCenterEvent(succeeded ? "achieve-reset-success" : "achieve-reset-failed", "");
    });
}

void showAchievementBanner(const std::string& title, const std::string& message)
{
    service().showBanner(title, message);
}

void setEventHandle(const Value& handle) { state().gameCenterEventHandle = handle; }

void sendGameCenterEvent(const std::string& name, const std::string& data)
{
    // Printed ahead of the handle check, so the event shows in the output even when nobody
    // receives it; the flush makes the line appear at once.
    std::printf("Send Event: %s\n", name.c_str());
    std::fflush(stdout);
    // A copy, so that a handler which calls setEventHandle doesn't replace the value that is being
    // called.
    const Value handle = state().gameCenterEventHandle;
    if (!handle.isFunction()) return;
    auto payload = zorvane::lang::makeMap();
    payload->set("type", Value(name));
    payload->set("data", Value(data));
    try {
        handle.call({Value(payload)});
    } catch (const zorvane::lang::TextError& error) {
        // A TextError from the handler is traced and goes no further, so it can't break off the
        // service callback that sent the event.
        zorvane::lang::traceException(error.text());
    }
}

// Callbacks already given to the service are not cancelled. They read the handle when they send,
// so a late result goes to whichever handle is installed by then.
void resetNativeState() { state() = State{}; }

} // namespace gamecenter

int gamecenter_register_prims()
{
    using zorvane::lang::Args;
    using zorvane::lang::Value;
    using zorvane::native::answeringNothing;
    using zorvane::native::textArgument;
    const auto add = [](const std::string& name, int argc, zorvane::native::PrimitiveBody body) {
        zorvane::native::registerPrimitive("gamecenter", name, argc, std::move(body));
    };
    // Called without an argument, this installs an empty Value, and events are then printed but
    // not delivered.
    add("gamecenter_set_event_handle", 1,
        answeringNothing([](const Args& a) { gamecenter::setEventHandle(a.empty() ? Value() : a[0]); }));
    add("gamecenter_initialize", 0, answeringNothing([](const Args&) { gamecenter::initializeGameCenter(); }));
    add("gamecenter_authenticate", 0, answeringNothing([](const Args&) { gamecenter::authenticateLocalUser(); }));
    add("gamecenter_isavailable", 0, [](const Args&) { return Value(gamecenter::isGameCenterAvailable()); });
    add("gamecenter_isauthenticated", 0, [](const Args&) { return Value(gamecenter::isUserAuthenticated()); });
    add("gamecenter_playername", 0, [](const Args&) { return Value(gamecenter::getPlayerName()); });
    add("gamecenter_playerid", 0, [](const Args&) { return Value(gamecenter::getPlayerID()); });
    add("gamecenter_showleaderboard", 1,
        answeringNothing([](const Args& a) { gamecenter::showLeaderboard(textArgument(a, 0)); }));
    add("gamecenter_showachievements", 0, answeringNothing([](const Args&) { gamecenter::showAchievements(); }));
    // A missing score counts as 0. The size is checked first because reading a[1] from a shorter
    // list would go past its end.
    add("gamecenter_reportscore", 2, answeringNothing([](const Args& a) {
            gamecenter::reportScore(textArgument(a, 0), a.size() > 1 ? a[1].asInt() : 0);
        }));
    // The percentage arrives as a double and is narrowed to the float that reportAchievement
    // takes; a missing one counts as 0.
    add("gamecenter_reportachievement", 2, answeringNothing([](const Args& a) {
            gamecenter::reportAchievement(textArgument(a, 0), a.size() > 1 ? static_cast<float>(a[1].asDouble()) : 0.0F);
        }));
    add("gamecenter_resetachievements", 0, answeringNothing([](const Args&) { gamecenter::resetAchievements(); }));
    add("gamecenter_showachievementbanner", 2, answeringNothing([](const Args& a) {
            gamecenter::showAchievementBanner(textArgument(a, 0), textArgument(a, 1));
        }));
    return 0;
}
