#include "sound_effects.h"

#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

Signal TileClickUp() {
    Signal out = Silence(0.12);
    Noise noise(0xC11C);
    LowPass soften;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The knock glides up a little, which reads as "up".
        const double knockHz = 700.0 + 500.0 * std::min(1.0, t / 0.04);
        phase += kTwoPi * knockHz / kSampleRate;
        const double knock = 0.7 * std::sin(phase) * AttackDecay(t, 0.001, 0.022);
        const double tick = 0.45 * std::sin(kTwoPi * 2600.0 * t) * AttackDecay(t, 0.0005, 0.008);
        const double grit =
            0.35 * soften.Process(noise.Next(), 5000.0) * AttackDecay(t, 0.0003, 0.004);
        out[i] = static_cast<float>(knock + tick + grit);
    }
    FadeEnds(out, 0.0, 0.01);
    Normalize(out, 0.8f);
    return out;
}

Signal TileTurnSwish() {
    const double length = 0.32;
    Signal out = Silence(length);
    Noise noise(0x5715);
    BandPass band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        // Centre sweeps up and back down as the tile swings round.
        const double centre = 500.0 + 2600.0 * std::sin(std::numbers::pi * std::pow(u, 0.8));
        const double swell = std::pow(std::sin(std::numbers::pi * std::pow(u, 0.7)), 2.0);
        out[i] = static_cast<float>(swell * band.Process(noise.Next(), centre, 2.5));
    }
    FadeEnds(out, 0.005, 0.02);
    Normalize(out, 0.7f);
    return out;
}

Signal CoinChime(int step) {
    // B5 -> E6, then a whole tone higher for each further star.
    const double first = 83.0 + 2.0 * step;
    const double second = first + 5.0;
    Timbre coin;
    coin.partials = {1.0, 0.0, 0.28, 0.0, 0.12};  // odd partials: a soft square
    coin.attack = 0.002;
    coin.decay = 0.05;
    Timbre ring = coin;
    ring.decay = 0.14;

    Signal out = Silence(0.55);
    AddNote(out, 0.0, MidiToHz(first), 0.5, coin, 0.075);
    AddNote(out, 0.07, MidiToHz(second), 0.55, ring, 0.48);
    FadeEnds(out, 0.0, 0.02);
    Normalize(out, 0.75f);
    return out;
}

Signal StarPickup() {
    Timbre bell;
    bell.partials = {1.0, 0.35, 0.0, 0.12};
    bell.attack = 0.002;
    bell.decay = 0.16;

    Signal out = Silence(0.8);
    const double notes[] = {84.0, 88.0, 91.0, 96.0};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        AddNote(out, 0.055 * i, MidiToHz(notes[i]), 0.4, bell, 0.7);
    }
    // A faint high shimmer over the arpeggio.
    Noise noise(0x57A2);
    BandPass band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] += static_cast<float>(0.15 * band.Process(noise.Next(), 5500.0, 4.0) *
                                     AttackDecay(t, 0.1, 0.15));
    }
    FadeEnds(out, 0.0, 0.03);
    Normalize(out, 0.75f);
    return out;
}

Signal EngineLoop() {
    // Everything repeats a whole number of times a second, so the one-second
    // loop joins itself without a seam.
    constexpr int kFiringHz = 25;
    const int cycleFrames = kSampleRate / kFiringHz;
    Signal chug(static_cast<std::size_t>(cycleFrames));
    Noise noise(0x7C0C);
    LowPass rumble;
    // Two passes round the cycle settle the filter so its start matches its end.
    for (int pass = 0; pass < 2; ++pass) {
        for (float& sample : chug) {
            sample = rumble.Process(noise.Next(), 600.0);
        }
    }
    Normalize(chug, 1.0f);

    Signal out = Silence(1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double cyclePhase = std::fmod(t * kFiringHz, 1.0);
        const double pulse = std::exp(-cyclePhase * 5.0);
        const double hum = 0.5 * std::sin(kTwoPi * 50.0 * t) + 0.3 * std::sin(kTwoPi * 75.0 * t) +
                           0.2 * std::sin(kTwoPi * 100.0 * t) + 0.08 * std::sin(kTwoPi * 150.0 * t);
        const double wobble =
            1.0 + 0.08 * std::sin(kTwoPi * 1.0 * t) + 0.05 * std::sin(kTwoPi * 3.0 * t);
        const double body = hum * (0.6 + 0.4 * pulse) + 0.5 * pulse * chug[i % chug.size()];
        out[i] = static_cast<float>(body * wobble);
    }
    Normalize(out, 0.6f);
    return out;
}

}  // namespace soundgen
