// The browser's HttpClient: the same contract as the desktop's (requests one
// at a time in the order sent, 2xx only, time-outs, a size cap, cancellation,
// answers on the main thread from the scheduler), on the browser's own
// transfers (emscripten_fetch). There is no worker: the browser runs the
// transfer and calls back on the main thread between frames. The browser
// tells no connect or idle time apart, so the overall deadline holds
// (XMLHttpRequest.timeout). A server that does not let the page read its
// answer (no CORS headers) looks to the page like no answer at all.
#include "kiln/net/http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <deque>
#include <string>
#include <vector>

#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"
#include "kiln/net/http_delivery.h"

namespace kiln {

struct Transfer;

// A request waiting its turn, with what turns its answer into the delivery.
struct Queued {
    HttpRequest request;
    std::function<std::function<void()>(HttpResponse)> deliver;
};

// The client's state, which the browser's callbacks reach through their transfer.
struct WebHttpState : HttpDeliveryState {
    std::deque<Queued> queue;
    Transfer* running = nullptr;
};

struct HttpClient::Shared : WebHttpState {};

namespace kiln_web_http {
// Entry points for the transfers' callbacks, which only see the Transfer.
void finish(Transfer* t, HttpResponse response);
void startNext(const std::shared_ptr<WebHttpState>& shared);
}  // namespace kiln_web_http

struct Transfer {
    uint64_t id = 0;
    std::shared_ptr<WebHttpState> shared;
    uint64_t generation = 0;
    HttpRequest request;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerParts;  // the name and value strings the fetch points at
    std::vector<const char*> headerPointers;
    bool closing = false;   // closed by us: the error callback that follows is ours
    bool tooLarge = false;  // the answer passed the cap
    std::function<std::function<void()>(HttpResponse)> deliver;
};

namespace {

// Transfers not finished yet, by id: a call the browser makes later finds
// whether its transfer is still there.
std::map<uint64_t, Transfer*>& liveTransfers() {
    static std::map<uint64_t, Transfer*> live;
    return live;
}

std::string describeFailure(const emscripten_fetch_t* fetch) {
    if (fetch->status == 0) {
        std::string text = fetch->statusText;
        if (text.find("imed out") != std::string::npos) return "timed out";
        return "no answer (offline, blocked, or the server does not let this page read it: no CORS headers)";
    }
    return "HTTP status " + std::to_string(fetch->status);
}

// Stops a transfer whose answer is past the cap, once the browser's callback
// that found it has returned.
void closeTooLarge(void* arg) {
    auto found = liveTransfers().find(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(arg)));
    if (found == liveTransfers().end()) return;  // finished meanwhile
    Transfer* t = found->second;
    if (!t->fetch) return;
    t->closing = true;
    emscripten_fetch_close(t->fetch);
    t->fetch = nullptr;
    HttpResponse response;
    response.tag = t->request.tag;
    response.error = "the answer is larger than " + std::to_string(t->request.maxResponseBytes) + " bytes";
    kiln_web_http::finish(t, std::move(response));
}

void onProgress(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t->closing || t->tooLarge) return;
    uint64_t seen = fetch->totalBytes > 0 ? fetch->totalBytes : fetch->dataOffset + fetch->numBytes;
    if (seen > t->request.maxResponseBytes) {
        t->tooLarge = true;
        emscripten_async_call(closeTooLarge, reinterpret_cast<void*>(static_cast<uintptr_t>(t->id)), 0);
    }
}

void onSuccess(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.tag = t->request.tag;
    response.statusCode = fetch->status;
    if (fetch->numBytes > t->request.maxResponseBytes || t->tooLarge) {
        response.error = "the answer is larger than " + std::to_string(t->request.maxResponseBytes) + " bytes";
    } else if (fetch->status >= 200 && fetch->status < 300) {
        response.succeeded = true;
        response.body.assign(reinterpret_cast<const uint8_t*>(fetch->data),
                             reinterpret_cast<const uint8_t*>(fetch->data) + fetch->numBytes);
    } else {
        response.error = describeFailure(fetch);
    }
    t->closing = true;
    emscripten_fetch_close(fetch);
    t->fetch = nullptr;
    kiln_web_http::finish(t, std::move(response));
}

void onError(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t->closing) return;  // closed by us; whoever closed it finishes it
    HttpResponse response;
    response.tag = t->request.tag;
    response.statusCode = fetch->status;
    response.error = describeFailure(fetch);
    t->closing = true;
    emscripten_fetch_close(fetch);
    t->fetch = nullptr;
    kiln_web_http::finish(t, std::move(response));
}

void start(Transfer* t) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, t->request.method == HttpMethod::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t->request.totalTimeout * 1000.0);
    for (const std::string& line : t->request.headers) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t value = line.find_first_not_of(' ', colon + 1);
        t->headerParts.push_back(line.substr(0, colon));
        t->headerParts.push_back(value == std::string::npos ? std::string() : line.substr(value));
    }
    for (const std::string& part : t->headerParts) t->headerPointers.push_back(part.c_str());
    t->headerPointers.push_back(nullptr);
    attr.requestHeaders = t->headerPointers.data();
    if (t->request.method == HttpMethod::Post) {
        attr.requestData = reinterpret_cast<const char*>(t->request.body.data());
        attr.requestDataSize = t->request.body.size();
    }
    attr.userData = t;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    t->fetch = emscripten_fetch(&attr, t->request.url.c_str());
}

}  // namespace

void kiln_web_http::startNext(const std::shared_ptr<WebHttpState>& shared) {
    if (shared->running || shared->queue.empty() || shared->closed) return;
    static uint64_t lastId = 0;
    auto* t = new Transfer();
    t->id = ++lastId;
    liveTransfers()[t->id] = t;
    t->shared = shared;
    t->generation = shared->generation;
    t->request = std::move(shared->queue.front().request);
    t->deliver = std::move(shared->queue.front().deliver);
    shared->queue.pop_front();
    shared->running = t;
    start(t);
}

void kiln_web_http::finish(Transfer* t, HttpResponse response) {
    std::shared_ptr<WebHttpState> shared = t->shared;
    if (shared->running == t) shared->running = nullptr;
    if (t->generation == shared->generation && !shared->closed) {
        postToMainThread(t->deliver(std::move(response)));
    } else {
        // The callback may hold the game's objects: it is let go from the scheduler too.
        postToMainThread([deliver = std::move(t->deliver)] {});
    }
    liveTransfers().erase(t->id);
    delete t;
    startNext(shared);
}

HttpClient& HttpClient::instance() {
    Director::instance();  // made first, destroyed after the client
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {}

HttpClient::~HttpClient() {
    shared_->closed = true;
    cancelAll();
}

void HttpClient::setTimeoutForConnect(double seconds) {
    connectTimeout_ = seconds > 0 ? seconds : kDefaultConnectTimeout;
}
void HttpClient::setTimeoutForRead(double seconds) { readTimeout_ = seconds > 0 ? seconds : kDefaultReadTimeout; }
void HttpClient::setTimeoutForTotal(double seconds) { totalTimeout_ = seconds > 0 ? seconds : kDefaultTotalTimeout; }
void HttpClient::setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes > 0 ? bytes : kDefaultMaxResponseBytes; }

size_t HttpClient::pendingCount() const { return shared_->pending; }

void HttpClient::cancelAll() {
    shared_->queue.clear();
    ++shared_->generation;
    shared_->pending = 0;
    if (Transfer* t = shared_->running) {
        t->closing = true;
        if (t->fetch) emscripten_fetch_close(t->fetch);
        t->fetch = nullptr;
        HttpResponse cancelled;
        cancelled.error = "cancelled";
        kiln_web_http::finish(t, std::move(cancelled));
    }
}

void HttpClient::send(HttpRequest request) {
    if (const char* problem = requestProblem(request)) {
        postHttpFailure(shared_, std::move(request), problem);
        return;
    }
    if (request.totalTimeout <= 0) request.totalTimeout = totalTimeout_;
    if (request.maxResponseBytes == 0) request.maxResponseBytes = maxResponseBytes_;
    ++shared_->pending;
    // Requests still queued are dropped by cancelAll, so the generation now is the one they start under.
    const uint64_t generation = shared_->generation;
    std::string url = request.url;
    HttpCallback callback = std::move(request.callback);
    auto deliver = [shared = shared_, generation, url = std::move(url),
                    callback = std::move(callback)](HttpResponse response) mutable {
        return makeHttpDelivery(shared, generation, std::move(url), std::move(callback), std::move(response));
    };
    shared_->queue.push_back(Queued{std::move(request), std::move(deliver)});
    kiln_web_http::startNext(shared_);
}

}  // namespace kiln
