/*
 * Provides the building blocks for synthesised sounds: oscillators, noise, filters, envelopes and
 * finishing steps, all working at one sample rate. The note functions multiply an envelope by a
 * sum of sine partials and add the result into a buffer the caller has already sized, so notes can
 * overlap. Sums may pass 1 while mixing; scaling and the final 16-bit conversion bring them back
 * into range.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The envelope counts as silent below this level.
constexpr double kSilent = 0.0005;

double PartialsAt(const Timbre& timbre, double hz, double t) {
    double value = 0.0;
    for (std::size_t i = 0; i < timbre.partials.size(); ++i) {
        const double harmonic = static_cast<double>(i + 1);
        value += timbre.partials[i] * std::sin(kTwoPi * hz * harmonic * t);
        if (timbre.detune != 0.0) {
            value +=
                timbre.partials[i] * std::sin(kTwoPi * hz * (1.0 + timbre.detune) * harmonic * t);
        }
    }
    // The detuned copy doubles the number of sines, so halving keeps the peak within that of a
    // plain tone.
    return timbre.detune != 0.0 ? value * 0.5 : value;
}

// The index must not be negative, and wrapping needs a non-empty signal because of the modulo.
void AddAt(Signal& signal, long index, double value, bool wrap) {
    const long size = static_cast<long>(signal.size());
    if (wrap) {
        index %= size;
    } else if (index >= size) {
        return;
    }
    signal[static_cast<std::size_t>(index)] += static_cast<float>(value);
}

}  // namespace

int FramesFor(double seconds) {
    // Rounds to the nearest frame: 0.3125 seconds is 6890.625 frames, giving 6891.
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

Signal Silence(double seconds) {
    return Signal(static_cast<std::size_t>(FramesFor(seconds)), 0.0f);
}

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Noise::Next() {
    // The state must never be zero, since these shifts would then yield zero for ever; the
    // constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
}

float LowPass::Process(float input, double cutoffHz) {
    // The share of the gap to the input closed in each sample: about 0.157 at 600 Hz, and nearer 1
    // for higher cutoffs.
    const double alpha = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    state_ += static_cast<float>(alpha) * (input - state_);
    return state_;
}

float BandPass::Process(float input, double centreHz, double q) {
    const auto f = static_cast<float>(2.0 * std::sin(std::numbers::pi * centreHz / kSampleRate));
    const auto damping = static_cast<float>(1.0 / q);
    const float high = input - low_ - damping * band_;
    // Order matters: the band uses the old low value, then the low uses the new band value.
    band_ += f * high;
    low_ += f * band_;
    return band_;
}

double AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) {
        return 0.0;
    }
    // With a zero attack this branch is skipped, so nothing divides by zero and the level starts
    // at 1.
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

void AddNote(Signal& signal, double start, double hz, double amplitude, const Timbre& timbre,
             double length, bool wrap) {
    const long first = FramesFor(start);
    // The envelope is below the silent level after attack + decay * ln(1 / kSilent).
    const double audible = timbre.attack + timbre.decay * std::log(1.0 / kSilent);
    // Stops at whichever comes first: with attack 0.005 and decay 0.3 the envelope is silent after
    // about 2.29 seconds, however long the requested length.
    const int frames = FramesFor(std::min(length, audible));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double envelope = AttackDecay(t, timbre.attack, timbre.decay);
        // Close the last few milliseconds so a cut-short note does not click.
        const double tail = (frames - i) / (0.005 * kSampleRate);
        // The ramp covers about 110 frames; earlier ones have a tail above 1 and keep their level.
        envelope *= std::min(1.0, tail);
        AddAt(signal, first + i, amplitude * envelope * PartialsAt(timbre, hz, t), wrap);
    }
}

void AddHeldNote(Signal& signal, double start, double hz, double amplitude, double hold,
                 double attack, double release, const Timbre& timbre, bool wrap) {
    const long first = FramesFor(start);
    const int frames = FramesFor(hold + release);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double envelope = std::min(1.0, t / attack);
        // Multiplying keeps the level continuous even if the release begins during the attack.
        // With hold 2.3 and release 0.8, the factor is 0.5 at 2.7 seconds.
        if (t > hold) {
            // A raised-cosine release: smooth at both ends.
            envelope *= 0.5 * (1.0 + std::cos(std::numbers::pi * (t - hold) / release));
        }
        AddAt(signal, first + i, amplitude * envelope * PartialsAt(timbre, hz, t), wrap);
    }
}

void Normalize(Signal& signal, float peak) {
    float loudest = 0.0f;
    for (const float sample : signal) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // An empty or all-zero signal stays as it is, avoiding a division by zero.
    if (loudest <= 0.0f) {
        return;
    }
    const float gain = peak / loudest;
    for (float& sample : signal) {
        sample *= gain;
    }
}

void FadeEnds(Signal& signal, double fadeIn, double fadeOut) {
    const int size = static_cast<int>(signal.size());
    // Fades are capped at the signal's length, and a zero fade skips its loop and the division in
    // it.
    const int in = std::min(size, FramesFor(fadeIn));
    const int out = std::min(size, FramesFor(fadeOut));
    for (int i = 0; i < in; ++i) {
        signal[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (int i = 0; i < out; ++i) {
        signal[static_cast<std::size_t>(size - 1 - i)] *=
            static_cast<float>(i) / static_cast<float>(out);
    }
}

std::vector<std::int16_t> ToPcm16(const Signal& signal) {
    std::vector<std::int16_t> pcm(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // Clamping first keeps the product within -32767..32767, which fits 16 bits.
        const float clamped = std::clamp(signal[i], -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    }
    return pcm;
}

}  // namespace soundgen
