#pragma once
// mewstack-server as a child process: one command run to its end, or `serve` kept running.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mewtest {

struct CommandRun {
    int exitCode;
    std::string out;
};

// Runs the command to its end; `out` is its standard output (and its errors, when asked for).
inline CommandRun RunServerCommand(const std::string& args, bool withErrors = false) {
    const std::string command =
        std::string(MEWSTACK_SERVER_BIN) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(command.c_str(), "r");
    CommandRun run{-1, {}};
    if (!p) return run;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        run.out.append(buf, n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `mewstack-server serve --port 0 ...` as a child process; the chosen port is its first line of output.
struct ServeProcess {
    pid_t pid = -1;
    int port = 0;

    explicit ServeProcess(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::vector<char*> argv{const_cast<char*>(MEWSTACK_SERVER_BIN)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(MEWSTACK_SERVER_BIN, argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        port = line.empty() ? 0 : std::atoi(line.c_str());
    }
    // SIGTERM, then the exit code.
    int Stop() {
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~ServeProcess() { Stop(); }
};

} // namespace mewtest
