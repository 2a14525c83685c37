// What an address may be and how a query value is written: shared by the desktop's curl client and
// the page's fetch client (src/platform/backend/web/FetchHttpClient.cpp).
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>

#include <cctype>
#include <string>

namespace mew {

namespace {
bool HasHttpScheme(const std::string& url) {
    auto starts = [&](const char* p) {
        const size_t n = std::char_traits<char>::length(p);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("https://") || starts("http://");
}

// The host of an http(s) address: after any user part, without the port; IPv6 literals unbracketed.
// Empty when the authority holds characters a host cannot have (so no reading of it can be fooled).
std::string HostOf(const std::string& url) {
    const size_t start = url.find("://") + 3;
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return {};
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    for (char& c : host) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':') return {};
    }
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}
} // namespace

bool HttpClient::IsPlainHttp(const std::string& url) {
    return HasHttpScheme(url) && std::tolower(static_cast<unsigned char>(url[4])) == ':';
}

bool HttpClient::CheckAddress(const std::string& url, std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (url.empty()) return fail("no address configured");
    if (!HasHttpScheme(url)) return fail("not an http(s) address");
    if (IsPlainHttp(url) && !IsLoopbackHost(HostOf(url)))
        return fail("plain http is refused for hosts other than this machine; use https");
    return true;
}

std::string HttpClient::EscapeQueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace mew
