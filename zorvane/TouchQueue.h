#pragma once

#include "platform/display/TouchEvent.h"

#include <deque>
#include <functional>
#include <set>

namespace zorvane {

// Keeps every touch at least one logic step long. A button looks at the fingers on it once per
// step, so a touch that begins and ends between two steps (a quick tap, a quick click of the
// mouse standing in for a finger) would press nothing. The queue hands a touch event on at
// once, except:
// - an end whose begin was handed on since the last step ends waits until after the next step;
// - a begin whose id ended since the last step ends waits likewise (the mouse's touch has the
//   same id every time, and a button would see the same finger held on);
// - anything behind a waiting event of its id waits behind it, so each id keeps its order.
// Other touches are not held up: fingers landing or lifting together go on together.
//
// What waits is bounded, so a flood of taps (an autoclicker) delays nothing by more than three
// steps: a tap of an id that already has a whole tap waiting joins that tap (the waiting end is
// taken out, the new begin dropped, the new end closes it), consecutive waiting moves of an id
// keep the latest, and a second end in a row of an id is dropped. Every begin handed on gets
// its end, so the touch count and the table of touches that are down stay right.
//
// Only the input's own side goes through the queue: the engine's touch lists (whenMTStarted,
// whenMTDragged, whenMTEnded), the table of touches that are down and the touch count. A held
// event goes on from Input::update after a logic step (stepEnded), and a frame that runs several
// steps may hand it on between two of them rather than at the frame's start; at a scene switch it
// goes on from Engine::cleanup (Input::endScene, flush) instead. Anything else that listens to
// the stage's touches, and the gesture agent on the root, gets each event the moment the
// platform sends it, so they can see a quick tap end a step or more before the buttons do.
class TouchQueue {
public:
    using Deliver = std::function<void(const platform::display::TouchEventPtr&)>;

    // `deliver` hands an event to the input's touch handlers.
    explicit TouchQueue(Deliver deliver) : deliver(std::move(deliver)) {}

    void arrive(const platform::display::TouchEventPtr& event);
    // After a logic step: what may go on now goes, in order.
    void stepEnded();
    // Everything that waits goes on now, in order, and the step starts afresh: at a scene
    // switch, so that no touch of the old scene reaches the new scene's listeners.
    void flush();
    void clear();

private:
    bool mustWait(const platform::display::TouchEvent& event) const;
    bool holds(int id) const;
    void keep(const platform::display::TouchEventPtr& event);
    void handOver(const platform::display::TouchEventPtr& event);

    Deliver deliver;
    std::deque<platform::display::TouchEventPtr> queue;
    // Ids handed on since the last step ended.
    std::set<int> begun;
    std::set<int> ended;
};

} // namespace zorvane
