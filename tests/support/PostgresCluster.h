#pragma once
// A throwaway PostgreSQL cluster for a test: initdb and pg_ctl (Debian's packages) in a temporary
// folder, listening only on a Unix socket there, stopped and removed at the end. initdb refuses to
// run as root, so as root the cluster belongs to `nobody`. Without PostgreSQL's binaries Installed()
// is false (the test skips, saying why); with them, a cluster that does not start is a failure.
#include "support/LocalServers.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace mewtest {

class PostgresCluster {
public:
    PostgresCluster() {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec)) {
            const fs::path bin = version.path() / "bin";
            if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && (m_bin.empty() || bin > m_bin))
                m_bin = bin;
        }
        if (m_bin.empty()) {
            m_why = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb; tools/install-deps.sh "
                    "installs it)";
            return;
        }
        m_data = m_dir.path() / "data";
        m_socket = m_dir.path() / "socket";
        fs::create_directories(m_data);
        fs::create_directories(m_socket);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) {
                m_why = "running as root and there is no user \"nobody\" to own the cluster";
                return;
            }
            for (const fs::path& p : {m_dir.path(), m_data, m_socket})
                if (::chown(p.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                    m_why = "cannot give " + p.string() + " to nobody";
                    return;
                }
            m_as = "runuser -u nobody -- ";
        }
        fs::permissions(m_data, fs::perms::owner_all);
        if (!Run(Tool("initdb") + " -D " + m_data.string() + " -U mew -A trust -N -E UTF8 --locale=C > " +
                 Log() + " 2>&1")) {
            m_why = "initdb failed: " + Tail();
            return;
        }
        // The cluster is a test's: no fsync, room for several servers' connections.
        std::ofstream(m_data / "postgresql.conf", std::ios::app)
            << "listen_addresses = ''\nunix_socket_directories = '" << m_socket.string()
            << "'\nport = 5432\nfsync = off\nmax_connections = 200\n";
        if (!Start()) {
            m_why = "the cluster did not start: " + Tail();
            return;
        }
        m_ok = true;
    }
    ~PostgresCluster() {
        if (m_ok)
            Run(Tool("pg_ctl") + " -D " + m_data.string() + " -m immediate -w stop >> " + Log() + " 2>&1");
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool Installed() const { return !m_bin.empty(); }
    bool Ok() const { return m_ok; }
    const std::string& Why() const { return m_why; }

    std::string Url(const std::string& database = "postgres") const {
        return "postgresql:///" + database + "?host=" + m_socket.string() + "&port=5432&user=mew";
    }
    // A fresh database for one case.
    std::string NewDatabase(const std::string& name) {
        PGconn* conn = PQconnectdb(Url().c_str());
        PGresult* r = PQexec(conn, ("DROP DATABASE IF EXISTS " + name + "; ").c_str());
        PQclear(r);
        r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
        PQclear(r);
        PQfinish(conn);
        return Url(name);
    }
    bool Start() {
        return Run(Tool("pg_ctl") + " -D " + m_data.string() + " -l " +
                   (m_dir.path() / "server.log").string() + " -w -t 60 start >> " + Log() + " 2>&1");
    }
    // Fast shutdown: open transactions are rolled back, committed ones stay.
    bool Stop() {
        return Run(Tool("pg_ctl") + " -D " + m_data.string() + " -m fast -w -t 60 stop >> " + Log() +
                   " 2>&1");
    }

private:
    std::string Tool(const char* name) const { return m_as + (m_bin / name).string(); }
    std::string Log() const { return (m_dir.path() / "tools.log").string(); }
    std::string Tail() const {
        std::ifstream in(m_dir.path() / "tools.log");
        std::string all(std::istreambuf_iterator<char>(in), {});
        return all.size() > 600 ? all.substr(all.size() - 600) : all;
    }
    static bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    TempDir m_dir;
    std::filesystem::path m_bin, m_data, m_socket;
    std::string m_as;
    std::string m_why;
    bool m_ok = false;
};

} // namespace mewtest
