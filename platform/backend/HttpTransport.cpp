// The ranking protocol over HTTP with libcurl, on a thread of its own: the frame never waits for
// the network. One connection is kept alive between requests.
#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/backend/RankingBackend.h"

namespace platform {

using namespace ranking;

namespace {

// libcurl hands over the answer piece by piece. Returning anything but size * count makes
// curl_easy_perform() fail, so exchange() then reports an error instead of a shortened body.
size_t collect(char* data, size_t size, size_t count, void* out) {
    auto* body = static_cast<std::string*>(out);
    // An answer far over any the service gives is cut off; reading it fails as not JSON.
    if (body->size() + size * count > 4 * 1024 * 1024) return 0;
    body->append(data, size * count);
    return size * count;
}

// One worker thread takes jobs from jobs_ in order. exchange() uses curl_ without a lock, so it
// has to be called from inside such a job.
class HttpTransport final : public RankingTransport {
public:
    explicit HttpTransport(std::string baseUrl) : base_(std::move(baseUrl)) {
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
        static std::once_flag once;
        // Global set-up is done once per process, before the first worker can touch libcurl.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // Started last, when the members the worker reads are ready.
        worker_ = std::thread([this] { work(); });
    }

    // Requests already made still go out (a score sent as the game closes), for a few seconds
    // at most.
    ~HttpTransport() override {
        {
            // Changing closing_ under the mutex keeps the worker from missing the wake-up between
            // its test and its sleep.
            std::lock_guard lock(mutex_);
            closing_ = true;
            closeDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        }
        wake_.notify_all();
        // The handle may be in use until the worker has returned, so cleanup comes after the join.
        // The deadline is looked at between jobs; one already running is waited for.
        worker_.join();
        if (curl_) curl_easy_cleanup(curl_);
    }

    void run(std::function<void()> job) override {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    Result<std::string> exchange(const protocol::Request& request, const std::string& ticket) override {
        if (!curl_) curl_ = curl_easy_init();
        if (!curl_) return Result<std::string>::fail(ErrorCode::ConnectionError, "libcurl could not start");
        // Clears the options of the request before but keeps the open connection for reuse.
        curl_easy_reset(curl_);
        const std::string url = base_ + request.path;
        std::string body;
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        const std::string auth = "Authorization: " + protocol::authorizationHeader(ticket);
        if (!ticket.empty()) headers = curl_slist_append(headers, auth.c_str());
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_POST, 1L);
        // libcurl does not copy this body; it stays valid because the call below blocks until the
        // transfer is over.
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 10L);
        // Keeps libcurl from using signals for timeouts, which do not go well with threads.
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        const CURLcode rc = curl_easy_perform(curl_);
        curl_slist_free_all(headers);
        // An HTTP error status is not a failure here: its body is returned like any other for the
        // caller to read.
        if (rc != CURLE_OK)
            return Result<std::string>::fail(
                ErrorCode::ConnectionError,
                std::string("the ranking service did not answer: ") + curl_easy_strerror(rc));
        return {std::move(body), {}};
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
                // Waking with an empty queue means closing. With jobs left, the worker goes on
                // until the deadline has passed.
                if (jobs_.empty() || (closing_ && std::chrono::steady_clock::now() > closeDeadline_)) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs with the mutex released, so run() does not block for the length of a request.
            job();
        }
    }

    std::string base_;
    CURL* curl_ = nullptr;  // used on the worker only
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool closing_ = false;
    std::chrono::steady_clock::time_point closeDeadline_;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<RankingTransport> httpTransport(const std::string& baseUrl) {
    return std::make_unique<HttpTransport>(baseUrl);
}

}  // namespace platform
