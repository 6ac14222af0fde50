/*
 * Mixes chords, bass, a bell melody and noise shakers into one buffer of exactly 20 seconds. The
 * chord table is read by bar and the melody table by beat; both hold MIDI pitches, turned into
 * hertz as notes are added. Each layer adds to what is already there, so only the final scaling
 * has a fixed place.
 */
#include "background_music.h"

#include <array>
#include <cmath>

namespace soundgen {
namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Chord {
    std::array<double, 3> pad;  // MIDI notes held through the bar
    double bass;
};

// C  Am  F  G  |  C  Am  Dm  G
constexpr std::array<Chord, kBars> kProgression = {{
    {{55, 60, 64}, 48},
    {{57, 60, 64}, 45},
    {{57, 60, 65}, 41},
    {{55, 59, 62}, 43},
    {{55, 60, 64}, 48},
    {{57, 60, 64}, 45},
    {{57, 62, 65}, 50},
    {{55, 59, 62}, 43},
}};

struct MelodyNote {
    double beat;
    double note;
    double beats;
};

// Beats count from the start of the loop, not of the bar: 21.5 falls in the sixth bar, at 21.5 *
// 0.625 = 13.4375 seconds.
constexpr MelodyNote kMelody[] = {
    {0, 76, 1},    {1, 79, 1},      {2, 84, 1.5}, {3.5, 81, 0.5},               // C
    {4, 79, 1},    {5, 76, 1},      {6, 81, 2},                                 // Am
    {8, 81, 1},    {9, 84, 1},      {10, 81, 1},  {11, 79, 1},                  // F
    {12, 74, 1},   {13, 79, 1},     {14, 79, 2},                                // G
    {16, 76, 0.5}, {16.5, 79, 0.5}, {17, 84, 1},  {18, 86, 1},    {19, 84, 1},  // C
    {20, 81, 1.5}, {21.5, 79, 0.5}, {22, 76, 2},                                // Am
    {24, 74, 1},   {25, 77, 1},     {26, 81, 1},  {27, 86, 1},                  // Dm
    {28, 86, 1},   {29, 83, 1},     {30, 79, 2},                                // G
};

}  // namespace

Signal BackgroundMusic() {
    const double barSeconds = kBeat * kBeatsPerBar;
    Signal out = Silence(barSeconds * kBars);

    Timbre pad;
    pad.partials = {1.0, 0.25, 0.08};
    pad.detune = 0.0018;
    for (int bar = 0; bar < kBars; ++bar) {
        for (const double note : kProgression[bar].pad) {
            // Hold plus release is 2.3 + 0.8 = 3.1 seconds, so each chord fades 0.6 seconds into
            // the next bar, and the last into the first.
            AddHeldNote(out, bar * barSeconds, MidiToHz(note), 0.09, barSeconds - 0.2, 0.35, 0.8,
                        pad, true);
        }
    }

    Timbre bass;
    bass.partials = {1.0, 0.4, 0.1};
    bass.attack = 0.01;
    bass.decay = 0.35;
    for (int bar = 0; bar < kBars; ++bar) {
        const double root = kProgression[bar].bass;
        AddNote(out, bar * barSeconds, MidiToHz(root), 0.28, bass, 2 * kBeat, true);
        AddNote(out, bar * barSeconds + 2 * kBeat, MidiToHz(root + 7), 0.2, bass, 2 * kBeat, true);
    }

    Timbre bell;
    bell.partials = {1.0, 0.3, 0.0, 0.08};
    bell.attack = 0.006;
    bell.decay = 0.45;
    for (const MelodyNote& note : kMelody) {
        // The extra 0.9 seconds lets each bell ring on: the last note starts at 18.75 seconds and
        // ends at 20.9.
        AddNote(out, note.beat * kBeat, MidiToHz(note.note), 0.26, bell, note.beats * kBeat + 0.9,
                true);
    }

    // Soft off-beat shakers keep it moving.
    Noise noise(0xB6A1);
    const int shakerFrames = FramesFor(0.04);
    for (int beat = 0; beat < kBars * kBeatsPerBar; ++beat) {
        const int first = FramesFor((beat + 0.5) * kBeat);
        float previous = 0.0f;
        for (int i = 0; i < shakerFrames; ++i) {
            const float white = noise.Next();
            const double t = static_cast<double>(i) / kSampleRate;
            const double envelope = AttackDecay(t, 0.002, 0.012);
            // Subtracting the previous sample thins out the low frequencies and leaves a hiss.
            out[static_cast<std::size_t>(first + i) % out.size()] +=
                static_cast<float>(0.035 * envelope * (white - previous));
            previous = white;
        }
    }

    // Scale once all layers are summed; fading the ends here would put a dip at the loop point.
    Normalize(out, 0.7f);
    return out;
}

}  // namespace soundgen
