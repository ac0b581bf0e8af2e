/*
 * Runs a small blocking server on one thread: serve() polls the listener, handle() reads a
 * request, records it and answers by path. Connections are taken one at a time, so a slow client
 * delays the next. The test's thread talks to the serving thread through two atomic flags and
 * through the held, seen and image members, which the lock guards.
 */
#include "support/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorvane::testsupport {

namespace {

void sendAll(int fd, const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send() may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += std::size_t(n);
    }
}

std::string answer(int status, const std::string& body)
{
    const char* reason = status == 200 ? "OK" : "Not Found";
    return "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Reads one request: the head, then as many body bytes as Content-Length says (a bounded wait).
bool readRequest(int fd, std::string& method, std::string& path, std::string& body)
{
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    // At most 200 polls of 50 ms, so a silent client holds the thread for about 10 seconds. If the
    // head came but the body stayed short, the request is still accepted with what arrived.
    for (int rounds = 0; rounds < 200; ++rounds) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, std::size_t(n));
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd == std::string::npos) continue;
            // The name is matched in exactly this case and only counts inside the head, not in the
            // body. It is 15 characters long, so "Content-Length: 5" leaves " 5", which stoul
            // reads as 5.
            const std::size_t length = data.find("Content-Length:");
            if (length != std::string::npos && length < headEnd) wanted = std::stoul(data.substr(length + 15));
        }
        if (data.size() >= headEnd + 4 + wanted) break;
    }
    if (headEnd == std::string::npos) return false;
    // For "GET /hello HTTP/1.0" the spaces are at 3 and 10, so the path is the 6 characters from
    // 4.
    const std::size_t firstSpace = data.find(' ');
    const std::size_t secondSpace = data.find(' ', firstSpace + 1);
    method = data.substr(0, firstSpace);
    path = data.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    body = data.substr(headEnd + 4);
    return true;
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
        failure = std::string("socket: ") + std::strerror(errno);
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system picks a free port
    socklen_t size = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        failure = std::string("loopback socket: ") + std::strerror(errno);
        ::close(listener);
        // Keeps stop() from closing the same descriptor a second time; port is still 0, so
        // started() reports false.
        listener = -1;
        return;
    }
    port = ntohs(address.sin_port);
    // Started last, when the listener and port are final, since the thread uses the listener
    // without the lock.
    thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() { stop(); }

std::string LocalHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// Only raises the flag; the serving thread sends the answers at its next turn. The flag stays up,
// so later held requests are answered too.
void LocalHttpServer::release() { released = true; }

void LocalHttpServer::setImage(std::string pngBytes)
{
    std::lock_guard guard(lock);
    image = std::move(pngBytes);
}

void LocalHttpServer::stop()
{
    stopping = true;
    // Joining before the close makes sure the thread is no longer polling the listener. The thread
    // notices the flag after a poll of at most 20 ms, or after the request in hand. A second
    // stop() finds nothing left to do.
    if (thread.joinable()) thread.join();
    if (listener >= 0) ::close(listener);
    listener = -1;
    std::lock_guard guard(lock);
    for (int fd : held) ::close(fd);
    held.clear();
}

std::vector<std::string> LocalHttpServer::requests() const
{
    std::lock_guard guard(lock);
    return seen;
}

void LocalHttpServer::serve()
{
    while (!stopping) {
        if (released) {
            std::lock_guard guard(lock);
            for (int fd : held) {
                sendAll(fd, answer(200, "late"));
                ::close(fd);
            }
            held.clear();
        }
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection >= 0) handle(connection);
    }
}

void LocalHttpServer::handle(int connection)
{
    std::string method, path, body;
    if (!readRequest(connection, method, path, body)) {
        ::close(connection);
        return;
    }
    // Taken only after the request has been read, so a slow client does not block requests() or
    // setImage(). The request is recorded before its answer goes out, so a client that has its
    // answer will find it in requests().
    std::lock_guard guard(lock);
    seen.push_back(method + " " + path);
    if (path == "/held") {
        // The descriptor now belongs to held and stays open; serve() closes it after the late
        // answer, or stop() closes it unanswered.
        held.push_back(connection);
        return;
    }
    if (path == "/hello") {
        sendAll(connection, answer(200, "hello"));
    } else if (path == "/echo") {
        sendAll(connection, answer(200, method + " " + body));
    } else if (path == "/image") {
        sendAll(connection, answer(200, image));
    } else {
        sendAll(connection, answer(404, "missing"));
    }
    ::close(connection);
}

} // namespace zorvane::testsupport
