// A PostgreSQL server of a test's own: initdb in a temporary folder, listening on 127.0.0.1 at a
// free port with its socket in that folder, stopped and removed when the object goes. PostgreSQL
// refuses to run as root, so under root the server runs as the "postgres" user (or "nobody").
// When it cannot start, ok() is false and why() says why, for the test to skip with.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

class PostgresServer {
public:
    PostgresServer() {
        namespace fs = std::filesystem;
        const fs::path bin = binDir();
        if (bin.empty()) {
            why_ = "no PostgreSQL server programs in /usr/lib/postgresql/*/bin";
            return;
        }
        dir_ = fs::temp_directory_path() / ("gyrelune-pg-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        std::string as;  // the user to run as: ourselves unless we are root
        if (geteuid() == 0) {
            for (const char* user : {"postgres", "nobody"})
                if (passwd* pw = getpwnam(user)) {
                    as = user;
                    if (chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
                        why_ = "cannot hand the temporary folder to " + as;
                        return;
                    }
                    break;
                }
            if (as.empty()) {
                why_ = "running as root and there is no unprivileged user to run PostgreSQL as";
                return;
            }
        }
        const std::string prefix = as.empty() ? "" : "runuser -u " + as + " -- ";
        port_ = freePort();
        const std::string data = (dir_ / "data").string(), log = (dir_ / "initdb.log").string();
        const std::string serverLog = (dir_ / "server.log").string();  // written by the server's user
        const std::string initdb = prefix + quote((bin / "initdb").string()) + " -D " + quote(data) +
                                   " -U gyrelune --auth=trust --no-locale -E UTF8 >" + quote(log) + " 2>&1";
        if (port_ <= 0 || std::system(initdb.c_str()) != 0) {
            why_ = "initdb failed: " + tail(log);
            return;
        }
        ctl_ = prefix + quote((bin / "pg_ctl").string()) + " -D " + quote(data);
        const std::string start = ctl_ + " -l " + quote(serverLog) + " -w -t 30 -o " +
                                  quote("-h 127.0.0.1 -p " + std::to_string(port_) + " -k " +
                                        quote(dir_.string()) + " -c max_connections=200") +
                                  " start >/dev/null 2>&1";
        if (std::system(start.c_str()) != 0) {
            why_ = "PostgreSQL did not start: " + tail(serverLog);
            ctl_.clear();
            return;
        }
    }
    ~PostgresServer() {
        if (!ctl_.empty()) std::system((ctl_ + " -m fast -w stop >/dev/null 2>&1").c_str());
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    PostgresServer(const PostgresServer&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    int port() const { return port_; }
    // The connection URI of the server's own database, with the search path set to `schema`
    // when one is named (each test keeps its tables in a schema of its own).
    std::string uri(const std::string& schema = "") const {
        std::string u = "postgresql://gyrelune@127.0.0.1:" + std::to_string(port_) + "/postgres";
        if (!schema.empty()) u += "?options=-csearch_path%3D" + schema;
        return u;
    }

private:
    static std::filesystem::path binDir() {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (const auto& v : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
            if (std::filesystem::exists(v.path() / "bin" / "pg_ctl")) found.push_back(v.path() / "bin");
        if (found.empty()) return {};
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return std::atoi(a.parent_path().filename().c_str()) <
                   std::atoi(b.parent_path().filename().c_str());
        });
        return found.back();
    }
    static int freePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = -1;
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        close(s);
        return port;
    }
    static std::string quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    static std::string tail(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string s = ss.str();
        if (s.size() > 400) s = s.substr(s.size() - 400);
        std::replace(s.begin(), s.end(), '\n', ' ');
        return s;
    }

    std::filesystem::path dir_;
    std::string ctl_, why_;
    int port_ = -1;
};
