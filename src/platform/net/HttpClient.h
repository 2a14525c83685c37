#pragma once
// HTTPS GET requests on libcurl. One background thread drives every transfer of a client through curl's
// multi interface, so starting a request never blocks; the game's routines poll the request object once
// per frame. A request lives as long as someone holds it: dropping the last reference cancels it.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace mew {

namespace detail {
struct HttpTransfer;
}

struct HttpClientOptions {
    std::string caFile;            // extra trust: a PEM bundle; empty = the system's store
    long connectTimeoutMs = 5000;  // to open the connection (TCP + TLS)
    long totalTimeoutMs = 10000;   // for the whole request
    size_t maxBodyBytes = 1 << 20; // replies beyond this fail instead of growing memory
};

// One GET. done() turns true once, from the main thread's point of view, and then the rest is fixed.
class HttpRequest {
public:
    explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool done() const;
    // Failed to connect, timed out, or answered with a status outside 200-299.
    bool failed() const;
    long status() const;              // HTTP status, 0 when no reply came
    const std::string& body() const;  // empty until done
    const std::string& error() const; // empty unless failed
    const std::string& url() const;

private:
    std::shared_ptr<detail::HttpTransfer> m_transfer;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET. An empty or non-HTTP(S) address fails at once (the request is already done), and so
    // does a plain http:// address unless its host is this machine: nothing else travels unencrypted.
    HttpRequestPtr Get(const std::string& url);

    // Whether `url` may be requested at all; false with the reason otherwise (see Get()).
    static bool CheckAddress(const std::string& url, std::string* why = nullptr);
    // True for an http:// (not https://) address.
    static bool IsPlainHttp(const std::string& url);

    // Ends the client's thread; requests in flight and any started later fail as cancelled. The game
    // stops the default client before it exits, so no thread of ours runs while the process tears down.
    void Stop();

    // Options apply to requests started afterwards.
    void SetOptions(const HttpClientOptions& options);
    HttpClientOptions Options() const;

    // The client the game's components use; main configures it from the settings.
    static HttpClient& Default();

    // Requests of every client whose reply has not yet been seen by a done() poll (or that nobody
    // holds any more). The automation `settle` command runs frames until this is 0.
    static int InFlight();

    // Percent-encodes text for a query value (RFC 3986 unreserved characters stay).
    static std::string EscapeQueryValue(const std::string& text);

private:
    void Run();

    mutable std::mutex m_mutex;
    HttpClientOptions m_options;
    std::deque<std::shared_ptr<detail::HttpTransfer>> m_pending;
    bool m_stop = false;
    void* m_multi = nullptr; // CURLM*, kept opaque so callers need no curl headers
    std::thread m_thread;
};

} // namespace mew
