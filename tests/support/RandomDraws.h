#pragma once

#include "zorvane/utils/Random.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace zorvane::testsupport {

// While it lives, the engine's random source hands out these draws in turn (starting over after
// the last), so a test can work out what a drawn value must be. Gives the generator back when it
// goes.
class RandomDraws {
public:
    RandomDraws(std::initializer_list<double> values) : state(std::make_shared<State>(State{values, 0}))
    {
        utils::Random::useSource([state = state] {
            const double draw = state->values[state->taken % state->values.size()];
            ++state->taken;
            return draw;
        });
    }
    ~RandomDraws() { utils::Random::reset(); }
    RandomDraws(const RandomDraws&) = delete;
    RandomDraws& operator=(const RandomDraws&) = delete;

    // How many draws were taken so far.
    std::size_t taken() const { return state->taken; }

private:
    struct State {
        std::vector<double> values;
        std::size_t taken;
    };
    std::shared_ptr<State> state;
};

} // namespace zorvane::testsupport
