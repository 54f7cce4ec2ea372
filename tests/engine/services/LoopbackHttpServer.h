#pragma once
// A tiny HTTP collector on 127.0.0.1 for the statistics sender's tests: it
// records the body lines of each POST and answers 200, 500, 400 (the lines
// not taken), or holds the answer until released. Every wait is bounded.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace roomy_test {

class LoopbackHttpServer {
public:
    enum class Mode { Ok, Fail, Reject, Hold };

    // Binds a free loopback port. Not listening, the port refuses connections
    // (a collector that is down) and stays reserved for this server.
    explicit LoopbackHttpServer(bool listening = true);
    void Listen();
    ~LoopbackHttpServer();

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/batch"; }
    void SetMode(Mode mode);
    void Release();  // held requests answer now

    std::vector<std::string> Lines() const;
    std::vector<std::size_t> BatchSizes() const;  // lines per accepted request
    int requests() const;
    int held() const;
    bool WaitForLines(std::size_t n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    bool WaitForHeld(int n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

private:
    void Serve();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Mode mode_ = Mode::Ok;
    bool released_ = false;
    int requests_ = 0;
    int held_ = 0;
    std::vector<std::string> lines_;
    std::vector<std::size_t> batches_;
    std::thread thread_;
};

}  // namespace roomy_test
