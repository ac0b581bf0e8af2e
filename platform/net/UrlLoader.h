#pragma once

#include "platform/display/Event.h"
#include "platform/display/EventDispatcher.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {

// Sent by a loader: the whole answer has arrived with a success status, or the request failed
// (no answer, an error status, the time limit). A failure sends no "complete".
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* IO_ERROR = "ioError";

struct UrlRequest {
    std::string url;
    // "GET" or "POST".
    std::string method = "GET";
    // Sent as the body of a POST, as a form ("a=1&b=2"); none sends an empty body.
    std::optional<std::string> data{};
};

// One web request, loading from the moment it is made. Its events are sent on the main thread
// between frames (from the posted work of platform/app/MainQueue), never inside a frame and
// never while the caller is still in load(), so listeners added right after load() hear them.
// Only http and https addresses are loaded; anything else fails with a trace.
class UrlLoader : public display::EventDispatcher {
public:
    static std::shared_ptr<UrlLoader> load(const UrlRequest& request);

    // The answer's bytes as text, once complete.
    std::string data;
    // The answer's HTTP status; 0 while none arrived.
    int status = 0;

    const std::string& url() const { return address; }
    // Still loading: no event has been sent and close() was not called.
    bool isOpen() const { return open; }
    // Stops loading; no event follows. Nothing for a loader that is done.
    void close();

    // Called by the transfer backend when the request ended: sends "complete" or "ioError".
    void finish(int status, std::string answer, const std::string& error);

    explicit UrlLoader(std::string url) : address(std::move(url)) {}

private:
    void send(const std::string& type);

    std::string address;
    bool open = true;
};

using UrlLoaderPtr = std::shared_ptr<UrlLoader>;

// The events a loader sends. The event keeps its loader: a listener that keeps the event can
// still read the answer through its target once the request is over.
class LoaderEvent : public display::Event {
public:
    LoaderEvent(std::string type, UrlLoaderPtr loader)
        : display::Event(std::move(type), loader), loader(std::move(loader))
    {
    }

    const UrlLoaderPtr loader;
};

// The longest a request may take, connection included, ms (default 30 000).
void setRequestTimeout(double ms);
double requestTimeout();
// The largest answer kept, bytes; a longer one fails (default 16 MiB).
inline constexpr std::size_t MAX_ANSWER_BYTES = 16u << 20;
// Requests still loading.
std::size_t openRequests();
// Closes every request without events and restores the default time limit (tests; shutdown).
void closeAllRequests();

} // namespace platform::net
