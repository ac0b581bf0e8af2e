#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::audio {

// A notice of the audio session: an interruption began (type 1) or ended (type 0), or another
// notice that interruption observers ignore.
struct SessionNotice {
    std::string name;
    std::optional<int> type;
};

inline constexpr const char* INTERRUPTION_NOTICE = "AudioSessionInterruption";
inline constexpr int INTERRUPTION_BEGAN = 1;
inline constexpr int INTERRUPTION_ENDED = 0;

// How the program's sound shares the device with other programs, and the notices of
// interruptions (a call, an alarm). Notices reach observers on the main thread between frames.
class AudioSession {
public:
    enum class Category { Ambient, SoloAmbient };
    static constexpr int MIX_WITH_OTHERS = 1;
    static constexpr int DUCK_OTHERS = 2;
    using Observer = std::function<void(const SessionNotice&)>;

    virtual ~AudioSession() = default;
    virtual void setCategory(Category category, int options) = 0;
    virtual void setActive(bool active) = 0;
    // The older session calls, made around interruptions: activation and the category property.
    virtual void setActiveLegacy(bool active) = 0;
    virtual void setLegacyAmbientCategory() = 0;
    virtual bool isOtherAudioPlaying() const = 0;
    // Returns a handle for removeObserver.
    virtual int addObserver(Observer observer) = 0;
    virtual void removeObserver(int handle) = 0;
};

} // namespace platform::audio
