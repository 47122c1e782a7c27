// The sound device: one SDL float output stream at the device's rate, mixed by our own mixer on
// SDL's audio thread. Without a device, or once the device goes away, the game runs on silently
// after one log line. This header carries no SDL types, so any layer may hold an SdlAudio.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/StreamOutput.h"

namespace platform::audio {

class SdlAudio {
public:
    struct Options {
        int bufferFrames = 256;
        int sampleRate = 0;      // 0: the device's own rate
        int channels = 2;        // 1 or 2
        int latencyFrames = -1;  // < 0: StreamOutput::defaultLatency
    };

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device and installs the output. False, after one log line, when there is
    // no device; the engine's sources then stay silent.
    bool open(const Options& options);
    bool open() { return open(Options{}); }
    void close();
    bool isOpen() const { return device_ != 0; }

    // The event loop passes SDL_AUDIODEVICEREMOVED here (output devices only). The device is
    // also checked once per frame, so a loss is noticed even without the event.
    void handleDeviceRemoved(uint32_t deviceId);

    StreamOutput* output() { return stream_.get(); }
    int sampleRate() const { return sampleRate_; }
    int bufferFrames() const { return bufferFrames_; }
    int channels() const { return channels_; }
    uint32_t deviceId() const { return device_; }

private:
    void checkDevice();
    void lose();
    static void callback(void* self, uint8_t* stream, int len);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    int sampleRate_ = 0, bufferFrames_ = 0, channels_ = 0;
    std::unique_ptr<StreamOutput> stream_;
};

}  // namespace platform::audio
