#include "platform/device/Accelerometer.h"

namespace platform::device {

namespace {

// Written by the application layer on the main thread, read there too.
std::optional<Acceleration> latest;

} // namespace

std::optional<Acceleration> accelerometer() { return latest; }

void setAccelerometer(std::optional<Acceleration> reading) { latest = reading; }

} // namespace platform::device
