/*
 * Keeps capture requests in one shared queue until take() hands them over or clear() drops them.
 */
#include "ScreenCapture.h"

namespace engine {

namespace {
std::vector<ScreenCapture::Request>& queue() {
    static std::vector<ScreenCapture::Request> q;
    return q;
}
}  // namespace

void ScreenCapture::request(Format format, Callback done, int jpegQuality) {
    queue().push_back({format, jpegQuality, std::move(done)});
}

bool ScreenCapture::pending() { return !queue().empty(); }

std::vector<ScreenCapture::Request> ScreenCapture::take() {
    std::vector<Request> out;
    // The swap leaves the queue empty, so a request made while these are being answered waits for
    // the next take.
    out.swap(queue());
    return out;
}

void ScreenCapture::clear() { queue().clear(); }

}  // namespace engine
