#pragma once
// One blocking HTTP transfer on libcurl. The client's worker thread owns one of
// these and runs its queue through it, so connections to the same server are
// kept alive between requests. Nothing here logs: the client logs on the main
// thread when the answer is delivered.
#include <functional>

#include "kiln/net/http_request.h"

namespace kiln {

class HttpTransfer {
public:
    HttpTransfer();
    // Starts libcurl and the TLS library under it, once for the process; the
    // first transfer does it too, but a client calls it on the thread that makes it.
    static void startLibrary();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Runs `request` to the end. Its time-outs (connect, read, overall) and size cap must be set (non-zero).
    // `cancelled` is polled while the transfer waits; when it says true the
    // transfer stops early and the answer says "cancelled".
    HttpResponse perform(const HttpRequest& request, const std::function<bool()>& cancelled);

private:
    void* curl_ = nullptr;  // CURL*, kept out of the header
};

}  // namespace kiln
