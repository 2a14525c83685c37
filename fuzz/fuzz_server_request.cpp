// The reference server's request handling: the bytes of one connection, read as pipelined requests
// and answered by the real routes over a real code table.
#include "app/server/CodeStore.h"
#include "app/server/HttpRequestParser.h"
#include "app/server/RateLimiter.h"
#include "app/server/RequestHandler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {
// Builds the code table, limiter and handler once, then treats each input as one connection: parse
// a request, answer it, check the answer, and move past the bytes it used. The handler is declared
// last and so destroyed before the table and limiter it was given.
struct Server {
    std::unique_ptr<mew::server::CodeStore> codes;
    std::unique_ptr<mew::server::RateLimiter> limiter;
    std::unique_ptr<mew::server::RequestHandler> handler;
    Server() {
        std::string templ = (std::filesystem::temp_directory_path() / "mewstack-fuzz-XXXXXX").string();
        const std::filesystem::path dir = mkdtemp(templ.data());
        std::string error;
        codes = mew::server::CodeStore::Open(dir, &error);
        codes->Add("MEWSTACK100", "c:100", &error);
        codes->Add("ONCE", "s:1,2@f:3", &error, 1);
        limiter = std::make_unique<mew::server::RateLimiter>(0, 60);
        // A fixed clock keeps time-dependent answers the same from one run to the next.
        handler = std::make_unique<mew::server::RequestHandler>(
            *codes, *limiter, "kT9xQ2", 60, [] { return mew::DateTime{2025, 1, 1, 12, 0, 0}; });
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static server outlives each call, so changes one input makes to its state can affect
    // later ones.
    static Server server;
    mew::server::HttpRequestParser parser;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < 16 && !rest.empty(); ++i) {
        mew::server::HttpRequest request;
        size_t consumed = 0;
        const auto status = parser.Parse(rest, request, consumed);
        // An error must carry a status of at least 400; any other unfinished result simply ends
        // this connection.
        if (status != mew::server::HttpRequestParser::Status::Done) {
            if (status == mew::server::HttpRequestParser::Status::Error && parser.errorStatus < 400)
                __builtin_trap();
            break;
        }
        // Zero would parse the same bytes again, and more than the remainder would make
        // remove_prefix undefined.
        if (consumed == 0 || consumed > rest.size()) __builtin_trap();
        const auto response = server.handler->Handle(request, "127.0.0.1");
        const std::string wire = response.Serialize(request.keepAlive);
        if (wire.rfind("HTTP/1.1 ", 0) != 0) __builtin_trap();
        rest.remove_prefix(consumed);
    }
    return 0;
}
