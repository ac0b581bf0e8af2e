/*
 * Takes a request from load() to its closing event: the backend later calls finish(), which sends
 * COMPLETE or IO_ERROR, unless close() came first. Both clear the open flag, so whichever runs
 * second does nothing.
 */
#include "platform/net/UrlLoader.h"

#include "platform/net/Transfers.h"
#include "zorvane/lang/Trace.h"

namespace platform::net {

namespace {

constexpr double DEFAULT_TIMEOUT_MS = 30'000;
double timeoutMs = DEFAULT_TIMEOUT_MS;

} // namespace

std::shared_ptr<UrlLoader> UrlLoader::load(const UrlRequest& request)
{
    auto loader = std::make_shared<UrlLoader>(request.url);
    startTransfer(loader, request, timeoutMs);
    return loader;
}

void UrlLoader::close()
{
    if (!open) return;
    open = false;
    // The transfer may hold the last reference to this loader.
    const auto keep = shared_from_this();
    cancelTransfer(*this);
}

void UrlLoader::finish(int answerStatus, std::string answer, const std::string& error)
{
    if (!open) return;
    // Cleared before any event is sent, so a listener that calls close() returns at once.
    open = false;
    status = answerStatus;
    // A failed load keeps its status but leaves data untouched.
    if (!error.empty()) {
        zorvane::lang::trace("Cannot load " + address + ": " + error);
        send(IO_ERROR);
        return;
    }
    data = std::move(answer);
    send(COMPLETE);
}

void UrlLoader::send(const std::string& type)
{
    auto self = std::dynamic_pointer_cast<UrlLoader>(shared_from_this());
    dispatchEvent(std::make_shared<LoaderEvent>(type, self));
}

// Read when load() starts a transfer, so it affects later loads only.
void setRequestTimeout(double ms) { timeoutMs = ms; }

double requestTimeout() { return timeoutMs; }

std::size_t openRequests() { return runningTransfers(); }

void closeAllRequests()
{
    cancelAllTransfers();
    timeoutMs = DEFAULT_TIMEOUT_MS;
}

} // namespace platform::net
