#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the HTTP client and promotion feed
// tests. It listens on an ephemeral port, serves one connection at a time on
// its own thread, answers every request through a handler, closes the
// connection after each answer, and stops when destroyed or when its lifetime
// (30 s unless told) runs out, whichever comes first. Besides plain answers it
// can wait before answering, drip an answer a few bytes at a time, or never
// answer.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_net {

struct ReceivedRequest {
    std::string method;
    std::string target;  // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Every byte the client sent for this request: request line, headers, body.
    std::string raw;

    // The first header of that name (case-insensitive), or "" when absent.
    std::string header(const std::string& name) const;
    int headerCount(const std::string& name) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> extraHeaders;  // whole lines without CRLF
    // false: no Content-Length; the answer ends when the server closes.
    bool withLength = true;
    // Read the request, then never answer (until the client hangs up or the server stops).
    bool silent = false;
    // Wait this long before the first byte of the answer.
    int delayMs = 0;
    // When above 0: send the answer this many bytes at a time, `dripIntervalMs` apart.
    size_t dripBytes = 0;
    int dripIntervalMs = 0;
    // When above 0: the head promises the whole body, then the connection is closed after this many bytes of it.
    size_t cutAfterBytes = 0;
};

inline Reply makeReply(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// A handler for a server that reads every request and never answers.
inline Reply silentReply(const ReceivedRequest&) {
    Reply reply;
    reply.silent = true;
    return reply;
}

class LocalHttpServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;
    explicit LocalHttpServer(Handler handler, std::chrono::seconds lifetime = std::chrono::seconds(30));
    ~LocalHttpServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // Requests read so far (safe to call while the server runs).
    std::vector<ReceivedRequest> received() const;
    // Connections that have been fully handled (answered and closed).
    int handled() const { return handled_; }

    // A port on 127.0.0.1 that nothing listens on.
    static int closedPort();

private:
    void run();
    void serve(int fd);
    bool readRequest(int fd, ReceivedRequest& out);
    bool running() const;

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stop_{false};
    std::atomic<int> handled_{0};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
    std::thread thread_;
};

}  // namespace testing_net
