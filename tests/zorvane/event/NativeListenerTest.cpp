/*
 * Runs passes of runNativeListeners over an EventMaster's queues and compares what the callbacks
 * noted. A test builds listeners from a kind, a code and a callback, queues events through the add
 * functions, and then runs the pass. The order of the record matters as much as its content, since
 * it shows which listener was served when. A second pass over the same queues shows whether
 * anything was left behind.
 */
#include "zorvane/event/NativeListener.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zorvane::event {
namespace {

using lang::Value;

// A callback that appends "<name>:<text>" to the record.
Value recorder(std::vector<std::string>& record, const std::string& name)
{
    // The record is held by reference and must outlive the listener, while the name is copied. A
    // dash marks a call without arguments, which keeps it apart from a call with an empty text.
    return Value(lang::Function::closure([&record, name](const lang::Args& args) {
        record.push_back(name + ":" + (args.empty() ? std::string("-") : args[0].toString()));
        return Value();
    }));
}

NativeListenerPtr listener(int32_t kind, int32_t code, Value fn)
{
    return std::make_shared<NativeListener>(kind, code, std::move(fn));
}

TEST(NativeListener, EveryListenerSeesEveryMatchingEventInOrderAndThePassEmptiesTheQueues)
{
    EventMaster q;
    std::vector<std::string> record;
    // Kept in a variable because the very same listener object goes into the list twice.
    const auto twice = listener(EventMaster::TYPE_KEYBOARD, ZorvaneEvent::KEYBOARD_EVENT, recorder(record, "twice"));
    const std::vector<NativeListenerPtr> listeners = {
        listener(EventMaster::TYPE_KEYBOARD, ZorvaneEvent::KEYBOARD_EVENT, recorder(record, "a")),
        twice,
        listener(EventMaster::TYPE_KEYBOARD, ZorvaneEvent::KEYBOARD_DONE, recorder(record, "done")),
        listener(EventMaster::TYPE_GAMECENTER, ZorvaneEvent::GAME_CENTER_READY, recorder(record, "ready")),
        listener(EventMaster::TYPE_ADS, ZorvaneEvent::AD_LOADED, recorder(record, "ad")),
        twice,
    };
    q.addKeyboardEvent({ZorvaneEvent::KEYBOARD_EVENT, " h"});
    q.addKeyboardEvent({ZorvaneEvent::KEYBOARD_EVENT, " hi"});
    q.addKeyboardEvent({ZorvaneEvent::KEYBOARD_DONE, " hi"});
    q.addGameCenterEvent({ZorvaneEvent::GAME_CENTER_READY});
    q.addAdEvent({ZorvaneEvent::AD_LOADED});
    runNativeListeners(listeners, q);
    // The outer order is that of the listeners, the inner one that of the events: a gets both
    // keyboard texts before twice gets any. The second entry of twice receives both again, so
    // events stay queued until the pass is over. The ready event passes an empty text, the ad
    // event no argument at all.
    EXPECT_EQ(record, (std::vector<std::string>{"a: h", "a: hi", "twice: h", "twice: hi", "done: hi", "ready:", "ad:-",
                                                "twice: h", "twice: hi"}));
    // The pass empties the queues but keeps their entries in the table, one for each of the three
    // kinds used.
    for (const auto& [kind, events] : q.eventTable) EXPECT_TRUE(events.empty()) << kind;
    EXPECT_EQ(q.eventTable.size(), 3u);
    record.clear();
    runNativeListeners(listeners, q);
    EXPECT_TRUE(record.empty());
}

TEST(NativeListener, AFailingCallbackIsTracedTheOthersRunAndItsEventIsNotHandedOverAgain)
{
    EventMaster q;
    std::vector<std::string> record;
    const auto code = ZorvaneEvent::GAME_CENTER_SCORE;
    const std::vector<NativeListenerPtr> listeners = {
        listener(EventMaster::TYPE_GAMECENTER, code, Value(lang::Function::closure([](const lang::Args&) -> Value {
                     // The two throwing callbacks cover both a TextError and a standard exception;
                     // a listener with a null callback follows them. All three stand before the
                     // recorder, so it is reached only if each failure stays within its own call.
                     throw lang::TextError("score listener broke");
                 }))),
        listener(EventMaster::TYPE_GAMECENTER, code, Value(lang::Function::closure([](const lang::Args&) -> Value {
                     throw std::runtime_error("out of range");
                 }))),
        listener(EventMaster::TYPE_GAMECENTER, code, Value()),
        listener(EventMaster::TYPE_GAMECENTER, code, recorder(record, "after")),
    };
    q.addGameCenterEvent({code, "board"});
    lang::TraceCapture traces;
    runNativeListeners(listeners, q);
    EXPECT_EQ(record, std::vector<std::string>{"after:board"});
    // For a TextError the trace carries the message with the stack hint directly behind it.
    EXPECT_TRUE(traces.contains("score listener broke" + std::string(lang::EXCEPTION_STACK_HINT)));
    EXPECT_TRUE(traces.contains("out of range"));
    EXPECT_TRUE(traces.contains("Null Function Pointer"));
    // The record stays at one entry, so the failures did not keep the event in the queue for
    // another pass.
    runNativeListeners(listeners, q);
    EXPECT_EQ(record.size(), 1u);
}

TEST(NativeListener, AnEventQueuedDuringThePassReachesTheQueuerAndTheListenersAfterItOnly)
{
    EventMaster q;
    std::vector<std::string> record;
    std::vector<NativeListenerPtr> listeners;
    const auto code = ZorvaneEvent::KEYBOARD_SHOW;
    listeners.push_back(listener(EventMaster::TYPE_KEYBOARD, code, recorder(record, "before")));
    listeners.push_back(listener(EventMaster::TYPE_KEYBOARD, code, Value(lang::Function::closure([&](const lang::Args& args) {
                                     record.push_back("queuer:" + args[0].toString());
                                     // Bounds the requeueing. At the first call the record holds
                                     // before:first and queuer:first, so 2 < 3 queues another
                                     // event; at the second it holds three entries and nothing
                                     // more is queued. Without the limit the queuer would keep
                                     // feeding itself.
                                     if (record.size() < 3) q.addKeyboardEvent({code, "again"});
                                     // Added now, it takes part from the next pass on.
                                     listeners.push_back(listener(EventMaster::TYPE_KEYBOARD, code, recorder(record, "late")));
                                     return Value();
                                 }))));
    listeners.push_back(listener(EventMaster::TYPE_KEYBOARD, code, recorder(record, "after")));
    q.addKeyboardEvent({code, "first"});
    runNativeListeners(listeners, q);
    // The listener named before had its turn when only the first event was queued, so it never
    // sees again. The queuer meets it while still going through the queue, and after finds both
    // waiting.
    EXPECT_EQ(record, (std::vector<std::string>{"before:first", "queuer:first", "queuer:again", "after:first",
                                                "after:again"}));
    EXPECT_TRUE(q.eventTable[EventMaster::TYPE_KEYBOARD].empty());
}

} // namespace
} // namespace zorvane::event
