/*
 * Runs GET transfers on one worker thread per client and hands the results to callers that poll.
 * Get() queues a transfer shared by the caller's request object and the worker; Run() feeds it to
 * curl, records the outcome through Complete() and lets go of it. Pending transfers, options and
 * the stop flag cross threads under the client's mutex, while completion, abandonment and the
 * global in-flight count rely on atomics.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace mew {

namespace {
std::atomic<int> g_inFlight{0};

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

namespace detail {
struct HttpTransfer {
    std::string url;
    HttpClientOptions options;

    // Written by the worker before `finished` is released, read by the main thread after acquiring it.
    long status = 0;
    std::string body;
    std::string error;

    std::atomic<bool> finished{false};
    std::atomic<bool> abandoned{false};
    std::atomic<bool> counted{false};

    // Worker-only.
    CURL* easy = nullptr;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The exchange lets only one caller decrement, so a done() poll followed by the destructor
    // takes a transfer off the count once. Transfers refused in Get() never had `counted` set and
    // leave the total alone.
    void Uncount() {
        if (counted.exchange(false)) g_inFlight.fetch_sub(1);
    }
    // `finished` must be stored last: from then on another thread may read status, body and error
    // without a lock. An empty text means success, which is what failed() tests.
    void FinishWith(long st, std::string text) {
        status = st;
        error = std::move(text);
        finished.store(true, std::memory_order_release);
    }
};
} // namespace detail

using detail::HttpTransfer;

// ---------------------------------------------------------------------------------------------- request

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : m_transfer(std::move(transfer)) {}

// Only flags the transfer; the worker holds its own reference and drops it on a later pass through
// Run(). Uncounting here keeps InFlight() from waiting on a reply nobody will poll for.
HttpRequest::~HttpRequest() {
    m_transfer->abandoned.store(true);
    m_transfer->Uncount();
}

bool HttpRequest::done() const {
    if (!m_transfer->finished.load(std::memory_order_acquire)) return false;
    m_transfer->Uncount();
    return true;
}

bool HttpRequest::failed() const {
    return done() && !m_transfer->error.empty();
}
long HttpRequest::status() const {
    return done() ? m_transfer->status : 0;
}

const std::string& HttpRequest::body() const {
    static const std::string empty;
    return done() ? m_transfer->body : empty;
}

const std::string& HttpRequest::error() const {
    static const std::string empty;
    return done() ? m_transfer->error : empty;
}

const std::string& HttpRequest::url() const {
    return m_transfer->url;
}

// ----------------------------------------------------------------------------------------------- client

namespace {
// Returning less than n makes curl fail the transfer. With a limit of 1048576 and 1048000 bytes
// held, a chunk of 1000 would reach 1049000 and is refused whole; a body of exactly the limit
// passes.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->options.maxBodyBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

void Configure(HttpTransfer& t) {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Without redirects the request cannot move on to an address CheckAddress() never saw; a 302
    // ends as an HTTP error in Complete().
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, t.options.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t.options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.options.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Mewstack");
    // curl keeps this pointer and the &t below, so the transfer must stay in place until detach()
    // frees the handle; the shared_ptr in Run()'s list sees to that.
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
}

void Complete(HttpTransfer& t, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the curl code because the aborted write also reports an error, and this text
    // names the real cause. The partial body is dropped.
    if (t.tooLarge) {
        t.body.clear();
        t.FinishWith(status, "reply larger than " + std::to_string(t.options.maxBodyBytes) + " bytes");
    } else if (code != CURLE_OK) {
        std::string text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        // curl names a timeout by the phase it struck in ("SSL connection timeout" during a slow
        // handshake): callers and logs get one wording whatever the phase.
        if (code == CURLE_OPERATION_TIMEDOUT && text.find("timed out") == std::string::npos)
            text = "timed out (" + text + ")";
        t.FinishWith(status, std::move(text));
    } else if (status < 200 || status > 299) {
        // The body is kept, so a caller can still read what came with a 404.
        t.FinishWith(status, "HTTP error " + std::to_string(status));
    } else {
        t.FinishWith(status, {});
    }
}
} // namespace

HttpClient::HttpClient(HttpClientOptions options) : m_options(std::move(options)) {
    GlobalInitOnce();
    m_multi = curl_multi_init();
    // Started last, since Run() reads m_multi at once and without the lock.
    m_thread = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    Stop();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void HttpClient::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // Cuts short a poll that could otherwise sleep for up to a second; a wakeup sent between polls
    // makes the next one return at once.
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    // A second call, such as the destructor's after an explicit Stop(), finds nothing to join.
    if (m_thread.joinable()) m_thread.join();
}

void HttpClient::SetOptions(const HttpClientOptions& options) {
    std::lock_guard lock(m_mutex);
    m_options = options;
}

HttpClientOptions HttpClient::Options() const {
    std::lock_guard lock(m_mutex);
    return m_options;
}

HttpClient& HttpClient::Default() {
    static HttpClient client;
    return client;
}

int HttpClient::InFlight() {
    return g_inFlight.load();
}

HttpRequestPtr HttpClient::Get(const std::string& url) {
    auto t = std::make_shared<HttpTransfer>();
    t->url = url;
    if (std::string why; !CheckAddress(url, &why)) {
        t->FinishWith(0, why);
        return std::make_shared<HttpRequest>(t);
    }
    {
        std::lock_guard lock(m_mutex);
        // Checked under the lock Run() holds while it reads the flag and empties the queue, so
        // nothing can be queued after the worker's last look and stay unfinished.
        if (m_stop) {
            t->FinishWith(0, "request cancelled: client shut down");
            return std::make_shared<HttpRequest>(t);
        }
        t->options = m_options;
        t->counted = true;
        g_inFlight.fetch_add(1);
        m_pending.push_back(t);
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    return std::make_shared<HttpRequest>(t);
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::shared_ptr<HttpTransfer>> active;

    auto detach = [&](HttpTransfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    };

    for (;;) {
        std::deque<std::shared_ptr<HttpTransfer>> incoming;
        bool stop;
        {
            std::lock_guard lock(m_mutex);
            stop = m_stop;
            incoming.swap(m_pending);
        }
        if (stop) {
            for (auto& t : incoming)
                active.push_back(t);
            for (auto& t : active) {
                if (t->easy) detach(*t);
                t->FinishWith(0, "request cancelled: client shut down");
            }
            return;
        }
        for (auto& t : incoming) {
            if (t->abandoned) {
                t->FinishWith(0, "request cancelled");
                continue;
            }
            t->easy = curl_easy_init();
            Configure(*t);
            curl_multi_add_handle(multi, t->easy);
            active.push_back(t);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            HttpTransfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            // Copied out because removing the handle in detach() invalidates msg. Complete() comes
            // before detach() as it still queries the handle.
            const CURLcode code = msg->data.result;
            Complete(*raw, code);
            detach(*raw);
        }
        // Transfers that finished or that nobody waits for any more leave the list.
        std::erase_if(active, [&](const std::shared_ptr<HttpTransfer>& t) {
            // Completed transfers were already detached above; an abandoned one still owns its
            // handle here.
            if (t->finished.load()) return true;
            if (t->abandoned.load()) {
                detach(*t);
                t->FinishWith(0, "request cancelled");
                return true;
            }
            return false;
        });

        // Short wait so that cancelled requests are dropped promptly even while a server stays silent.
        curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
    }
}

} // namespace mew
