/*
 * Answers device requests on a desktop: most become lines of text in a `calls` list, while system
 * facts come from uname and the network interfaces. Typed and deleted text passes through one
 * method that asks the delegate before touching the content. Game service results take the
 * signed-in state at the time of the request and reach the caller later, through the main-thread
 * queue.
 */
#include "platform/device/desktop/DesktopServices.h"

#include "platform/app/MainQueue.h"
#include "platform/text/Utf8.h"

#include <cstdio>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

namespace platform::device::desktop {

void DesktopHaptics::impact(ImpactStyle style)
{
    static constexpr const char* NAMES[] = {"light", "medium", "heavy"};
    // The style's value is the index, so NAMES must keep the order of ImpactStyle: Heavy is 2 and
    // picks "heavy".
    calls.push_back(std::string("impactHaptic ") + NAMES[static_cast<int>(style)]);
}

std::string DesktopDeviceInfo::systemName() const
{
    utsname name{};
    return uname(&name) == 0 ? name.sysname : "";
}

std::string DesktopDeviceInfo::systemVersion() const
{
    utsname name{};
    return uname(&name) == 0 ? name.release : "";
}

std::optional<uint32_t> DesktopDeviceInfo::reachabilityFlags() const
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    bool up = false;
    for (const ifaddrs* at = list; at && !up; at = at->ifa_next) {
        // Loopback can be up on a machine with no network, so it does not count; the loop ends at
        // the first interface that qualifies.
        up = (at->ifa_flags & IFF_UP) && (at->ifa_flags & IFF_RUNNING) && !(at->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    // 0 means the interfaces were listed and none qualified, unlike the empty result above for a
    // failed listing.
    return up ? REACHABLE : 0u;
}

void DesktopKeyboardField::change(std::size_t from, std::size_t length, const std::string& replacement)
{
    if (delegate.shouldChange && !delegate.shouldChange(from, length, replacement)) return;
    // Both numbers are bytes, and `from` must not lie beyond the end of the content, or replace
    // throws.
    content.replace(from, length, replacement);
}

void DesktopKeyboardField::type(const std::string& text) { change(content.size(), 0, text); }

void DesktopKeyboardField::deleteBackward()
{
    if (content.empty()) {
        // The delegate still hears of a delete in an empty field, as an empty change at 0.
        change(0, 0, "");
        return;
    }
    const std::size_t length = text::lastCharacterBytes(content);
    // With "aé" in three bytes, the last character takes two, so the change covers bytes 1 and 2.
    change(content.size() - length, length, "");
}

void DesktopKeyboardField::pressReturn()
{
    // The delegate's answer is not used; the return key itself changes no text.
    if (delegate.shouldReturn) delegate.shouldReturn();
}

namespace {

AlertShower& alertShower()
{
    static AlertShower shower;
    return shower;
}

} // namespace

void showAlertsWith(AlertShower shower) { alertShower() = std::move(shower); }

void DesktopAlerts::showAlert(const std::string& title, const std::string& message, const std::string& cancel)
{
    calls.push_back("showSystemAlert " + title + " | " + message + " | " + cancel);
    // With no shower set, or one that returns false, the alert goes to standard output.
    if (const AlertShower& shower = alertShower(); shower && shower(title, message)) return;
    // The nearest thing to a system alert that needs no window of its own.
    std::printf("%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stdout);
}

void LocalGameService::finish(Done done, bool succeeded)
{
    // The result is copied into the closure, so signing in before the queue runs does not alter
    // it. `done` must hold a function, since calling an empty one throws.
    app::postToMainThread([done = std::move(done), succeeded] { done(succeeded); });
}

void LocalGameService::authenticate(Done done)
{
    calls.push_back("authenticateLocalUser");
    finish(std::move(done), signedIn);
}

void LocalGameService::reportScore(const std::string& leaderboard, int score, Done done)
{
    calls.push_back("reportScore " + leaderboard + " " + std::to_string(score));
    finish(std::move(done), signedIn);
}

bool LocalGameService::reportAchievement(const std::string& achievement, float percent, Done done)
{
    char amount[32];
    // Nine significant digits are enough to tell any two floats apart; 50 comes out as "50".
    std::snprintf(amount, sizeof amount, "%.9g", static_cast<double>(percent));
    calls.push_back("reportAchievement " + achievement + " " + amount);
    if (achievement.empty()) return false;
    finish(std::move(done), signedIn);
    return true;
}

void LocalGameService::resetAchievements(Done done)
{
    calls.push_back("resetAchievements");
    finish(std::move(done), signedIn);
}

void LocalGameService::showBanner(const std::string& title, const std::string& message)
{
    calls.push_back("showAchievementBanner " + title + " | " + message);
}

void LocalGameService::signIn(std::string alias, std::string playerID)
{
    signedIn = true;
    playerAlias = std::move(alias);
    id = std::move(playerID);
}

} // namespace platform::device::desktop
