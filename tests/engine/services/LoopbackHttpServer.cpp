/*
 * Runs a small HTTP server on a worker thread so that a test can steer its answers and inspect
 * what arrived. The constructor reserves a port, Listen starts the thread, and Serve passes one
 * connection at a time to Handle, which reads a request, records it and replies. The counters,
 * recorded lines and mode are shared with the test thread under one mutex, and one condition
 * variable wakes both waiting tests and a held request. Listen must run before any client can
 * connect.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace roomy_test {
namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 lets the kernel choose, so the real number has to be read back from the
// socket.
int PortOf(int fd) {
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &size);
    return ntohs(bound.sin_port);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(bool listening) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(listener_);
        throw std::runtime_error("cannot bind a loopback port");
    }
    port_ = PortOf(listener_);
    if (listening) Listen();
}

void LoopbackHttpServer::Listen() {
    // A joinable thread means the server already runs, so a second call does nothing.
    if (thread_.joinable()) return;
    if (::listen(listener_, 16) != 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port_));
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: the flag ends the Serve loop, Release wakes a handler parked in Hold, and
    // only after the join is the listener closed, since the thread polls it until then.
    stop_ = true;
    Release();
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

void LoopbackHttpServer::SetMode(Mode mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = mode;
    // Clears an earlier Release, so that the next Hold request really waits.
    released_ = false;
}

void LoopbackHttpServer::Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

std::vector<std::string> LoopbackHttpServer::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::size_t> LoopbackHttpServer::BatchSizes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return batches_;
}

int LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LoopbackHttpServer::held() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

bool LoopbackHttpServer::WaitForLines(std::size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is tested before sleeping, so lines that arrived earlier count at once; false
    // means the limit passed first.
    return changed_.wait_for(lock, limit, [&] { return lines_.size() >= n; });
}

bool LoopbackHttpServer::WaitForHeld(int n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return held_ >= n; });
}

void LoopbackHttpServer::Serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms timeout lets an idle loop notice stop_ without a connection to wake it.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Handle(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Handle(int client) {
    std::string data;
    char buffer[4096];
    std::size_t bodyStart = std::string::npos, length = 0;
    // Read the head, then Content-Length bytes of body; give up after 5 s of silence.
    for (;;) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<std::size_t>(n));
        if (bodyStart == std::string::npos) {
            const std::size_t end = data.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            bodyStart = end + 4;
            const std::size_t at = data.find("Content-Length: ");
            // The header name with its colon and space is 16 characters, and stoul stops at the
            // line end. Without the header, length stays 0 and the request is complete at the
            // blank line.
            if (at != std::string::npos && at < end) length = std::stoul(data.substr(at + 16));
        }
        if (data.size() >= bodyStart + length) break;
    }
    Mode mode;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Counts each fully read request, refused ones included; one given up on above never gets
        // here.
        ++requests_;
        mode = mode_;
        if (mode == Mode::Hold) {
            ++held_;
            changed_.notify_all();
            // Waiting gives up the mutex, so the test can still call Release or read the counters.
            // After 10 s the request goes on as if released.
            changed_.wait_for(lock, std::chrono::seconds(10), [&] { return released_; });
        }
        if (mode != Mode::Fail && mode != Mode::Reject) {
            std::istringstream body(data.substr(bodyStart, length));
            const std::size_t before = lines_.size();
            for (std::string line; std::getline(body, line);) {
                if (!line.empty()) lines_.push_back(line);
            }
            // Blank lines are not counted: a body of "a", an empty line and "b" gives a batch of
            // 2.
            batches_.push_back(lines_.size() - before);
        }
        changed_.notify_all();
    }
    const std::string answer = mode == Mode::Fail     ? "HTTP/1.1 500 Internal Server Error\r\n"
                               : mode == Mode::Reject ? "HTTP/1.1 400 Bad Request\r\n"
                                                      : "HTTP/1.1 200 OK\r\n";
    const std::string reply = answer + "Content-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace roomy_test
