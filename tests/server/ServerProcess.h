// Starts gyrelune-server on 127.0.0.1 at a free port (the system picks it) for one test, with
// any further options, and stops it when the test ends, gently or with SIGKILL. Its error output
// goes to `errorLog` when one is named.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

class ServerProcess {
public:
    explicit ServerProcess(const std::string& db, const std::vector<std::string>& options = {},
                           const std::string& errorLog = "") {
        std::vector<std::string> args = {GYRELUNE_SERVER, "--db", db, "--host", "127.0.0.1", "--port", "0"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            if (!errorLog.empty()) {
                const int err = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (err >= 0) dup2(err, STDERR_FILENO);
            }
            execv(GYRELUNE_SERVER, argv.data());
            _exit(127);
        }
        close(out[1]);
        // The first line names the port: "listening on 127.0.0.1:PORT".
        std::string line;
        char c;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const auto colon = line.rfind(':');
        if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos)
            port_ = std::stoi(line.substr(colon + 1));
    }
    ~ServerProcess() { stop(SIGTERM); }
    ServerProcess(const ServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Sends the signal and waits for the process (at most five seconds, then SIGKILL). The
    // wait status, -1 when the process had to be killed.
    int stop(int sig) {
        if (pid_ <= 0) return -1;
        kill(pid_, sig);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
