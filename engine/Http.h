// HTTP for the outside services (image host, web scoreboard, ranking service). Requests run off
// the main thread; the answer comes back on the main thread at the start of a later frame, never
// inside the call. The platform installs the real client; without one every request fails with
// "no HTTP client".
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType;  // sent as Content-Type when not empty
    std::string body;
};

struct HttpResponse {
    int status = 0;     // 0 when no answer came (the error says why)
    std::string body;
    std::string error;  // empty when the exchange completed
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual void send(HttpRequest request, Done done) = 0;

    static HttpClient& get();
    static void install(HttpClient* client);  // null restores the failing default
};

// application/x-www-form-urlencoded body of name=value pairs.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 - _ . ~
std::string urlEncode(const std::string& text);

}  // namespace engine
