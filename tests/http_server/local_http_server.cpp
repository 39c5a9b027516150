#include "http_server/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace testing_net {
namespace {

// Longest single wait on a socket before running() is looked at again.
constexpr int kPollMs = 20;
// 16 MiB for head and body together; reading stops once this much has arrived.
constexpr size_t kMaxRequestBytes = 16u << 20;

// send may take only part of the data, so it loops. MSG_NOSIGNAL turns a client that has gone into
// a false result instead of a signal that would end the test process.
bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

const char* reasonFor(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

// Strips spaces and tabs only: " 12 " has b = 1 and e = 2, giving two characters. Blank text gives
// an empty string.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

// Ignores case and returns the first match. A missing header and an empty one look alike here;
// headerCount tells them apart.
std::string ReceivedRequest::header(const std::string& name) const {
    for (const auto& h : headers) {
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return h.second;
    }
    return {};
}

int ReceivedRequest::headerCount(const std::string& name) const {
    int count = 0;
    for (const auto& h : headers) count += strcasecmp(h.first.c_str(), name.c_str()) == 0;
    return count;
}

LocalHttpServer::LocalHttpServer(Handler handler, std::chrono::seconds lifetime)
    : handler_(std::move(handler)), deadline_(std::chrono::steady_clock::now() + lifetime) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads which.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0) {
        std::abort();  // the test machine cannot open a loopback socket at all
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, as run() uses the listening socket. Connections made before it polls wait in
    // the backlog.
    thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag goes first, or join would wait out the lifetime; the socket closes only once the
    // thread has stopped using it.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy, since the server thread may add a request at any moment.
std::vector<ReceivedRequest> LocalHttpServer::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

int LocalHttpServer::closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound but never listened on, then released: connecting is refused
    return ntohs(addr.sin_port);
}

bool LocalHttpServer::running() const { return !stop_ && std::chrono::steady_clock::now() < deadline_; }

void LocalHttpServer::run() {
    while (running()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        serve(fd);
        ::close(fd);
        // Counts finished connections, including those whose request could not be read.
        ++handled_;
    }
}

// False if the client closes early, the server stops or the size limit cuts the request short.
bool LocalHttpServer::readRequest(int fd, ReceivedRequest& out) {
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    char buffer[65536];
    while (running() && data.size() < kMaxRequestBytes) {
        // The 4 is the blank line's "\r\n\r\n": with headerEnd 100 and a body of 20, 124 bytes are
        // enough.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            size_t lineEnd = data.find("\r\n");
            std::string requestLine = data.substr(0, lineEnd);
            size_t sp1 = requestLine.find(' ');
            size_t sp2 = requestLine.find(' ', sp1 + 1);
            out.method = requestLine.substr(0, sp1);
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters
            // from 4.
            out.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
            size_t pos = lineEnd + 2;
            while (pos < headerEnd) {
                // The last header's line ends at headerEnd itself, so this search succeeds and the
                // loop then stops.
                size_t next = data.find("\r\n", pos);
                std::string line = data.substr(pos, next - pos);
                size_t colon = line.find(':');
                out.headers.emplace_back(trim(line.substr(0, colon)),
                                         colon == std::string::npos ? std::string() : trim(line.substr(colon + 1)));
                pos = next + 2;
            }
            std::string length = out.header("Content-Length");
            // Without a Content-Length the body counts as empty.
            contentLength = length.empty() ? 0 : std::strtoul(length.c_str(), nullptr, 10);
        }
    }
    if (headerEnd == std::string::npos || data.size() < headerEnd + 4 + contentLength) return false;
    out.body = data.substr(headerEnd + 4, contentLength);
    out.raw = data.substr(0, headerEnd + 4 + contentLength);
    return true;
}

void LocalHttpServer::serve(int fd) {
    ReceivedRequest request;
    if (!readRequest(fd, request)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(request);
    }
    Reply reply = handler_(request);
    for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
         running() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (reply.silent) {
        // Hold the connection open until the client gives up.
        char sink[4096];
        while (running()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, kPollMs) <= 0) continue;
            if (::recv(fd, sink, sizeof sink, 0) <= 0) return;
        }
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
    if (reply.withLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const std::string& line : reply.extraHeaders) head += line + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!sendAll(fd, head.data(), head.size())) return;
    if (reply.cutAfterBytes > 0) {
        sendAll(fd, reply.body.data(), std::min(reply.cutAfterBytes, reply.body.size()));
    } else if (reply.dripBytes == 0) {
        sendAll(fd, reply.body.data(), reply.body.size());
    } else {
        for (size_t at = 0; at < reply.body.size() && running(); at += reply.dripBytes) {
            if (!sendAll(fd, reply.body.data() + at, std::min(reply.dripBytes, reply.body.size() - at))) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.dripIntervalMs));
        }
    }
    ::shutdown(fd, SHUT_WR);
    // Let the client read everything before the socket goes away.
    char sink[4096];
    for (int i = 0; i < 50 && running(); ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) > 0 && ::recv(fd, sink, sizeof sink, 0) <= 0) break;
    }
}

}  // namespace testing_net
