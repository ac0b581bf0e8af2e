/*
 * Drives the GameCenter calls against the desktop's local game service and reads back the events
 * they queue. Requests go to the service, whose results arrive when betweenFrames runs; they then
 * appear in the queue as a code and a text. The tests cover a player who is not signed in, one who
 * is, and result names handed straight to notifyListeners.
 */
#include "platform/device/desktop/DesktopServices.h"
#include "support/native/NativeServices.h"
#include "zorvane/gamecenter/GameCenter.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"

#include <gtest/gtest.h>

namespace zorvane::gamecenter {
namespace {

using event::EventMaster;

class GameCenterTest : public ::testing::Test {
protected:
    // Taking the events also removes them, so each check sees only what came since the one before.
    // An entry is the code, a space and the event's text, which leaves a trailing space when the
    // text is empty.
    static std::vector<std::string> events() { return testsupport::NativeServices::takeEvents(EventMaster::TYPE_GAMECENTER); }
    platform::device::desktop::LocalGameService& service()
    {
        // The cast to a reference throws std::bad_cast if another kind of game service is
        // installed, so a wrong setup fails the test at once.
        return dynamic_cast<platform::device::desktop::LocalGameService&>(*platform::device::services().gameService);
    }

    testsupport::NativeServices natives;
};

TEST_F(GameCenterTest, IsNotSignedInUnlessSomeoneSignsIn)
{
    testing::internal::CaptureStdout();
    GameCenter::initialize();
    EXPECT_TRUE(events().empty()); // results come between frames, never inside the call
    natives.betweenFrames();
    EXPECT_EQ(events(), std::vector<std::string>{"304 "});
    // Without a signed-in player the score still gets an answer: a failure event that names the
    // board.
    GameCenter::reportScore("board", 12);
    natives.betweenFrames();
    EXPECT_EQ(events(), std::vector<std::string>{"305 board"});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Send Event: auth-failed\n"), std::string::npos);
    EXPECT_FALSE(GameCenter::isAuthenticated());
    EXPECT_TRUE(GameCenter::isAvailable());
    EXPECT_EQ(GameCenter::getPlayerName(), "");
    EXPECT_EQ(GameCenter::getPlayerID(), "");
}

TEST_F(GameCenterTest, ASignedInPlayerReportsAndEveryResultArrivesAsItsEvent)
{
    // Must come before initialize, which asks the service for the player.
    service().signIn("Ada", "P:1");
    lang::TraceCapture traces;
    testing::internal::CaptureStdout();
    GameCenter::initialize();
    GameCenter::initialize(); // installs and asks nothing the second time
    GameCenter::reportScore("board", 40);
    // The value is narrowed to a float on its way to the service, which is why the call is noted
    // as 33.3333321 below.
    GameCenter::reportAchievement("third", 100.0 / 3);
    GameCenter::reportAchievement("", 50);
    GameCenter::resetAchievements();
    GameCenter::showLeaderboard("board");
    GameCenter::showAchievements();
    GameCenter::showAchievementBanner("Well done", "All coins");
    natives.betweenFrames();
    // Ends the capture begun above; the text itself is not checked here.
    testing::internal::GetCapturedStdout();
    // In the order the results were posted; the achievement that could not be made fails at once.
    EXPECT_EQ(events(), (std::vector<std::string>{"300 ", "301 board", "302 third", "306 ", "303 "}));
    // A single authenticateLocalUser stands for both initialize calls. The three show calls reach
    // the service but add no event to the list above.
    EXPECT_EQ(service().calls, (std::vector<std::string>{"authenticateLocalUser", "reportScore board 40",
                                                         "reportAchievement third 33.3333321", "reportAchievement  50",
                                                         "resetAchievements", "showLeaderboard board", "showAchievements",
                                                         "showAchievementBanner Well done | All coins"}));
    EXPECT_TRUE(traces.contains("Game Center: You are logged in to game center."));
    EXPECT_TRUE(traces.contains("Game Center: Submitted Score"));
    EXPECT_EQ(GameCenter::getPlayerName(), "Ada");
    EXPECT_EQ(GameCenter::getPlayerID(), "P:1");
}

TEST_F(GameCenterTest, TheHandleTurnsResultNamesIntoEventsAndDropsOthers)
{
    struct Case {
        const char* name;
        const char* event; // nullptr: nothing queued
    };
    // The success of signing in is the one result whose event drops the data: it gives an empty
    // text where the others pass on id.
    const Case cases[] = {
        {"auth-success", "300 "}, {"auth-failed", "304 id"}, {"score-success", "301 id"}, {"score-failed", "305 id"},
        {"achieve-success", "302 id"}, {"achieve-failed", "306 id"}, {"achieve-reset-success", "303 id"},
        {"achieve-reset-failed", "307 id"}, {"auth-maybe", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto payload = lang::makeMap();
        payload->set("type", lang::Value(c.name));
        payload->set("data", lang::Value("id"));
        // Called directly, so the event is queued by the time it returns and no betweenFrames is
        // needed.
        GameCenter::notifyListeners(lang::Value(payload));
        EXPECT_EQ(events(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace zorvane::gamecenter
