/*
 * Checks how settings are read from TOML text, merged, summarised for the log and applied to the
 * network. Tests that need files write them into a temporary folder of their own, and a LogCapture
 * opened just before the call under test collects its messages. ApplyToNetwork changes
 * HttpClient::Default() and Reachability, which outlive a test, so forced reachability is lifted
 * and the default client's options are reset once they have been checked. The last test compares
 * MD5 digests with known values.
 */
#include "support/LocalServers.h"

#include "platform/core/Log.h"
#include "platform/net/Config.h"
#include "platform/net/Reachability.h"
#include "platform/os/Md5.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using mew::Config;
using mew::LogCapture;
using mew::LogLevel;

namespace {
// The stream is a temporary, so the file is flushed and closed when the statement ends and is
// complete before the next line loads it. An existing file is truncated, which lets one path serve
// several cases.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}
} // namespace

TEST(Config, ReadsEveryKeyAndResolvesTheCaFileBesideIt) {
    mewtest::TempDir dir;
    Write(dir.path() / "mewstack.toml", R"(
time_server_url = "https://127.0.0.1:4443/server-tools/ServerTime.php"
probe_url = "https://127.0.0.1:4443/probe"
promo_url_template = "https://127.0.0.1:4443/mewstack/pcoder.php?code={0}&hash={1}"
promo_secret = "Zq81pX"
attribution_app_token = "tok-7781"
ca_file = "server/cert.pem"
)");
    LogCapture log;
    Config c = Config::Load(dir.path() / "mewstack.toml");
    EXPECT_EQ(c.time_server_url, "https://127.0.0.1:4443/server-tools/ServerTime.php");
    EXPECT_EQ(c.probe_url, "https://127.0.0.1:4443/probe");
    EXPECT_EQ(c.promo_secret, "Zq81pX");
    EXPECT_EQ(c.attribution_app_token, "tok-7781");
    // The relative path is joined to the folder of the config file, not to the working directory.
    EXPECT_EQ(c.ca_file, (dir.path() / "server/cert.pem").string());
    // Zero messages also shows that none of the six keys is taken for an unknown one.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);

    // {0} takes the code percent-encoded, so the space in "MEW 100" becomes %20, and {1} takes the
    // hash.
    EXPECT_EQ(c.PromoUrl("MEW 100", "abc"),
              "https://127.0.0.1:4443/mewstack/pcoder.php?code=MEW%20100&hash=abc");
}

TEST(Config, BadFilesGiveDefaultsAndClearMessages) {
    struct Case {
        const char* text;
        LogLevel level;
        const char* mentions;
    };
    // The first two texts break TOML syntax (a basic string cannot run over a line end) and give
    // an Error. The last two parse, so an unknown key or a value of the wrong type gives a Warning
    // that names the key.
    const Case cases[] = {
        {"time_server_url = \"https://x\nprobe_url = 3", LogLevel::Error, "malformed"},
        {"[[[", LogLevel::Error, "malformed"},
        {"colour = \"blue\"\n", LogLevel::Warning, "colour"},
        {"probe_url = 7\n", LogLevel::Warning, "probe_url"},
    };
    mewtest::TempDir dir;
    for (const Case& c : cases) {
        Write(dir.path() / "bad.toml", c.text);
        LogCapture log;
        Config config = Config::LoadFile(dir.path() / "bad.toml");
        EXPECT_TRUE(config.probe_url.empty()) << c.text;
        EXPECT_TRUE(config.time_server_url.empty()) << c.text;
        EXPECT_TRUE(log.Contains(c.level, c.mentions)) << c.text;
        EXPECT_TRUE(log.Contains(c.level, "bad.toml")) << "the message names the file";
    }
    LogCapture log;
    Config none = Config::Load(dir.path() / "absent.toml");
    EXPECT_TRUE(none.promo_url_template.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "absent.toml"));
}

// Only a regular file of sane size is read: a FIFO would hang the start, /dev/zero never ends, and a
// folder would silently read as empty.
TEST(Config, OnlyRegularFilesOfSaneSizeAreRead) {
    mewtest::TempDir dir;
    const auto fifo = dir.path() / "fifo.toml";
    // An ASSERT, because without a FIFO at this path the first case would test a missing file
    // instead.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.toml");
    // 2 << 20 is 2097152 letters inside otherwise valid TOML, so size is the one reason to refuse
    // it.
    Write(dir.path() / "huge.toml", "probe_url = \"https://127.0.0.1/" + std::string(2 << 20, 'a') + "\"\n");
    struct Case {
        std::filesystem::path path;
        const char* mentions;
    };
    const Case cases[] = {{fifo, "not a regular file"},
                          {"/dev/zero", "not a regular file"},
                          {dir.path() / "folder.toml", "folder"},
                          {dir.path() / "huge.toml", "too large"}};
    for (const Case& c : cases) {
        LogCapture log;
        const Config config = Config::Load(c.path);
        EXPECT_TRUE(config.probe_url.empty()) << c.path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.mentions)) << c.path;
    }
}

// Values from outside reach the log on one line, escaped and shortened.
TEST(Config, SummaryKeepsOutsideValuesOnOneShortLine) {
    // The fields are set directly, so the summary meets real CR and LF characters whatever the
    // parser would accept.
    Config c;
    c.time_server_url = "https://127.0.0.1/t\r\n[error] forged line";
    c.probe_url = "https://127.0.0.1/" + std::string(64 << 10, 'p');
    const std::string summary = c.RedactedSummary();
    EXPECT_EQ(summary.find_first_of("\r\n"), std::string::npos);
    // The doubled backslashes stand for visible escapes: the line break is shown as text and what
    // follows it stays readable.
    EXPECT_NE(summary.find("t\\r\\n[error] forged line"), std::string::npos) << summary;
    EXPECT_LT(summary.size(), 2000u);
    // The address is 18 characters plus 64 << 10 = 65536 letters, 65554 in all: the shortened
    // value still tells its full length.
    EXPECT_NE(summary.find("(65554 bytes)"), std::string::npos) << summary.substr(0, 400);
}

TEST(Config, SummaryNeverShowsSecretsAndMergeKeepsUnsetFields) {
    Config base = Config::Parse("probe_url = \"https://a/probe\"\npromo_secret = \"Se7ret\"\n", "test");
    Config cli;
    cli.time_server_url = "https://b/time";
    cli.attribution_app_token = "TokenValue42";
    // Fields set in cli replace those of base, while its empty probe_url and promo_secret leave
    // the parsed values alone.
    base.Merge(cli);
    EXPECT_EQ(base.probe_url, "https://a/probe");
    EXPECT_EQ(base.time_server_url, "https://b/time");
    EXPECT_EQ(base.promo_secret, "Se7ret");

    const std::string summary = base.RedactedSummary();
    EXPECT_EQ(summary.find("Se7ret"), std::string::npos);
    EXPECT_EQ(summary.find("TokenValue42"), std::string::npos);
    EXPECT_NE(summary.find("https://b/time"), std::string::npos);
    EXPECT_NE(summary.find("promo_secret=set"), std::string::npos);
    // The summary tells whether a secret is present, never its value.
    EXPECT_NE(Config{}.RedactedSummary().find("promo_secret=unset"), std::string::npos);
}

TEST(Config, AppliesTrustAndOfflineToTheNetwork) {
    Config c = Config::Parse("ca_file = \"/srv/cert.pem\"\npromo_secret = \"Hidden1\"\n", "test");
    LogCapture log;
    c.ApplyToNetwork(true);
    EXPECT_EQ(mew::HttpClient::Default().Options().caFile, "/srv/cert.pem");
    EXPECT_FALSE(mew::Reachability::IsNetworkReachable());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Hidden1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "/srv/cert.pem"));
    // The forced offline answer is process-wide and would make later tests find no network.
    mew::Reachability::Force(std::nullopt);
}

TEST(Config, UnreadableCaFileIsWarnedAboutAndKept) {
    mewtest::TempDir dir;
    // One header line is enough: a file that can be read draws no warning, whatever its content.
    Write(dir.path() / "cert.pem", "-----BEGIN CERTIFICATE-----\n");
    std::filesystem::create_directories(dir.path() / "certs");
    struct Case {
        std::string caFile;
        const char* warning; // nullptr: none expected
    };
    const Case cases[] = {
        {(dir.path() / "missing.pem").string(), "does not exist"},
        {(dir.path() / "certs").string(), "cannot be read"},
        {(dir.path() / "cert.pem").string(), nullptr},
    };
    for (const Case& c : cases) {
        Config config;
        config.ca_file = c.caFile;
        config.promo_secret = "Hidden2";
        LogCapture log;
        config.ApplyToNetwork(false);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.caFile;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.caFile)) << "the warning names the path";
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << c.caFile;
        }
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "Hidden2"));
        // Kept as given, so that requests fail verification rather than trust the system's store.
        EXPECT_EQ(mew::HttpClient::Default().Options().caFile, c.caFile);
    }
    // The default client is shared by the process, so the last temporary path would otherwise stay
    // in force for later tests.
    mew::HttpClient::Default().SetOptions({});
}

TEST(Config, DefaultPathFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the text that old points to. Afterwards old only
    // tells whether the variable was set, so that an unset one is removed again instead of being
    // left empty.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Config::DefaultPath(), std::filesystem::path("/tmp/xdg-test/mewstack/mewstack.toml"));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Each of the 16 digest bytes must give two digits: the digest of "abc" starts with the bytes 90
// 01 50, where 01 may not shrink to 1.
TEST(Md5, LowercaseHexOfKnownDigests) {
    EXPECT_EQ(mew::Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(mew::Md5::Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // A digest with a leading zero byte keeps its zero digits.
    EXPECT_EQ(mew::Md5::Hex("363"), "00411460f7c92d2124a67ea0f4cb5f85");
    EXPECT_EQ(mew::Md5::Hex("\xc3\xb1"),
              "94e9342ecbb1458b6043ecd3bfcbc192"); // UTF-8 bytes of a non-ASCII letter
}
