#include "kiln/net/http_client.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"
#include "kiln/net/http_delivery.h"
#include "kiln/net/http_transfer.h"

namespace kiln {

// State the worker and the queued deliveries share with the client. Deliveries
// hold it by shared_ptr, so one that reaches the main thread after the client
// is gone finds `closed` set and does nothing.
struct HttpClient::Shared : HttpDeliveryState {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<HttpRequest> queue;
    std::atomic<bool> stopping{false};
};

HttpClient& HttpClient::instance() {
    // The Director is made first so that it is destroyed after the client at exit.
    Director::instance();
    static HttpClient client;
    return client;
}

// libcurl starts here and not on the worker. OpenSSL, which it starts, hands
// its clean-up to atexit, and exit handlers run newest first: started on the
// worker, that clean-up came before the destructor of the game's client (a
// static) and freed OpenSSL's locks while a worker still starting up or in a
// transfer at exit was using them. Started before the client is complete, it
// runs after the client has joined its worker.
HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) { HttpTransfer::startLibrary(); }

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stopping = true;
        shared_->closed = true;
        shared_->queue.clear();
        ++shared_->generation;
    }
    shared_->wake.notify_all();
    if (worker_.joinable()) worker_.join();
}

void HttpClient::setTimeoutForConnect(double seconds) {
    connectTimeout_ = seconds > 0 ? seconds : kDefaultConnectTimeout;
}

void HttpClient::setTimeoutForRead(double seconds) { readTimeout_ = seconds > 0 ? seconds : kDefaultReadTimeout; }

void HttpClient::setTimeoutForTotal(double seconds) {
    totalTimeout_ = seconds > 0 ? seconds : kDefaultTotalTimeout;
}

void HttpClient::setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes > 0 ? bytes : kDefaultMaxResponseBytes; }

size_t HttpClient::pendingCount() const { return shared_->pending; }

void HttpClient::cancelAll() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->queue.clear();
        ++shared_->generation;
    }
    shared_->pending = 0;
}

void HttpClient::send(HttpRequest request) {
    if (const char* problem = requestProblem(request)) {
        postHttpFailure(shared_, std::move(request), problem);
        return;
    }
    if (request.connectTimeout <= 0) request.connectTimeout = connectTimeout_;
    if (request.readTimeout <= 0) request.readTimeout = readTimeout_;
    if (request.totalTimeout <= 0) request.totalTimeout = totalTimeout_;
    if (request.maxResponseBytes == 0) request.maxResponseBytes = maxResponseBytes_;
    ++shared_->pending;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->queue.push_back(std::move(request));
    }
    shared_->wake.notify_one();
    if (!worker_.joinable()) startWorker();
}

void HttpClient::startWorker() {
    worker_ = std::thread([shared = shared_] {
        HttpTransfer transfer;
        for (;;) {
            HttpRequest request;
            uint64_t generation = 0;
            {
                std::unique_lock<std::mutex> lock(shared->mutex);
                shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
                if (shared->stopping) return;
                request = std::move(shared->queue.front());
                shared->queue.pop_front();
                generation = shared->generation;
            }
            auto cancelled = [&] { return shared->stopping || shared->generation != generation; };
            HttpResponse response = transfer.perform(request, cancelled);
            // Posting under the lock means a client being destroyed cannot miss it
            // and nothing is posted once the destructor has begun.
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (cancelled()) {
                // The callback may hold the game's objects, whose reference
                // counts are not atomic: it is let go on the main thread too.
                postToMainThread([callback = std::move(request.callback)] {});
                continue;
            }
            postToMainThread(makeHttpDelivery(shared, generation, std::move(request.url), std::move(request.callback),
                                          std::move(response)));
        }
    });
}

}  // namespace kiln
