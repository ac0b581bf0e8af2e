#include "platform/app/MainQueue.h"

#include <mutex>
#include <vector>

namespace platform::app {

namespace {

// The one place where another thread meets the main thread: a completion may arrive on a
// service's own thread, so the queue takes a lock.
struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> waiting;
};

Queue& queue()
{
    static Queue instance;
    return instance;
}

} // namespace

void postToMainThread(std::function<void()> work)
{
    Queue& q = queue();
    const std::lock_guard<std::mutex> held(q.lock);
    q.waiting.push_back(std::move(work));
}

void runPostedWork()
{
    std::vector<std::function<void()>> due;
    {
        Queue& q = queue();
        const std::lock_guard<std::mutex> held(q.lock);
        due.swap(q.waiting);
    }
    for (const auto& work : due) work();
}

void clearPostedWork()
{
    Queue& q = queue();
    const std::lock_guard<std::mutex> held(q.lock);
    q.waiting.clear();
}

} // namespace platform::app
