/*
 * Runs HTTP requests through libcurl on one background thread per client object. `send` appends a
 * request to a queue under the mutex and wakes the worker, which performs one transfer at a time
 * with the mutex released and posts the response to the main thread. The queue, mutex and stop
 * flag live in an `Impl` held by both the object and the detached thread, so they outlast
 * whichever of the two goes first.
 */
#include "CurlHttp.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/MainThread.h"

namespace platform {

namespace {

constexpr long kTimeoutSeconds = 20;
constexpr size_t kMaxAnswerBytes = 4 << 20;

// A return value smaller than the bytes offered makes libcurl fail the transfer, so an answer that
// would pass 4194304 bytes (4 << 20) ends as an error in `perform`, with the part already received
// left in the body.
size_t collect(char* data, size_t size, size_t n, void* user) {
    auto* out = static_cast<std::string*>(user);
    if (out->size() + size * n > kMaxAnswerBytes) return 0;  // aborts the transfer
    out->append(data, size * n);
    return size * n;
}

engine::HttpResponse perform(const engine::HttpRequest& req) {
    engine::HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "cannot start an HTTP request";
        return r;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : req.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (!req.contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + req.contentType).c_str());
    char err[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    if (req.method != "GET") {
        // libcurl keeps this pointer without copying, so `req` must outlive the transfer; the
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts: they act on the whole process and do not
    // mix with a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    CURLcode rc = curl_easy_perform(curl);
    // A completed exchange counts as success whatever its status: a 404 fills `status` and leaves
    // `error` empty.
    if (rc != CURLE_OK) {
        r.error = err[0] ? err : curl_easy_strerror(rc);
    } else {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return r;
}

}  // namespace

struct CurlHttp::Impl {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::pair<engine::HttpRequest, Done>> queue;
    bool stopping = false;

    void run() {
        for (;;) {
            std::pair<engine::HttpRequest, Done> job;
            {
                std::unique_lock<std::mutex> g(m);
                cv.wait(g, [&] { return stopping || !queue.empty(); });
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            engine::HttpResponse r = perform(job.first);
            {
                // The flag may have been set during the transfer; the response is then dropped and
                // `done` is not called.
                std::lock_guard<std::mutex> g(m);
                if (stopping) return;
            }
            engine::MainThread::post([done = std::move(job.second), r = std::move(r)] {
                if (done) done(r);
            });
        }
    }
};

CurlHttp::CurlHttp() : impl_(std::make_shared<Impl>()) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    // The worker shares the queue's state, so a request still on the wire when the game quits
    // does not hold the quit up: the worker finishes it alone and ends.
    std::shared_ptr<Impl> impl = impl_;
    std::thread([impl] { impl->run(); }).detach();
}

CurlHttp::~CurlHttp() {
    {
        // Setting the flag under the mutex keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard<std::mutex> g(impl_->m);
        impl_->stopping = true;
        impl_->queue.clear();
    }
    impl_->cv.notify_all();
}

void CurlHttp::send(engine::HttpRequest request, Done done) {
    {
        std::lock_guard<std::mutex> g(impl_->m);
        impl_->queue.emplace_back(std::move(request), std::move(done));
    }
    impl_->cv.notify_one();
}

}  // namespace platform
