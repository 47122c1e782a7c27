/*
 * Commands wait in a ring until render() drains it, and apply() turns each into state on a voice:
 * a start, stop or volume frame. mixBlock() then lets every voice add itself to one mono buffer,
 * runs the limiter over the sum and copies the result to each channel. mixVoice() cuts the block
 * where a voice's events fall, and mixRun() does the resampling. Finished ids go back through a
 * second ring. All frame numbers count from the first frame rendered, with now_ as the start of
 * the current block.
 */
#include "Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {
// A volume a voice can use: NaN or infinity is silence (it would turn every sample of the block
// NaN, other voices' too), and so is a negative volume.
float usableVolume(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}
}  // namespace

Mixer::Mixer(const MixerConfig& config)
    : cfg_(config),
      commands_(static_cast<size_t>(std::max(16, config.commandCapacity))),
      ended_(static_cast<size_t>(std::max(16, config.commandCapacity + config.maxVoices))) {
    cfg_.channels = std::max(1, cfg_.channels);
    cfg_.sampleRate = std::max(1, cfg_.sampleRate);
    cfg_.maxVoices = std::max(1, cfg_.maxVoices);
    cfg_.maxBlockFrames = std::max(16, cfg_.maxBlockFrames);
    // At 44100 Hz clips and 48000 Hz output the step is 0.91875 clip samples per frame, stored as
    // 3946001203. Integer steps keep the position free of the drift a float sum would gather.
    step_ = static_cast<uint64_t>(
        std::llround(static_cast<double>(cfg_.clipRate) / cfg_.sampleRate * 4294967296.0));
    // 2 ms, or 96 frames at 48000 Hz. At least 1, because startRamp() divides by it.
    rampFrames_ = std::max(1, static_cast<int>(std::lround(0.002 * cfg_.sampleRate)));
    // The limiter gives back gain at most from silence to full in 0.3 s.
    releasePerFrame_ = 1.0f / (0.3f * static_cast<float>(cfg_.sampleRate));
    voices_.resize(static_cast<size_t>(cfg_.maxVoices));
    acc_.resize(static_cast<size_t>(cfg_.maxBlockFrames));
}

bool Mixer::submit(const MixCommand& c) {
    return commands_.push(c);
}

int Mixer::activeVoices() const {
    int n = 0;
    // Voices still waiting for their start frame count as well.
    for (const Voice& v : voices_) n += v.id != 0;
    return n;
}

float Mixer::softClip(float x) {
    const float ax = std::fabs(x);
    if (ax <= kKnee) return x;
    // The bend leaves the knee with slope 1, so there is no corner in the curve. An input of 1.0
    // comes out at about 0.945.
    const float y = kKnee + (kCeiling - kKnee) * std::tanh((ax - kKnee) / (kCeiling - kKnee));
    return std::copysign(y, x);
}

Mixer::Voice* Mixer::find(uint64_t id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::finish(Voice& v) {
    ended_.push(v.id);  // a full ring only means the main thread learns of it late
    // Id 0 frees the slot for the next start, so callers must leave the voice alone after this.
    v.id = 0;
}

void Mixer::startRamp(Voice& v, float to) {
    v.target = to;
    v.rampLeft = rampFrames_;
    // The ramp leaves from the present gain, even in the middle of another ramp, so the level
    // never jumps. From 1 to 0 over 96 frames the step is -1/96.
    v.gainStep = (to - v.gain) / static_cast<float>(rampFrames_);
}

void Mixer::apply(const MixCommand& c, int64_t now) {
    switch (c.kind) {
        case MixCommand::Kind::Start: {
            if (c.voice == 0) return;
            // Interpolation needs a sample after the first one, so a start on the clip's last
            // sample is refused. The id is still reported as ended, so the main thread does not
            // wait for it.
            if (!c.data || c.from < 0 || c.from + 1 >= c.length) {
                ended_.push(c.voice);
                return;
            }
            Voice* slot = nullptr;
            for (Voice& v : voices_)
                if (v.id == 0) {
                    slot = &v;
                    break;
                }
            if (!slot) {  // every voice busy: the oldest gives way
                slot = &voices_[0];
                for (Voice& v : voices_)
                    if (v.serial < slot->serial) slot = &v;
                finish(*slot);
            }
            Voice& v = *slot;
            v.id = c.voice;
            v.data = c.data;
            v.length = c.length;
            v.pos = static_cast<uint64_t>(c.from) << 32;
            // A late start is moved to now and still plays from c.from; nothing of the clip is
            // skipped to catch up.
            v.startFrame = std::max(c.atFrame, now);
            v.stopFrame = kNever;
            v.volumeFrame = kNever;
            v.gain = v.target = usableVolume(c.volume);
            v.gainStep = 0;
            v.rampLeft = 0;
            v.begun = false;
            v.stopping = false;
            v.serial = ++serial_;
            return;
        }
        case MixCommand::Kind::Stop: {
            Voice* v = find(c.voice);
            if (!v) return;
            // For a voice due at frame 1000, a stop at 1000 ends it unheard, while one at 1200
            // starts the fade there. Of several stops the earliest counts.
            const int64_t at = std::max(c.atFrame, now);
            if (!v->begun && at <= v->startFrame)
                finish(*v);  // stopped before it was heard
            else
                v->stopFrame = std::min(v->stopFrame, at);
            return;
        }
        case MixCommand::Kind::Volume: {
            Voice* v = find(c.voice);
            if (!v) return;
            // There is one pending change per voice: a newer one replaces an older one that has
            // not acted yet.
            v->pendingVolume = usableVolume(c.volume);
            v->volumeFrame = std::max(c.atFrame, now);
            return;
        }
    }
}

int Mixer::mixRun(Voice& v, float* acc, int count, float& gain, float step) const {
    if (v.length < 2) return 0;
    // Each output sample reads d[idx] and d[idx + 1], so the position must stay below the last
    // sample: with length 10, idx goes up to 8.
    const uint64_t endPos = static_cast<uint64_t>(v.length - 1) << 32;
    if (v.pos >= endPos) return 0;
    // Rounded up, since the sample at the current position counts too: 1.25 clip samples left at a
    // step of 0.5 give 3 outputs, at offsets 0, 0.5 and 1.
    const uint64_t avail = (endPos - v.pos + step_ - 1) / step_;
    const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(count), avail));
    const float* d = v.data;
    const uint64_t inc = step_;
    uint64_t p = v.pos;
    float g = gain;
    constexpr float kFrac = 1.0f / 4294967296.0f;
    for (int j = 0; j < n; ++j) {
        // The upper 32 bits are the index and the lower 32 the fraction: position 3.25 mixes d[3]
        // and d[4] at 3 to 1.
        const uint64_t idx = p >> 32;
        const float fr = static_cast<float>(static_cast<uint32_t>(p)) * kFrac;
        const float a = d[idx];
        const float b = d[idx + 1];
        acc[j] += (a + (b - a) * fr) * g;
        g += step;
        p += inc;
    }
    v.pos = p;
    gain = g;
    return n;
}

// Works through the block in runs of one gain behaviour. With a 96-frame ramp and a volume change
// at frame 100 of 256, the runs are 0 to 100 steady, 100 to 196 ramping and 196 to 256 steady.
void Mixer::mixVoice(Voice& v, int64_t blockStart, int frames) {
    const int64_t blockEnd = blockStart + frames;
    if (v.startFrame >= blockEnd) return;
    int i = v.startFrame > blockStart ? static_cast<int>(v.startFrame - blockStart) : 0;
    while (i < frames) {
        const int64_t f = blockStart + i;
        if (v.volumeFrame <= f) {
            v.volumeFrame = kNever;
            // A voice that is fading out ignores volume changes, which would otherwise turn the
            // fade back up. One not yet heard takes the volume directly, as there is nothing to
            // smooth.
            if (!v.stopping) {
                if (v.begun)
                    startRamp(v, v.pendingVolume);
                else
                    v.gain = v.target = v.pendingVolume;
            }
        }
        // Checked after the volume, so when both fall on one frame the fade to silence wins.
        if (v.stopFrame <= f) {
            v.stopFrame = kNever;
            if (!v.begun) {
                finish(v);
                return;
            }
            v.stopping = true;
            startRamp(v, 0.0f);
        }
        // Events due at f were cleared above, so any left lie later; the run is at least one frame
        // long and the loop moves on.
        int segEnd = frames;
        if (v.volumeFrame < blockEnd) segEnd = std::min(segEnd, static_cast<int>(v.volumeFrame - blockStart));
        if (v.stopFrame < blockEnd) segEnd = std::min(segEnd, static_cast<int>(v.stopFrame - blockStart));
        const int count = segEnd - i;
        if (v.rampLeft > 0) {
            const int want = std::min(count, v.rampLeft);
            const int made = mixRun(v, acc_.data() + i, want, v.gain, v.gainStep);
            v.begun = true;
            v.rampLeft -= made;
            i += made;
            // Fewer samples than asked for means the clip has run out.
            if (made < want) {
                finish(v);
                return;
            }
            if (v.rampLeft == 0) {
                // Landing exactly on the target drops the rounding error of the summed steps.
                v.gain = v.target;
                if (v.stopping) {
                    finish(v);
                    return;
                }
            }
            continue;
        }
        const int made = mixRun(v, acc_.data() + i, count, v.gain, 0.0f);
        v.begun = true;
        i += made;
        if (made < count) {
            finish(v);
            return;
        }
    }
}

// Needs 1 to maxBlockFrames frames: acc_ holds no more, and the gain step divides by the count.
void Mixer::mixBlock(float* out, int frames) {
    float* acc = acc_.data();
    std::memset(acc, 0, sizeof(float) * static_cast<size_t>(frames));
    for (Voice& v : voices_)
        if (v.id != 0) mixVoice(v, now_, frames);

    // Limiter: when the sum runs hot the gain comes down within the block and recovers slowly;
    // the soft curve catches whatever gets past while the gain is still coming down.
    // A sample that is not a number is silenced rather than read as a quiet peak.
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i) {
        if (!std::isfinite(acc[i])) acc[i] = 0.0f;
        peak = std::max(peak, std::fabs(acc[i]));
    }
    // A peak of 1.6 asks for a gain of 0.5, which brings it to the knee.
    const float wanted = peak > kKnee ? kKnee / peak : 1.0f;
    const float endGain =
        wanted < limiterGain_
            ? wanted
            : std::min(wanted, limiterGain_ + releasePerFrame_ * static_cast<float>(frames));
    // The gain moves in a straight line across the block. Recovering from 0.5 at 48000 Hz, a block
    // of 256 frames gains at most 256/14400, to about 0.518.
    const float gainStep = (endGain - limiterGain_) / static_cast<float>(frames);
    float g = limiterGain_;
    const int ch = cfg_.channels;
    if (ch == 1) {
        for (int i = 0; i < frames; ++i, g += gainStep) out[i] = softClip(acc[i] * g);
    } else if (ch == 2) {
        for (int i = 0; i < frames; ++i, g += gainStep) out[2 * i] = out[2 * i + 1] = softClip(acc[i] * g);
    } else {
        for (int i = 0; i < frames; ++i, g += gainStep) {
            const float y = softClip(acc[i] * g);
            for (int c = 0; c < ch; ++c) out[i * ch + c] = y;
        }
    }
    limiterGain_ = endGain;
}

void Mixer::render(float* out, int frames) {
    // The ring is drained before the first part, so commands act against the frame where this
    // request begins.
    MixCommand c;
    while (commands_.pop(c)) apply(c, now_);
    int done = 0;
    while (done < frames) {
        // With parts of at most 2048, a request for 5000 frames is mixed as 2048, 2048 and 904.
        const int n = std::min(frames - done, cfg_.maxBlockFrames);
        mixBlock(out + static_cast<size_t>(done) * cfg_.channels, n);
        now_ += n;
        done += n;
    }
    framesRendered_.store(now_, std::memory_order_release);
}

}  // namespace platform::audio
