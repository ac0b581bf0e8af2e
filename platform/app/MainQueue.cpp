#include "platform/app/MainQueue.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace platform::app {

namespace {

struct Posted {
    double due = 0; // ms on the queue's clock; 0 for work without a delay
    std::function<void()> work;
};

double systemClock()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The one place where another thread meets the main thread: a completion may arrive on a
// service's own thread, so the queue takes a lock.
struct Queue {
    std::mutex lock;
    std::vector<Posted> waiting;
    std::function<double()> clock = systemClock;
};

Queue& queue()
{
    static Queue instance;
    return instance;
}

void post(double delayMs, std::function<void()> work)
{
    Queue& q = queue();
    const std::lock_guard<std::mutex> held(q.lock);
    q.waiting.push_back({delayMs > 0 ? q.clock() + delayMs : 0, std::move(work)});
}

} // namespace

void postToMainThread(std::function<void()> work) { post(0, std::move(work)); }

void postToMainThreadAfter(double delayMs, std::function<void()> work) { post(delayMs, std::move(work)); }

void runPostedWork()
{
    std::vector<Posted> due;
    {
        Queue& q = queue();
        const std::lock_guard<std::mutex> held(q.lock);
        const double now = q.clock();
        std::vector<Posted> later;
        for (auto& posted : q.waiting) (posted.due <= now ? due : later).push_back(std::move(posted));
        q.waiting.swap(later);
    }
    for (const auto& posted : due) posted.work();
}

void clearPostedWork()
{
    Queue& q = queue();
    const std::lock_guard<std::mutex> held(q.lock);
    q.waiting.clear();
    q.clock = systemClock;
}

void setPostedWorkClock(std::function<double()> clock)
{
    Queue& q = queue();
    const std::lock_guard<std::mutex> held(q.lock);
    q.clock = std::move(clock);
}

} // namespace platform::app
