#pragma once
// The main-thread half of an answer, the same for the desktop's client
// (http_client.cpp) and the browser's (http_client_web.cpp): a delivery posted
// to the scheduler that does nothing once the client is gone or its requests
// were cancelled, logs a failure once and runs the callback.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kiln/net/http_request.h"

namespace kiln {

// What the deliveries share with their client (main thread only, but the generation).
struct HttpDeliveryState {
    // Bumped by cancelAll: work started under an older value is thrown away.
    std::atomic<uint64_t> generation{0};
    bool closed = false;
    size_t pending = 0;
};

std::function<void()> makeHttpDelivery(std::shared_ptr<HttpDeliveryState> state, uint64_t generation,
                                       std::string url, HttpCallback callback, HttpResponse response);

// Runs `fn` on the main thread, in the scheduler's tick (callable from any thread).
void postToMainThread(std::function<void()> fn);

// Fails `request` with `error` at once; the answer still comes through the scheduler.
void postHttpFailure(const std::shared_ptr<HttpDeliveryState>& state, HttpRequest request, std::string error);

}  // namespace kiln
