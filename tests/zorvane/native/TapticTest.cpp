/*
 * Checks that impact styles and selection reach the desktop haptics service, whose call log shows
 * what got through and in which order.
 */
#include "platform/device/desktop/DesktopServices.h"
#include "support/native/NativeServices.h"
#include "zorvane/native/Taptic.h"

#include <gtest/gtest.h>

namespace zorvane::native {
namespace {

TEST(Taptic, PulsesTheNamedStylesAndNothingElse)
{
    testsupport::NativeServices natives;
    auto& haptics = dynamic_cast<platform::device::desktop::DesktopHaptics&>(*platform::device::services().haptics);
    // Styles 0, 1 and 2 log light, medium and heavy; 3 and -1 log nothing.
    for (int32_t style : {0, 1, 2, 3, -1}) Taptic::tapticImpact(style);
    // "Light" leaves no entry, so names match by exact case.
    for (const char* name : {"Light", "", "hard"}) Taptic::impactHaptic({lang::Value(name)});
    Taptic::tapticSelection();
    Taptic::tapticSelection();
    EXPECT_EQ(haptics.calls, (std::vector<std::string>{"impactHaptic light", "impactHaptic medium", "impactHaptic heavy",
                                             "selectionHaptic", "selectionHaptic"}));
}

} // namespace
} // namespace zorvane::native
