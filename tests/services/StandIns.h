// Stand-ins for the machine and the outside services: an HTTP client that records every request
// and answers when told, a platform that records the pages it opens.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Http.h"

struct RecordingHttp : engine::HttpClient {
    struct Sent {
        engine::HttpRequest request;
        Done done;
    };
    std::vector<engine::HttpRequest> requests;
    std::deque<Done> waiting;  // answers not given yet, oldest first

    RecordingHttp() { engine::HttpClient::install(this); }
    ~RecordingHttp() override { engine::HttpClient::install(nullptr); }
    void send(engine::HttpRequest request, Done done) override {
        requests.push_back(std::move(request));
        waiting.push_back(std::move(done));
    }
    // Answers the oldest waiting request (the game sees it at the start of the next frame).
    void answer(int status, const std::string& body = "", const std::string& error = "");
    const std::string* header(const engine::HttpRequest& r, const std::string& name) const;
};

struct RecordingPlatform : engine::Platform {
    std::vector<std::string> opened;
    bool mobile = false;
    RecordingPlatform() { engine::Platform::install(this); }
    ~RecordingPlatform() override { engine::Platform::install(nullptr); }
    void openURL(const std::string& url) override { opened.push_back(url); }
    bool isMobilePlatform() const override { return mobile; }
};

// Form fields of an x-www-form-urlencoded body, decoded.
std::vector<std::pair<std::string, std::string>> formFields(const std::string& body);
// Percent-decoding of a URL component.
std::string urlDecode(const std::string& s);
