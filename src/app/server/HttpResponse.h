#pragma once
// An answer and its bytes on the wire: plain text from the endpoints, or a file with its own type,
// cache headers and (shared, uncopied) body from the static files.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mew::server {

struct HttpResponse {
    int status = 200;
    std::string body;
    int retryAfterSeconds = 0; // sent as Retry-After when positive
    std::string contentType = "text/plain; charset=utf-8";
    // A large body kept once in memory and shared by every answer that sends it; wins over `body`.
    std::shared_ptr<const std::string> sharedBody;
    std::vector<std::pair<std::string, std::string>> headers; // extra fields, in order
    bool omitBody = false;                                    // HEAD: the fields of a GET, no body

    static HttpResponse Text(int status, std::string body) {
        HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static const char* Reason(int status);
    const std::string& Body() const { return sharedBody ? *sharedBody : body; }
    // The status line and the header block, with its closing blank line.
    std::string Head(bool keepAlive) const;
    // Head and body together (tests and small answers).
    std::string Serialize(bool keepAlive) const;
};

} // namespace mew::server
