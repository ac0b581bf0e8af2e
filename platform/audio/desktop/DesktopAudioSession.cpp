/*
 * Stands in for a system audio session: the category and activation calls only add a line of text
 * to a record, while notices are passed on to the registered observers through the main thread's
 * queue.
 */
#include "platform/audio/desktop/DesktopAudioSession.h"

#include "platform/app/MainQueue.h"

namespace platform::audio::desktop {

void DesktopAudioSession::setCategory(Category category, int options)
{
    record.push_back(std::string("setCategory ") + (category == Category::Ambient ? "ambient " : "soloAmbient ") +
                     std::to_string(options));
}

void DesktopAudioSession::setActive(bool active) { record.push_back(active ? "setActive true" : "setActive false"); }

void DesktopAudioSession::setActiveLegacy(bool active)
{
    record.push_back(active ? "AudioSessionSetActive true" : "AudioSessionSetActive false");
}

void DesktopAudioSession::setLegacyAmbientCategory()
{
    record.push_back("AudioSessionSetProperty AudioCategory AmbientSound");
}

int DesktopAudioSession::addObserver(Observer observer)
{
    // Handles count up from 1 and are not reused after a removal.
    observers[nextHandle] = std::move(observer);
    return nextHandle++;
}

void DesktopAudioSession::removeObserver(int handle) { observers.erase(handle); }

void DesktopAudioSession::post(const SessionNotice& notice)
{
    // The notice is copied, but the session is held by plain pointer, so it must still exist when
    // the queued call runs. Observers are those registered at that moment, not at posting.
    app::postToMainThread([this, notice] {
        const auto present = observers; // an observer may remove itself
        for (const auto& [handle, observer] : present) observer(notice);
    });
}

} // namespace platform::audio::desktop
