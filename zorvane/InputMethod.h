#pragma once

#include "zorvane/Control.h"
#include "zorvane/lang/Value.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zorvane {

// The bindings between inputs (key codes, or inputs of any kind for game controllers) and
// controls. A control is listed under an input exactly when the input is in the control's own
// list of inputs (`getInputs`), and an input without controls has no entry. Every change of a
// control's inputs re-evaluates the control, so binding a held key presses it and unbinding its
// last held key releases it.
template <class InputT>
class InputMethodOf {
public:
    using Inputs = std::vector<InputT>;
    using GetInputs = std::function<Inputs&(Control&)>;
    // For each bound input, the controls it drives in the order they were bound; inputs in the
    // order they were first bound.
    std::vector<std::pair<InputT, std::vector<ControlPtr>>> inputControlMap;
    GetInputs getInputs;

    explicit InputMethodOf(GetInputs getInputs) : getInputs(std::move(getInputs)) {}

    // The controls an input drives; null when it drives none.
    const std::vector<ControlPtr>* controlsOf(const InputT& input) const;

    // The input drives this control alone.
    void mapInputToControl(const InputT& input, const ControlPtr& control);
    void unmapInput(const InputT& input);
    void addInputToControl(const InputT& input, const ControlPtr& control);
    void removeInputFromControl(const InputT& input, const ControlPtr& control);
    // Null for a null control.
    Inputs* getInputsForControl(const ControlPtr& control);
    void removeAllInputsFromControl(const ControlPtr& control);

    // Forgets every binding (the controls' own lists are left as they are).
    void clear() { inputControlMap.clear(); }

private:
    std::vector<ControlPtr>& listOf(const InputT& input);
    void dropIfEmpty(const InputT& input);
};

using InputMethod_Int = InputMethodOf<int32_t>;
// For game-controller inputs; nothing on this platform makes one.
using InputMethod = InputMethodOf<lang::Value>;

extern template class InputMethodOf<int32_t>;
extern template class InputMethodOf<lang::Value>;

} // namespace zorvane
