// The web root served beside the endpoints: types, compression, revalidation, and nothing outside it.
#include "support/LocalServers.h"
#include "support/RawClients.h"

#include "app/server/CodeStore.h"
#include "platform/os/Md5.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <fstream>

using mewtest::BodyOf;
using mewtest::HeaderOf;
using mewtest::PlainExchange;
using mewtest::RefServer;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Gunzip(const std::string& data) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
    std::string out(1 << 22, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int r = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return r == Z_STREAM_END ? out : std::string("<broken gzip>");
}

std::string Get(const std::string& path, const std::string& extra = {}, const char* method = "GET") {
    return std::string(method) + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
           extra + "\r\n";
}

// A web build's folder, a secret beside it that must never be served, and links in and out.
struct WebRoot {
    mewtest::TempDir dir;
    fs::path root = dir.path() / "web";
    std::string wasm = std::string("\0asm\1\0\0\0", 8) + std::string(20000, 'w');

    WebRoot() {
        Write(root / "index.html", "<!doctype html><title>Mewstack</title>");
        Write(root / "mewstack.wasm", wasm);
        Write(root / "mewstack.js", "var Module = {};" + std::string(3000, ' '));
        Write(root / "mewstack.data", std::string(5000, 'd'));
        Write(root / "manifest.webmanifest", R"({"name":"Mewstack"})");
        Write(root / "sw.js", "self.addEventListener('fetch', () => {});");
        Write(root / "icons/icon-192.png", "\x89PNG\r\n\x1a\n" + std::string(3000, 'p'));
        Write(root / "data/texts.json", R"({"hello":"hola"})");
        Write(root / "sub/index.html", "<p>sub</p>");
        Write(root / "sub/empty/.keep", "");
        Write(dir.path() / "secret.txt", "the promo secret");
        fs::create_directories(dir.path() / "outside");
        Write(dir.path() / "outside/secret.txt", "more secrets");
        fs::create_symlink(dir.path() / "secret.txt", root / "link-out.txt");
        fs::create_symlink(dir.path() / "outside", root / "linkdir");
        fs::create_symlink(root / "data/texts.json", root / "link-in.json");
        ::mkfifo((root / "pipe.js").c_str(), 0600);
    }
};

mew::server::ServerOptions WebOptions(const WebRoot& web) {
    mew::server::ServerOptions options;
    options.webRoot = web.root;
    options.plainHttp = true;
    options.rateLimit = 0;
    return options;
}

} // namespace

TEST(StaticFiles, ServesTheWebRootWithItsTypesAndNothingOutsideIt) {
    WebRoot web;
    RefServer server(WebOptions(web));
    struct Case {
        const char* path;
        int status;
        const char* type;
        const char* cache;
        std::string body;
    };
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8", "no-cache", "<!doctype html><title>Mewstack</title>"},
        {"/index.html", 200, "text/html; charset=utf-8", "no-cache",
         "<!doctype html><title>Mewstack</title>"},
        {"/mewstack.wasm", 200, "application/wasm", "public, no-cache", web.wasm},
        {"/mewstack.js", 200, "text/javascript; charset=utf-8", "public, no-cache", ""},
        {"/mewstack.data", 200, "application/octet-stream", "public, no-cache", std::string(5000, 'd')},
        {"/manifest.webmanifest", 200, "application/manifest+json", "no-cache", R"({"name":"Mewstack"})"},
        {"/sw.js", 200, "text/javascript; charset=utf-8", "no-cache", ""},
        {"/icons/icon-192.png", 200, "image/png", "public, no-cache", ""},
        {"/data/texts.json", 200, "application/json", "public, no-cache", R"({"hello":"hola"})"},
        {"/data/texts.json?v=3", 200, "application/json", "public, no-cache", R"({"hello":"hola"})"},
        {"/%64ata/texts.json", 200, "application/json", "public, no-cache", R"({"hello":"hola"})"},
        {"/sub/", 200, "text/html; charset=utf-8", "no-cache", "<p>sub</p>"},
        {"/link-in.json", 200, "application/json", "public, no-cache", R"({"hello":"hola"})"},
        // No listings, no guesses.
        {"/sub", 404, nullptr, nullptr, "not found"},
        {"/sub/empty/", 404, nullptr, nullptr, "not found"},
        {"/icons/", 404, nullptr, nullptr, "not found"},
        {"/missing.js", 404, nullptr, nullptr, "not found"},
        {"/pipe.js", 404, nullptr, nullptr, "not found"},
        // Nothing outside the root, however it is spelled.
        {"/../secret.txt", 404, nullptr, nullptr, "not found"},
        {"/sub/../../secret.txt", 404, nullptr, nullptr, "not found"},
        {"/%2e%2e/secret.txt", 404, nullptr, nullptr, "not found"},
        {"/%2E%2E%2Fsecret.txt", 404, nullptr, nullptr, "not found"},
        {"/sub/..%2f..%2fsecret.txt", 404, nullptr, nullptr, "not found"},
        {"/..%5csecret.txt", 404, nullptr, nullptr, "not found"},
        {"/index.html%00.png", 404, nullptr, nullptr, "not found"},
        {"/%zz", 404, nullptr, nullptr, "not found"},
        {"/link-out.txt", 404, nullptr, nullptr, "not found"},
        {"/linkdir/secret.txt", 404, nullptr, nullptr, "not found"},
        // The endpoints keep their paths.
        {"/probe?format=0", 200, "text/plain; charset=utf-8", nullptr, "mewstack ok"},
    };
    for (const Case& c : cases) {
        const std::string answer = PlainExchange(server.Port(), Get(c.path));
        EXPECT_EQ(answer.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u)
            << c.path << ": " << answer.substr(0, 40);
        if (c.type) {
            EXPECT_EQ(HeaderOf(answer, "Content-Type"), c.type) << c.path;
        }
        if (c.cache) {
            EXPECT_EQ(HeaderOf(answer, "Cache-Control"), c.cache) << c.path;
        }
        if (!c.body.empty()) {
            EXPECT_EQ(BodyOf(answer), c.body) << c.path;
        }
        EXPECT_EQ(BodyOf(answer).find("secret"), std::string::npos) << c.path;
    }
}

TEST(StaticFiles, CompressesForClientsThatAcceptGzip) {
    WebRoot web;
    RefServer server(WebOptions(web));
    struct Case {
        const char* path;
        const char* accept;
        bool gzip;
    };
    const Case cases[] = {
        {"/mewstack.wasm", "Accept-Encoding: gzip, deflate, br\r\n", true},
        {"/mewstack.js", "Accept-Encoding: br;q=1.0, gzip;q=0.8\r\n", true},
        {"/mewstack.data", "Accept-Encoding: *\r\n", true},
        {"/mewstack.wasm", "", false},
        {"/mewstack.wasm", "Accept-Encoding: gzip;q=0\r\n", false},
        {"/mewstack.wasm", "Accept-Encoding: br\r\n", false},
        {"/icons/icon-192.png", "Accept-Encoding: gzip\r\n", false}, // already compressed
    };
    for (const Case& c : cases) {
        // Twice: the second answer comes from the cache and must be the same.
        for (int round = 0; round < 2; ++round) {
            const std::string answer = PlainExchange(server.Port(), Get(c.path, c.accept));
            std::ifstream in(web.root / std::string(c.path).substr(1), std::ios::binary);
            const std::string file(std::istreambuf_iterator<char>(in), {});
            const std::string body = BodyOf(answer);
            EXPECT_EQ(HeaderOf(answer, "Content-Encoding"), c.gzip ? "gzip" : "")
                << c.path << " " << c.accept;
            EXPECT_EQ(HeaderOf(answer, "Content-Length"), std::to_string(body.size())) << c.path;
            EXPECT_TRUE((c.gzip ? Gunzip(body) : body) == file) << c.path << " " << c.accept;
            if (c.gzip) {
                EXPECT_LT(body.size(), file.size() / 4) << c.path;
            }
        }
    }
    EXPECT_EQ(HeaderOf(PlainExchange(server.Port(), Get("/mewstack.wasm")), "Vary"), "Accept-Encoding");
}

TEST(StaticFiles, RevalidatesWithTagsAndDatesAndAnswersHead) {
    WebRoot web;
    RefServer server(WebOptions(web));
    const std::string first = PlainExchange(server.Port(), Get("/mewstack.js"));
    const std::string tag = HeaderOf(first, "ETag");
    const std::string modified = HeaderOf(first, "Last-Modified");
    ASSERT_FALSE(tag.empty());
    ASSERT_FALSE(modified.empty());
    const std::string gzipTag =
        HeaderOf(PlainExchange(server.Port(), Get("/mewstack.js", "Accept-Encoding: gzip\r\n")), "ETag");
    EXPECT_NE(gzipTag, tag);

    struct Case {
        std::string extra;
        int status;
    };
    const Case cases[] = {
        {"If-None-Match: " + tag + "\r\n", 304},
        {"If-None-Match: \"other\", W/" + tag + "\r\n", 304},
        {"If-None-Match: " + gzipTag + "\r\nAccept-Encoding: gzip\r\n", 304},
        {"If-None-Match: *\r\n", 304},
        {"If-None-Match: \"other\"\r\n", 200},
        {"If-Modified-Since: " + modified + "\r\n", 304},
        {"If-Modified-Since: Mon, 01 Jan 2001 00:00:00 GMT\r\n", 200},
        {"If-Modified-Since: yesterday\r\n", 200},
        // The tag decides when both are sent.
        {"If-None-Match: \"other\"\r\nIf-Modified-Since: " + modified + "\r\n", 200},
    };
    for (const Case& c : cases) {
        const std::string answer = PlainExchange(server.Port(), Get("/mewstack.js", c.extra));
        EXPECT_EQ(answer.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << c.extra << answer;
        if (c.status == 304) {
            EXPECT_EQ(BodyOf(answer), "") << c.extra;
            EXPECT_FALSE(HeaderOf(answer, "ETag").empty()) << c.extra;
        }
    }

    // HEAD: the fields of the GET, no body.
    const std::string head = PlainExchange(server.Port(), Get("/mewstack.wasm", "", "HEAD"));
    EXPECT_EQ(head.rfind("HTTP/1.1 200 ", 0), 0u) << head;
    EXPECT_EQ(HeaderOf(head, "Content-Length"), std::to_string(web.wasm.size()));
    EXPECT_EQ(HeaderOf(head, "Content-Type"), "application/wasm");
    EXPECT_EQ(BodyOf(head), "");

    // A rebuilt file is served new, with a new tag, without a restart.
    Write(web.root / "mewstack.js", "var Module = {version: 2};");
    fs::last_write_time(web.root / "mewstack.js",
                        fs::last_write_time(web.root / "mewstack.js") + std::chrono::seconds(5));
    const std::string after =
        PlainExchange(server.Port(), Get("/mewstack.js", "If-None-Match: " + tag + "\r\n"));
    EXPECT_EQ(after.rfind("HTTP/1.1 200 ", 0), 0u) << after;
    EXPECT_EQ(BodyOf(after), "var Module = {version: 2};");
    EXPECT_NE(HeaderOf(after, "ETag"), tag);
}

TEST(StaticFiles, AHeadNeverTakesAUseOfACode) {
    WebRoot web;
    RefServer server(WebOptions(web));
    std::string error;
    {
        auto store = mew::server::CodeStore::Open(server.dir.path(), &error);
        ASSERT_TRUE(store->Add("ONCE", "c:5", &error, 1)) << error;
    }
    const std::string query = "/mewstack/pcoder.php?code=ONCE&hash=" + mew::Md5::Hex(mewtest::kTestSecret);
    const std::string head = PlainExchange(server.Port(), Get(query, "", "HEAD"));
    EXPECT_EQ(head.rfind("HTTP/1.1 405 ", 0), 0u) << head;
    EXPECT_EQ(HeaderOf(head, "Allow"), "GET, HEAD");
    EXPECT_EQ(BodyOf(PlainExchange(server.Port(), Get(query))), "c:5");
    const std::string time = PlainExchange(server.Port(), Get("/server-tools/ServerTime.php", "", "HEAD"));
    EXPECT_EQ(HeaderOf(time, "Content-Length"), "19");
    EXPECT_EQ(BodyOf(time), "");
}

TEST(StaticFiles, PlainHttpOnlyOnLoopbackAndTheSameFilesOverTls) {
    WebRoot web;
    for (const char* bind : {"0.0.0.0", "::"}) {
        mew::server::ServerOptions options = WebOptions(web);
        options.dataDir = web.dir.path() / "data";
        options.secret = mewtest::kTestSecret;
        options.bind = bind;
        std::string error;
        EXPECT_FALSE(mew::server::MewServer(options).Start(&error)) << bind;
        EXPECT_NE(error.find("loopback"), std::string::npos) << error;
    }
    {
        mew::server::ServerOptions options;
        options.webRoot = web.dir.path() / "no-such-folder";
        options.dataDir = web.dir.path() / "data";
        options.secret = mewtest::kTestSecret;
        std::string error;
        EXPECT_FALSE(mew::server::MewServer(options).Start(&error));
        EXPECT_NE(error.find("web root"), std::string::npos) << error;
    }
    mew::server::ServerOptions options = WebOptions(web);
    options.plainHttp = false;
    RefServer server(options);
    mew::HttpClient client(mewtest::TestOptions(server.CaFile()));
    auto r = client.Get(server.Url("/manifest.webmanifest"));
    mewtest::PollUntilDone(*r);
    EXPECT_EQ(r->status(), 200) << r->error();
    EXPECT_EQ(r->body(), R"({"name":"Mewstack"})");
}
