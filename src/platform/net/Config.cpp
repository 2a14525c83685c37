/*
 * Turns TOML text into a Config and wires the result into the network layer. Load picks a path,
 * LoadFile reads the bytes, Parse checks the syntax and FromTable fills the fields; a file that
 * cannot be read or parsed gives a default Config instead of an error for the caller. One key
 * table drives reading, path fixing and merging. ApplyToNetwork changes process-wide state, so it
 * belongs after Load and Merge, when the values are final.
 */
#include "platform/net/Config.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"

#include <toml++/toml.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace mew {

namespace {

// Far beyond any real settings file; a bigger one is not a settings file.
constexpr size_t kMaxFileBytes = 1 << 20;

struct Key {
    const char* name;
    std::string Config::*field;
    bool isPath; // relative paths are read from the settings file's folder
};

// A field left out of this table would be reported as unknown when read and skipped by Merge.
// RedactedSummary names its fields by hand and does not follow the table.
const Key kKeys[] = {
    {"time_server_url", &Config::time_server_url, false},
    {"probe_url", &Config::probe_url, false},
    {"promo_url_template", &Config::promo_url_template, false},
    {"promo_secret", &Config::promo_secret, false},
    {"attribution_app_token", &Config::attribution_app_token, false},
    {"ca_file", &Config::ca_file, true},
};

Config FromTable(const toml::table& table, const std::string& origin) {
    Config config;
    for (auto&& [key, node] : table) {
        const Key* known = nullptr;
        for (const Key& k : kKeys)
            if (key.str() == k.name) known = &k;
        if (!known) {
            // Only the key is logged, not its value, so a secret under a misspelt name stays out
            // of the log.
            Log::Warning(fmt::format("{}: unknown setting \"{}\" ignored", origin, LogText::Safe(key.str())));
            continue;
        }
        // A wrong type costs only this one setting: with probe_url = 5 the field stays empty and
        // the other keys still load.
        if (!node.is_string()) {
            Log::Warning(fmt::format("{}: setting \"{}\" must be a text in quotes; ignored", origin,
                                     LogText::Safe(key.str())));
            continue;
        }
        config.*(known->field) = node.as_string()->get();
    }
    return config;
}

std::string SetOrUnset(const std::string& value) {
    return value.empty() ? "unset" : "set";
}
std::string OrNone(const std::string& value) {
    return value.empty() ? "(none)" : value;
}

} // namespace

// A syntax error anywhere drops the whole text, even the keys before it. toml++ reports errors by
// exception or by result object depending on TOML_EXCEPTIONS; both branches log the same message
// and return the same defaults. Relative paths stay as written here, since only LoadFile knows the
// folder.
Config Config::Parse(const std::string& text, const std::string& origin) {
#if TOML_EXCEPTIONS
    try {
        return FromTable(toml::parse(text, origin), origin);
    } catch (const toml::parse_error& e) {
        const auto& where = e.source().begin;
        Log::Error(fmt::format("{}:{}:{}: malformed settings file ({}); using the defaults", origin,
                               where.line, where.column, LogText::Safe(e.description())));
        return {};
    }
#else
    toml::parse_result result = toml::parse(text, origin);
    if (!result) {
        const auto& e = result.error();
        Log::Error(fmt::format("{}:{}:{}: malformed settings file ({}); using the defaults", origin,
                               e.source().begin.line, e.source().begin.column,
                               LogText::Safe(e.description())));
        return {};
    }
    return FromTable(result.table(), origin);
#endif
}

Config Config::LoadFile(const std::filesystem::path& path) {
    const std::string name = LogText::Safe(path.string());
    // Opened without blocking, so a FIFO cannot hang the start; only a regular file of sane size is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            Log::Error(fmt::format("{}: cannot read the settings file ({}); using the defaults", name,
                                   std::strerror(errno)));
        return {};
    }
    struct stat st {};
    std::string text;
    const char* refusal = nullptr;
    // fstat looks at the open descriptor, so the file checked is the very one read below, even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        refusal = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    else if (st.st_size > static_cast<off_t>(kMaxFileBytes))
        refusal = "is too large for a settings file";
    // The size is counted again while reading because the file can grow after fstat. Exactly
    // 1048576 bytes are accepted and one more is refused, so text overshoots the limit by at most
    // one 8192-byte buffer.
    for (char buf[8192]; !refusal;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) refusal = "cannot be read";
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes) refusal = "is too large for a settings file";
    }
    ::close(fd);
    if (refusal) {
        Log::Error(fmt::format("{}: the settings file {}; using the defaults", name, refusal));
        return {};
    }
    Config config = Parse(text, name);
    // A relative path is tied to the settings file's folder: ca_file = "../ca.pem" in
    // /etc/mewstack/mewstack.toml becomes /etc/ca.pem. An empty value is skipped, or it would turn
    // into the folder itself and no longer mean unset.
    for (const Key& k : kKeys) {
        std::string& value = config.*(k.field);
        if (k.isPath && !value.empty() && std::filesystem::path(value).is_relative())
            value = (path.parent_path() / value).lexically_normal().string();
    }
    return config;
}

// An empty variable counts as unset. With neither variable, the path is relative to the working
// directory: ./mewstack/mewstack.toml.
std::filesystem::path Config::DefaultPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".";
    }
    return base / "mewstack" / "mewstack.toml";
}

Config Config::Load(const std::optional<std::filesystem::path>& override) {
    // LoadFile says nothing about a missing file, which suits the default path; a path given by
    // the caller gets a warning here.
    if (override) {
        std::error_code ec;
        if (!std::filesystem::exists(*override, ec) && !std::filesystem::is_symlink(*override, ec))
            Log::Warning(fmt::format("{}: settings file not found; using the defaults",
                                     LogText::Safe(override->string())));
        return LoadFile(*override);
    }
    return LoadFile(DefaultPath());
}

// An empty override means not given, so it cannot clear a value from the file. Paths are copied as
// they stand: a relative ca_file from `overrides` is not tied to the settings folder.
void Config::Merge(const Config& overrides) {
    for (const Key& k : kKeys)
        if (!(overrides.*(k.field)).empty()) this->*(k.field) = overrides.*(k.field);
}

// Fills the template in a single pass, so inserted text is never scanned for placeholders: a code
// of "{1}" goes in as %7B1%7D. With "?c={0}&d={1}", code "A B" and digest "9f" the result is
// "?c=A%20B&d=9f". No template gives an empty address, which HttpClient::CheckAddress refuses.
std::string Config::PromoUrl(const std::string& code, const std::string& digest) const {
    if (promo_url_template.empty()) return {};
    std::string out;
    const std::string& t = promo_url_template;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 3, "{0}") == 0) {
            out += HttpClient::EscapeQueryValue(code);
            i += 2;
        } else if (t.compare(i, 3, "{1}") == 0) {
            out += HttpClient::EscapeQueryValue(digest);
            i += 2;
        } else {
            out += t[i];
        }
    }
    return out;
}

void Config::ApplyToNetwork(bool offline) const {
    // A CA file we cannot read is still handed to curl: its requests then fail verification, which is
    // safer than quietly trusting the system's store in its place. The player just loses the services.
    if (!ca_file.empty()) {
        std::error_code ec;
        const bool found = std::filesystem::exists(ca_file, ec);
        if (!found || !std::filesystem::is_regular_file(ca_file, ec) ||
            !std::ifstream(ca_file, std::ios::binary))
            Log::Warning(fmt::format("Settings: ca_file \"{}\" {}; secure requests will fail certificate "
                                     "verification",
                                     LogText::Safe(ca_file), found ? "cannot be read" : "does not exist"));
    }
    const std::pair<const char*, const std::string*> addresses[] = {
        {"time_server_url", &time_server_url},
        {"probe_url", &probe_url},
        {"promo_url_template", &promo_url_template}};
    for (const auto& [key, url] : addresses) {
        if (!HttpClient::IsPlainHttp(*url)) continue;
        std::string why;
        if (HttpClient::CheckAddress(*url, &why))
            Log::Warning(fmt::format(
                "Settings: {} uses plain http; allowed only because its host is this machine", key));
        else
            Log::Warning(fmt::format("Settings: {} uses plain http and will not be used: {}", key, why));
    }
    // Copying the current options first keeps the timeouts and the body limit. An empty ca_file is
    // copied too, which takes new requests back to the system's store.
    HttpClientOptions options = HttpClient::Default().Options();
    options.caFile = ca_file;
    HttpClient::Default().SetOptions(options);
    // Without the flag nothing is forced, so an answer pinned earlier stays in place.
    if (offline) Reachability::Force(false);
    Log::Info("Settings: " + RedactedSummary() + (offline ? " (offline)" : ""));
}

std::string Config::RedactedSummary() const {
    // The values come from outside (file, command line): escaped and shortened, one line whatever they hold.
    return fmt::format("time_server_url={} probe_url={} promo_url_template={} ca_file={} promo_secret={} "
                       "attribution_app_token={}",
                       LogText::Safe(OrNone(time_server_url)), LogText::Safe(OrNone(probe_url)),
                       LogText::Safe(OrNone(promo_url_template)), LogText::Safe(OrNone(ca_file)),
                       SetOrUnset(promo_secret), SetOrUnset(attribution_app_token));
}

} // namespace mew
