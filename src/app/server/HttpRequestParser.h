#pragma once
// Reads HTTP/1.x request heads from a byte stream, strictly and within fixed bounds. The server's
// endpoints are all GETs without a body, so anything that declares a body, or declares its length
// twice in different ways, is refused rather than guessed at (a request smuggled past one reader is
// read differently by the next).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mew::server {

struct HttpRequest {
    std::string method;
    std::string target; // as sent: path and query
    std::string path;
    std::vector<std::pair<std::string, std::string>> query; // decoded, in order
    bool keepAlive = true;
    // The fields the static files look at (If-None-Match, If-Modified-Since, Accept-Encoding), in order;
    // names as sent.
    std::vector<std::pair<std::string, std::string>> headers;

    // The first value of a query parameter; null when absent.
    const std::string* Param(std::string_view name) const;
    // The first value of a header field, the name compared without case; null when absent.
    const std::string* Header(std::string_view name) const;
};

struct HttpLimits {
    size_t maxTargetBytes = 2048;
    size_t maxHeadBytes = 8192;
    size_t maxHeaders = 64;
    size_t maxBodyBytes = 1024; // declared bodies up to this are refused with 400, larger ones with 413
};

class HttpRequestParser {
public:
    enum class Status { NeedMore, Done, Error };

    explicit HttpRequestParser(HttpLimits limits = {}) : m_limits(limits) {}

    // Looks for one complete request head at the start of `buffer`. Done: `request` is filled and
    // `consumed` says how many bytes the head took. Error: `errorStatus` (400, 405, 413, 414, 431) and
    // `errorText` tell what to answer; the connection is then closed.
    Status Parse(std::string_view buffer, HttpRequest& request, size_t& consumed);

    int errorStatus = 0;
    std::string errorText;

    // "%41+b" -> "A b"; a broken escape is kept as it is.
    static std::string DecodeQueryPart(std::string_view text);

private:
    Status Fail(int status, const char* text);
    Status ParseHead(std::string_view head, HttpRequest& request);
    HttpLimits m_limits;
};

} // namespace mew::server
