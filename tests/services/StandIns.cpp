/*
 * Holds back HTTP answers until a test releases them, and takes form bodies and URL parts apart so
 * that tests can compare plain text.
 */
#include "StandIns.h"

#include "engine/MainThread.h"

// Without a waiting request this does nothing. The callback is posted to the main thread rather
// than run here.
void RecordingHttp::answer(int status, const std::string& body, const std::string& error) {
    if (waiting.empty()) return;
    Done done = std::move(waiting.front());
    waiting.pop_front();
    engine::HttpResponse r;
    r.status = status;
    r.body = body;
    r.error = error;
    engine::MainThread::post([done, r] { done(r); });
}

const std::string* RecordingHttp::header(const engine::HttpRequest& r, const std::string& name) const {
    for (const auto& [k, v] : r.headers)
        if (k == name) return &v;
    return nullptr;
}

std::string urlDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two characters after it is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> formFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    // An empty body passes once and adds nothing.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        size_t eq = pair.find('=');
        // Only the first = splits, so later ones stay in the value.
        if (!pair.empty()) out.emplace_back(urlDecode(pair.substr(0, eq)), eq == std::string::npos ? "" : urlDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}
