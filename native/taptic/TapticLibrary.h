#pragma once

#include <string>

// The haptics library: "impact" (a style name) and "selection", over the device's haptics.
namespace taptic {

// "light", "medium" or "heavy", compared exactly; any other text does nothing.
void impactHaptic(const std::string& style);
void selectionHaptic();

} // namespace taptic

// Registers the library's primitives; the program entry calls it before anything looks one up.
int taptic_register_prims();
