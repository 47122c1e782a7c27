/*
 * Gives callers one shared HTTP client, falling back to one that answers with an error through
 * MainThread, and encodes text for URLs and form bodies.
 */
#include "Http.h"

#include "MainThread.h"

namespace engine {

namespace {

class NoHttp : public HttpClient {
public:
    void send(HttpRequest, Done done) override {
        MainThread::post([done = std::move(done)] {
            HttpResponse r;
            r.error = "no HTTP client";
            if (done) done(r);
        });
    }
};

HttpClient*& installed() {
    static HttpClient* c = nullptr;
    return c;
}

}  // namespace

HttpClient& HttpClient::get() {
    static NoHttp none;
    return installed() ? *installed() : none;
}

// Only the pointer is stored and it is not deleted here, so the client must outlive its use.
void HttpClient::install(HttpClient* client) { installed() = client; }

std::string urlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes from 128 up give valid table indexes: byte 233 becomes %E9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // The '=' makes even an empty pair add text, so the separator is never missed.
        if (!out.empty()) out += '&';
        out += urlEncode(name) + '=' + urlEncode(value);
    }
    return out;
}

}  // namespace engine
