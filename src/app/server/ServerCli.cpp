/*
 * Parses the command line into one CliArgs and runs the chosen subcommand. `serve` reads the
 * secret and the start time, starts a MewServer and sleeps until a signal stops it; the `codes`
 * commands open the store themselves and need no running server. Results go to stdout and messages
 * to stderr, so scripts can read the first alone. Once parsing is done, the exit status is 0 for
 * success, 2 for a bad secret or time or a failed add, and 1 for the other failures.
 */
#include "app/server/ServerCli.h"

#include "app/server/CodeStore.h"
#include "app/server/MewServer.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <sstream>
#include <sys/resource.h>
#include <tuple>

namespace mew::server {

namespace {

// A variable that is set but empty counts as not set. With neither variable the folder is relative
// to the working directory, so servers started from different places then use different data.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "mewstack-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/mewstack-server";
    return "mewstack-server-data";
}

// The secret file holds the secret on its first line; surrounding white space is not part of it.
bool ReadSecret(const std::string& file, std::string* secret, std::string* error) {
    // A file that was named is the only source: if it can't be read or its first line is blank,
    // the start fails instead of falling back to the environment.
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            *error = "cannot read the secret file " + file;
            return false;
        }
        // With CRLF line ends the '\r' stays in the string here; the trimming below removes it.
        std::getline(in, *secret);
    } else if (const char* env = std::getenv("MEWSTACK_PROMO_SECRET")) {
        *secret = env;
    }
    // For "  abc\r" first is 2 and last is 4, so substr(2, 3) keeps "abc". If there is nothing but
    // white space both are npos, and the secret becomes empty and is refused.
    const auto first = secret->find_first_not_of(" \t\r\n");
    const auto last = secret->find_last_not_of(" \t\r\n");
    *secret = first == std::string::npos ? "" : secret->substr(first, last - first + 1);
    if (secret->empty()) {
        *error = "no promo secret: give --secret-file FILE or set MEWSTACK_PROMO_SECRET";
        return false;
    }
    return true;
}

// Takes the options by value because it fills in the secret and the clock settings. It returns
// only when the start fails or after a signal has stopped the server.
int Serve(ServerOptions options, const std::string& secretFile, const std::string& now,
          const std::string& fixedTime) {
    std::string error;
    if (!ReadSecret(secretFile, &options.secret, &error)) {
        std::fprintf(stderr, "mewstack-server: %s\n", error.c_str());
        return 2;
    }
    // The parser lets at most one of the two options through, so options.now is set at most once.
    // Both share the same parsing; `fixed` decides whether the clock runs on from that time or
    // stands still.
    for (const auto& [flag, text, fixed] :
         {std::tuple{"--now", &now, false}, {"--fixed-time", &fixedTime, true}}) {
        if (text->empty()) continue;
        options.now = DateTime::ParseIso(*text);
        options.fixedTime = fixed;
        if (!options.now) {
            std::fprintf(stderr, "mewstack-server: %s wants YYYY-MM-DDTHH:MM:SS, got \"%s\"\n", flag,
                         text->c_str());
            return 2;
        }
    }
    // Signals are taken by this thread only; the server's threads inherit the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // This must come before server.Start, as a thread takes over the mask at its creation. Left
    // unblocked, SIGINT or SIGTERM would end the process by default action and server.Stop would
    // not run. A signal that arrives during the start stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Every connection is a descriptor; the caps, not a low default limit, decide how many there are.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges. If that fails, the
    // server starts with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    MewServer server(options);
    if (!server.Start(&error)) {
        std::fprintf(stderr, "mewstack-server: %s\n", error.c_str());
        return 1;
    }
    // The bare port number is all that `serve` writes to stdout, so a script that passed --port 0
    // can read the port picked. The flush is needed because stdout to a pipe is buffered and the
    // thread goes to sleep in sigwait below.
    std::printf("%d\n", server.Port());
    std::fflush(stdout);
    if (options.plainHttp)
        std::fprintf(stderr, "mewstack-server: serving http://%s:%d (plain HTTP, loopback only)\n",
                     options.bind.c_str(), server.Port());
    else
        std::fprintf(stderr, "mewstack-server: serving https://%s:%d (certificate %s)\n",
                     options.bind.c_str(), server.Port(), server.CertFile().c_str());
    int received = 0;
    sigwait(&signals, &received);
    std::fprintf(stderr, "mewstack-server: stopping\n");
    server.Stop();
    return 0;
}

// What the command line gives, for every subcommand.
struct CliArgs {
    // Worked out before parsing, so --data-dir simply overwrites it.
    std::string dataDir = DefaultDataDir().string();
    ServerOptions options;
    // An empty string means the option was not given; Serve relies on this for `now` and
    // `fixedTime`.
    std::string secretFile, now, fixedTime, cert, key, database, webRoot;
    std::string code, rewards, expires;
    // Stays empty without --max-uses, which means no limit, unlike a limit of 0.
    std::optional<int> maxUses;
};

const char* const kDatabaseHelp =
    "The code store: an SQLite file (default: codes.sqlite3 in the data folder) or postgresql://…";

// CLI11 keeps references to the fields and writes to them while parsing, so `a` must stay in place
// until then. A field whose option is not given keeps its initial value, so the defaults are those
// of ServerOptions and CliArgs.
void AddServeOptions(CLI::App& serve, CliArgs& a) {
    ServerOptions& o = a.options;
    serve.add_option("--data-dir", a.dataDir, "Folder of the code database and the generated certificate");
    serve.add_option("--port", o.port, "Port to listen on; 0 picks a free one (printed on stdout)");
    serve.add_option("--bind", o.bind, "Address to listen on");
    serve.add_option("--secret-file", a.secretFile,
                     "File holding the promo secret (else $MEWSTACK_PROMO_SECRET)");
    serve.add_option("--cert", a.cert, "TLS certificate (PEM); default: self-signed in the data folder");
    serve.add_option("--key", a.key, "TLS private key (PEM)");
    auto* nowOption =
        serve.add_option("--now", a.now, "Answer time requests from this start time, YYYY-MM-DDTHH:MM:SS");
    // Tests pin the clock so that a countdown read from it comes out to the exact second.
    serve.add_option("--fixed-time", a.fixedTime, "Answer every time request with exactly this time (tests)")
        ->excludes(nowOption);
    serve.add_option("--rate-limit", o.rateLimit,
                     "Code requests allowed per client and window (0 = no limit)");
    serve.add_option("--rate-window", o.rateWindowSeconds, "Rate-limit window in seconds");
    serve.add_option("--max-connections", o.connections.maxConnections, "Open connections allowed in all");
    serve.add_option("--max-per-address", o.connections.maxPerAddress,
                     "Open connections allowed from one client address");
    serve.add_option("--handshake-timeout-ms", o.connections.handshakeTimeoutMs,
                     "Time a client has for its TLS handshake");
    serve.add_option("--request-timeout-ms", o.connections.requestTimeoutMs,
                     "Time a client has to send a whole request");
    serve.add_option("--threads", o.loops, "Connection threads");
    serve.add_option("--keep-alive-ms", o.connections.keepAliveMs,
                     "Time an idle kept-alive connection stays open (0: close after every answer)");
    serve.add_option("--defer-accept-s", o.connections.deferAcceptSeconds,
                     "Seconds the kernel holds a connection that has sent nothing (0: none)");
    serve.add_option("--database", a.database, kDatabaseHelp);
    serve.add_flag("--reuse-port", o.reusePort,
                   "Share the port with other servers started the same way (SO_REUSEPORT)");
    serve.add_option("--store-threads", o.storeThreads, "Threads that answer code requests");
    serve.add_option("--web-root", a.webRoot, "Serve the files of this folder at / (the web build)");
    serve.add_flag("--plain-http", o.plainHttp,
                   "Plain HTTP instead of TLS; only on a loopback address (a browser's secure origin)");
}

// Every level of `codes` takes the store's options, so they may come before or after the subcommand.
void AddStoreOptions(CLI::App& command, CliArgs& a, const char* dataDirHelp) {
    // Both levels write to the same two fields, so the code that runs a command need not know at
    // which level the option stood.
    command.add_option("--data-dir", a.dataDir, dataDirHelp);
    command.add_option("--database", a.database, kDatabaseHelp);
}

// The pointers belong to the parser and are valid only as long as the CLI::App in RunServerCli.
struct CodeCommands {
    CLI::App *add, *list, *remove;
};

// `add` and `remove` share a.code, which works because exactly one subcommand is accepted per run.
CodeCommands AddCodeCommands(CLI::App& codes, CliArgs& a) {
    codes.require_subcommand(1);
    AddStoreOptions(codes, a, "Folder of the code database");
    CLI::App* add = codes.add_subcommand("add", "Add or replace a code");
    add->add_option("CODE", a.code, "The code (stored in upper case)")->required();
    add->add_option("REWARDS", a.rewards, "Reward list, e.g. c:100@s:12,13@t:3")->required();
    add->add_option("--max-uses", a.maxUses,
                    "How many redemptions the code allows in all (default: no limit)");
    add->add_option("--expires", a.expires, "The last day the code works, YYYY-MM-DD (server's local time)");
    AddStoreOptions(*add, a, "Folder of the code database");
    CLI::App* list = codes.add_subcommand("list", "List the codes");
    AddStoreOptions(*list, a, "Folder of the code database");
    CLI::App* remove = codes.add_subcommand("remove", "Remove a code");
    remove->add_option("CODE", a.code, "The code")->required();
    AddStoreOptions(*remove, a, "Folder of the code database");
    return {add, list, remove};
}

// Prints the code as Normalize gives it, which may differ from what was typed, and only after the
// store has taken it.
int AddCode(CodeStore& store, const CliArgs& a) {
    std::string error;
    if (!store.Add(a.code, a.rewards, &error, a.maxUses, a.expires)) {
        std::fprintf(stderr, "mewstack-server: cannot add \"%s\": %s\n", a.code.c_str(), error.c_str());
        return 2;
    }
    std::printf("%s %s\n", CodeStore::Normalize(a.code).c_str(), a.rewards.c_str());
    return 0;
}

int ListCodes(CodeStore& store) {
    std::string error;
    const auto entries = store.List(&error);
    // An empty list may mean no codes or a failed read; only the error text tells them apart.
    // Without an error, an empty store prints nothing and returns 0.
    if (!error.empty()) {
        std::fprintf(stderr, "mewstack-server: cannot list the codes: %s\n", error.c_str());
        return 1;
    }
    for (const CodeEntry& e : entries) {
        // With maxUses 5 and 2 uses this shows "3/5". Replacing a code with a lower limit can
        // leave more uses than the limit, as the SQLite store keeps the count; with 5 uses and a
        // new limit of 3, max() shows "0/3" and not "-2/3".
        const std::string left = e.maxUses
                                     ? fmt::format("{}/{}", std::max(0, *e.maxUses - e.uses), *e.maxUses)
                                     : std::string("unlimited");
        // The temporary string behind c_str() lives until the end of the whole printf statement,
        // so it can be passed directly.
        std::printf("%s %s uses-left:%s%s\n", e.code.c_str(), e.rewards.c_str(), left.c_str(),
                    e.expires.empty() ? "" : (" expires:" + e.expires).c_str());
    }
    return 0;
}

int RemoveCode(CodeStore& store, const CliArgs& a) {
    std::string error;
    // False with an empty error means there was no such code, and false with a text means the
    // store failed; both return 1.
    if (store.Remove(a.code, &error)) return 0;
    if (!error.empty())
        std::fprintf(stderr, "mewstack-server: cannot remove \"%s\": %s\n", a.code.c_str(), error.c_str());
    else
        std::fprintf(stderr, "mewstack-server: no code \"%s\"\n", CodeStore::Normalize(a.code).c_str());
    return 1;
}

int RunCodeCommand(const CodeCommands& commands, const CliArgs& a) {
    std::string error;
    // Opening comes before any command, so even `list` can create the database in a new data
    // folder.
    auto store = CodeStore::Open(a.database, a.dataDir, &error);
    if (!store) {
        std::fprintf(stderr, "mewstack-server: %s\n", error.c_str());
        return 1;
    }
    if (commands.add->parsed()) return AddCode(*store, a);
    if (commands.list->parsed()) return ListCodes(*store);
    if (commands.remove->parsed()) return RemoveCode(*store, a);
    return 0;
}

} // namespace

int RunServerCli(int argc, char** argv) {
    CLI::App app{"Mewstack reference server: time, promo codes and connectivity probe over HTTPS"};
    app.require_subcommand(1);
    CliArgs a;
    CLI::App* serve = app.add_subcommand("serve", "Serve HTTPS until interrupted");
    AddServeOptions(*serve, a);
    const CodeCommands codes = AddCodeCommands(*app.add_subcommand("codes", "Manage promo codes"), a);

    // The macro returns from this function by itself for --help and for wrong arguments, so
    // nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    // One subcommand is required, so anything but `serve` is `codes`.
    if (!serve->parsed()) return RunCodeCommand(codes, a);
    ServerOptions options = a.options;
    options.dataDir = a.dataDir;
    options.certFile = a.cert;
    options.keyFile = a.key;
    options.webRoot = a.webRoot;
    options.database = a.database;
    return Serve(options, a.secretFile, a.now, a.fixedTime);
}

} // namespace mew::server
