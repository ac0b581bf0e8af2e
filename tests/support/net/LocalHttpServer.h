#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zorvane::testsupport {

// A tiny HTTP/1.0 server on a free loopback port, for tests of web requests. It answers by path:
//   /hello    200, body "hello"
//   /echo     200, body "<method> <body of the request>"
//   /image    200, the PNG bytes given to setImage
//   /missing  404
//   /held     nothing until release() is called, then 200 "late"
// Any other path gets 404. It serves from a thread of its own until it goes (or stop()).
class LocalHttpServer {
public:
    // Not started (with the reason in `error`) when no loopback socket can be had.
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool started() const { return port != 0; }
    const std::string& error() const { return failure; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    // Answers the held requests.
    void release();
    void setImage(std::string pngBytes);
    // Closes the socket: later requests find nobody listening.
    void stop();
    // The requests served so far, as "<method> <path>".
    std::vector<std::string> requests() const;

private:
    void serve();
    void handle(int connection);

    int listener = -1;
    int port = 0;
    std::string failure;
    std::atomic<bool> stopping{false};
    std::atomic<bool> released{false};
    std::thread thread;
    mutable std::mutex lock;
    std::vector<int> held;
    std::vector<std::string> seen;
    std::string image;
};

} // namespace zorvane::testsupport
