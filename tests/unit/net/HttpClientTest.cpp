/*
 * Tests the HTTP client against servers on this machine, over TLS with their own certificates, and
 * the reachability checks beside it. Get returns a request object at once; the test then polls it
 * until it is done and reads status, body and error from it. Requests that are invalid or come
 * after a stop are done as soon as they are returned. The in-flight count and the forced
 * reachability are shared by the whole process, so tests compare against a starting count and
 * reset what they force.
 */
#include "support/LocalServers.h"

#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <vector>

using mewtest::PollUntilDone;
using mewtest::TestOptions;

namespace {

// Starts at 9 seconds past the minute, which leaves 51 seconds before the "13:05" that a test
// compares would change.
mew::server::ServerOptions PinnedTime() {
    mew::server::ServerOptions o;
    o.now = mew::DateTime{2024, 7, 15, 13, 5, 9};
    return o;
}

// A server that answers "late" only once the test lets it go (at the latest after 3 s).
struct HeldServer {
    // Declared before the server, so it exists before the handler can read it and is destroyed
    // after the server. It is atomic because the test sets it while the handler reads it on
    // another thread.
    std::atomic<bool> release{false};
    mewtest::ScriptedServer server{[this](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 300 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    }};
    // Runs before the members are destroyed, so a handler still waiting is let go before its
    // server shuts down, even if the test left early.
    ~HeldServer() { release = true; }
};

} // namespace

TEST(HttpClient, ReadsTheTimeServerOverVerifiedTls) {
    mewtest::RefServer server(PinnedTime());
    mew::HttpClient client(TestOptions(server.CaFile()));

    auto request = client.Get(server.Url("/server-tools/ServerTime.php"));
    PollUntilDone(*request);
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->status(), 200);
    // The pinned clock advances with real time; the test takes well under a minute.
    EXPECT_EQ(request->body().substr(0, 17), "07-15-2024 13:05:");
    // The 17 characters compared above plus two digits for the seconds make 19.
    EXPECT_EQ(request->body().size(), 19u);
}

TEST(HttpClient, RefusesACertificateItDoesNotTrust) {
    mewtest::RefServer server;
    mewtest::RefServer other; // a different self-signed certificate
    // The client trusts the second server's certificate but calls the first one, so the TLS
    // handshake has to fail. No HTTP answer arrives, which is why the status stays 0.
    mew::HttpClient client(TestOptions(other.CaFile()));

    auto request = client.Get(server.Url("/probe?format=0"));
    PollUntilDone(*request);
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->status(), 0);
    EXPECT_TRUE(request->body().empty());
}

TEST(HttpClient, ErrorStatusesAndRefusedConnectionsFail) {
    mewtest::RefServer server;
    mew::HttpClient client(TestOptions(server.CaFile()));

    // An answer with an error status counts as failed but keeps its number, 404, while a
    // connection that never came about reports 0. The empty address and the file address need no
    // polling at all.
    auto missing = client.Get(server.Url("/no-such-page"));
    auto refused = client.Get("https://127.0.0.1:" + std::to_string(mewtest::ClosedPort()) + "/");
    auto noAddress = client.Get("");
    auto notHttp = client.Get("file:///etc/passwd");
    EXPECT_TRUE(noAddress->done()) << "an empty address fails at once";
    EXPECT_TRUE(notHttp->failed());

    PollUntilDone(*missing);
    PollUntilDone(*refused);
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(missing->status(), 404);
    EXPECT_NE(missing->error().find("404"), std::string::npos);
    EXPECT_TRUE(refused->failed());
    EXPECT_EQ(refused->status(), 0);
    EXPECT_FALSE(refused->error().empty());
    EXPECT_FALSE(noAddress->error().empty());
}

TEST(HttpClient, ManyRequestsRunAtOnceAndSettle) {
    mewtest::RefServer server(PinnedTime());
    mew::HttpClient client(TestOptions(server.CaFile()));
    // The count covers all clients, so the test measures the change from here instead of expecting
    // absolute numbers.
    const int before = mew::HttpClient::InFlight();

    std::vector<mew::HttpRequestPtr> requests;
    requests.reserve(24);
    for (int i = 0; i < 24; ++i)
        requests.push_back(
            client.Get(server.Url(i % 2 ? "/probe?format=0" : "/server-tools/ServerTime.php")));
    // Each Get counts at once, before any reply can have been seen by a poll.
    EXPECT_EQ(mew::HttpClient::InFlight(), before + 24);

    for (auto& r : requests)
        PollUntilDone(*r);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_FALSE(requests[i]->failed()) << requests[i]->error();
        EXPECT_EQ(requests[i]->body().empty(), false);
    }
    // A reply counts as in flight until a poll has seen it.
    EXPECT_EQ(mew::HttpClient::InFlight(), before);
}

TEST(HttpClient, SlowServerIsCutByTheTimeoutWhilePollingGoesOn) {
    HeldServer held;
    mewtest::ScriptedServer& slow = held.server;
    auto options = TestOptions(slow.CaFile());
    // The server holds its answer for up to 3 s, ten times this limit, so the timeout is sure to
    // come first.
    options.totalTimeoutMs = 300;
    mew::HttpClient client(options);

    auto request = client.Get(slow.Url());
    EXPECT_FALSE(request->done()) << "starting a request never waits for it";
    const int polls = PollUntilDone(*request);
    // Lets the handler finish now instead of sleeping through the rest of its 3 s.
    held.release = true;
    EXPECT_GT(polls, 3) << "the caller kept polling while the request was pending";
    EXPECT_TRUE(request->failed());
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST(HttpClient, DroppingARequestTakesItOutOfFlight) {
    HeldServer held;
    mewtest::ScriptedServer& slow = held.server;
    mew::HttpClient client(TestOptions(slow.CaFile()));
    const int before = mew::HttpClient::InFlight();
    {
        auto request = client.Get(slow.Url());
        EXPECT_EQ(mew::HttpClient::InFlight(), before + 1);
    }
    // The only handle went out of scope while the server was still holding its answer, so the
    // count dropped without a reply or a poll.
    EXPECT_EQ(mew::HttpClient::InFlight(), before);
    held.release = true;
}

// A stopped client ends its thread at once: what was in flight and anything asked later fail as
// cancelled instead of waiting or touching a client that is going away.
TEST(HttpClient, StoppingCancelsWhatIsInFlightAndRefusesMore) {
    HeldServer held;
    mewtest::ScriptedServer& slow = held.server;
    mew::HttpClient client(TestOptions(slow.CaFile()));
    auto pending = client.Get(slow.Url());
    client.Stop();
    // No poll comes in between: Stop itself has to settle the pending request.
    EXPECT_TRUE(pending->done());
    EXPECT_NE(pending->error().find("shut down"), std::string::npos) << pending->error();
    auto later = client.Get(slow.Url());
    EXPECT_TRUE(later->done() && later->failed());
    EXPECT_NE(later->error().find("shut down"), std::string::npos) << later->error();
    client.Stop(); // twice is harmless, and so is the destructor after it
    held.release = true;
}

TEST(HttpClient, OversizedReplyFailsInsteadOfGrowing) {
    mewtest::ScriptedServer big([](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    auto options = TestOptions(big.CaFile());
    // The reply is 5000 bytes, five times the limit. The request fails and its body is empty, not
    // cut off at 1000 bytes.
    options.maxBodyBytes = 1000;
    mew::HttpClient client(options);
    auto request = client.Get(big.Url());
    PollUntilDone(*request);
    EXPECT_TRUE(request->failed());
    EXPECT_TRUE(request->body().empty());
}

// Nothing leaves the machine unencrypted: plain http only to a loopback host, however the address is dressed.
TEST(HttpClient, PlainHttpOnlyReachesThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:4443/probe", true},
        {"http://127.9.9.9/x", true},
        {"HTTP://LOCALHOST:80/x", true},
        {"http://[::1]:8080/x", true},
        {"https://example.com/probe", true},
        {"http://example.com/probe", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://user:pw@10.0.0.1:80/", false},
        {"http://[::ffff:8.8.8.8]/", false},
        {"http://127.0.0.1\\@example.com/", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(mew::HttpClient::CheckAddress(c.url, &why), c.allowed) << c.url << " " << why;
    }
    mew::HttpClient client;
    auto r = client.Get("http://example.com/server-tools/ServerTime.php");
    EXPECT_TRUE(r->done()); // refused before any connection
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find("plain http"), std::string::npos) << r->error();
}

TEST(HttpClient, QueryValuesArePercentEncoded) {
    // A space becomes %20 and not a plus sign, and ñ is encoded as its two UTF-8 bytes, C3 and B1.
    EXPECT_EQ(mew::HttpClient::EscapeQueryValue("MEW STACK&x=1/ñ"), "MEW%20STACK%26x%3D1%2F%C3%B1");
    // Letters, digits and the four marks - . _ ~ pass unchanged.
    EXPECT_EQ(mew::HttpClient::EscapeQueryValue("AZaz09-._~"), "AZaz09-._~");
}

// The scripted server must answer a client whose thread sends the request a while after the TLS
// handshake, as a client on a busy machine does: it once hung up within milliseconds, and requests
// failed with "Empty reply from server" under load.
TEST(ScriptedServer, AnswersARequestSentWellAfterTheHandshake) {
    mewtest::ScriptedServer server(
        [](const httplib::Request&, httplib::Response& res) { res.set_content("answered", "text/plain"); });
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, server.Url("/").c_str());
    curl_easy_setopt(e, CURLOPT_CAINFO, server.CaFile().c_str());
    // Makes curl_easy_perform return after the handshake, so the test can choose when to send the
    // request by hand.
    curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
    ASSERT_EQ(curl_easy_perform(e), CURLE_OK); // connected, handshake done, nothing sent yet
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    curl_socket_t fd = CURL_SOCKET_BAD;
    curl_easy_getinfo(e, CURLINFO_ACTIVESOCKET, &fd);
    // Waits up to 20 s for the socket to become ready. On a timeout it returns false, and the
    // loops below then handle CURLE_AGAIN as an error instead of trying for ever.
    auto await = [fd](short events) {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, 20000) > 0;
    };
    const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    // One call may send only part of the request, so the loop goes on from the number of bytes
    // already sent.
    for (size_t done = 0; done < request.size();) {
        size_t n = 0;
        const CURLcode rc = curl_easy_send(e, request.data() + done, request.size() - done, &n);
        if (rc == CURLE_AGAIN && await(POLLOUT)) continue;
        ASSERT_EQ(rc, CURLE_OK) << curl_easy_strerror(rc);
        done += n;
    }
    std::string reply;
    // The request asks for "Connection: close", so the end of the connection marks the end of the
    // reply and no length has to be parsed.
    for (;;) {
        char buffer[4096];
        size_t n = 0;
        const CURLcode rc = curl_easy_recv(e, buffer, sizeof buffer, &n);
        if (rc == CURLE_AGAIN && await(POLLIN)) continue;
        if (rc != CURLE_OK || n == 0) break; // the server closed the connection after its answer
        reply.append(buffer, n);
    }
    curl_easy_cleanup(e);
    EXPECT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK") << reply;
    EXPECT_NE(reply.find("answered"), std::string::npos) << reply;
}

TEST(Reachability, ForcedAnswerWinsOverTheInterfaces) {
    mew::Reachability::Force(false);
    EXPECT_FALSE(mew::Reachability::IsNetworkReachable());
    mew::Reachability::Force(true);
    EXPECT_TRUE(mew::Reachability::IsNetworkReachable());
    // Clears the forced answer, which would otherwise carry over into later tests in the same
    // process.
    mew::Reachability::Force(std::nullopt);
    EXPECT_FALSE(mew::Reachability::Forced().has_value());
}

// A probe of the machine's own server needs no network card: loopback hosts count as reachable.
TEST(Reachability, LoopbackHostsNeedNoNetwork) {
    const struct {
        const char* url;
        bool loopback;
    } cases[] = {
        {"https://127.0.0.1:8443/probe", true},
        {"http://127.3.2.1/x?y=1", true},
        {"https://[::1]:9000/generate_204", true},
        {"https://localhost/probe", true},
        {"https://user@127.0.0.1:1/p", true},
        {"https://127.0.0.1.example.org/p", false},
        {"https://128.0.0.1/p", false},
        {"https://127.0.0.256/p", false},
        {"https://10.0.0.1/p", false},
        {"127.0.0.1", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mew::Reachability::IsLoopbackUrl(c.url), c.loopback) << c.url;
        if (c.loopback) {
            // Checked for loopback entries only, because the answer for other hosts would depend
            // on the network of the machine running the test.
            EXPECT_TRUE(mew::Reachability::IsReachable(c.url)) << c.url;
        }
    }
    mew::Reachability::Force(false); // --offline still wins
    EXPECT_FALSE(mew::Reachability::IsReachable("https://127.0.0.1:8443/probe"));
    mew::Reachability::Force(std::nullopt);
}
