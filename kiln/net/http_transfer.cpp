#include "kiln/net/http_transfer.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace kiln {
namespace {

using Clock = std::chrono::steady_clock;

// Everything the libcurl callbacks of one transfer share.
struct TransferState {
    std::vector<uint8_t>* body = nullptr;
    size_t cap = 0;
    double readTimeout = 0;
    double totalTimeout = 0;
    const std::function<bool()>* cancelled = nullptr;
    Clock::time_point started = Clock::now();
    bool connected = false;
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastUploaded = 0;
    bool tooLarge = false;
    bool readTimedOut = false;
    bool totalTimedOut = false;
    bool wasCancelled = false;

    void touch() { lastActivity = Clock::now(); }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    size_t bytes = size * count;
    state->touch();
    // The body never grows past the cap, so the subtraction cannot wrap, whereas adding the sizes
    // could. With a cap of 100 and 90 bytes held, 10 more are accepted and 11 are refused.
    if (bytes > state->cap - state->body->size()) {
        // Keep no partial answer: the caller gets an error and an empty body.
        state->tooLarge = true;
        state->body->clear();
        state->body->shrink_to_fit();
        // Any count other than the one delivered makes libcurl abort the transfer.
        return 0;
    }
    state->body->insert(state->body->end(), data, data + bytes);
    return bytes;
}

size_t onHeader(char*, size_t size, size_t count, void* user) {
    static_cast<TransferState*>(user)->touch();
    return size * count;
}

// Runs when the connection is ready and the request is about to be sent. Restarting the clock here
// keeps time spent connecting out of the read time-out.
int onConnected(void* user, char*, char*, int, int) {
    auto* state = static_cast<TransferState*>(user);
    state->connected = true;
    state->touch();
    return CURL_PREREQFUNC_OK;
}

// Called by libcurl at least once a second while a transfer runs, also when
// nothing arrives, which is what lets a silent server time out.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto* state = static_cast<TransferState*>(user);
    if ((*state->cancelled)()) {
        state->wasCancelled = true;
        return 1;
    }
    std::chrono::duration<double> elapsed = Clock::now() - state->started;
    if (elapsed.count() > state->totalTimeout) {
        state->totalTimedOut = true;
        return 1;
    }
    if (!state->connected) return 0;  // the connect time-out is libcurl's own
    if (uploaded != state->lastUploaded) {
        state->lastUploaded = uploaded;
        state->touch();
        return 0;
    }
    std::chrono::duration<double> idle = Clock::now() - state->lastActivity;
    if (idle.count() > state->readTimeout) {
        state->readTimedOut = true;
        return 1;
    }
    return 0;
}

// Rounds to the nearest millisecond: 0.0016 s gives 2, not 1.
long toMillis(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

std::string formatted(const char* format, double value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void HttpTransfer::startLibrary() {
    // Users on several threads may get here first; call_once makes the others wait until the
    // library is ready.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransfer::HttpTransfer() {
    startLibrary();
    curl_ = curl_easy_init();
}

HttpTransfer::~HttpTransfer() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

HttpResponse HttpTransfer::perform(const HttpRequest& request, const std::function<bool()>& cancelled) {
    HttpResponse response;
    response.tag = request.tag;
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        response.error = "the HTTP library could not start";
        return response;
    }
    curl_easy_reset(curl);

    TransferState state;
    state.body = &response.body;
    state.cap = request.maxResponseBytes;
    state.readTimeout = request.readTimeout;
    state.totalTimeout = request.totalTimeout;
    state.cancelled = &cancelled;

    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    bool hasExpect = false;
    for (const std::string& line : request.headers) {
        headers = curl_slist_append(headers, line.c_str());
        if (line.size() >= 7 && curl_strnequal(line.c_str(), "Expect:", 7)) hasExpect = true;
    }
    // Without this libcurl waits for a "100 Continue" before sending large bodies.
    if (!hasExpect) headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brindlebake/0.1");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMillis(request.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS,
                         request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &state);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;

    if (code == CURLE_OK) {
        response.succeeded = status >= 200 && status < 300;
        if (!response.succeeded) response.error = formatted("HTTP status %.0f", static_cast<double>(status));
        return response;
    }
    response.body.clear();
    if (state.wasCancelled) {
        response.error = "cancelled";
    } else if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "answer larger than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else if (state.totalTimedOut) {
        response.error = formatted("overall time-out: the transfer took over %.1f s", request.totalTimeout);
    } else if (state.readTimedOut) {
        response.error = formatted("read time-out: nothing arrived for %.1f s", request.readTimeout);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.error = formatted("connect time-out after %.1f s", request.connectTimeout);
    } else {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return response;
}

}  // namespace kiln
