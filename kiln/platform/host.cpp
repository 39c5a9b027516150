#include "kiln/platform/host.h"

#include <cctype>

namespace kiln {
namespace {

std::unique_ptr<Host>& currentSlot() {
    static std::unique_ptr<Host> host;
    return host;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

Host& Host::current() {
    std::unique_ptr<Host>& slot = currentSlot();
    if (!slot) slot = makePlatformHost();
    return *slot;
}

void Host::setCurrent(std::unique_ptr<Host> host) { currentSlot() = std::move(host); }

bool Host::isWebUrl(std::string_view url) {
    size_t start = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (start == 0) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view authority = url.substr(start);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    return !authority.empty() && authority[0] != ':';
}

}  // namespace kiln
