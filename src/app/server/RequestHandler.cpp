/*
 * Picks the answer to a request by its exact path: the time, a fixed probe text, a code
 * redemption, a file of the web root, or 404. Handle passes code requests on to Redeem, which
 * checks budget, digest and code format before it asks the store for a redemption. Both build a
 * new response per call and change no member of their own; the counts live in the store or the
 * limiter.
 */
#include "app/server/RequestHandler.h"

#include "app/server/CodeStore.h"
#include "app/server/RateLimiter.h"
#include "app/server/StaticFiles.h"
#include "platform/os/Md5.h"

#include <fmt/format.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <ctime>

namespace mew::server {

namespace {
constexpr const char* kCodePath = "/mewstack/pcoder.php";
} // namespace

// Only the digest of the secret is kept, computed once here. The store, the limiter and `files`
// are not owned and must outlive the handler.
RequestHandler::RequestHandler(CodeStore& codes, RateLimiter& limiter, const std::string& secret,
                               double rateWindowSeconds, std::function<DateTime()> now,
                               const StaticFiles* files, std::shared_ptr<const ServerClock> clock)
    : m_codes(codes), m_limiter(limiter), m_expectedHash(Md5::Hex(secret)),
      m_rateWindowSeconds(rateWindowSeconds), m_now(std::move(now)), m_files(files),
      m_clock(std::move(clock)) {}

// A HEAD for the code path is not counted, because Handle answers it with 405 before the store is
// asked.
bool RequestHandler::UsesStore(const HttpRequest& request) {
    return request.method == "GET" && request.path == kCodePath;
}

std::string RequestHandler::FormatTime(const DateTime& t) {
    return fmt::format("{:02}-{:02}-{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute,
                       t.second);
}

// The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from both
// sides; a shorter `given` would be read past its end.
bool RequestHandler::HashMatches(const std::string& given) const {
    // Constant-time, so timing does not reveal how much of a guess was right.
    return given.size() == m_expectedHash.size() &&
           CRYPTO_memcmp(given.data(), m_expectedHash.data(), given.size()) == 0;
}

HttpResponse RequestHandler::Handle(const HttpRequest& request, const std::string& client) const {
    const bool head = request.method == "HEAD";
    HttpResponse r;
    if (request.path == "/server-tools/ServerTime.php") {
        r = HttpResponse::Text(200, FormatTime(m_now()));
    } else if (request.path == "/probe") {
        r = HttpResponse::Text(200, "mewstack ok");
    } else if (request.path == kCodePath) {
        // A HEAD must not take a use of a code.
        if (head) return HttpResponse::Text(405, "method not allowed");
        return Redeem(request, client);
    } else if (m_files) {
        // This answer goes back as Serve made it; omitBody below is set only on the texts built
        // here.
        return m_files->Serve(request);
    } else {
        r = HttpResponse::Text(404, "not found");
    }
    r.omitBody = head;
    return r;
}

// The budget comes before the digest check, so requests with a wrong digest use it up too.
HttpResponse RequestHandler::Redeem(const HttpRequest& request, const std::string& client) const {
    if (m_limiter.Limit() > 0) {
        // Counted in the store when it keeps counts, so every server on it shares one budget per client
        // (in windows of whole seconds, aligned to the clock); otherwise in this process's memory.
        std::optional<bool> allowed;
        // Rounds a fractional window up: 1.5 gives 2.499, cut to 2, while 60 stays 60.
        int retryAfter = static_cast<int>(m_rateWindowSeconds + 0.999);
        const auto window = static_cast<long long>(m_limiter.WindowSeconds());
        // A window under one second is cut to 0, which would divide by zero below, so it is left
        // to the limiter in memory.
        if (window >= 1) {
            const long long now = std::time(nullptr);
            // With a window of 60 and now = 130, start is 120 and the client is told to wait 120 +
            // 60 - 130 = 50 seconds.
            const long long start = now - now % window;
            allowed = m_codes.CountRequest(client, start, m_limiter.Limit());
            if (allowed) retryAfter = static_cast<int>(start + window - now);
        }
        // Only a store that gave no answer leads here; a "no" from the store stands.
        if (!allowed) allowed = m_limiter.Allow(client, m_clock->Now());
        if (!*allowed) {
            HttpResponse r = HttpResponse::Text(429, "too many requests");
            r.retryAfterSeconds = std::max(1, retryAfter);
            return r;
        }
    }
    const std::string* hash = request.Param("hash");
    if (!hash || !HashMatches(*hash)) return HttpResponse::Text(403, "forbidden");
    const std::string* code = request.Param("code");
    if (!code) return HttpResponse::Text(400, "missing code");
    const std::string key = CodeStore::Normalize(*code);
    // A malformed code gets the same "0" as a refused one, without a redemption being tried.
    if (!CodeStore::IsValidCode(key)) return HttpResponse::Text(200, "0");
    const Redemption r = m_codes.Redeem(key, m_now(), client);
    switch (r.outcome) {
    case Redemption::Outcome::Granted:
        return HttpResponse::Text(200, r.rewards);
    case Redemption::Outcome::Refused:
        return HttpResponse::Text(200, "0");
    case Redemption::Outcome::Unavailable:
        break;
    }
    // Locked or unreachable: the game shows a network error and the code stays usable; never "0".
    HttpResponse busy = HttpResponse::Text(503, "the code store is unavailable, try again");
    busy.retryAfterSeconds = 5;
    return busy;
}

} // namespace mew::server
