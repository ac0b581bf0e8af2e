/*
 * Sends script calls for game services, device features and web portals, and checks what comes of
 * them. The desktop services keep a text record of each call they receive, which shows the
 * converted arguments, while portal calls are judged by their answers alone.
 */
#include "platform/device/desktop/DesktopServices.h"
#include "support/ScriptApiCall.h"
#include "support/native/NativeServices.h"
#include "zorvane/behavior/Script.h"

#include <gtest/gtest.h>

namespace script_devices_test {

using namespace zorvane;
using lang::Value;
using testsupport::callApi;
namespace desktop = platform::device::desktop;

TEST(ScriptDevices, GameCenterAndDeviceCallsReachTheirServicesWithConvertedArguments)
{
    testsupport::NativeServices natives;
    // Casting to a reference throws if another kind of service is installed, so the test stops
    // here instead of reading the wrong record.
    auto& games = dynamic_cast<desktop::LocalGameService&>(*platform::device::services().gameService);
    games.signIn("Ada", "P:1");
    // Whatever is printed while these calls run is captured and dropped, which keeps it out of the
    // test log.
    testing::internal::CaptureStdout();
    callApi("gameCenterInitialize");
    // Scores are cut to whole numbers, not rounded: 12.9 arrives as 12, just as the badge number
    // 3.7 below arrives as 3.
    callApi("gameCenterSubmitScore", {12.9, "board"});
    callApi("gameCenterSubmitAchievement", {"third", 50});
    natives.betweenFrames();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(callApi("gameCenterIsAuthenticated"), Value(true));
    EXPECT_EQ(callApi("gameCenterGetPlayerName"), Value("Ada"));
    EXPECT_EQ(games.calls, (std::vector<std::string>{"authenticateLocalUser", "reportScore board 12",
                                                     "reportAchievement third 50"}));

    callApi("vibrate");
    callApi("setIconBadgeNumber", {3.7});
    auto& info = dynamic_cast<desktop::DesktopDeviceInfo&>(*platform::device::services().info);
    EXPECT_EQ(info.calls, (std::vector<std::string>{"vibrate", "setBadgeNumber 3"}));
}

TEST(ScriptDevices, PortalOperationsAnswerAsAGuestAndDoNothing)
{
    EXPECT_EQ(callApi("kongregateGetUsername"), Value("Guest"));
    EXPECT_EQ(callApi("kongregateIsGuest"), Value(true));
    EXPECT_EQ(callApi("kongregateGetUserID"), Value(0));
    EXPECT_EQ(callApi("getGPGConnectionInfo", {1}), Value(false));
    auto quests = callApi("getCompletedGPGQuests").list();
    ASSERT_TRUE(quests);
    EXPECT_TRUE(quests->empty());
    // All four get the same two arguments and must answer with an empty value. The streamed name
    // tells which one failed.
    for (const char* name : {"newgroundsShowAd", "kongregateInitAPI", "showGPGQuests", "submitGPGScore"})
        EXPECT_EQ(callApi(name, {"x", 1}), Value()) << name;
    EXPECT_EQ(callApi("convertToPseudoUnicode", {"Grüße"}), Value("Grüße"));
}

} // namespace script_devices_test
