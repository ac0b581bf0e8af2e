#include "platform/device/web/PageServices.h"

#include "platform/device/UserAgent.h"

#include <emscripten.h>

#include <cstdlib>

namespace platform::device::web {

namespace {

// Pulse lengths, ms: a selection is the lightest tick a phone's motor makes felt.
constexpr int SELECTION_MS = 8;
constexpr int IMPACT_MS[] = {12, 20, 30}; // light, medium, heavy
// The system vibration of a phone, about as long as its alert buzz.
constexpr int VIBRATION_MS = 400;

void pulse(int ms)
{
    // A browser without a motor, or before the first tap, ignores the call.
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        ms);
}

std::string userAgent()
{
    // clang-format off
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var agent = navigator.userAgent || "";
        var size = lengthBytesUTF8(agent) + 1;
        var copy = _malloc(size);
        stringToUTF8(agent, copy, size);
        return copy;
    }));
    // clang-format on
    std::string agent = text ? text : "";
    std::free(text);
    return agent;
}

} // namespace

void PageHaptics::impact(ImpactStyle style) { pulse(IMPACT_MS[static_cast<int>(style)]); }

void PageHaptics::selection() { pulse(SELECTION_MS); }

std::string PageDeviceInfo::systemName() const { return systemOfUserAgent(userAgent()).name; }

std::string PageDeviceInfo::systemVersion() const { return systemOfUserAgent(userAgent()).version; }

std::optional<uint32_t> PageDeviceInfo::reachabilityFlags() const
{
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0 ? REACHABLE : 0u;
}

void PageDeviceInfo::vibrate() { pulse(VIBRATION_MS); }

void PageDeviceInfo::setBadgeNumber(int number)
{
    EM_ASM(
        {
            if (!navigator.setAppBadge) return;
            if ($0 > 0) {
                navigator.setAppBadge($0).catch(function() {});
            } else {
                navigator.clearAppBadge().catch(function() {});
            }
        },
        number);
}

} // namespace platform::device::web
