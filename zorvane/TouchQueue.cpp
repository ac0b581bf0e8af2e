/*
 * Delays some touch events to keep a begin and an end of one id from going out in the same logic
 * step. arrive either delivers an event through handOver or stores it through keep, judged by what
 * already waits and by the ids recorded in begun and ended. stepEnded has to run after each logic
 * step, since it empties those records and releases what may go.
 */
#include "zorvane/TouchQueue.h"

#include "platform/display/Event.h"

#include <algorithm>
#include <utility>

namespace zorvane {

using platform::display::TouchEvent;
using platform::display::TouchEventPtr;

namespace {

bool is(const TouchEvent& event, const char* type) { return event.type == type; }

} // namespace

bool TouchQueue::mustWait(const TouchEvent& event) const
{
    if (is(event, platform::display::TOUCH_BEGIN)) return ended.contains(event.touchPointID);
    if (is(event, platform::display::TOUCH_END)) return begun.contains(event.touchPointID);
    return false;
}

bool TouchQueue::holds(int id) const
{
    return std::any_of(queue.begin(), queue.end(), [id](const TouchEventPtr& waiting) { return waiting->touchPointID == id; });
}

void TouchQueue::arrive(const TouchEventPtr& event)
{
    // Both tests are needed: mustWait is false for a move, yet a move must not overtake a waiting
    // begin of its id.
    if (holds(event->touchPointID) || mustWait(*event)) {
        keep(event);
    } else {
        handOver(event);
    }
}

void TouchQueue::keep(const TouchEventPtr& event)
{
    const int id = event->touchPointID;
    const auto sameId = [id](const TouchEventPtr& waiting) { return waiting->touchPointID == id; };
    // Searching from the back finds the newest waiting event of this id, even with other ids
    // queued behind it.
    const auto last = std::find_if(queue.rbegin(), queue.rend(), sameId);
    const auto lastIs = [&](const char* type) { return last != queue.rend() && is(**last, type); };
    if (is(*event, platform::display::TOUCH_MOVE) && lastIs(platform::display::TOUCH_MOVE)) {
        *last = event;
        return;
    }
    if (is(*event, platform::display::TOUCH_END) && lastIs(platform::display::TOUCH_END)) return;
    if (is(*event, platform::display::TOUCH_BEGIN)) {
        const bool beginWaits = std::any_of(queue.begin(), queue.end(), [&](const TouchEventPtr& waiting) {
            return sameId(waiting) && is(*waiting, platform::display::TOUCH_BEGIN);
        });
        if (beginWaits) {
            // The waiting touch takes this one's place: its end is now this touch's end.
            if (lastIs(platform::display::TOUCH_END)) queue.erase(std::next(last).base());
            return;
        }
    }
    queue.push_back(event);
}

void TouchQueue::handOver(const TouchEventPtr& event)
{
    // Recorded before delivery, so an event that arrives while deliver runs is already judged
    // against this one.
    if (is(*event, platform::display::TOUCH_BEGIN)) begun.insert(event->touchPointID);
    if (is(*event, platform::display::TOUCH_END)) ended.insert(event->touchPointID);
    deliver(event);
}

void TouchQueue::stepEnded()
{
    begun.clear();
    ended.clear();
    std::set<int> stillHeld;
    // The old contents are moved out first because the loop refills queue. With a begin and an end
    // of id 0 waiting, the begin goes now and enters begun, so the end is queued again until the
    // next call.
    for (const TouchEventPtr& event : std::exchange(queue, {})) {
        const int id = event->touchPointID;
        if (stillHeld.contains(id) || mustWait(*event)) {
            queue.push_back(event);
            stillHeld.insert(id);
        } else {
            handOver(event);
        }
    }
}

void TouchQueue::flush()
{
    // mustWait is not asked here, so a begin and its end may go out together. The sets are cleared
    // afterwards because handOver fills them.
    for (const TouchEventPtr& event : std::exchange(queue, {})) handOver(event);
    begun.clear();
    ended.clear();
}

void TouchQueue::clear()
{
    queue.clear();
    begun.clear();
    ended.clear();
}

} // namespace zorvane
