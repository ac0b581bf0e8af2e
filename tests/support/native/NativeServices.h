#pragma once

#include "native/NativeLibraries.h"
#include "native/device/DeviceLibrary.h"
#include "native/gamecenter/GameCenterLibrary.h"
#include "native/iosaudio/AudioSessionLibrary.h"
#include "platform/app/MainQueue.h"
#include "platform/device/DeviceServices.h"
#include "support/TemporaryFolder.h"
#include "zorvane/Engine.h"
#include "zorvane/gamecenter/GameCenter.h"
#include "zorvane/native/NativeClasses.h"
#include "zorvane/native/Native.h"
#include "zorvane/native/Primitives.h"

namespace zorvane::testsupport {

// The native services as the program entry sets them up, fresh for each test: the primitive
// tables registered and looked up, new desktop services with their preferences in a temporary
// folder, the native libraries' state and the event queues empty, and posted work waiting on a
// clock the test moves by hand.
class NativeServices {
public:
    NativeServices()
    {
        native::clearPrimitives();
        ::native::registerNativeLibraries();
        native::loadNativePrimitives();
        platform::device::resetDeviceServices();
        platform::device::setPreferencesFolder(folder.path().string());
        ::native::resetNativeState();
        ::iosaudio::resetNativeState();
        ::gamecenter::resetNativeState();
        native::Native::keyboardInitialized = false;
        gamecenter::GameCenter::initialized = false;
        Engine::events = std::make_shared<event::EventMaster>();
        platform::app::setPostedWorkClock([this] { return now; });
    }
    ~NativeServices()
    {
        platform::device::resetDeviceServices();
        platform::app::clearPostedWork();
    }
    NativeServices(const NativeServices&) = delete;
    NativeServices& operator=(const NativeServices&) = delete;

    // The boundary between two frames, `ms` after the last.
    void betweenFrames(double ms = 16)
    {
        now += ms;
        platform::app::runPostedWork();
    }

    // The events of one kind queued since the last call, as "<code> <text>"; the queues are emptied.
    static std::vector<std::string> takeEvents(int32_t kind)
    {
        std::vector<std::string> seen;
        for (const auto& e : Engine::events->eventTable[kind]) seen.push_back(std::to_string(e.type) + " " + e.data1);
        Engine::events->clear();
        return seen;
    }

    TemporaryFolder folder;
    double now = 0;
};

} // namespace zorvane::testsupport
