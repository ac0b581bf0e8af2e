/*
 * Builds the set of device services on first request and hands out that same set until a reset
 * drops it. Browser or desktop classes are chosen at compile time, and only haptics and device
 * info differ between the two. The preferences folder sits beside the set in one static slot, so
 * it outlives a reset and is read only while a set is being built.
 */
#include "platform/device/DeviceServices.h"

#include "platform/app/MainQueue.h"
#include "platform/audio/desktop/DesktopAudioSession.h"
#include "platform/device/desktop/DesktopServices.h"
#include "platform/device/desktop/FileUserDefaults.h"
#ifdef __EMSCRIPTEN__
#include "platform/device/web/PageServices.h"
#endif

namespace platform::device {

namespace {

struct Slot {
    std::unique_ptr<DeviceServices> services;
    std::string preferencesFolder = ".";
};

Slot& slot()
{
    static Slot instance;
    return instance;
}

std::unique_ptr<DeviceServices> makeDesktopServices(const std::string& folder)
{
    auto made = std::make_unique<DeviceServices>();
#ifdef __EMSCRIPTEN__
    // A page asks the browser; the rest is the desktop's, the preferences beside the saves.
    made->haptics = std::make_unique<web::PageHaptics>();
    made->info = std::make_unique<web::PageDeviceInfo>();
#else
    made->haptics = std::make_unique<desktop::DesktopHaptics>();
    made->info = std::make_unique<desktop::DesktopDeviceInfo>();
#endif
    made->keyboard = std::make_unique<desktop::DesktopKeyboardField>();
    made->alerts = std::make_unique<desktop::DesktopAlerts>();
    made->defaults = std::make_unique<desktop::FileUserDefaults>(std::filesystem::path(folder) /
                                                                 desktop::FileUserDefaults::FILE_NAME);
    made->gameService = std::make_unique<desktop::LocalGameService>();
    made->audioSession = std::make_unique<audio::desktop::DesktopAudioSession>();
    return made;
}

} // namespace

DeviceServices& services()
{
    Slot& s = slot();
    // A folder set after this has run takes effect only once a reset makes the next call build
    // again.
    if (!s.services) s.services = makeDesktopServices(s.preferencesFolder);
    return *s.services;
}

void setPreferencesFolder(const std::string& folder) { slot().preferencesFolder = folder; }

void resetDeviceServices()
{
    // Posted completions point into the services they came from.
    app::clearPostedWork();
    // References obtained from services() dangle from here on; the next call builds a new set.
    slot().services.reset();
}

} // namespace platform::device
