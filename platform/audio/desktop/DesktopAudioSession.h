#pragma once

#include "platform/audio/AudioSession.h"

#include <map>
#include <string>
#include <vector>

namespace platform::audio::desktop {

// A desktop has no shared audio session: this one records every call ("setCategory ambient 1",
// "setActive true" ...) and lets a caller raise interruptions and other programs' audio.
class DesktopAudioSession : public AudioSession {
public:
    void setCategory(Category category, int options) override;
    void setActive(bool active) override;
    void setActiveLegacy(bool active) override;
    void setLegacyAmbientCategory() override;
    bool isOtherAudioPlaying() const override { return otherAudio; }
    int addObserver(Observer observer) override;
    void removeObserver(int handle) override;

    // Posts the notice to the main thread; the observers get it between frames.
    void post(const SessionNotice& notice);
    void setOtherAudioPlaying(bool playing) { otherAudio = playing; }
    const std::vector<std::string>& calls() const { return record; }
    std::size_t observerCount() const { return observers.size(); }

private:
    std::vector<std::string> record;
    std::map<int, Observer> observers;
    int nextHandle = 1;
    bool otherAudio = false;
};

} // namespace platform::audio::desktop
