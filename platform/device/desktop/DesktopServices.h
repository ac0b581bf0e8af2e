#pragma once

#include "platform/device/DeviceServices.h"

#include <functional>
#include <string>
#include <vector>

// The desktop's device services. A desktop has no haptics, badge, alert views or game service of
// its own, so each of ours records what it was asked under the library function's name ("impactHaptic light",
// "setBadgeNumber 3" ...) for tests
// and tools to read, and the keyboard field and game service can be driven by a caller.
namespace platform::device::desktop {

class DesktopHaptics : public Haptics {
public:
    void impact(ImpactStyle style) override;
    void selection() override { calls.push_back("selectionHaptic"); }
    std::vector<std::string> calls;
};

class DesktopDeviceInfo : public DeviceInfo {
public:
    std::string systemName() const override;
    std::string systemVersion() const override;
    std::string localizedModel() const override { return "Desktop"; }
    std::string model() const override { return "Desktop"; }
    // REACHABLE while an interface other than loopback is up and running (never
    // CONNECTION_REQUIRED); nothing when the interfaces cannot be listed. No traffic is sent.
    std::optional<uint32_t> reachabilityFlags() const override;
    void vibrate() override { calls.push_back("vibrate"); }
    void setBadgeNumber(int number) override { calls.push_back("setBadgeNumber " + std::to_string(number)); }
    std::vector<std::string> calls;
};

class DesktopKeyboardField : public KeyboardField {
public:
    void setDelegate(Delegate d) override { delegate = std::move(d); }
    const std::string& text() const override { return content; }
    void setText(const std::string& text) override { content = text; }
    void setFocused(bool focused) override { hasFocus = focused; }
    bool focused() const override { return hasFocus; }

    // What a person at the keyboard does, each asked of the delegate first: text typed at the end,
    // the last character deleted, the return key.
    void type(const std::string& text);
    void deleteBackward();
    void pressReturn();

private:
    void change(std::size_t from, std::size_t length, const std::string& replacement);
    Delegate delegate;
    std::string content;
    bool hasFocus = false;
};

// How a desktop shows an alert on the screen (the window system's message box, which a backend
// with a display sets): true when it was shown. An alert not shown there is printed.
using AlertShower = std::function<bool(const std::string& title, const std::string& message)>;
void showAlertsWith(AlertShower shower);

class DesktopAlerts : public Alerts {
public:
    void showAlert(const std::string& title, const std::string& message, const std::string& cancel) override;
    void showLoadingOverlay() override { calls.push_back("showLoadingScreen"); }
    void hideLoadingOverlay() override { calls.push_back("hideLoadingScreen"); }
    std::vector<std::string> calls;
};

// A game service kept on this machine: available, not signed in until signIn(). Reports succeed
// only while signed in; every completion is posted to the main thread.
class LocalGameService : public GameService {
public:
    bool available() const override { return true; }
    bool authenticated() const override { return signedIn; }
    std::string alias() const override { return signedIn ? playerAlias : ""; }
    std::string playerID() const override { return signedIn ? id : ""; }
    void authenticate(Done done) override;
    void reportScore(const std::string& leaderboard, int score, Done done) override;
    bool reportAchievement(const std::string& achievement, float percent, Done done) override;
    void resetAchievements(Done done) override;
    void showLeaderboard(const std::string& leaderboard) override { calls.push_back("showLeaderboard " + leaderboard); }
    void showAchievements() override { calls.push_back("showAchievements"); }
    void showBanner(const std::string& title, const std::string& message) override;

    void signIn(std::string alias, std::string playerID);
    std::vector<std::string> calls;

private:
    void finish(Done done, bool succeeded);
    bool signedIn = false;
    std::string playerAlias;
    std::string id;
};

} // namespace platform::device::desktop
