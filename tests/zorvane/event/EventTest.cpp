/*
 * Checks that dispatching an event list reaches its listeners in order even when they change the
 * list, throw or dispatch it again, and that a map keeps one list per key. The list carries its
 * own dispatch position, which removals during a dispatch have to correct and which a nested
 * dispatch shares with the outer one. Errors from listeners do not leave dispatch(): they become
 * traces that name the code that fired the list. Most tests use Listeners, which records the order
 * of calls as a string of letters.
 */
#include "zorvane/event/Event.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/event/EventMap_String_func_Bool_Bool_Void.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace event_test {

using namespace zorvane;
using lang::Value;

namespace {

// A list with listeners named by letters; each writes its letter to `calls`, then does what
// the case asks of it.
struct Listeners {
    // Listeners stay in byName so that a test can remove or add the same function value again;
    // actions holds what a listener does beyond recording its letter.
    event::EventPtr list = event::makeEvent();
    std::string calls;
    std::map<char, Value> byName;
    std::map<char, std::function<void()>> actions;

    Value make(char name)
    {
        // The closure keeps a pointer to this object, so a Listeners must stay in place while its
        // list is in use. The action is looked up at call time and can be set after the listener
        // was added.
        Value f = lang::Function::closure([this, name](const lang::Args&) {
            calls += name;
            if (auto action = actions.find(name); action != actions.end()) action->second();
            return Value();
        });
        byName[name] = f;
        return f;
    }
    // A known letter adds the same function value again instead of a new closure; the test of
    // duplicates depends on that, since remove() matches by value.
    void add(char name) { list->add(byName.contains(name) ? byName[name] : make(name)); }
};

} // namespace

TEST(Event, DispatchRunsEveryListenerOnceWhateverTheListenersDoToTheList)
{
    struct Case {
        const char* what;
        std::function<void(Listeners&)> arrange;
        std::string calls;
        std::string trace; // expected trace, empty for none
    };
    // When B removes A, C moves from index 2 to 1, and the dispatch position has to move back too
    // or C would be skipped. Removing B from A leaves C next, and D, added by A, is still reached
    // because the end of the list is not fixed at the start. The empty entry is put in directly,
    // so length is raised by hand to match; it is traced and C still runs.
    const Case cases[] = {
        {"A, B, C in order", [](Listeners&) {}, "ABC", ""},
        {"A removes itself", [](Listeners& l) { l.actions['A'] = [&l] { l.list->remove(l.byName['A']); }; }, "ABC", ""},
        {"B removes A, before it", [](Listeners& l) { l.actions['B'] = [&l] { l.list->remove(l.byName['A']); }; }, "ABC", ""},
        {"A removes B, the next one", [](Listeners& l) { l.actions['A'] = [&l] { l.list->remove(l.byName['B']); }; }, "AC", ""},
        {"A adds D", [](Listeners& l) { l.actions['A'] = [&l] { l.add('D'); }; }, "ABCD", ""},
        {"B empties the list", [](Listeners& l) { l.actions['B'] = [&l] { l.list->removeAll(); }; }, "AB", ""},
        {"B raises a text error",
         [](Listeners& l) { l.actions['B'] = [] { throw lang::TextError("B failed"); }; },
         "ABC",
         "B failed (Run in Debug mode to see the exception stack.)"},
        {"an empty entry between B and C",
         [](Listeners& l) { l.actions['B'] = [&l] { l.list->listeners.insert(l.list->listeners.begin() + 2, Value()), ++l.list->length; }; },
         "ABC",
         "Null Function Pointer (Run in Debug mode to see the exception stack.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listeners l;
        for (char name : {'A', 'B', 'C'}) l.add(name);
        c.arrange(l);
        // Capturing starts after the list is arranged, so the lines come from the dispatch alone.
        lang::TraceCapture traces;
        event::dispatch(l.list);
        EXPECT_EQ(l.calls, c.calls);
        if (c.trace.empty()) {
            EXPECT_TRUE(traces.lines().empty());
        } else {
            EXPECT_EQ(traces.lines(), std::vector<std::string>{c.trace});
        }
    }
}

TEST(Event, AFailedListenersTraceCarriesTheDispatchPositionAndNamesTheCodeThatFiredTheList)
{
    Listeners l;
    for (char name : {'A', 'B'}) l.add(name);
    l.actions['A'] = [] { throw lang::TextError("A failed"); };
    lang::TraceCapture traces;
    // The third argument names the class and method that fire the list. The trace takes these two
    // from the caller, while the file and line are the dispatcher's own.
    event::dispatch(l.list, {}, {"com.zorvane.Engine", "pause"});
    EXPECT_EQ(l.calls, "AB");
    ASSERT_EQ(traces.positions().size(), 1u);
    const lang::TraceCapture::Position expected{"com/zorvane/event/EventDispatcher", 39, "com.zorvane.Engine", "pause"};
    EXPECT_EQ(traces.positions()[0], expected);
    const lang::SourcePosition printed{"com/zorvane/event/EventDispatcher", 39, "com.zorvane.Engine", "pause"};
    // The printed form is file:line, then class.method, then the text.
    EXPECT_EQ(lang::formatTrace(traces.lines()[0], &printed),
              "com/zorvane/event/EventDispatcher:39 com.zorvane.Engine.pause: A failed (Run in Debug mode to see the "
              "exception stack.)");
}

TEST(Event, AnErrorThatIsNoTextIsTracedAtTheFirersPlaceAndTheNextListenerRuns)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* traced;
    };
    // A standard exception is traced with its what() text. A thrown int carries no text, so a
    // fixed sentence stands in for it.
    const Case cases[] = {
        {"a standard exception", [] { throw std::logic_error("addListener: no list"); }, "addListener: no list"},
        {"anything else", [] { throw 42; }, "An error that is neither a text nor a standard exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listeners l;
        for (char name : {'A', 'B', 'C'}) l.add(name);
        l.actions['B'] = c.fail;
        lang::TraceCapture traces;
        EXPECT_NO_THROW(event::dispatch(l.list, {}, {"com.zorvane.Engine", "update"}));
        EXPECT_EQ(l.calls, "ABC");
        // A failing listener is not taken off the list.
        EXPECT_EQ(l.list->length, 3);
        ASSERT_EQ(traces.lines().size(), 1u);
        EXPECT_EQ(traces.lines()[0], std::string(c.traced) + " (Run in Debug mode to see the exception stack.)");
        const lang::TraceCapture::Position place{"com/zorvane/event/EventDispatcher", 39, "com.zorvane.Engine", "update"};
        EXPECT_EQ(traces.positions()[0], place);
    }
}

TEST(Event, TheSameCallbackAddedTwiceRunsTwiceAndOneRemoveTakesOutBoth)
{
    // Both adds of A store the same function value, so one remove() matches both entries and
    // length goes from 3 to 1.
    Listeners l;
    l.add('A');
    l.add('A');
    l.add('B');
    event::dispatch(l.list);
    EXPECT_EQ(l.calls, "AAB");
    EXPECT_TRUE(l.list->has(l.byName['A']));

    l.list->remove(l.byName['A']);
    EXPECT_EQ(l.list->length, 1);
    EXPECT_FALSE(l.list->has(l.byName['A']));
    l.calls.clear();
    event::dispatch(l.list);
    EXPECT_EQ(l.calls, "B");
}

TEST(Event, AnEmptyListLeavesItsDispatchPositionAlone)
{
    auto list = event::makeEvent();
    event::dispatch(list);
    // With no listener to run, the position stays at -1, its value outside a dispatch.
    EXPECT_EQ(list->_dispatchIndex, -1);
}

TEST(Event, ANestedDispatchOfTheSameListEndsTheOuterOne)
{
    Listeners l;
    for (char name : {'A', 'B', 'C'}) l.add(name);
    bool nested = false;
    l.actions['A'] = [&] {
        // The inner dispatch calls A again; without this guard A would dispatch without end.
        if (nested) return;
        nested = true;
        event::dispatch(l.list);
    };
    event::dispatch(l.list);
    // The outer dispatch calls A, and the inner one then runs A, B and C. Both share one position,
    // which is at the end when the outer dispatch resumes, so B and C do not run a second time.
    EXPECT_EQ(l.calls, "AABC");
}

TEST(Event, ListenersReceiveTheDispatchArguments)
{
    auto list = event::makeEvent();
    lang::Args received;
    list->add(lang::Function::closure([&](const lang::Args& args) {
        // The arguments are copied, because the reference is good only for the length of the call.
        received = args;
        return Value();
    }));
    event::dispatch(list, {true, false});
    EXPECT_EQ(received, (lang::Args{true, false}));
}

TEST(EventMap_String_func_Bool_Bool_Void, MakesOneListPerKeyAndRemembersTheKeysInOrder)
{
    event::EventMap_String_func_Bool_Bool_Void map;
    EXPECT_FALSE(map.hasEvents());
    // getEvent() does not create: an unknown key gives null.
    EXPECT_EQ(map.getEvent("jump"), nullptr);

    event::EventPtr jump = map.getOrCreateEvent("jump");
    // A second request for a key returns the list made before and does not enter the key again, so
    // keys ends up with two names in the order of first use.
    EXPECT_EQ(map.getOrCreateEvent("jump"), jump);
    map.getOrCreateEvent("left");
    EXPECT_EQ(map.keys, (std::vector<std::string>{"jump", "left"}));
    EXPECT_EQ(map.getEvent("jump"), jump);
    EXPECT_TRUE(map.hasEvents());
}

} // namespace event_test
