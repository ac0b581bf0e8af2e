/*
 * Exercises the bookkeeping that remembers which callback was put on which event, so that one call
 * can take them all off again. Each test adds a callback to an event and registers the same pair
 * with the records as a separate step, then checks the event after removeAllListeners.
 */
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/event/ListenerRecords.h"
#include "zorvane/lang/Function.h"

#include <gtest/gtest.h>

namespace listener_records_test {

using namespace zorvane;
using lang::Value;

namespace {

// The closure holds a reference to count, so the counter must outlive every call of the callback.
Value counter(int& count)
{
    return lang::Function::closure([&count](const lang::Args&) {
        ++count;
        return Value();
    });
}

} // namespace

TEST(ListenerRecords, TakesEveryRecordedCallbackOffItsListAndLeavesTheOthers)
{
    auto own = event::makeEvent();
    auto other = event::makeEvent();
    int recorded = 0, foreign = 0;
    Value mine = counter(recorded);
    Value theirs = counter(foreign);
    own->add(mine);
    other->add(mine);
    other->add(theirs);

    event::ListenerRecords records;
    records.registerListener(own, mine);
    records.registerListener(other, mine);
    EXPECT_EQ(records.allEventReferences.size(), 2u);

    records.removeAllListeners();
    EXPECT_EQ(own->length, 0);
    // Two callbacks were added here and only mine was recorded, so 2 - 1 leaves theirs.
    EXPECT_EQ(other->length, 1);
    EXPECT_TRUE(other->has(theirs));
    EXPECT_TRUE(records.allEventReferences.empty());
}

TEST(ListenerRecords, DoNotKeepAListAliveAndSkipOneThatIsGone)
{
    int count = 0;
    Value callback = counter(count);
    event::ListenerRecords records;
    // Watches the list without owning it: it expires at the end of the block only if the records
    // hold no owning pointer.
    std::weak_ptr<event::Event> gone;
    {
        auto list = event::makeEvent();
        list->add(callback);
        records.registerListener(list, callback);
        gone = list;
    }
    EXPECT_TRUE(gone.expired());
    records.removeAllListeners();
    EXPECT_TRUE(records.allListeners.empty());
}

TEST(ListenerRecords, RemovingDuringADispatchSkipsNoneOfTheOtherListeners)
{
    // A listener that detaches its owner's records (the owner dies in its own update).
    auto list = event::makeEvent();
    event::ListenerRecords records;
    std::string calls;
    Value a = lang::Function::closure([&](const lang::Args&) {
        calls += 'A';
        // Runs while dispatch is still walking the list. B sits directly behind A, so it is the
        // one missed if the removal shifted the walk.
        records.removeAllListeners();
        return Value();
    });
    Value b = lang::Function::closure([&](const lang::Args&) {
        calls += 'B';
        return Value();
    });
    list->add(a);
    list->add(b);
    records.registerListener(list, a);
    event::dispatch(list);
    EXPECT_EQ(calls, "AB");
    EXPECT_EQ(list->length, 1);
}

} // namespace listener_records_test
