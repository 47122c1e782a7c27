#include "SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {

constexpr double kRate = AudioClip::kFrequency;
constexpr double kPi = 3.14159265358979323846;
constexpr float kPeak = 0.89f;  // every clip peaks here (about -1 dBFS)

int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// Repeatable white noise in [-1, 1): the bank sounds the same on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1u) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    uint32_t s_;
};

// Two-pole filter after the well-known audio-EQ formulas.
class Biquad {
public:
    static Biquad lowpass(double f, double q) { return make(f, q, Kind::Low); }
    static Biquad highpass(double f, double q) { return make(f, q, Kind::High); }
    static Biquad bandpass(double f, double q) { return make(f, q, Kind::Band); }

    float operator()(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    enum class Kind { Low, High, Band };
    static Biquad make(double f, double q, Kind kind) {
        const double w = 2 * kPi * f / kRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double b0, b1, b2;
        switch (kind) {
            case Kind::Low:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case Kind::High:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            default:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        const double a0 = 1 + alpha;
        Biquad b;
        b.b0_ = b0 / a0, b.b1_ = b1 / a0, b.b2_ = b2 / a0;
        b.a1_ = -2 * cw / a0, b.a2_ = (1 - alpha) / a0;
        return b;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A sine of fixed frequency made by turning a phasor, so no sin() per sample.
class Sine {
public:
    Sine(double freq, double phase)
        : c_(std::cos(phase)),
          s_(std::sin(phase)),
          dc_(std::cos(2 * kPi * freq / kRate)),
          ds_(std::sin(2 * kPi * freq / kRate)) {}
    float next() {
        const float out = static_cast<float>(s_);
        const double c = c_ * dc_ - s_ * ds_;
        s_ = s_ * dc_ + c_ * ds_;
        c_ = c;
        if (++n_ == 4096) {  // keep the phasor on the unit circle
            const double r = 1.0 / std::sqrt(c_ * c_ + s_ * s_);
            c_ *= r, s_ *= r, n_ = 0;
        }
        return out;
    }

private:
    double c_, s_, dc_, ds_;
    int n_ = 0;
};

// A sine whose frequency may change every sample (pitch sweeps): the phasor turns by a small
// angle whose cosine and sine come from their series, which is exact enough below a few kHz.
class Glide {
public:
    explicit Glide(double phase) : c_(std::cos(phase)), s_(std::sin(phase)) {}
    // Turns by one sample at `freq` and gives the new value.
    float next(double freq) {
        const double a = 2 * kPi * freq / kRate, a2 = a * a;
        const double dc = 1 - a2 / 2 + a2 * a2 / 24, ds = a * (1 - a2 / 6 + a2 * a2 / 120);
        const double c = c_ * dc - s_ * ds;
        s_ = s_ * dc + c_ * ds;
        c_ = c;
        if (++n_ == 1024) {
            const double r = 1.0 / std::sqrt(c_ * c_ + s_ * s_);
            c_ *= r, s_ *= r, n_ = 0;
        }
        return static_cast<float>(s_);
    }

private:
    double c_, s_;
    int n_ = 0;
};

// exp(-t/tau) by repeated multiplication.
class Decay {
public:
    explicit Decay(double tau) : k_(std::exp(-1.0 / (tau * kRate))) {}
    float next() {
        const float out = static_cast<float>(v_);
        v_ = v_ > 1e-30 ? v_ * k_ : 0.0;  // end at zero rather than crawl through denormals
        return out;
    }

private:
    double v_ = 1.0, k_;
};

// A damped sinusoid, one resonant mode of a struck body: a phasor that turns and shrinks a
// little every sample.
class Mode {
public:
    Mode(double freq, double amp, double tau, double phase = kPi / 2) {
        const double r = std::exp(-1.0 / (tau * kRate)), w = 2 * kPi * freq / kRate;
        c_ = amp * std::cos(phase), s_ = amp * std::sin(phase);
        dc_ = r * std::cos(w), ds_ = r * std::sin(w);
    }
    float next() {
        const float out = static_cast<float>(s_);
        const double c = c_ * dc_ - s_ * ds_;
        s_ = s_ * dc_ + c_ * ds_;
        c_ = c;
        return out;
    }

private:
    double c_, s_, dc_, ds_;
};

// Adds a mode to `body` for as long as it is audible (down by 120 dB). Four phasors, each a
// sample apart and turning four steps at a time, keep the processor busy.
void addMode(float* body, int size, double freq, double amp, double tau, double phase = kPi / 2) {
    const double r = std::exp(-1.0 / (tau * kRate)), w = 2 * kPi * freq / kRate;
    double c[4], s[4];
    for (int k = 0; k < 4; ++k) {
        const double a = amp * std::pow(r, k);
        c[k] = a * std::cos(phase + k * w), s[k] = a * std::sin(phase + k * w);
    }
    const double r4 = std::pow(r, 4), dc = r4 * std::cos(4 * w), ds = r4 * std::sin(4 * w);
    const int n = std::min(size, static_cast<int>(14 * tau * kRate)) & ~3;
    for (int i = 0; i < n; i += 4) {
        for (int k = 0; k < 4; ++k) {
            body[i + k] += static_cast<float>(s[k]);
            const double ck = c[k] * dc - s[k] * ds;
            s[k] = s[k] * dc + c[k] * ds;
            c[k] = ck;
        }
    }
}

// The samples of a clip in the making: the lead-in, then the sound, written through [i].
class Body {
public:
    explicit Body(int n) : all_(static_cast<size_t>(SoundBank::kLeadIn + n), 0.0f), n_(n) {}
    float& operator[](int i) { return all_[static_cast<size_t>(SoundBank::kLeadIn + i)]; }
    int size() const { return n_; }
    float* data() { return all_.data() + SoundBank::kLeadIn; }
    std::vector<float> release() { return std::move(all_); }

private:
    std::vector<float> all_;
    int n_;
};

// Rises from just above 0 to 1 over `len` samples on a raised cosine: a soft start, no click.
float attack(int n, int len) {
    if (n >= len) return 1.0f;
    const double s = std::sin(kPi / 2 * (n + 1.0) / (len + 1.0));
    return static_cast<float>(s * s);
}

// Fades the tail to exactly zero, sets the peak and puts the second of lead-in in front.
AudioClip finish(std::string name, Body& body, double fadeSeconds = 0.02) {
    const int n = body.size();
    float* x = body.data();
    const int fade = std::min(n / 2, samplesFor(fadeSeconds));
    for (int i = 0; i < fade; ++i) {
        const double c = std::cos(kPi / 2 * (i + 1.0) / fade);
        x[n - fade + i] *= static_cast<float>(c * c);
    }
    x[n - 1] = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < n; ++i) peak = std::max(peak, std::fabs(x[i]));
    const float scale = peak > 0 ? kPeak / peak : 0.0f;
    for (int i = 0; i < n; ++i) x[i] *= scale;
    return AudioClip(std::move(name), body.release());
}

// ---- beat sounds ----------------------------------------------------------------------------

// Voice keys 1 to 16 on a major pentatonic scale from E3 to E6: any mix of them is consonant, and
// neighbours are two or three semitones apart, so the voices of one polyrhythm stand apart.
double keyFrequency(int key) {
    static const int steps[5] = {0, 3, 5, 8, 10};  // E G A C D, in semitones above E
    const int degree = key - 1;
    const int semis = 12 * (degree / 5) + steps[degree % 5];
    return 164.8138 * std::pow(2.0, semis / 12.0);
}

// A tuned mallet bar: the fundamental with the bar's 4th and 10th partials, which die away
// faster, and the soft knock of the mallet.
AudioClip mallet(int key) {
    const double f = keyFrequency(key);
    const double tau = 0.42 * std::pow(196.0 / f, 0.35);  // lower bars ring longer
    const int n = samplesFor(4.5 * tau + 0.05);
    Body body(n);
    addMode(body.data(), n, f, 1.0, tau);
    addMode(body.data(), n, f * 2.0, 0.08, tau / 2.2);
    addMode(body.data(), n, f * 3.99, 0.26, tau / 3.8);
    addMode(body.data(), n, f * 9.87, 0.07, tau / 10);
    // the knock has died away after 40 ms
    Noise noise(0x9e3779b9u + static_cast<uint32_t>(key));
    Biquad knockFilter = Biquad::lowpass(std::min(3.0 * f, 8000.0), 0.7);
    Decay knock(0.003);
    for (int i = 0, end = std::min(n, samplesFor(0.04)); i < end; ++i)
        body[i] += 0.25f * knock.next() * knockFilter(noise.next());
    for (int i = 0, rise = samplesFor(0.0015); i < rise; ++i) body[i] *= attack(i, rise);
    return finish("beat_" + std::to_string(key), body, 0.03);
}

// The measure click of beat mode: a short, dry wooden click above the tones.
AudioClip beatMeasureClick() {
    const int n = samplesFor(0.22);
    Mode modes[] = {{2400, 1.0, 0.030}, {3750, 0.40, 0.012}, {1180, 0.30, 0.025}};
    Noise noise(12345);
    Biquad hp = Biquad::highpass(3000, 0.7);
    Decay tick(0.002);
    const int rise = samplesFor(0.0003);
    Body body(n);
    for (int i = 0; i < n; ++i) {
        float x = 0;
        for (Mode& m : modes) x += m.next();
        x += 0.5f * tick.next() * hp(noise.next());
        body[i] = attack(i, rise) * x;
    }
    return finish("measure_beat", body);
}

// ---- drum sounds ----------------------------------------------------------------------------

// The four variations of a drum differ a little in tuning and length.
constexpr double kTune[4] = {1.0, 1.03, 0.97, 1.06};
constexpr double kLength[4] = {1.0, 0.85, 1.15, 0.95};

// The six detuned square waves of the classic drum machine's metal sounds.
class MetalCluster {
public:
    explicit MetalCluster(double scale) {
        static const double base[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        static const double start[6] = {0.11, 0.37, 0.53, 0.71, 0.23, 0.89};
        for (int i = 0; i < 6; ++i) {
            inc_[i] = static_cast<uint32_t>(base[i] * scale / kRate * 4294967296.0);
            phase_[i] = static_cast<uint32_t>(start[i] * 4294967296.0);
        }
    }
    float next() {
        int high = 0;  // how many of the six are in the upper half of their cycle
        for (int i = 0; i < 6; ++i) {
            phase_[i] += inc_[i];  // wraps around by itself
            high += static_cast<int>(phase_[i] >> 31);
        }
        return static_cast<float>(6 - 2 * high) / 6.0f;
    }

private:
    uint32_t inc_[6] = {};
    uint32_t phase_[6] = {};
};

AudioClip hihat(int v) {
    const double tau = (v == 3 ? 0.055 : 0.028 + 0.006 * v) * kLength[v];
    const int n = samplesFor(std::min(0.35, 7 * tau + 0.02));
    MetalCluster metal(2.0 * kTune[v]);
    Noise noise(1001 + v);
    Biquad hp1 = Biquad::highpass(7000 * kTune[v], 0.7), hp2 = Biquad::highpass(7000 * kTune[v], 0.7);
    Biquad sheen = Biquad::bandpass(10500 * kTune[v], 1.2);
    Decay env(tau);
    const int rise = samplesFor(0.0004);
    Body body(n);
    for (int i = 0; i < n; ++i) {
        const float x = 0.6f * metal.next() + 0.6f * noise.next();
        const float y = hp2(hp1(x));
        body[i] = attack(i, rise) * env.next() * (y + 0.6f * sheen(y));
    }
    return finish("hihat_" + std::to_string(v + 1), body, 0.015);
}

AudioClip kick(int v) {
    const double fStart = 160 * kTune[v], fEnd = 48 * kTune[v], sweep = 0.04 * kLength[v];
    const int n = samplesFor(0.55 * kLength[v]);
    Noise noise(2001 + v);
    Biquad clickFilter = Biquad::lowpass(5000, 0.7);
    Decay env(0.25 * kLength[v]), click(0.0012), pitch(sweep);
    const int rise = samplesFor(0.0008);
    Glide tone(0.0);
    Body body(n);
    for (int i = 0; i < n; ++i) {
        const float x = env.next() * tone.next(fEnd + (fStart - fEnd) * pitch.next()) +
                        0.35f * click.next() * clickFilter(noise.next());
        body[i] = attack(i, rise) * x;
    }
    return finish("kick_" + std::to_string(v + 1), body, 0.03);
}

AudioClip ride(int v) {
    const double tau = 0.55 * kLength[v];
    const int n = samplesFor(1.6 * kLength[v]);
    MetalCluster metal(1.5 * kTune[v]);
    Noise noise(3001 + v);
    Biquad hp = Biquad::highpass(4500 * kTune[v], 0.7);
    Biquad wash = Biquad::bandpass(7000 * kTune[v], 0.6);
    Biquad tickFilter = Biquad::highpass(5000, 0.7);
    Decay body1(0.05), body2(tau), tick(0.0015);
    Body body(n);
    float* y = body.data();
    // the wash of the cymbal: metal and noise in a high band, loud at first, then a long ring
    for (int i = 0; i < n; ++i) y[i] = 0.7f * metal.next() + 0.4f * noise.next();
    for (int i = 0; i < n; ++i) y[i] = wash(hp(y[i]));
    for (int i = 0; i < n; ++i) y[i] *= (0.6f * body1.next() + 0.4f * body2.next()) * 2.0f;
    // the bell of the cymbal and the tick of the stick
    addMode(y, n, 2960 * kTune[v], 0.35, 0.35);
    addMode(y, n, 4210 * kTune[v], 0.20, 0.30);
    addMode(y, n, 5350 * kTune[v], 0.12, 0.25);
    for (int i = 0, end = std::min(n, samplesFor(0.03)); i < end; ++i)
        y[i] += 0.6f * tick.next() * tickFilter(noise.next());
    for (int i = 0, rise = samplesFor(0.001); i < rise; ++i) y[i] *= attack(i, rise);
    return finish("ride_" + std::to_string(v + 1), body, 0.08);
}

AudioClip rimshot(int v) {
    const int n = samplesFor(0.16 * kLength[v]);
    Mode modes[] = {{1710 * kTune[v], 1.0, 0.011 * kLength[v]},
                    {455 * kTune[v], 0.7, 0.018 * kLength[v]},
                    {3200 * kTune[v], 0.3, 0.006 * kLength[v]}};
    Noise noise(4001 + v);
    Biquad clickFilter = Biquad::bandpass(2500, 1.0);
    Decay click(0.002);
    const int rise = samplesFor(0.0003);
    Body body(n);
    for (int i = 0; i < n; ++i) {
        float x = 0;
        for (Mode& m : modes) x += m.next();
        x += 0.8f * click.next() * clickFilter(noise.next());
        body[i] = attack(i, rise) * x;
    }
    return finish("rimshot_" + std::to_string(v + 1), body, 0.02);
}

AudioClip snare(int v) {
    const double f0 = 190 * kTune[v];
    const int n = samplesFor(0.38 * kLength[v]);
    Noise noise(5001 + v);
    Biquad hp = Biquad::highpass(1200, 0.7), lp = Biquad::lowpass(9000, 0.7);
    Mode ring(330 * kTune[v], 0.45, 0.03);
    Decay toneEnv(0.045), bend(0.01), wires(0.14 * kLength[v]);
    const int rise = samplesFor(0.0005);
    Glide drum(kPi / 2);
    Body body(n);
    for (int i = 0; i < n; ++i) {
        const float tone = 0.8f * toneEnv.next() * drum.next(f0 * (1 + 0.25 * bend.next())) + ring.next();
        const float x = tone + 1.0f * wires.next() * lp(hp(noise.next()));
        body[i] = attack(i, rise) * x;
    }
    return finish("snare_" + std::to_string(v + 1), body, 0.03);
}

// The measure click of drum mode: a cowbell, which no drum group resembles.
AudioClip drumMeasureClick() {
    const int n = samplesFor(0.45);
    constexpr double q = kPi / 2;  // cosine phase: the sound is under way from its first sample
    Sine h540[8] = {{540, q}, {1620, q}, {2700, q}, {3780, q}, {4860, q}, {5940, q}, {7020, q}, {8100, q}};
    Sine h800[6] = {{800, q}, {2400, q}, {4000, q}, {5600, q}, {7200, q}, {8800, q}};
    Biquad band = Biquad::bandpass(850, 0.9), hp = Biquad::highpass(400, 0.7);
    Decay fast(0.012), slow(0.11);
    const int rise = samplesFor(0.0004);
    Body body(n);
    for (int i = 0; i < n; ++i) {
        float sq = 0;  // two square waves from their odd harmonics
        for (int k = 0; k < 8; ++k) sq += h540[k].next() / (2 * k + 1);
        for (int k = 0; k < 6; ++k) sq += h800[k].next() / (2 * k + 1);
        const float env = 0.75f * fast.next() + 0.25f * slow.next();
        body[i] = attack(i, rise) * env * hp(band(sq));
    }
    return finish("measure_drum", body, 0.03);
}

}  // namespace

SoundBank SoundBank::synthesise() {
    SoundBank bank;
    bank.beat.reserve(17);
    bank.beat.push_back(beatMeasureClick());
    for (int key = 1; key <= 16; ++key) bank.beat.push_back(mallet(key));

    bank.drums.reserve(21);
    bank.drums.push_back(drumMeasureClick());
    for (int v = 0; v < 4; ++v) bank.drums.push_back(hihat(v));
    for (int v = 0; v < 4; ++v) bank.drums.push_back(kick(v));
    for (int v = 0; v < 4; ++v) bank.drums.push_back(ride(v));
    for (int v = 0; v < 4; ++v) bank.drums.push_back(rimshot(v));
    for (int v = 0; v < 4; ++v) bank.drums.push_back(snare(v));

    // The metronome plays the first clip of a drum group: snare, kick, rimshot, ride, hi-hat.
    bank.metronome = {bank.drums[17], bank.drums[5], bank.drums[13], bank.drums[9], bank.drums[1]};
    return bank;
}

const SoundBank& SoundBank::get() {
    static const SoundBank bank = synthesise();
    return bank;
}

}  // namespace engine
