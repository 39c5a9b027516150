#pragma once
// Sends HTTP requests on one worker thread and hands every answer to the main
// thread: the callback runs inside the Director's scheduler tick, never on the
// worker, and is destroyed there too, whether it ran or its request was
// cancelled. Requests run one at a time, in the order they were sent.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "kiln/net/http_request.h"
#include "kiln/net/net_settings.h"

namespace kiln {

class HttpClient {
public:
    static constexpr double kDefaultConnectTimeout = net_settings::kConnectTimeout;
    static constexpr double kDefaultReadTimeout = net_settings::kReadTimeout;
    static constexpr double kDefaultTotalTimeout = net_settings::kTotalTimeout;
    static constexpr size_t kDefaultMaxResponseBytes = net_settings::kMaxResponseBytes;

    // The game's shared client (lives until the process exits).
    static HttpClient& instance();

    HttpClient();
    // Cancels queued and running requests (their callbacks never run) and joins the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request. Anything but an http:// or https:// URL, or a header
    // line with a line break in it, fails at once with an error answer, which
    // is still delivered through the scheduler like any other answer.
    void send(HttpRequest request);

    // Defaults for requests that leave their own at 0. Read when a request is sent.
    void setTimeoutForConnect(double seconds);
    void setTimeoutForRead(double seconds);
    void setTimeoutForTotal(double seconds);
    void setMaxResponseBytes(size_t bytes);
    double getTimeoutForConnect() const { return connectTimeout_; }
    double getTimeoutForRead() const { return readTimeout_; }
    double getTimeoutForTotal() const { return totalTimeout_; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    // Drops queued requests, stops the running one and throws away answers not
    // yet delivered; none of their callbacks run. The client stays usable.
    void cancelAll();

    // Requests sent whose answers have not been delivered or cancelled yet.
    size_t pendingCount() const;

private:
    struct Shared;
    void startWorker();

    double connectTimeout_ = kDefaultConnectTimeout;
    double readTimeout_ = kDefaultReadTimeout;
    double totalTimeout_ = kDefaultTotalTimeout;
    size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace kiln
