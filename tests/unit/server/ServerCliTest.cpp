#include "support/LocalServers.h"
#include "support/ServeProcess.h"

#include "platform/os/Md5.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using mewtest::RunServerCommand;
using mewtest::ServeProcess;

TEST(ServerCli, ManagesCodesInItsDataFolder) {
    mewtest::TempDir dir;
    const std::string data = " --data-dir " + dir.path().string();

    EXPECT_EQ(RunServerCommand("codes add mewstack100 c:100" + data).exitCode, 0);
    EXPECT_EQ(RunServerCommand("codes add KITTENS s:3,4@t:2" + data).exitCode, 0);
    EXPECT_EQ(RunServerCommand("codes add BROKEN q:1" + data).exitCode, 2) << "bad lists are refused";
    EXPECT_EQ(RunServerCommand("codes add 'NO WAY' c:1" + data).exitCode, 2) << "bad codes are refused";
    EXPECT_EQ(RunServerCommand("codes add SPRING c:5 --max-uses 3 --expires 2025-04-30" + data).exitCode, 0);
    EXPECT_EQ(RunServerCommand("codes add ZERO c:5 --max-uses 0" + data).exitCode, 2);
    EXPECT_EQ(RunServerCommand("codes add LATE c:5 --expires 2025-02-30" + data).exitCode, 2);
    // The listing is sorted and in upper case: mewstack100, added first, comes second as
    // MEWSTACK100. The refused codes left no row.
    EXPECT_EQ(RunServerCommand("codes list" + data).out,
              "KITTENS s:3,4@t:2 uses-left:unlimited\nMEWSTACK100 c:100 uses-left:unlimited\n"
              "SPRING c:5 uses-left:3/3 expires:2025-04-30\n");

    EXPECT_EQ(RunServerCommand("codes remove KITTENS" + data).exitCode, 0);
    // 1 means the code was not there; 2 is kept for malformed input.
    EXPECT_EQ(RunServerCommand("codes remove KITTENS" + data).exitCode, 1) << "removing twice says so";
    EXPECT_EQ(RunServerCommand("codes remove SPRING" + data).exitCode, 0);
    EXPECT_EQ(RunServerCommand("codes list" + data).out, "MEWSTACK100 c:100 uses-left:unlimited\n");
}

TEST(ServerCli, ServesOnTheChosenPortUntilTerminated) {
    mewtest::TempDir dir;
    const std::string secretFile = (dir.path() / "secret").string();
    std::ofstream(secretFile) << "Xy12Ab\n";
    ASSERT_EQ(RunServerCommand("codes add MEWSTACK100 c:100 --data-dir " + dir.path().string()).exitCode, 0);

    ServeProcess serve({"serve", "--port", "0", "--bind", "127.0.0.1", "--data-dir", dir.path().string(),
                        "--secret-file", secretFile, "--now", "2024-12-31T23:59:59"});
    ASSERT_GT(serve.port, 0);

    {
        // The test never writes this certificate itself, so the client can be set up only once the
        // server has started and reported its port.
        mew::HttpClient client(mewtest::TestOptions((dir.path() / "tls/cert.pem").string()));
        const std::string base = "https://127.0.0.1:" + std::to_string(serve.port);
        auto time = client.Get(base + "/server-tools/ServerTime.php");
        // The secret file's line break is not part of the secret.
        auto code =
            client.Get(base + "/mewstack/pcoder.php?code=MEWSTACK100&hash=" + mew::Md5::Hex("Xy12Ab"));
        mewtest::PollUntilDone(*time);
        mewtest::PollUntilDone(*code);
        // --now sets a running clock, one second before midnight, so the request may fall on
        // either side of the new year.
        EXPECT_TRUE(time->body() == "12-31-2024 23:59:59" || time->body() == "01-01-2025 00:00:00")
            << time->body();
        EXPECT_EQ(code->body(), "c:100") << code->error();
    } // the client closes its kept-alive connections, so the server need not wait them out

    EXPECT_EQ(serve.Stop(), 0);
}

TEST(ServerCli, FixedTimeNeverAdvances) {
    mewtest::TempDir dir;
    const std::string secretFile = (dir.path() / "secret").string();
    std::ofstream(secretFile) << "Xy12Ab\n";
    const std::string base = " --port 0 --data-dir " + dir.path().string() + " --secret-file " + secretFile;
    EXPECT_EQ(RunServerCommand("serve --fixed-time 2024-13-01T00:00:00" + base).exitCode, 2);
    EXPECT_NE(
        RunServerCommand("serve --now 2024-01-01T00:00:00 --fixed-time 2024-01-01T00:00:00" + base).exitCode,
        0)
        << "one clock or the other";

    ServeProcess serve({"serve", "--port", "0", "--data-dir", dir.path().string(), "--secret-file",
                        secretFile, "--fixed-time", "2024-12-31T23:59:59"});
    ASSERT_GT(serve.port, 0);
    {
        mew::HttpClient client(mewtest::TestOptions((dir.path() / "tls/cert.pem").string()));
        const std::string url =
            "https://127.0.0.1:" + std::to_string(serve.port) + "/server-tools/ServerTime.php";
        for (int i = 0; i < 2; ++i) {
            // Longer than a second, so a running clock would have reached 2025 by the second
            // request.
            if (i) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            auto time = client.Get(url);
            mewtest::PollUntilDone(*time);
            EXPECT_EQ(time->body(), "12-31-2024 23:59:59") << time->error();
        }
    }
    EXPECT_EQ(serve.Stop(), 0);
}

TEST(ServerCli, ServeWithoutSecretExplainsWhy) {
    mewtest::TempDir dir;
    // The child inherits the environment, so a secret set on the developer's machine would
    // otherwise reach the server.
    unsetenv("MEWSTACK_PROMO_SECRET");
    EXPECT_EQ(RunServerCommand("serve --port 0 --data-dir " + dir.path().string()).exitCode, 2);
}

TEST(ServerCli, PlainHttpServesTheWebRootOnLoopbackOnly) {
    mewtest::TempDir dir;
    const std::string secretFile = (dir.path() / "secret").string();
    std::ofstream(secretFile) << "Xy12Ab\n";
    std::filesystem::create_directories(dir.path() / "web");
    std::ofstream(dir.path() / "web/index.html") << "<p>cats</p>";
    const std::string base = " --port 0 --data-dir " + dir.path().string() + " --secret-file " + secretFile +
                             " --web-root " + (dir.path() / "web").string();
    EXPECT_EQ(RunServerCommand("serve --plain-http --bind 0.0.0.0" + base).exitCode, 1);

    ServeProcess serve({"serve", "--port", "0", "--bind", "127.0.0.1", "--plain-http", "--data-dir",
                        dir.path().string(), "--secret-file", secretFile, "--web-root",
                        (dir.path() / "web").string()});
    ASSERT_GT(serve.port, 0);
    {
        mew::HttpClient client(mewtest::TestOptions(""));
        auto page = client.Get("http://127.0.0.1:" + std::to_string(serve.port) + "/");
        mewtest::PollUntilDone(*page);
        EXPECT_EQ(page->body(), "<p>cats</p>") << page->error();
    }
    EXPECT_EQ(serve.Stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tls")) << "no certificate is made for plain HTTP";
}
