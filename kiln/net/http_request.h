#pragma once
// What the game asks of the HTTP client and what it hands back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

enum class HttpMethod { Get, Post };

struct HttpResponse {
    // True only when the transfer finished and the server answered 2xx.
    bool succeeded = false;
    // 0 when no HTTP answer arrived (refused, timed out, bad URL).
    long statusCode = 0;
    // Empty unless the whole answer arrived within the size cap.
    std::vector<uint8_t> body;
    // Empty on success; one line saying what went wrong otherwise.
    std::string error;
    std::string tag;

    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpRequest {
    std::string url;  // http:// or https:// only
    HttpMethod method = HttpMethod::Get;
    // Whole header lines, e.g. "Content-Type:text/plain;charset=UTF-8".
    std::vector<std::string> headers;
    std::vector<uint8_t> body;  // sent with POST only
    std::string tag;            // copied into the answer
    // Seconds; 0 takes the client's setting.
    double connectTimeout = 0;
    // Longest wait with no data moving once connected (checked about once a
    // second, so a short time-out fires up to a second late); 0 takes the client's setting.
    double readTimeout = 0;
    // Longest the whole transfer may take, connecting and waiting included, however
    // steadily bytes arrive: a server dripping a byte a second cannot hold the
    // worker past it (checked as often as the read time-out); 0 takes the client's setting.
    double totalTimeout = 0;
    // Answers larger than this fail with no body; 0 takes the client's setting.
    size_t maxResponseBytes = 0;
    // Runs on the main thread, once, unless the request is cancelled first.
    HttpCallback callback;

    void setBody(std::string_view text) { body.assign(text.begin(), text.end()); }
};

// True for an absolute http:// or https:// URL with a host and no control characters.
bool isHttpUrl(std::string_view url);
// Why the client refuses to send `request` (not an http:// or https:// URL, a
// header line with a line break in it), or null when it may be sent.
const char* requestProblem(const HttpRequest& request);
// The URL without user info, query or fragment, for log lines (these can hold tokens).
std::string urlForLog(std::string_view url);

}  // namespace kiln
