#pragma once

#include "zorvane/lang/Value.h"
#include "zorvane/native/Primitives.h"

#include <cstdint>
#include <string>

namespace zorvane::gamecenter {

using native::Primitive;

// The game service for scripts: sign-in, the player, leaderboards and achievements. Results
// come back as Game Center events (codes 300 to 307) through the native-event queues.
class GameCenter {
public:
    inline static bool initialized = false;
    inline static Primitive set_event_handle;
    inline static Primitive gamecenter_initialize;
    inline static Primitive gamecenter_authenticate;
    inline static Primitive gamecenter_isavailable;
    inline static Primitive gamecenter_isauthenticated;
    inline static Primitive gamecenter_playername;
    inline static Primitive gamecenter_playerid;
    inline static Primitive gamecenter_showleaderboard;
    inline static Primitive gamecenter_showachievements;
    inline static Primitive gamecenter_reportscore;
    inline static Primitive gamecenter_reportachievement;
    inline static Primitive gamecenter_resetachievements;
    inline static Primitive gamecenter_showachievementbanner;

    // Looks the primitives up once at start-up (library "gamecenter").
    static void loadPrimitives();

    // Installs the event handle and starts the service, once per run.
    static void initialize();
    static void authenticate();
    static bool isAvailable();
    static bool isAuthenticated();
    static std::string getPlayerName();
    static std::string getPlayerID();
    static void showLeaderboard(const std::string& identifier);
    static void showAchievements();
    static void reportScore(const std::string& identifier, int32_t score);
    static void reportAchievement(const std::string& identifier, double percent);
    static void resetAchievements();
    static void showAchievementBanner(const std::string& title, const std::string& message);
    // The event handle: turns a result payload {type, data} into a queued Game Center event.
    static void notifyListeners(const lang::Value& payload);
};

} // namespace zorvane::gamecenter
