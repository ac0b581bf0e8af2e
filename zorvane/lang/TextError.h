#pragma once

#include <stdexcept>
#include <string>

namespace zorvane::lang {

// An error raised as a text. Listener lists, messaging and behaviour start-up trace these
// and carry on; every other exception type propagates to the caller.
class TextError : public std::runtime_error {
public:
    explicit TextError(const std::string& text) : std::runtime_error(text) {}
    std::string text() const { return what(); }
};

} // namespace zorvane::lang
