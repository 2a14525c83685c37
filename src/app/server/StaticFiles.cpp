/*
 * Turns a request path into a response from memory. Serve splits the path into checked segments,
 * joins them to the root and passes the result to Load, which resolves links, opens the file and
 * either reuses the cached Entry or reads a new one. Serve then picks the plain or gzip body, sets
 * the caching headers and answers 304 when the client's copy still matches. The cache map is
 * shared between threads under m_mutex, while each Entry guards its own one-time compression.
 * Entries and bodies are held by shared_ptr, so replacing a cache entry leaves responses already
 * using the old one intact.
 */
#include "app/server/StaticFiles.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace mew::server {

namespace {

// Beyond this a file is not held in memory (the web build's largest file is a few megabytes).
constexpr off_t kMaxFileBytes = 256 * 1024 * 1024;

// The value 0 to 15, or -1 for a character that is no hex digit, which Segments tests for before
// doing arithmetic with it.
int PathHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path's segments after percent-decoding; false for anything that could leave the root or that no
// file name holds ("..", a NUL, a backslash, a broken escape).
bool Segments(std::string_view path, std::vector<std::string>* out, bool* folder) {
    // Decoding comes before splitting, so an encoded dot or slash is judged as what it means:
    // "/%2e%2e/x" becomes "/../x" and is refused. It is done once only, so "%252e" ends as the
    // literal text "%2e".
    std::string decoded;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            decoded += path[i];
            continue;
        }
        // Both digits must lie inside the path: for "/a%4" the escape starts at index 2 and 2 + 2
        // reaches the size 4, so it is refused.
        if (i + 2 >= path.size() || PathHexDigit(path[i + 1]) < 0 || PathHexDigit(path[i + 2]) < 0)
            return false;
        decoded += static_cast<char>(PathHexDigit(path[i + 1]) * 16 + PathHexDigit(path[i + 2]));
        i += 2;
    }
    if (decoded.empty() || decoded.front() != '/') return false;
    *folder = decoded.back() == '/';
    size_t start = 1;
    // Empty parts and "." are dropped, so "/a//./b/" gives "a" and "b" with `folder` true. For "/"
    // the loop runs once on an empty part and leaves no segments.
    while (start <= decoded.size()) {
        size_t end = decoded.find('/', start);
        if (end == std::string::npos) end = decoded.size();
        const std::string part = decoded.substr(start, end - start);
        if (part == ".." || part.find('\0') != std::string::npos || part.find('\\') != std::string::npos)
            return false;
        if (!part.empty() && part != ".") out->push_back(part);
        start = end + 1;
    }
    return true;
}

// The size test comes first because the subtraction would wrap around for a name shorter than the
// tail.
bool HasSuffix(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string LowerAscii(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The inverse of ParseHttpDate, in whole seconds: 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
std::string HttpDate(time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

// An IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"); -1 when it is not one.
time_t ParseHttpDate(const std::string& text) {
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    // Text left over after "GMT" also makes the date invalid.
    if (!end || *end != '\0') return -1;
    return timegm(&tm);
}

// The text types carry a charset parameter, so they are matched by prefix and the others exactly.
// Formats that are already packed, such as PNG, JPEG and WOFF2, are left out because gzip would
// gain little.
bool Compressible(const std::string& mime) {
    return mime.rfind("text/", 0) == 0 || mime == "application/json" || mime == "application/wasm" ||
           mime == "application/manifest+json" || mime == "application/octet-stream" ||
           mime == "image/svg+xml";
}

// Compresses in a single call and returns null on failure, in which case Serve falls back to the
// plain content. The sizes fit zlib's 32-bit counters because Load refuses files above
// kMaxFileBytes.
std::shared_ptr<const std::string> Gzip(const std::string& data) {
    z_stream z{};
    // 15 is the largest window (32 KB); adding 16 asks zlib for a gzip header and trailer instead
    // of its own format.
    if (deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
    auto out = std::make_shared<std::string>();
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH has room to reach
    // the end. The string is cut to the real length afterwards.
    out->resize(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out->data());
    z.avail_out = static_cast<uInt>(out->size());
    const int result = deflate(&z, Z_FINISH);
    out->resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) return nullptr;
    return out;
}

// Whether Accept-Encoding lets gzip through (by name or by "*", without "q=0").
bool AcceptsGzip(const std::string* header) {
    if (!header) return false;
    std::string_view rest = *header;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        // Without a further comma the rest becomes empty, which ends the loop after this item.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const size_t semi = item.find(';');
        std::string name = LowerAscii(std::string(item.substr(0, semi)));
        std::erase_if(name, [](char c) { return c == ' ' || c == '\t'; });
        if (name != "gzip" && name != "*") continue;
        if (semi != std::string_view::npos) {
            std::string params = LowerAscii(std::string(item.substr(semi + 1)));
            std::erase_if(params, [](char c) { return c == ' ' || c == '\t'; });
            // Any zero weight counts as a refusal, so "gzip;q=0.000" is passed over while "br,
            // GZIP;q=0.5" is accepted.
            if (params.rfind("q=", 0) == 0 && std::strtod(params.c_str() + 2, nullptr) <= 0) continue;
        }
        return true;
    }
    return false;
}

// Whether one of the tags of If-None-Match names this file ("*", or the tag of either encoding).
bool TagMatches(const std::string& header, const std::string& tag, const std::string& gzipTag) {
    std::string_view rest = header;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.remove_suffix(1);
        // The weak mark is ignored, as If-None-Match calls for weak comparison: W/"x" matches "x".
        // The tags made in Load hold only hex digits, dashes and "gz" between the quotes, so
        // splitting at commas cannot cut one in two.
        if (item.rfind("W/", 0) == 0) item.remove_prefix(2);
        if (item == "*" || item == tag || item == gzipTag) return true;
    }
    return false;
}

} // namespace

// One file as it was read. Everything except the gzip pair is filled in before Load puts the entry
// in the cache and stays unchanged after that, so threads read it without a lock.
struct StaticFiles::Entry {
    // These four values decide whether the cached bytes still stand for the file on disk.
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    // Whole seconds, because HTTP dates carry nothing finer.
    time_t mtime = 0;
    std::string mime;
    std::string tag, gzipTag; // quoted
    std::string lastModified;
    bool entryFile = false;
    std::shared_ptr<const std::string> content;
    // Lets the first request that wants gzip do the compression while others for the same entry
    // wait for it.
    std::once_flag gzipOnce;
    std::shared_ptr<const std::string> gzip; // null when it would not be smaller
};

std::unique_ptr<StaticFiles> StaticFiles::Open(const std::filesystem::path& root, std::string* error) {
    std::error_code ec;
    // The root is stored fully resolved because Load compares it, as text, with resolved file
    // paths. A root kept with a link in it would match none of them.
    const auto canonical = std::filesystem::canonical(root, ec);
    if (ec || !std::filesystem::is_directory(canonical, ec)) {
        if (error) *error = "the web root " + root.string() + " is not a folder";
        return nullptr;
    }
    return std::unique_ptr<StaticFiles>(new StaticFiles(canonical));
}

const char* StaticFiles::MimeType(const std::string& fileName) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".ttf", "font/ttf"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
        {".txt", "text/plain; charset=utf-8"},
    };
    const std::string name = LowerAscii(fileName);
    // No extension in the table is a suffix of another, so the order does not matter. Only the end
    // of the name counts: "app.js.map" is JSON.
    for (const auto& [ext, type] : kTypes)
        if (HasSuffix(name, ext)) return type;
    return "application/octet-stream";
}

// Pages and manifests match by ending, the service workers by whole name, so "my-sw.js" is not
// one.
bool StaticFiles::IsEntryFile(const std::string& fileName) {
    const std::string name = LowerAscii(fileName);
    return HasSuffix(name, ".html") || HasSuffix(name, ".htm") || HasSuffix(name, ".webmanifest") ||
           name == "sw.js" || name == "service-worker.js" || name == "serviceworker.js";
}

// Returns the current entry for a file, or null for whatever must not or cannot be served; Serve
// turns each null into the same 404.
std::shared_ptr<StaticFiles::Entry> StaticFiles::Load(const std::string& file) const {
    // Links are resolved first and the result must still be inside the root.
    std::error_code ec;
    const auto real = std::filesystem::canonical(file, ec);
    if (ec) return nullptr;
    const std::string realText = real.string();
    const std::string rootText = m_root.string();
    // The prefix alone is not enough: with the root "/srv/web", "/srv/web2/a" starts the same but
    // has '2' where a slash must follow. The root "/" already ends in its slash, so it skips that
    // test.
    if (realText.size() <= rootText.size() || realText.compare(0, rootText.size(), rootText) != 0 ||
        (rootText != "/" && realText[rootText.size()] != '/'))
        return nullptr;
    // Opened as what was checked: no link followed at the last step; a FIFO does not block the open.
    const int fd = ::open(realText.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st {};
    // The checks use the open descriptor, so they describe the very file that will be read. A
    // folder can be opened too and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
        ::close(fd);
        return nullptr;
    }
    const long long mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    {
        // Held for the lookup only, so a slow read does not hold up requests for other files. Two
        // threads may both read a new file; the later one's entry stays in the cache.
        std::lock_guard lock(m_mutex);
        auto it = m_cache.find(realText);
        if (it != m_cache.end()) {
            const Entry& e = *it->second;
            // A file replaced by renaming usually has another inode, so it is noticed even when
            // size and time are equal.
            if (e.dev == st.st_dev && e.ino == st.st_ino && e.size == st.st_size && e.mtimeNs == mtimeNs) {
                ::close(fd);
                return it->second;
            }
        }
    }
    auto content = std::make_shared<std::string>();
    content->resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    // read may deliver less than asked or be interrupted by a signal. Zero before the end means
    // the file has become shorter.
    while (got < content->size()) {
        const ssize_t n = ::read(fd, content->data() + got, content->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != content->size()) return nullptr; // changed under us; the next request reads it again

    auto e = std::make_shared<Entry>();
    e->dev = st.st_dev;
    e->ino = st.st_ino;
    e->size = st.st_size;
    e->mtimeNs = mtimeNs;
    e->mtime = st.st_mtim.tv_sec;
    const std::string name = real.filename().string();
    e->mime = MimeType(name);
    e->entryFile = IsEntryFile(name);
    // Inode, size and time in hex: inode 255 and size 4096 begin the tag with "ff-1000-.
    e->tag = fmt::format("\"{:x}-{:x}-{:x}\"", static_cast<unsigned long long>(st.st_ino),
                         static_cast<unsigned long long>(st.st_size), mtimeNs);
    // The closing quote is cut off and put back after "-gz", since the two encodings are different
    // bytes and need different tags.
    e->gzipTag = e->tag.substr(0, e->tag.size() - 1) + "-gz\"";
    e->lastModified = HttpDate(e->mtime);
    e->content = std::move(content);
    std::lock_guard lock(m_mutex);
    m_cache[realText] = e;
    return e;
}

HttpResponse StaticFiles::Serve(const HttpRequest& request) const {
    std::vector<std::string> parts;
    bool folder = false;
    if (!Segments(request.path, &parts, &folder)) return HttpResponse::Text(404, "not found");
    std::filesystem::path file = m_root;
    for (const std::string& part : parts)
        file /= part;
    // "/docs/" asks for docs/index.html. "/docs" without the slash names the folder itself, which
    // Load refuses.
    if (folder || parts.empty()) file /= "index.html";
    const std::shared_ptr<Entry> e = Load(file.string());
    if (!e) return HttpResponse::Text(404, "not found");

    const bool compressible = Compressible(e->mime);
    const bool gzip = compressible && AcceptsGzip(request.Header("Accept-Encoding"));
    std::shared_ptr<const std::string> gzipped;
    if (gzip) {
        // Runs outside m_mutex. call_once returns only after the one run has finished, so e->gzip
        // can be read below without a lock.
        std::call_once(e->gzipOnce, [&] {
            auto z = Gzip(*e->content);
            if (z && z->size() < e->content->size()) e->gzip = std::move(z);
        });
        gzipped = e->gzip;
    }

    HttpResponse r;
    r.contentType = e->mime;
    r.omitBody = request.method == "HEAD";
    r.headers.emplace_back("Cache-Control", e->entryFile ? "no-cache" : "public, no-cache");
    r.headers.emplace_back("ETag", gzipped ? e->gzipTag : e->tag);
    r.headers.emplace_back("Last-Modified", e->lastModified);
    // Sent with the plain form as well, so that a shared cache does not hand one client's encoding
    // to another.
    if (compressible) r.headers.emplace_back("Vary", "Accept-Encoding");
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");

    // If-None-Match decides when present; If-Modified-Since only without it.
    bool fresh = false;
    if (const std::string* tags = request.Header("If-None-Match")) {
        fresh = TagMatches(*tags, e->tag, e->gzipTag);
    } else if (const std::string* since = request.Header("If-Modified-Since")) {
        const time_t t = ParseHttpDate(*since);
        // An unreadable date gives -1 and therefore the full file.
        fresh = t >= 0 && e->mtime <= t;
    }
    if (fresh) {
        r.status = 304;
        return r;
    }
    if (gzipped) {
        r.headers.emplace_back("Content-Encoding", "gzip");
        r.sharedBody = gzipped;
    } else {
        r.sharedBody = e->content;
    }
    return r;
}

} // namespace mew::server
