#pragma once
// What the server answers to one parsed request, apart from any connection: the routes, the digest
// check and the per-client budget of the code endpoint, and the web root's files. Shared by the connection
// loops (thread-safe).
#include "app/server/HttpRequestParser.h"
#include "app/server/HttpResponse.h"
#include "platform/core/DateTime.h"

#include "app/server/ServerClock.h"

#include <functional>
#include <memory>
#include <string>

namespace mew::server {

class CodeStore;
class RateLimiter;
class StaticFiles;

class RequestHandler {
public:
    // `files`, when given, answers every path that is not an endpoint.
    RequestHandler(CodeStore& codes, RateLimiter& limiter, const std::string& secret,
                   double rateWindowSeconds, std::function<DateTime()> now,
                   const StaticFiles* files = nullptr,
                   std::shared_ptr<const ServerClock> clock = ServerClock::Real());

    // Whether answering may wait on the code store: such requests are answered off the connection loops.
    static bool UsesStore(const HttpRequest& request);

    // `client` is the peer's address as the socket reports it; forwarding headers are not believed.
    HttpResponse Handle(const HttpRequest& request, const std::string& client) const;

    // "MM-dd-yyyy HH:mm:ss"
    static std::string FormatTime(const DateTime& t);

private:
    HttpResponse Redeem(const HttpRequest& request, const std::string& client) const;
    bool HashMatches(const std::string& given) const;

    CodeStore& m_codes;
    RateLimiter& m_limiter;
    std::string m_expectedHash;
    double m_rateWindowSeconds;
    std::function<DateTime()> m_now;
    const StaticFiles* m_files;
    std::shared_ptr<const ServerClock> m_clock;
};

} // namespace mew::server
