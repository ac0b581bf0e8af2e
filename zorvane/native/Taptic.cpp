/*
 * Turns a numeric style into the text that the impact primitive takes, and forwards both pulses to
 * primitives that loadPrimitives must have looked up first.
 */
#include "zorvane/native/Taptic.h"

namespace zorvane::native {

void Taptic::loadPrimitives()
{
    impactHaptic = Primitive::load("Taptic", "impact", 1);
    selectionHaptic = Primitive::load("Taptic", "selection", 0);
}

void Taptic::tapticImpact(int32_t style)
{
    const char* name = nullptr;
    if (style == 2) name = "heavy";
    else if (style == 1) name = "medium";
    else if (style == 0) name = "light";
    else return;
    impactHaptic({lang::Value(name)});
}

void Taptic::tapticSelection() { selectionHaptic(); }

} // namespace zorvane::native
