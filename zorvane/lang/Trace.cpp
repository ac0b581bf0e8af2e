/*
 * Passes messages to one replaceable function shared by the whole process, which prints lines to
 * stdout until another is set. Warnings and exceptions get a hint appended and then go through the
 * same trace call. A TraceCapture installs a function that stores messages instead, and its
 * destructor puts back the one it found, so nested captures must end in reverse order of creation.
 */
#include "zorvane/lang/Trace.h"

#include "zorvane/lang/TextError.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace zorvane::lang {

namespace {

void printLine(std::string_view message, const SourcePosition* position)
{
    if (position != nullptr) {
        const std::string text = formatTrace(message, position);
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        std::fwrite(message.data(), 1, message.size(), stdout);
    }
    std::fputc('\n', stdout);
    // Flushed per line, so the text is out even if the process dies right after.
    std::fflush(stdout);
}

TraceFunction& current()
{
    // Built on first use, so tracing also works while other files' static objects are being
    // initialised.
    static TraceFunction function = printLine;
    return function;
}

} // namespace

void trace(std::string_view message, const SourcePosition* position)
{
    // Copy first: a trace function may replace itself while it runs.
    TraceFunction function = current();
    if (function) function(message, position);
}

std::string currentErrorText()
{
    // Rethrows the exception being handled to find its type, so call this only inside a catch
    // block; with none active, throw ends the program. TextError derives from std::exception and
    // must be caught first.
    try {
        throw;
    } catch (const TextError& error) {
        return error.text();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "An error that is neither a text nor a standard exception";
    }
}

std::string formatTrace(std::string_view message, const SourcePosition* position)
{
    if (position == nullptr) return std::string(message);
    std::string text(position->fileName);
    text += ':';
    text += std::to_string(position->lineNumber);
    // With both names empty the text reads "a.txt:12: hi"; with either one set the dot is written
    // too, as in "a.txt:12 Foo.run: hi".
    if (!position->className.empty() || !position->methodName.empty()) {
        text += ' ';
        text += position->className;
        text += '.';
        text += position->methodName;
    }
    text += ": ";
    text += message;
    return text;
}

void traceWarning(std::string_view message)
{
    std::string text(message);
    text += CALL_STACK_HINT;
    trace(text);
}

void traceException(std::string_view message, const SourcePosition* position)
{
    std::string text(message);
    text += EXCEPTION_STACK_HINT;
    trace(text, position);
}

TraceFunction traceFunction() { return current(); }

void setTraceFunction(TraceFunction function) { current() = std::move(function); }

TraceFunction defaultTraceFunction() { return printLine; }

TraceFunction silentTraceFunction()
{
    return [](std::string_view, const SourcePosition*) {};
}

void resetTrace() { current() = printLine; }

TraceCapture::TraceCapture() : previous(traceFunction())
{
    // The function holds this, so the capture must stay at its address while installed. Each
    // message adds one entry to both lists, keeping their indexes matched.
    setTraceFunction([this](std::string_view message, const SourcePosition* position) {
        captured.emplace_back(message);
        if (position == nullptr) {
            capturedPositions.emplace_back();
        } else {
            capturedPositions.push_back(Position{std::string(position->fileName), position->lineNumber,
                                                 std::string(position->className), std::string(position->methodName)});
        }
    });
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
