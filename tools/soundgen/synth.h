#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// Every generated sound is mono at this rate.
constexpr int kSampleRate = 22050;

// A mono signal, nominally in -1..1.
using Signal = std::vector<float>;

int FramesFor(double seconds);
Signal Silence(double seconds);
double MidiToHz(double note);

// The only source of irregularity: a fixed-seed xorshift, so every build
// writes the same bytes.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    // Uniform in -1..1.
    float Next();

  private:
    std::uint32_t state_;
};

// A one-pole low-pass whose cutoff may change every sample.
class LowPass {
  public:
    float Process(float input, double cutoffHz);

  private:
    float state_ = 0.0f;
};

// A state-variable band-pass for swept noise.
class BandPass {
  public:
    float Process(float input, double centreHz, double q);

  private:
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// 0 -> 1 over `attack` seconds, then an exponential fall with time constant `decay`.
double AttackDecay(double t, double attack, double decay);

// Partials of a tone: amplitude of harmonic 1, 2, 3... relative to the first.
struct Timbre {
    std::vector<double> partials = {1.0};
    double attack = 0.005;
    double decay = 0.3;
    double detune = 0.0;  // a second copy this far above (ratio - 1) for chorus
};

// Adds one note into `signal` starting at `start` seconds, lasting until its
// envelope has fallen to silence or `length` seconds have passed. With `wrap`,
// samples past the end continue at the start, so a loop stays seamless.
void AddNote(Signal& signal, double start, double hz, double amplitude, const Timbre& timbre,
             double length, bool wrap = false);

// A note held for `hold` seconds with soft attack and release (pads).
void AddHeldNote(Signal& signal, double start, double hz, double amplitude, double hold,
                 double attack, double release, const Timbre& timbre, bool wrap = false);

// Scales so the loudest sample reaches `peak`.
void Normalize(Signal& signal, float peak);
// Short linear fades against clicks at the ends of one-shot sounds.
void FadeEnds(Signal& signal, double fadeIn, double fadeOut);

std::vector<std::int16_t> ToPcm16(const Signal& signal);

}  // namespace soundgen
