// HttpClient in the page: the browser makes the request (emscripten's fetch, an XMLHttpRequest
// underneath) and calls back on the main thread, so there is no thread of ours. Same contract as the
// desktop's curl client: the address rules, the whole-request timeout, the body limit, cancellation by
// dropping the request, and curl's texts for the failures a player can meet.
#include "platform/net/HttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace mew {

namespace {
int g_inFlight = 0;
}

namespace detail {
struct HttpTransfer {
    std::string url;
    HttpClientOptions options;
    long status = 0;
    std::string body;
    std::string error;
    bool finished = false;
    bool abandoned = false;
    bool counted = false;
    double startedMs = 0;
    // Keeps the transfer alive while the browser may still call back.
    std::shared_ptr<HttpTransfer> self;

    void Uncount() {
        if (counted) --g_inFlight;
        counted = false;
    }
    void FinishWith(long st, std::string text) {
        status = st;
        error = std::move(text);
        finished = true;
    }
};
} // namespace detail

using detail::HttpTransfer;

HttpRequest::HttpRequest(std::shared_ptr<HttpTransfer> transfer) : m_transfer(std::move(transfer)) {}

HttpRequest::~HttpRequest() {
    // The browser's request runs on to its end (at most the timeout); nobody sees its answer.
    m_transfer->abandoned = true;
    m_transfer->Uncount();
}

bool HttpRequest::done() const {
    if (!m_transfer->finished) return false;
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

namespace {
void Finish(emscripten_fetch_t* fetch, bool ok) {
    auto* t = static_cast<HttpTransfer*>(fetch->userData);
    std::shared_ptr<HttpTransfer> keep = std::move(t->self);
    const long status = fetch->status;
    if (t->abandoned) {
        t->FinishWith(status, "request cancelled");
    } else if (ok && fetch->numBytes > t->options.maxBodyBytes) {
        t->FinishWith(status, "reply larger than " + std::to_string(t->options.maxBodyBytes) + " bytes");
    } else if (ok) {
        t->body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        t->FinishWith(status, {});
    } else if (status != 0) {
        t->FinishWith(status, "HTTP error " + std::to_string(status));
    } else if (emscripten_get_now() - t->startedMs >= static_cast<double>(t->options.totalTimeoutMs) - 50) {
        t->FinishWith(0, "Timeout was reached");
    } else {
        // The browser tells no more than that (refused, unreachable, blocked, offline).
        t->FinishWith(0, "Couldn't connect to server");
    }
    emscripten_fetch_close(fetch);
}
void OnSuccess(emscripten_fetch_t* fetch) {
    Finish(fetch, true);
}
void OnError(emscripten_fetch_t* fetch) {
    Finish(fetch, false);
}
} // namespace

HttpClient::HttpClient(HttpClientOptions options) : m_options(std::move(options)) {}

HttpClient::~HttpClient() {
    Stop();
}

void HttpClient::Stop() {
    m_stop = true;
}

void HttpClient::SetOptions(const HttpClientOptions& options) {
    m_options = options;
}

HttpClientOptions HttpClient::Options() const {
    return m_options;
}

HttpClient& HttpClient::Default() {
    static HttpClient client;
    return client;
}

int HttpClient::InFlight() {
    return g_inFlight;
}

HttpRequestPtr HttpClient::Get(const std::string& url) {
    auto t = std::make_shared<HttpTransfer>();
    t->url = url;
    if (std::string why; !CheckAddress(url, &why)) {
        t->FinishWith(0, why);
        return std::make_shared<HttpRequest>(t);
    }
    if (m_stop) {
        t->FinishWith(0, "request cancelled: client shut down");
        return std::make_shared<HttpRequest>(t);
    }
    t->options = m_options;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(m_options.totalTimeoutMs);
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.userData = t.get();
    t->self = t;
    t->counted = true;
    t->startedMs = emscripten_get_now();
    ++g_inFlight;
    if (!emscripten_fetch(&attr, url.c_str())) {
        t->self.reset();
        t->Uncount();
        t->FinishWith(0, "Couldn't connect to server");
    }
    return std::make_shared<HttpRequest>(t);
}

void HttpClient::Run() {}

} // namespace mew
