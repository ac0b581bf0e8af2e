#pragma once

#include <optional>

namespace platform::device {

// One reading of the device's accelerometer, in g along each of the device's axes.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    friend bool operator==(const Acceleration&, const Acceleration&) = default;
};

// The latest reading, or nothing on a device without an accelerometer (the desktop, until a
// backend or a test supplies readings).
std::optional<Acceleration> accelerometer();
// Sets the reading that accelerometer() reports; nothing means the device has none.
void setAccelerometer(std::optional<Acceleration> reading);

} // namespace platform::device
