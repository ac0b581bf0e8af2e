/*
 * Passes the path of a written file to a single replaceable listener, inside the caller's own
 * call.
 */
#include "platform/device/KeptFiles.h"

namespace platform::device {

namespace {

std::function<void(const std::filesystem::path&)>& listenerSlot()
{
    static std::function<void(const std::filesystem::path&)> listener;
    return listener;
}

} // namespace

void fileWritten(const std::filesystem::path& file)
{
    // An empty function tests false, so without a listener nothing happens.
    if (const auto& listener = listenerSlot()) listener(file);
}

void setFileWrittenListener(std::function<void(const std::filesystem::path&)> listener)
{
    listenerSlot() = std::move(listener);
}

} // namespace platform::device
