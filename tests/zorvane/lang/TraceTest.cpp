/*
 * Swaps the current trace function for a while and checks which lines reach a capture, the hints
 * added to warnings and exceptions, and what is put back afterwards.
 */
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

namespace trace_test {

using namespace zorvane::lang;

TEST(Trace, CapturesMessagesWithTheirHintsAndRestoresTheOldFunction)
{
    TraceFunction before = traceFunction();
    {
        TraceCapture capture;
        trace("plain");
        traceWarning("Warning: Behavior does not exist - Foo");
        traceException("Error in when created for behavior: Foo\nboom");
        ASSERT_EQ(capture.lines().size(), 3u);
        EXPECT_EQ(capture.lines()[1], "Warning: Behavior does not exist - Foo (Run in Debug mode to see the call stack.)");
        EXPECT_EQ(capture.lines()[2], "Error in when created for behavior: Foo\nboom (Run in Debug mode to see the exception stack.)");
        EXPECT_TRUE(capture.contains("does not exist"));
    }
    // One std::function cannot be compared with another, so the type of the callable inside is
    // compared instead.
    EXPECT_EQ(traceFunction().target_type(), before.target_type());
}

TEST(Trace, ASilentFunctionDropsEverything)
{
    TraceCapture capture;
    // What is saved here is the capture's own function, so putting it back sends "kept" to the
    // capture again.
    TraceFunction saved = traceFunction();
    setTraceFunction(silentTraceFunction());
    trace("dropped");
    setTraceFunction(saved);
    trace("kept");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"kept"});
}

} // namespace trace_test
