#include "kiln/net/http_delivery.h"

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"

namespace kiln {

void postToMainThread(std::function<void()> fn) {
    Director::instance().getScheduler().performInMainThread(std::move(fn));
}

std::function<void()> makeHttpDelivery(std::shared_ptr<HttpDeliveryState> state, uint64_t generation,
                                       std::string url, HttpCallback callback, HttpResponse response) {
    return [state = std::move(state), generation, url = std::move(url), callback = std::move(callback),
            response = std::move(response)]() {
        if (state->closed || state->generation != generation) return;
        if (state->pending > 0) --state->pending;
        if (!response.succeeded) {
            logWarning("HTTP request %s (tag \"%s\") failed: %s", urlForLog(url).c_str(), response.tag.c_str(),
                       response.error.c_str());
        }
        if (callback) callback(response);
    };
}

void postHttpFailure(const std::shared_ptr<HttpDeliveryState>& state, HttpRequest request, std::string error) {
    HttpResponse response;
    response.tag = request.tag;
    response.error = std::move(error);
    ++state->pending;
    postToMainThread(makeHttpDelivery(state, state->generation, std::move(request.url), std::move(request.callback),
                                      std::move(response)));
}

}  // namespace kiln
