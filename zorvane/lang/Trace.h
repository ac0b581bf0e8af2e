#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane::lang {

// Appended to a warning about a failed lookup (resource, layer, behaviour, attribute).
inline constexpr std::string_view CALL_STACK_HINT = " (Run in Debug mode to see the call stack.)";
// Appended to the trace of a text error raised by a listener, a message or an init.
inline constexpr std::string_view EXCEPTION_STACK_HINT = " (Run in Debug mode to see the exception stack.)";

// Where a trace was made: the source file and line, and the class and operation on whose
// behalf it reports (a failed listener names the code that fired its list).
struct SourcePosition {
    std::string_view fileName;
    int lineNumber = 0;
    std::string_view className;
    std::string_view methodName;
};

// The position is null for a trace that names none; it lives for the call only.
using TraceFunction = std::function<void(std::string_view message, const SourcePosition* position)>;

// The one trace function of the program. Everything that reports goes through here.
void trace(std::string_view message, const SourcePosition* position = nullptr);

// trace(message + CALL_STACK_HINT)
void traceWarning(std::string_view message);
// trace(message + EXCEPTION_STACK_HINT)
void traceException(std::string_view message, const SourcePosition* position = nullptr);

// Inside a catch block: the text of the error being handled (a TextError's text, a standard
// exception's message, or a fixed text for anything else), for the boundaries that trace a
// failed listener, task, tween or script and go on.
std::string currentErrorText();

// How the default printer writes a trace: "file:line class.operation: message", or the message
// alone without a position.
std::string formatTrace(std::string_view message, const SourcePosition* position);

// The function trace() hands its messages to. The default prints a line to standard output.
TraceFunction traceFunction();
void setTraceFunction(TraceFunction function);
// The default printer; the start-up's tracing switch restores it.
TraceFunction defaultTraceFunction();
// A trace function that drops every message (release mode).
TraceFunction silentTraceFunction();
// Puts the default printer back.
void resetTrace();

// Collects every trace made while it lives and puts the previous trace function back when it
// goes; for tests and tools that check what was reported.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    struct Position {
        std::string fileName;
        int lineNumber = 0;
        std::string className;
        std::string methodName;
        bool operator==(const Position&) const = default;
    };

    const std::vector<std::string>& lines() const { return captured; }
    // One entry per line: the position the trace named, if any.
    const std::vector<std::optional<Position>>& positions() const { return capturedPositions; }
    bool contains(std::string_view part) const;
    void clear()
    {
        captured.clear();
        capturedPositions.clear();
    }

private:
    std::vector<std::string> captured;
    std::vector<std::optional<Position>> capturedPositions;
    TraceFunction previous;
};

} // namespace zorvane::lang
