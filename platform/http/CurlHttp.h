// The HTTP client of the desktop build: libcurl on one worker thread. Requests are taken in the
// order they are sent; each answer is posted to the main thread.
#pragma once

#include <memory>

#include "engine/Http.h"

namespace platform {

class CurlHttp : public engine::HttpClient {
public:
    CurlHttp();
    ~CurlHttp() override;  // drops waiting requests and the answer of the one in flight
    void send(engine::HttpRequest request, Done done) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
