#pragma once

#include "platform/device/DeviceServices.h"

// The page's device services, answered by the browser: pulses through the Vibration API where
// the browser has one (none where it has not), the system named by the user agent, the network
// as navigator.onLine tells it, the badge through the Badging API where there is one.
namespace platform::device::web {

class PageHaptics : public Haptics {
public:
    void impact(ImpactStyle style) override;
    void selection() override;
};

class PageDeviceInfo : public DeviceInfo {
public:
    std::string systemName() const override;
    std::string systemVersion() const override;
    std::string localizedModel() const override { return "Browser"; }
    std::string model() const override { return "Browser"; }
    // REACHABLE while the browser says it is online (never CONNECTION_REQUIRED).
    std::optional<uint32_t> reachabilityFlags() const override;
    void vibrate() override;
    void setBadgeNumber(int number) override;
};

} // namespace platform::device::web
