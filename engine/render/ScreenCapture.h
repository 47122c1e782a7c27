// Capturing the picture of a frame: game code asks, the backend that draws answers once the
// frame has been drawn (the share of a result screen waits for the end of the frame this way).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScreenCapture {
public:
    enum class Format { PNG, JPEG };
    // Receives the encoded image; empty when the frame could not be captured.
    using Callback = std::function<void(std::vector<uint8_t> encoded)>;

    // The next drawn frame, encoded. Without a backend that draws, the request waits.
    static void request(Format format, Callback done, int jpegQuality = 90);

    // ---- the backend's side ----
    struct Request {
        Format format;
        int jpegQuality;
        Callback done;
    };
    static bool pending();
    static std::vector<Request> take();
    static void clear();  // drops waiting requests unanswered
};

}  // namespace engine
