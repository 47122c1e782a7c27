// The SDL sound device, on SDL's dummy driver (no sound card needed) and with no device at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/audio/SdlAudio.h"

using engine::AudioSource;
using engine::World;
using platform::audio::SdlAudio;

namespace {

// Gives each test a fresh world and an empty log capture, so warnings can be counted exactly. The
// SdlAudio object is local to the test body and is gone before TearDown runs.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        engine::Debug::setQuiet(true);
        engine::Debug::startCapture();
        engine::Debug::clearCaptured();
    }
    void TearDown() override {
        World::reset();
        // The environment belongs to the whole process, so a driver left set would carry over into
        // later tests.
        unsetenv("SDL_AUDIODRIVER");
    }
    AudioSource* playTick() {
        auto* s = World::get().create("sound")->AddComponent<AudioSource>();
        s->clip = audiotest::burst("tick", 0.3f, 441);  // 10 ms
        // The clip has a second of silence in front; starting at kLead skips it, leaving only the
        // 10 ms burst to play.
        s->timeSamples = audiotest::kLead;
        s->Play();
        return s;
    }
    // Real frames of about 10 ms until `done` or two seconds.
    template <class F>
    bool runFrames(F done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            // The device's thread runs in real time, so the loop must really wait as well as step
            // the game clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            World::get().step(0.01f, input);
        }
        // The last step may have met the condition, so it is checked once more.
        return done();
    }
    int warnings() const {
        int n = 0;
        for (const auto& l : engine::Debug::captured()) n += l.level == engine::LogLevel::Warning;
        return n;
    }
    engine::InputState input;
};

}  // namespace

TEST_F(SdlAudioTest, OpensAFloatStreamAndPlaysThroughTheMixer) {
    // Set before open, because SDL picks its driver from this variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    // Opening also installs the output in the engine, and close takes it out again.
    EXPECT_EQ(engine::audioOutput(), audio.output());
    EXPECT_GT(audio.sampleRate(), 0);
    EXPECT_GT(audio.bufferFrames(), 0);
    EXPECT_EQ(audio.channels(), 2);
    AudioSource* s = playTick();
    EXPECT_TRUE(s->isPlaying());
    // the device's thread mixes: the stream moves on and the sound plays out
    EXPECT_TRUE(runFrames([&] { return audio.output()->mixer().framesRendered() > 0; }));
    EXPECT_TRUE(runFrames([&] { return !s->isPlaying(); }));
    EXPECT_EQ(warnings(), 0);
    audio.close();
    EXPECT_EQ(engine::audioOutput(), nullptr);
}

TEST_F(SdlAudioTest, ALostDeviceLeavesTheGameRunningSilentlyAfterOneLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.open());
    audio.handleDeviceRemoved(audio.deviceId());
    EXPECT_EQ(warnings(), 1);
    EXPECT_FALSE(audio.isOpen());
    // A further removal notice after the loss must add no second warning; the count at the end
    // covers it.
    audio.handleDeviceRemoved(0);
    AudioSource* s = playTick();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(runFrames([&] { return !s->isPlaying(); }));  // timed by its length
    // Calls on a sound that has already ended must stay quiet too.
    s->setVolume(0.2f);
    s->Stop();
    EXPECT_EQ(warnings(), 1);
}

TEST_F(SdlAudioTest, NoDeviceMeansSilenceAndOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(engine::audioOutput(), nullptr);
    AudioSource* s = playTick();
    EXPECT_TRUE(s->isPlaying());
    // One step of 20 ms outlasts the 10 ms tick. With no output the game clock alone ends the
    // sound, so no real waiting is needed.
    World::get().step(0.02f, input);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(warnings(), 1);
}
