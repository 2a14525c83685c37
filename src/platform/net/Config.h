#pragma once
// The game's settings file, mewstack.toml: where the outside services are and the secrets that go with
// them. Every key is optional; an empty address means "no such service" and the offline fallbacks apply.
// Secrets never reach the log: use RedactedSummary() to report what was loaded.
#include <filesystem>
#include <optional>
#include <string>

namespace mew {

struct Config {
    std::string time_server_url;
    std::string probe_url;
    std::string promo_url_template; // {0} = the code, {1} = the digest of the secret
    std::string promo_secret;
    std::string attribution_app_token;
    std::string ca_file;

    // Reads a file. A missing file gives the defaults quietly; a malformed one logs an error and gives
    // the defaults; unknown keys and keys of the wrong type are warned about and skipped.
    static Config LoadFile(const std::filesystem::path& path);
    // Parses TOML text; `origin` names it in messages.
    static Config Parse(const std::string& text, const std::string& origin);
    // `--config` when given, else $XDG_CONFIG_HOME/mewstack/mewstack.toml (~/.config when unset).
    static std::filesystem::path DefaultPath();
    static Config Load(const std::optional<std::filesystem::path>& override);

    // Every non-empty field of `overrides` replaces this one's (command-line values over the file).
    void Merge(const Config& overrides);

    // The promo request address: the template with the code (query-escaped) and the digest put in.
    std::string PromoUrl(const std::string& code, const std::string& digest) const;

    // Start-up wiring: the shared HTTP client trusts ca_file; `offline` (the --offline flag) pins the
    // network to unreachable. Logs the redacted summary, and a warning when ca_file cannot be read.
    void ApplyToNetwork(bool offline) const;

    // One line for the log: addresses as they are, secrets only as "set" or "unset".
    std::string RedactedSummary() const;
};

} // namespace mew
