#pragma once
// Sounds generated rather than recorded: tones, chirps and noise bursts
// mixed by a recipe, and loopable phrases for music. The recipes are the
// caller's; this knows only how to play them.
#include <cstdint>
#include <variant>
#include <vector>

namespace kl {

enum class Wave { Sine, Square, Triangle, Saw };

// A tone sweeping exponentially from f0 to f1 (Hz), rising over `attack`
// seconds and fading to silence at its end (`curve` 1 is linear, higher is
// more percussive), with an optional vibrato depth.
struct Tone {
    double start, length, f0, f1;
    Wave wave;
    double amp, attack = 0.004, curve = 1.5, vibrato = 0;
};

// Noise through a one-pole low-pass whose coefficient sweeps from c0 to c1
// (1 lets everything through, small values leave a rumble).
struct Noise {
    double start, length, amp, c0, c1;
    unsigned seed;
    double attack = 0.002, curve = 2.5;
};

// An effect: its parts added into a buffer of `seconds`, in order.
struct Effect {
    double seconds;
    std::vector<std::variant<Tone, Noise>> parts;
};

// Music: a phrase of eighth notes over a bass of quarter notes; each note
// fades to silence inside its own step, so the end joins the start.
struct Song {
    static constexpr int rest = -100;
    static constexpr int hold = 100;  // lengthens the note before it by a step
    double bpm;
    int root;  // MIDI note of the melody's 0
    Wave lead;
    Wave bass;
    bool drums;
    std::vector<int> melody;    // eighths, semitones from the root
    std::vector<int> bassline;  // quarters, semitones from the root two octaves down
};

using ToneRecipe = std::variant<Effect, Song>;

// The frequency of a MIDI note.
double midi(double note);

// Mono signed 16-bit samples.
std::vector<int16_t> synthesize(const ToneRecipe& recipe, int sampleRate);
// The short blip a sound nobody defined plays.
std::vector<int16_t> blip(int sampleRate);
// A song is a seamless loop; an effect plays once.
bool loops(const ToneRecipe& recipe);

}  // namespace kl
