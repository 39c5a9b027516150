#include <gtest/gtest.h>

#include "kiln/net/http_request.h"

namespace {

struct UrlCase {
    const char* url;
    bool fetchable;
    const char* logged;
};

TEST(HttpUrl, OnlyAbsoluteWebUrlsAreFetchableAndLogsDropSecrets) {
    const UrlCase cases[] = {
        {"http://example.com", true, "http://example.com"},
        {"HTTPS://Example.com/a/b.png", true, "HTTPS://Example.com/a/b.png"},
        {"https://cdn.example.com:8443/p.png?sig=abc#frag", true, "https://cdn.example.com:8443/p.png"},
        {"http://user:pass@example.com/x", true, "http://example.com/x"},
        {"http://example.com?token=1", true, "http://example.com"},
        {"http://", false, "http://"},
        {"http://:80/", false, "http://:80/"},
        {"http://user@/x", false, "http:///x"},
        {"http://exa mple.com/", false, "http://exa mple.com/"},
        {"http://example.com/\r\n", false, "http://example.com/\r\n"},
        {"https//example.com", false, "(not a URL)"},
        {"file:///etc/passwd", false, "file:..."},
        {"javascript:alert(1)", false, "javascript:..."},
        {"", false, "(not a URL)"},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(kiln::isHttpUrl(c.url), c.fetchable);
        EXPECT_EQ(kiln::urlForLog(c.url), c.logged);
    }
}

}  // namespace
