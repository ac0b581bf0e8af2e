#pragma once

#include "platform/audio/AudioSession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::device {

enum class ImpactStyle { Light = 0, Medium = 1, Heavy = 2 };

// Short haptic pulses.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void impact(ImpactStyle style) = 0;
    virtual void selection() = 0;
};

// Bits of DeviceInfo::reachabilityFlags.
inline constexpr uint32_t REACHABLE = 2;
inline constexpr uint32_t CONNECTION_REQUIRED = 4;

// The system and the device it runs on.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual std::string systemName() const = 0;
    virtual std::string systemVersion() const = 0;
    virtual std::string localizedModel() const = 0;
    virtual std::string model() const = 0;
    // The reachability flags of the zero IPv4 address (the default route): REACHABLE,
    // CONNECTION_REQUIRED; nothing when the system cannot tell.
    virtual std::optional<uint32_t> reachabilityFlags() const = 0;
    virtual void vibrate() = 0;
    virtual void setBadgeNumber(int number) = 0;
};

// The hidden text field behind the on-screen keyboard. Its delegate is asked before each change
// (the range in bytes of the field's UTF-8 text, and the replacement) and at the return key.
class KeyboardField {
public:
    struct Delegate {
        std::function<bool(std::size_t from, std::size_t length, const std::string& replacement)> shouldChange;
        std::function<bool()> shouldReturn;
    };
    virtual ~KeyboardField() = default;
    virtual void setDelegate(Delegate delegate) = 0;
    virtual const std::string& text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // Brings the keyboard up or takes it away.
    virtual void setFocused(bool focused) = 0;
    virtual bool focused() const = 0;
};

// System alerts and the dimmed loading overlay.
class Alerts {
public:
    virtual ~Alerts() = default;
    virtual void showAlert(const std::string& title, const std::string& message, const std::string& cancel) = 0;
    virtual void showLoadingOverlay() = 0;
    virtual void hideLoadingOverlay() = 0;
};

// Text preferences by key, kept across runs.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
};

// Leaderboards and achievements of the game service. Completions are called on the main thread
// between frames, never inside the call that started them.
class GameService {
public:
    using Done = std::function<void(bool succeeded)>;
    virtual ~GameService() = default;
    virtual bool available() const = 0;
    virtual bool authenticated() const = 0;
    virtual std::string alias() const = 0;
    virtual std::string playerID() const = 0;
    virtual void authenticate(Done done) = 0;
    virtual void reportScore(const std::string& leaderboard, int score, Done done) = 0;
    // False, with no completion, when no achievement can be made for the identifier.
    virtual bool reportAchievement(const std::string& achievement, float percent, Done done) = 0;
    virtual void resetAchievements(Done done) = 0;
    virtual void showLeaderboard(const std::string& leaderboard) = 0;
    virtual void showAchievements() = 0;
    virtual void showBanner(const std::string& title, const std::string& message) = 0;
};

// The device services the program uses; on the desktop, ours that record what they are asked.
struct DeviceServices {
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<DeviceInfo> info;
    std::unique_ptr<KeyboardField> keyboard;
    std::unique_ptr<Alerts> alerts;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<GameService> gameService;
    std::unique_ptr<audio::AudioSession> audioSession;
};

// Made at the first use. The preferences file lies in `preferencesFolder` as set before then.
DeviceServices& services();
void setPreferencesFolder(const std::string& folder);
// New services in their start state, and nothing posted to the main thread left waiting (tests).
void resetDeviceServices();

} // namespace platform::device
