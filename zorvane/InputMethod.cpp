/*
 * Keeps the bindings between inputs and controls in both directions: each control's own list,
 * reached through getInputs, and inputControlMap, which lists the controls under an input. The
 * binding methods edit both sides and call Input::controlStateUpdated, so a control is pressed or
 * released at once when the change alters whether one of its keys is held. That call can run
 * listeners that change bindings again, so the loops work on copies and look the lists up afresh.
 */
#include "zorvane/InputMethod.h"

#include "zorvane/Input.h"

#include <algorithm>

namespace zorvane {

namespace {

// The result tells whether the item was there; removeInputFromControl stops on false.
template <class T>
bool eraseFirst(std::vector<T>& list, const T& item)
{
    auto at = std::find(list.begin(), list.end(), item);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

template <class T>
bool holds(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// The result points into inputControlMap, so copy the list before anything that may change
// bindings.
template <class InputT>
const std::vector<ControlPtr>* InputMethodOf<InputT>::controlsOf(const InputT& input) const
{
    for (const auto& [bound, controls] : inputControlMap)
        if (bound == input) return &controls;
    return nullptr;
}

// Adds an empty entry when the input has none, which is why callers that may leave it empty finish
// with dropIfEmpty.
template <class InputT>
std::vector<ControlPtr>& InputMethodOf<InputT>::listOf(const InputT& input)
{
    for (auto& [bound, controls] : inputControlMap)
        if (bound == input) return controls;
    return inputControlMap.emplace_back(input, std::vector<ControlPtr>{}).second;
}

template <class InputT>
void InputMethodOf<InputT>::dropIfEmpty(const InputT& input)
{
    std::erase_if(inputControlMap, [&](const auto& entry) { return entry.first == input && entry.second.empty(); });
}

// Makes control the sole holder: with 65 bound to A and B, mapping it to C takes it from both,
// then gives it to C, which is pressed at once if 65 is held. control must not be null.
template <class InputT>
void InputMethodOf<InputT>::mapInputToControl(const InputT& input, const ControlPtr& control)
{
    // A copy: re-evaluating a control runs listeners, which may bind and unbind as well.
    const std::vector<ControlPtr> others = listOf(input);
    for (const ControlPtr& other : others) {
        if (other == control) continue;
        // The key goes first, because the re-evaluation looks at the keys the control still has.
        eraseFirst(getInputs(*other), input);
        Input::controlStateUpdated(other);
        eraseFirst(listOf(input), other);
    }
    if (!holds(getInputs(*control), input)) {
        getInputs(*control).push_back(input);
        listOf(input).push_back(control);
        Input::controlStateUpdated(control);
    }
    dropIfEmpty(input);
}

template <class InputT>
void InputMethodOf<InputT>::unmapInput(const InputT& input)
{
    const std::vector<ControlPtr>* bound = controlsOf(input);
    if (!bound) return;
    const std::vector<ControlPtr> controls = *bound;
    for (const ControlPtr& control : controls) {
        eraseFirst(getInputs(*control), input);
        Input::controlStateUpdated(control);
    }
    std::erase_if(inputControlMap, [&](const auto& entry) { return entry.first == input; });
}

template <class InputT>
void InputMethodOf<InputT>::addInputToControl(const InputT& input, const ControlPtr& control)
{
    // Refusing an input the control already has keeps its list free of duplicates. Other controls
    // under the input keep it, unlike in mapInputToControl.
    if (!control || holds(getInputs(*control), input)) return;
    getInputs(*control).push_back(input);
    Input::controlStateUpdated(control);
    listOf(input).push_back(control);
}

template <class InputT>
void InputMethodOf<InputT>::removeInputFromControl(const InputT& input, const ControlPtr& control)
{
    // The test itself does the removal. A control on 37 and 65 with both held stays down when 37
    // goes, as 65 still holds it.
    if (!control || !eraseFirst(getInputs(*control), input)) return;
    Input::controlStateUpdated(control);
    eraseFirst(listOf(input), control);
    dropIfEmpty(input);
}

// This is the control's live list; editing it directly would leave inputControlMap out of step.
template <class InputT>
typename InputMethodOf<InputT>::Inputs* InputMethodOf<InputT>::getInputsForControl(const ControlPtr& control)
{
    return control ? &getInputs(*control) : nullptr;
}

template <class InputT>
void InputMethodOf<InputT>::removeAllInputsFromControl(const ControlPtr& control)
{
    if (!control) return;
    Inputs& inputs = getInputs(*control);
    while (!inputs.empty()) {
        // Copied before pop_back destroys the element.
        const InputT input = inputs.back();
        inputs.pop_back();
        eraseFirst(listOf(input), control);
        dropIfEmpty(input);
    }
    // Re-evaluated once, with no keys left, so a control that is down gets a single release
    // however many keys it had.
    Input::controlStateUpdated(control);
}

// The template bodies are in this source file, so each input type in use needs its own
// instantiation here to link.
template class InputMethodOf<int32_t>;
template class InputMethodOf<lang::Value>;

} // namespace zorvane
