#pragma once
#include <stdexcept>
#include <string>

namespace mbs::core {

// Every failure of the data-format library: wrong headers, writes on a reader, and data that
// points outside itself. The message is the whole diagnosis; callers trace it and give up the file.
class MbsError : public std::runtime_error {
public:
    explicit MbsError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace mbs::core
