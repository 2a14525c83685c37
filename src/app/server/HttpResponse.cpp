/*
 * Turns an answer into HTTP/1.1 bytes. Head writes the status line, the fields and the closing
 * blank line, measuring the body through Body(); Serialize puts that same body after it unless the
 * answer is to a HEAD or is a 304.
 */
#include "app/server/HttpResponse.h"

#include <fmt/format.h>

namespace mew::server {

const char* HttpResponse::Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        // Statuses not listed share two texts by range: 500 and 502 both give "Internal Server
        // Error", 418 gives "Error".
        return status >= 500 ? "Internal Server Error" : "Error";
    }
}

std::string HttpResponse::Head(bool keepAlive) const {
    std::string out = fmt::format("HTTP/1.1 {} {}\r\n", status, Reason(status));
    // A 304 carries no body and no length; its fields only refresh the cached copy.
    if (status != 304)
        out += fmt::format("Content-Type: {}\r\nContent-Length: {}\r\n", contentType, Body().size());
    out += fmt::format("Connection: {}\r\n", keepAlive ? "keep-alive" : "close");
    if (status == 405) out += "Allow: GET, HEAD\r\n";
    if (retryAfterSeconds > 0) out += fmt::format("Retry-After: {}\r\n", retryAfterSeconds);
    for (const auto& [name, value] : headers)
        out += fmt::format("{}: {}\r\n", name, value);
    out += "\r\n";
    return out;
}

std::string HttpResponse::Serialize(bool keepAlive) const {
    std::string out = Head(keepAlive);
    // With omitBody set, the Content-Length from Head still gives the full size: a HEAD reports
    // what a GET would send.
    if (!omitBody && status != 304) out += Body();
    return out;
}

} // namespace mew::server
