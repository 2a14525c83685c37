/*
 * Turns the raw bytes a connection has gathered into one request, or a status and text to refuse
 * it with. Parse finds where the head ends and applies the size limits, then ParseHead checks the
 * request line and headers and splits the query. No progress is kept between calls: each starts at
 * the buffer's first byte, so the caller keeps its bytes until Done and then drops `consumed` of
 * them. Bodies are refused, so a request ends where its head does.
 */
#include "app/server/HttpRequestParser.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace mew::server {

namespace {

bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsToken(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips spaces and tabs only. A stray CR or LF at the edge stays in, for the header check in
// ParseHead to refuse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every comma-separated element of a Content-Length value; nullopt when one is not a plain number.
std::optional<std::vector<unsigned long long>> Lengths(std::string_view value) {
    std::vector<unsigned long long> out;
    size_t start = 0;
    // `<=` gives a trailing comma its empty last element: for "5," the second round starts at 2,
    // the size, and the empty part fails the whole value. An empty value fails the same way.
    while (start <= value.size()) {
        size_t end = value.find(',', start);
        if (end == std::string_view::npos) end = value.size();
        const std::string_view part = Trim(value.substr(start, end - start));
        // Eighteen digits always fit in 64 bits, so stoull below cannot throw out of range.
        if (part.empty() || part.size() > 18 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        out.push_back(std::stoull(std::string(part)));
        start = end + 1;
    }
    return out;
}

} // namespace

// Names match by exact case and the first duplicate wins. A parameter given without '=' yields an
// empty string, not null.
const std::string* HttpRequest::Param(std::string_view name) const {
    for (const auto& [k, v] : query)
        if (k == name) return &v;
    return nullptr;
}

// Finds only the headers ParseHead keeps; any other name gives null even if the client sent it.
const std::string* HttpRequest::Header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (EqualsNoCase(k, name)) return &v;
    return nullptr;
}

// One pass, so decoded output is not decoded again: "%41" becomes 4 * 16 + 1 = 65, 'A', while
// "%2541" becomes "%41". A broken or cut-off escape such as "%4" stays as written.
std::string HttpRequestParser::DecodeQueryPart(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
                   HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

HttpRequestParser::Status HttpRequestParser::Fail(int status, const char* text) {
    errorStatus = status;
    errorText = text;
    return Status::Error;
}

HttpRequestParser::Status HttpRequestParser::Parse(std::string_view buffer, HttpRequest& request,
                                                   size_t& consumed) {
    errorStatus = 0;
    errorText.clear();
    // Blank lines before a request are tolerated, as the HTTP rules allow, but they count against the
    // head's limit: a stream of them is a head that never ends.
    size_t skip = 0;
    // `skip` cannot pass the buffer's end, as each match covers two bytes that are there; compare
    // would throw beyond it. A lone CR does not match and waits for its LF.
    while (buffer.compare(skip, 2, "\r\n") == 0) {
        skip += 2;
        if (skip > m_limits.maxHeadBytes) return Fail(431, "headers too large");
    }
    const std::string_view rest = buffer.substr(skip);
    const size_t lineEnd = rest.find("\r\n");
    // Long request lines are judged before the whole head has arrived, so they are never buffered.
    const size_t lineLimit = m_limits.maxTargetBytes + 32;
    // The 32 spare bytes leave room for the method, spaces and version. With a target limit of
    // 100, 133 bytes without a line end already fail; a target of 101 to 132 on a shorter line is
    // caught in ParseHead.
    if ((lineEnd == std::string_view::npos ? rest.size() : lineEnd) > lineLimit)
        return Fail(414, "address too long");
    const size_t end = rest.find("\r\n\r\n");
    if (end == std::string_view::npos) {
        if (skip + rest.size() > m_limits.maxHeadBytes) return Fail(431, "headers too large");
        if (rest.find('\0') != std::string_view::npos) return Fail(400, "bad request");
        return Status::NeedMore;
    }
    // The same limit again, for a head that arrived whole in one read and never passed through the
    // branch above.
    if (skip + end + 4 > m_limits.maxHeadBytes) return Fail(431, "headers too large");
    request = HttpRequest{};
    // `end + 2` keeps the last line's CRLF, so ParseHead finds a line end for every line. For "GET
    // / HTTP/1.1" and a blank line, `end` is 14, the head passed on is 16 bytes and `consumed` is
    // 18.
    const Status status = ParseHead(rest.substr(0, end + 2), request);
    if (status == Status::Done) consumed = skip + end + 4;
    return status;
}

HttpRequestParser::Status HttpRequestParser::ParseHead(std::string_view head, HttpRequest& request) {
    size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const size_t sp1 = line.find(' ');
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // Exactly two spaces are accepted; a third could make the target ambiguous.
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
        return Fail(400, "bad request");
    const std::string_view method = line.substr(0, sp1);
    const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = line.substr(sp2 + 1);
    if (!IsToken(method) || target.empty() || target.front() != '/') return Fail(400, "bad request");
    // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
    // where char is signed.
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return Fail(400, "bad request");
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return Fail(400, "bad request");
    if (target.size() > m_limits.maxTargetBytes) return Fail(414, "address too long");
    request.method = method;
    request.target = target;
    request.keepAlive = version == "HTTP/1.1";

    std::optional<unsigned long long> length;
    size_t headers = 0;
    size_t pos = lineEnd + 2;
    while (pos < head.size()) {
        lineEnd = head.find("\r\n", pos);
        const std::string_view field = head.substr(pos, lineEnd - pos);
        pos = lineEnd + 2;
        // Counts every header line, including those dropped below.
        if (++headers > m_limits.maxHeaders) return Fail(431, "headers too large");
        const size_t colon = field.find(':');
        // No folded lines, no space before the colon, no bare CR or NUL inside a field.
        if (colon == std::string_view::npos || !IsToken(field.substr(0, colon)))
            return Fail(400, "bad request");
        const std::string_view name = field.substr(0, colon);
        const std::string_view value = Trim(field.substr(colon + 1));
        for (char c : value)
            if (c == '\r' || c == '\n' || c == '\0') return Fail(400, "bad request");
        // Refused whatever its value: the bytes of a chunked body would otherwise be read as the
        // next request.
        if (EqualsNoCase(name, "Transfer-Encoding")) return Fail(400, "no request body expected");
        if (EqualsNoCase(name, "Content-Length")) {
            const auto values = Lengths(value);
            if (!values) return Fail(400, "bad content length");
            // `length` lives across header lines, so repeats must agree within one value and
            // between several: "0, 0" passes, "0, 5" does not.
            for (unsigned long long v : *values) {
                if (length && *length != v) return Fail(400, "conflicting content lengths");
                length = v;
            }
        } else if (EqualsNoCase(name, "Connection")) {
            if (EqualsNoCase(value, "close")) request.keepAlive = false;
            if (EqualsNoCase(value, "keep-alive")) request.keepAlive = true;
        } else if (EqualsNoCase(name, "If-None-Match") || EqualsNoCase(name, "If-Modified-Since") ||
                   EqualsNoCase(name, "Accept-Encoding")) {
            request.headers.emplace_back(name, value);
        }
    }
    // Judged after all headers, so a conflict in a later line is still found. Only a missing or
    // zero length gets past these two checks.
    if (length && *length > m_limits.maxBodyBytes) return Fail(413, "request too large");
    if (length && *length > 0) return Fail(400, "no request body expected");
    // Comes last, so a POST with a body gets 400 and one without gets 405.
    if (request.method != "GET" && request.method != "HEAD") return Fail(405, "method not allowed");

    const size_t q = target.find('?');
    // The path keeps its percent escapes as sent; only query names and values are decoded.
    request.path = target.substr(0, q);
    if (q != std::string_view::npos) {
        std::string_view query = target.substr(q + 1);
        while (!query.empty()) {
            const size_t amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            if (!pair.empty()) {
                const size_t eq = pair.find('=');
                // Split first, decoded after, so an escaped "%26" or "%3D" ends up inside a value
                // instead of dividing it.
                request.query.emplace_back(
                    DecodeQueryPart(pair.substr(0, eq)),
                    eq == std::string_view::npos ? std::string() : DecodeQueryPart(pair.substr(eq + 1)));
            }
            if (amp == std::string_view::npos) break;
            query.remove_prefix(amp + 1);
        }
    }
    return Status::Done;
}

} // namespace mew::server
