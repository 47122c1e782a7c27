// Plain sockets to the ranking service on loopback: whole requests as a client sends them, and
// the pieces of requests that slow, idle and flooding clients send. A connection may come from
// any address of the loopback network (127.0.0.2, ...), so a test can be several clients at once.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "backend/Protocol.h"

namespace rawhttp {

using Clock = std::chrono::steady_clock;

// A connection to 127.0.0.1:port from `from`; -1 when it could not be made.
inline int connectFrom(int port, const std::string& from = "127.0.0.1") {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends all of `data`; false when the connection is gone.
inline bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Whether the server has closed the connection (or answered and closed it) within `wait`.
inline bool closedWithin(int fd, std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return true;
    }
}

struct Reply {
    int status = 0;  // 0 when no answer came
    std::string headers, body;
};

// Reads one answer: everything until the server closes the connection.
inline Reply readReply(int fd, std::chrono::milliseconds wait) {
    std::string all;
    const auto until = Clock::now() + wait;
    char buf[16384];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        all.append(buf, static_cast<size_t>(n));
    }
    Reply r;
    const size_t end = all.find("\r\n\r\n");
    if (all.rfind("HTTP/1.", 0) != 0 || end == std::string::npos) return r;
    r.status = std::stoi(all.substr(9, 3));
    r.headers = all.substr(0, end);
    r.body = all.substr(end + 4);
    return r;
}

// The head of a POST of `length` body bytes; the connection closes after the answer.
inline std::string head(const std::string& target, size_t length, const std::string& ticket = "") {
    std::string h = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!ticket.empty()) h += "Authorization: " + ranking::protocol::authorizationHeader(ticket) + "\r\n";
    return h + "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// Sends raw bytes as one request and reads the answer.
inline Reply exchange(int port, const std::string& bytes, const std::string& from = "127.0.0.1",
                      std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    const int fd = connectFrom(port, from);
    if (fd < 0) return {};
    Reply r = sendAll(fd, bytes) ? readReply(fd, wait) : Reply{};
    close(fd);
    return r;
}

// One protocol request.
inline Reply post(int port, const ranking::protocol::Request& req, const std::string& ticket = "",
                  const std::string& from = "127.0.0.1") {
    return exchange(port, head(req.path, req.body.size(), ticket) + req.body, from);
}

}  // namespace rawhttp
