/*
 * Ties the life of an SDL audio device to that of a StreamOutput. Opening builds the stream while
 * the device is still paused, hooks it into the engine and only then lets the callback run;
 * closing goes the other way, device first. When the device is lost, the stream stays installed
 * but silent, so the engine keeps an output to talk to.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace platform::audio {

SdlAudio::~SdlAudio() {
    close();
}

void SdlAudio::callback(void* self, uint8_t* stream, int len) {
    auto* audio = static_cast<SdlAudio*>(self);
    // SDL counts bytes: 2048 bytes of stereo float are 256 frames.
    const int frames = len / static_cast<int>(sizeof(float) * audio->channels_);
    audio->stream_->render(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudio::open(const Options& options) {
    // Makes a second open() start from nothing; it does no harm when nothing is open.
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning(std::string("No sound: the audio system did not start (") + SDL_GetError() +
                                  ")");
        return false;
    }
    subsystem_ = true;

    int rate = options.sampleRate;
    if (rate <= 0) {
        SDL_AudioSpec preferred;
        rate = SDL_GetDefaultAudioInfo(nullptr, &preferred, 0) == 0 && preferred.freq > 0 ? preferred.freq
                                                                                          : 48000;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(options.channels == 1 ? 1 : 2);
    want.samples = static_cast<Uint16>(options.bufferFrames > 0 ? options.bufferFrames : 256);
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts format and channels for us; the rate and buffer may follow the device.
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (dev == 0) {
        engine::Debug::LogWarning(std::string("No sound: no audio device could be opened (") +
                                  SDL_GetError() + ")");
        // The flag is cleared along with the subsystem, so that close() does not shut it down a
        // second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    device_ = dev;
    // The mixer must run at the rate the device really got, not the one asked for, or the pitch
    // would be off.
    sampleRate_ = have.freq;
    bufferFrames_ = have.samples;
    channels_ = have.channels;

    MixerConfig cfg;
    cfg.sampleRate = sampleRate_;
    cfg.channels = channels_;
    // Lets one device buffer be mixed in a single part even when it is larger than 2048 frames.
    cfg.maxBlockFrames = std::max(2048, bufferFrames_);
    stream_ = std::make_unique<StreamOutput>(cfg, bufferFrames_, options.latencyFrames);
    stream_->setFrameHook([this] { checkDevice(); });
    engine::setAudioOutput(stream_.get());
    engine::World::get().setClockPhase([this] {
        if (stream_) stream_->beginFrame();
    });
    // With 48000 Hz, buffers of 256 and the default latency this reports 81 ms: 3392 frames of
    // mixing latency plus 512 in the device.
    engine::Debug::Log("Sound: " + std::to_string(sampleRate_) + " Hz, buffers of " +
                       std::to_string(bufferFrames_) + " frames, " +
                       std::to_string(std::lround(stream_->latency() * 1000)) +
                       " ms from a sound's moment to the speaker (" +
                       std::to_string(std::lround(StreamOutput::kSlowFrame * 1000)) + " ms of it kept for a slow frame)");
    // SDL opens devices paused. Starting it last means the callback, which uses stream_ unchecked,
    // never runs before the stream exists.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::checkDevice() {
    // lose() sets device_ to 0, so a loss is handled once, whether this check or the removal event
    // sees it first.
    if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) lose();
}

void SdlAudio::handleDeviceRemoved(uint32_t deviceId) {
    if (device_ != 0 && deviceId == device_) lose();
}

void SdlAudio::lose() {
    engine::Debug::LogWarning("The audio device went away: the game goes on without sound");
    // Closing waits for a running callback, so the output may let go of its clips afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    // This can run inside the stream's own frame hook, so the stream is silenced here and not
    // destroyed under its caller.
    stream_->goSilent();
}

void SdlAudio::close() {
    if (device_ != 0) {
        // Closing waits for a running callback; after it nothing on the audio thread can touch the
        // stream that is freed below.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (stream_) {
        if (engine::audioOutput() == stream_.get()) engine::setAudioOutput(nullptr);
        engine::World::get().setClockPhase({});
        stream_.reset();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

}  // namespace platform::audio
