#include <cctype>

#include "kiln/net/http_request.h"

namespace kiln {
namespace {

// The prefix must be given in lower case, since only `text` is lowered before comparing.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Length of "http://" or "https://" at the start of url, or 0.
size_t schemeLength(std::string_view url) {
    if (startsWithNoCase(url, "http://")) return 7;
    if (startsWithNoCase(url, "https://")) return 8;
    return 0;
}

}  // namespace

bool isHttpUrl(std::string_view url) {
    size_t start = schemeLength(url);
    if (start == 0) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ') return false;
    }
    std::string_view rest = url.substr(start);
    size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // The last '@' ends the user part, so "a@b@host:80" leaves "host:80". A bare ":80" has no host
    // and is refused.
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}

std::string urlForLog(std::string_view url) {
    size_t start = schemeLength(url);
    if (start == 0) {
        // Not a URL we would fetch; keep the log line short and free of whatever follows.
        size_t colon = url.find(':');
        return colon == std::string_view::npos || colon > 16 ? std::string("(not a URL)")
                                                             : std::string(url.substr(0, colon + 1)) + "...";
    }
    std::string_view rest = url.substr(start);
    // Query and fragment go before the slash is looked for, so a '/' inside a query is not taken
    // for the path: "u:p@h/a?k=/b" after the scheme becomes "h/a".
    std::string_view cut = rest.substr(0, rest.find_first_of("?#"));
    size_t slash = cut.find('/');
    std::string_view authority = cut.substr(0, slash);
    size_t at = authority.rfind('@');
    std::string out(url.substr(0, start));
    out += at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (slash != std::string_view::npos) out += cut.substr(slash);
    return out;
}

const char* requestProblem(const HttpRequest& request) {
    if (!isHttpUrl(request.url)) return "only http:// and https:// URLs can be fetched";
    for (const std::string& line : request.headers)
        if (line.find_first_of("\r\n") != std::string::npos) return "a header line holds a line break";
    return nullptr;
}

}  // namespace kiln
