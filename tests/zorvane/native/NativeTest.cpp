#include "platform/device/DeviceScreen.h"
#include "platform/device/desktop/DesktopServices.h"
#include "support/native/NativeServices.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/native/Native.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

namespace zorvane::native {
namespace {

using event::EventMaster;
namespace desktop = platform::device::desktop;

class NativeTest : public ::testing::Test {
protected:
    // Reading takes the events out of the queue, so each call returns only what was queued since
    // the one before.
    static std::vector<std::string> keyboardEvents() { return testsupport::NativeServices::takeEvents(EventMaster::TYPE_KEYBOARD); }
    desktop::DesktopKeyboardField& field()
    {
        return dynamic_cast<desktop::DesktopKeyboardField&>(*platform::device::services().keyboard);
    }
    desktop::DesktopAlerts& alerts() { return dynamic_cast<desktop::DesktopAlerts&>(*platform::device::services().alerts); }

    testsupport::NativeServices natives;
};

TEST_F(NativeTest, TellsTheSystemAndRecordsVibrationAndBadge)
{
    utsname name{};
    // The expected name and version are read from the machine the test runs on, so no particular
    // system is assumed.
    ASSERT_EQ(uname(&name), 0);
    EXPECT_EQ(Native::osName(), name.sysname);
    EXPECT_EQ(Native::osVersion(), name.release);
    EXPECT_EQ(Native::deviceName(), "Desktop");
    EXPECT_EQ(Native::model(), "Desktop");
    Native::vibrate(5);
    Native::vibrate(0.1);
    Native::setIconBadgeNumber(3);
    auto& info = dynamic_cast<desktop::DesktopDeviceInfo&>(*platform::device::services().info);
    // Both vibrations are logged alike, so the duration passed in makes no difference on the
    // desktop.
    EXPECT_EQ(info.calls, (std::vector<std::string>{"vibrate", "vibrate", "setBadgeNumber 3"}));
}

// The desktop's device information with reachability flags chosen by the test.
struct FixedReachability : desktop::DesktopDeviceInfo {
    // Empty means that the flags could not be read. That differs from 0, a successful read that
    // says the network is not reachable.
    std::optional<uint32_t> flags;
    std::optional<uint32_t> reachabilityFlags() const override { return flags; }
};

TEST_F(NativeTest, TheNetworkIsAvailableOnlyWhenReachableWithoutAConnectionToBringUp)
{
    using platform::device::CONNECTION_REQUIRED;
    using platform::device::REACHABLE;
    struct Case {
        std::optional<uint32_t> flags;
        bool available;
    };
    const Case cases[] = {
        {REACHABLE, true},
        {REACHABLE | 1u | 0x20000u, true}, // other bits do not matter
        {REACHABLE | CONNECTION_REQUIRED, false},
        {CONNECTION_REQUIRED, false},
        {0u, false},
        {std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags ? std::to_string(*c.flags) : "unreadable");
        auto info = std::make_unique<FixedReachability>();
        info->flags = c.flags;
        // The services take ownership here and leave info null, so the flags have to be set before
        // the move.
        platform::device::services().info = std::move(info);
        lang::TraceCapture trace;
        EXPECT_EQ(Native::networkAvailable(), c.available);
        // Only unreadable flags are traced; a network that is merely unavailable is no error.
        const std::vector<std::string> expected =
            c.flags ? std::vector<std::string>{} : std::vector<std::string>{"Error. Could not recover network reachability flags"};
        EXPECT_EQ(trace.lines(), expected);
    }
}

TEST_F(NativeTest, TheHiddenFieldQueuesItsTextChangesAndReturn)
{
    Native::setKeyboardText("ignored before the first show");
    Native::showKeyboard();
    Native::showKeyboard();
    EXPECT_TRUE(field().focused());
    field().type("h");
    field().type("ey"); // a paste: the whole new text once
    field().deleteBackward();
    field().pressReturn();
    EXPECT_FALSE(field().focused());
    // An entry is the event code, a space and the text: 402 for showing, 400 for a change, 401 for
    // return, 403 for hiding. The second space belongs to the text, since the field starts with a
    // single space in it. The text set before the first show does not appear.
    EXPECT_EQ(keyboardEvents(), (std::vector<std::string>{"402 ", "402 ", "400  h", "400  hey", "400  he", "401  he"}));
    Native::hideKeyboard(); // already down: only the event
    Native::setKeyboardText("");
    // This exact text counts as a return and queues 401 without text. The field still holds it, so
    // the deletions that follow report what is left of it.
    field().type("@SUBMIT@");
    field().deleteBackward();
    field().deleteBackward();
    // A map without any entries is reported as a change to empty text, the last event below.
    Native::notifyListeners(lang::Value(lang::makeMap()));
    EXPECT_EQ(keyboardEvents(), (std::vector<std::string>{"403 ", "401 ", "400 @SUBMIT", "400 @SUBMI", "400 "}));
}

TEST_F(NativeTest, DeletionRemovesOneWholeCharacterAndKeepsTheTextValidUtf8)
{
    struct Case {
        const char* text;
        const char* after;
    };
    const Case cases[] = {
        {" a\xC3\xA9", " a"},                    // é, two bytes
        {" \xE2\x82\xAC", " "},                  // €, three bytes
        {" x\xF0\x9F\x98\x80", " x"},            // an emoji outside the basic plane, four bytes
        {" x\xF0\x9F", " x"},                    // a character cut short goes whole
    };
    Native::showKeyboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Native::setKeyboardText(c.text);
        // Drops the events queued so far, so that only the deletion is compared.
        keyboardEvents();
        field().deleteBackward();
        // Taking off just the last byte would leave a lone C3 in the first case, which is not
        // valid UTF-8. One deletion must remove both bytes and queue a single event.
        EXPECT_EQ(keyboardEvents(), std::vector<std::string>{std::string("400 ") + c.after});
        EXPECT_EQ(field().text(), c.after);
    }
    Native::setKeyboardText("");
    field().deleteBackward();
    // Deleting in an empty field changes nothing and so must not queue an event.
    EXPECT_TRUE(keyboardEvents().empty());
}

TEST_F(NativeTest, AlertsShowThirtyMillisecondsLaterWithTheLastTitleAndMessage)
{
    Native::showAlert("First", "one");
    natives.betweenFrames(10);
    Native::showAlert("Second", "two");
    natives.betweenFrames(15);
    // The alerts are due at 30 and 10 + 30 = 40, and only 25 milliseconds have passed. The next
    // wait ends at 45, when both appear. Title and message are shared and read at that moment, so
    // the first alert shows the second one's words.
    EXPECT_TRUE(alerts().calls.empty());
    natives.betweenFrames(20);
    EXPECT_EQ(alerts().calls, (std::vector<std::string>{"showSystemAlert Second | two | OK", "showSystemAlert Second | two | OK"}));
    Native::showLoadingScreen();
    Native::showLoadingScreen();
    Native::hideLoadingScreen();
    Native::hideLoadingScreen();
    EXPECT_EQ(alerts().calls.back(), "hideLoadingScreen");
    // Two alerts, one show and one hide: the repeated calls for the loading screen are not passed
    // on.
    EXPECT_EQ(alerts().calls.size(), 4u);
}

TEST_F(NativeTest, PreferencesAreKeptInAFileBesideTheSaves)
{
    EXPECT_EQ(Native::getUserPreference("lang"), "");
    EXPECT_TRUE(Native::setUserPreference("lang", "fr"));
    EXPECT_TRUE(Native::setUserPreference("name", "Zo\xC3\xA9"));
    EXPECT_TRUE(Native::clearUserPreference("lang"));
    platform::device::resetDeviceServices(); // the next run reads the file
    // The folder is set again after the reset, as at the start of a run, so that the name below
    // has to come from the file.
    platform::device::setPreferencesFolder(natives.folder.path().string());
    EXPECT_EQ(Native::getUserPreference("name"), "Zo\xC3\xA9");
    EXPECT_EQ(NativePreferences().getUserPreference("name"), "Zo\xC3\xA9");
    // A cleared preference reads as empty text, the same as one that was never set.
    EXPECT_EQ(Native::getUserPreference("lang"), "");
    EXPECT_TRUE(std::filesystem::exists(natives.folder.path() / "preferences.json"));
}

TEST_F(NativeTest, SafeInsetsAreTheWindowsInDevicePixels)
{
    EXPECT_EQ(Native::getSafeInsets().y, 0);
    platform::device::DeviceScreen notched;
    notched.insets = {0, 44, 0, 34};
    notched.nativeScale = 3;
    platform::device::setDeviceScreen(notched);
    const auto insets = Native::getSafeInsets();
    // The insets were copied above, so the screen is put back before the checks and the notch does
    // not reach other tests.
    platform::device::resetDeviceScreen();
    EXPECT_EQ(insets.x, 0);
    // Insets are multiplied by the native scale: 44 * 3 = 132 and 34 * 3 = 102. The rectangle only
    // carries four margins, so its height is the last inset and not a size.
    EXPECT_EQ(insets.y, 132);
    EXPECT_EQ(insets.width, 0);
    EXPECT_EQ(insets.height, 102);
}

} // namespace
} // namespace zorvane::native
