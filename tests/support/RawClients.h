#pragma once
// Raw clients for the server's tests: plain TCP sockets from a chosen loopback address (so one test
// can play many clients), a TLS ClientHello to drip-feed, and a one-shot TLS GET with a deadline.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <strings.h>

namespace mewtest {

// A TCP connection from `from` (any 127.x.y.z) to 127.0.0.1:port; non-blocking unless told otherwise.
inline int ConnectFrom(const std::string& from, int port, bool blocking = false, int timeoutMs = 5000) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (blocking) {
        timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0 && errno != EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the server has closed (or reset) the connection; never reads application data away.
inline bool ClosedByPeer(int fd) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLRDHUP)) return true;
    char c;
    const ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Waits up to `ms` for the server to close the connection.
inline bool WaitClosed(int fd, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (ClosedByPeer(fd)) return true;
        ::usleep(10000);
    }
    return false;
}

// The first bytes a TLS client sends, made by a real client over memory buffers.
inline std::string ClientHelloBytes() {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL* ssl = SSL_new(ctx);
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    SSL_set_bio(ssl, in, out);
    SSL_connect(ssl);
    char* data = nullptr;
    const long n = BIO_get_mem_data(out, &data);
    std::string hello(data, static_cast<size_t>(n));
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    return hello;
}

struct TlsGet {
    bool ok = false;
    std::string answer; // status line, headers and body
    double ms = 0;
};

// One GET over a fresh TLS connection from `from`, with `timeoutMs` for each step.
inline TlsGet TlsGetOnce(int port, const std::string& path, const std::string& from = "127.0.0.1",
                         int timeoutMs = 10000) {
    TlsGet result;
    const auto start = std::chrono::steady_clock::now();
    const int fd = ConnectFrom(from, port, true, timeoutMs);
    if (fd < 0) return result;
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    if (SSL_connect(ssl) == 1) {
        const std::string request =
            "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0) {
            char buf[4096];
            int n;
            while ((n = SSL_read(ssl, buf, sizeof buf)) > 0)
                result.answer.append(buf, static_cast<size_t>(n));
            result.ok = result.answer.rfind("HTTP/1.1 200 ", 0) == 0;
        }
    }
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    ::close(fd);
    result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// Sends `bytes` over plain TCP and reads until the server closes (or `timeoutMs` passes without data).
inline std::string PlainExchange(int port, const std::string& bytes, const std::string& from = "127.0.0.1",
                                 int timeoutMs = 10000) {
    const int fd = ConnectFrom(from, port, true, timeoutMs);
    if (fd < 0) return {};
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    std::string answer;
    char buf[16384];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0)
        answer.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return answer;
}

// The value of a header field of an answer (names compared without case); empty when absent.
inline std::string HeaderOf(const std::string& answer, const std::string& name) {
    const size_t end = answer.find("\r\n\r\n");
    size_t pos = answer.find("\r\n");
    while (pos != std::string::npos && pos < end) {
        const size_t next = answer.find("\r\n", pos + 2);
        const std::string line = answer.substr(pos + 2, next - pos - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos && colon == name.size() &&
            strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ')
                ++v;
            return line.substr(v);
        }
        pos = next;
    }
    return {};
}

inline std::string BodyOf(const std::string& answer) {
    const size_t p = answer.find("\r\n\r\n");
    return p == std::string::npos ? std::string() : answer.substr(p + 4);
}

} // namespace mewtest
