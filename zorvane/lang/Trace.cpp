#include "zorvane/lang/Trace.h"

#include <cstdio>
#include <utility>

namespace zorvane::lang {

namespace {

void printLine(std::string_view message)
{
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

TraceFunction& current()
{
    static TraceFunction function = printLine;
    return function;
}

} // namespace

void trace(std::string_view message)
{
    // Copy first: a trace function may replace itself while it runs.
    TraceFunction function = current();
    if (function) function(message);
}

void traceWarning(std::string_view message)
{
    std::string text(message);
    text += CALL_STACK_HINT;
    trace(text);
}

void traceException(std::string_view message)
{
    std::string text(message);
    text += EXCEPTION_STACK_HINT;
    trace(text);
}

TraceFunction traceFunction() { return current(); }

void setTraceFunction(TraceFunction function) { current() = std::move(function); }

TraceFunction defaultTraceFunction() { return printLine; }

TraceFunction silentTraceFunction()
{
    return [](std::string_view) {};
}

void resetTrace() { current() = printLine; }

TraceCapture::TraceCapture() : previous(traceFunction())
{
    setTraceFunction([this](std::string_view message) { captured.emplace_back(message); });
}

TraceCapture::~TraceCapture() { setTraceFunction(std::move(previous)); }

bool TraceCapture::contains(std::string_view part) const
{
    for (const std::string& line : captured) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

} // namespace zorvane::lang
