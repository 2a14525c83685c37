#pragma once
// A plain-text answer and its bytes on the wire.
#include <string>

namespace mew::server {

struct HttpResponse {
    int status = 200;
    std::string body;
    int retryAfterSeconds = 0; // sent as Retry-After when positive

    static HttpResponse Text(int status, std::string body) { return {status, std::move(body), 0}; }
    static const char* Reason(int status);
    std::string Serialize(bool keepAlive) const;
};

} // namespace mew::server
