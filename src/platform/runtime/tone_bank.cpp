#include "platform/runtime/tone_bank.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace kl {

namespace {

constexpr double twoPi = 6.283185307179586;

enum class Wave { Sine, Square, Triangle, Saw };

double oscillator(const Wave wave, const double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(twoPi * phase);
        case Wave::Square:
            return phase < 0.5 ? 0.7 : -0.7;  // squares sound louder; trim them
        case Wave::Triangle:
            return 4.0 * std::abs(phase - 0.5) - 1.0;
        case Wave::Saw:
            return 0.8 * (2.0 * phase - 1.0);
    }
    return 0;
}

// A mix buffer in seconds; everything is added into it, then scaled once.
class Mix {
public:
    Mix(const int rate, const double seconds) : rate_(rate), s_(samples(seconds), 0.0) {}
    Mix(const int rate, const size_t count) : rate_(rate), s_(count, 0.0) {}

    size_t samples(const double seconds) const {
        return static_cast<size_t>(std::lround(std::max(0.0, seconds) * rate_));
    }

    // A tone sweeping exponentially from f0 to f1, rising over `attack` seconds
    // and fading to silence at its end (`curve` 1 is linear, higher is more
    // percussive). Sample-exact so that music loops close.
    void toneAt(const size_t start, const size_t length, const double f0, const double f1, const Wave wave,
                const double amp, const double attack = 0.004, const double curve = 1.5, const double vibrato = 0) {
        const double attackSamples = std::max(1.0, attack * rate_);
        double phase = 0;
        for (size_t k = 0; k < length && start + k < s_.size(); ++k) {
            const double t = static_cast<double>(k) / static_cast<double>(length);
            double f = f0 * std::pow(f1 / f0, t);
            if (vibrato > 0) f *= 1.0 + vibrato * std::sin(twoPi * 5.5 * static_cast<double>(k) / rate_);
            const double env = std::min(1.0, static_cast<double>(k) / attackSamples) * std::pow(1.0 - t, curve);
            s_[start + k] += amp * env * oscillator(wave, phase);
            phase += f / rate_;
            phase -= std::floor(phase);
        }
    }

    void tone(const double start, const double length, const double f0, const double f1, const Wave wave,
              const double amp, const double attack = 0.004, const double curve = 1.5, const double vibrato = 0) {
        toneAt(samples(start), samples(length), f0, f1, wave, amp, attack, curve, vibrato);
    }

    // Noise through a one-pole low-pass whose coefficient sweeps from c0 to c1
    // (1 lets everything through, small values leave a rumble).
    void noiseAt(const size_t start, const size_t length, const double amp, const double c0, const double c1,
                 const unsigned seed, const double attack = 0.002, const double curve = 2.5) {
        unsigned state = seed * 2654435761u + 1;
        double low = 0;
        const double attackSamples = std::max(1.0, attack * rate_);
        for (size_t k = 0; k < length && start + k < s_.size(); ++k) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
            const double t = static_cast<double>(k) / static_cast<double>(length);
            const double c = c0 + (c1 - c0) * t;
            low += c * (white - low);
            const double env = std::min(1.0, static_cast<double>(k) / attackSamples) * std::pow(1.0 - t, curve);
            s_[start + k] += amp * env * low;
        }
    }

    void noise(const double start, const double length, const double amp, const double c0, const double c1,
               const unsigned seed, const double attack = 0.002, const double curve = 2.5) {
        noiseAt(samples(start), samples(length), amp, c0, c1, seed, attack, curve);
    }

    // Scaled so the loudest sample sits well below full scale.
    std::vector<int16_t> finish(const double level = 0.8) const {
        double peak = 0;
        for (const double v : s_) peak = std::max(peak, std::abs(v));
        const double gain = peak > 0 ? level * 32767.0 / peak : 0.0;
        std::vector<int16_t> out(s_.size());
        for (size_t i = 0; i < s_.size(); ++i) out[i] = static_cast<int16_t>(std::lround(s_[i] * gain));
        return out;
    }

    int rate() const { return rate_; }

private:
    int rate_;
    std::vector<double> s_;
};

double midi(const double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// ---- Music: a phrase of eighth notes over a bass of quarter notes; each
// note fades to silence inside its own step, so the end joins the start.
constexpr int rest = -100;
constexpr int hold = 100;  // lengthens the note before it by a step

struct Song {
    double bpm;
    int root;  // MIDI note of the melody's 0
    Wave lead;
    Wave bass;
    bool drums;
    std::vector<int> melody;    // eighths, semitones from the root
    std::vector<int> bassline;  // quarters, semitones from the root two octaves down
};

std::vector<int16_t> playSong(const Song& song, const int rate) {
    const size_t step = static_cast<size_t>(std::lround(rate * 60.0 / song.bpm / 2.0));
    const size_t steps = song.melody.size();
    Mix m(rate, step * steps);
    for (size_t i = 0; i < steps; ++i) {
        const int n = song.melody[i];
        if (n == rest || n == hold) continue;
        size_t len = 1;
        while (i + len < steps && song.melody[i + len] == hold) ++len;
        const double f = midi(song.root + n);
        m.toneAt(i * step, len * step, f, f, song.lead, 0.35, 0.01, 1.2, 0.004);
        m.toneAt(i * step, len * step, f * 2, f * 2, Wave::Sine, 0.06, 0.01, 2.0);
    }
    for (size_t b = 0; b < song.bassline.size() && 2 * b < steps; ++b) {
        const int n = song.bassline[b];
        if (n == rest) continue;
        const double f = midi(song.root - 24 + n);
        m.toneAt(2 * b * step, 2 * step, f, f, song.bass, 0.3, 0.01, 1.0);
    }
    if (song.drums) {
        for (size_t b = 0; 2 * b < steps; ++b) {
            m.toneAt(2 * b * step, step, 150, 45, Wave::Sine, 0.45, 0.001, 3.0);                 // kick
            m.noiseAt(2 * b * step + step, step / 3, 0.12, 0.9, 0.9, static_cast<unsigned>(b));  // hat
            if (b % 2 == 1) m.noiseAt(2 * b * step, step, 0.2, 0.35, 0.2, 99 + static_cast<unsigned>(b));
        }
    }
    // Music sits under the effects, so clicks stay clear over it.
    return m.finish(0.55);
}

const Song& song(const std::string& name) {
    static const std::map<std::string, Song> songs = {
        {"menumusic",
         {104,
          72,
          Wave::Triangle,
          Wave::Sine,
          false,
          {0, 4, 7, 4, 9, 7, 4, 2, 0, 2, 4, 7, 5, 4, 2, rest, 0, 4, 7, 12, 11, 9, 7, 5, 4, 5, 7, 4, 2, hold, 0, rest},
          {0, 0, -3, -3, 5, 5, 7, 7, 0, 0, -3, -3, 5, 7, 0, 0}}},
        {"gachamusic",
         {126,
          77,
          Wave::Square,
          Wave::Triangle,
          false,
          {0, 4, 7,  12, 7,  4, 0, 4, 2, 5, 9,  14, 9,  5,    2,    5,
           4, 7, 11, 16, 11, 7, 4, 7, 5, 9, 12, 17, 12, hold, rest, rest},
          {0, 0, 2, 2, 4, 4, 5, 7, 0, 0, 2, 2, 4, 4, 5, 5}}},
        {"battlemusic1",
         {144,
          69,
          Wave::Saw,
          Wave::Square,
          true,
          {0, 0, 3, 0, 7, 0,    5, 3, 0, 0, 3, 5,  7, hold, 10,   7,
           8, 7, 5, 3, 5, hold, 3, 2, 0, 3, 2, -2, 0, hold, rest, rest},
          {0, 0, 0, 0, -4, -4, -2, -2, 0, 0, 0, 0, -4, -2, 0, 0}}},
        {"battlemusic2",
         {138,
          62,
          Wave::Square,
          Wave::Saw,
          true,
          {0, 3, 5,  7,  5,  3, 0, rest, 0, 3, 5, 8, 7, 5,    3,    rest,
           7, 8, 10, 12, 10, 8, 7, 5,    3, 5, 3, 2, 0, hold, hold, rest},
          {0, 0, 5, 5, 3, 3, 7, 7, 0, 0, 5, 5, 8, 7, 0, 0}}},
        {"battlemusic3",
         {150,
          64,
          Wave::Saw,
          Wave::Triangle,
          true,
          {0, 1, 0, 1, 3, 1, 0, rest, 7, 8, 7, 5, 3, 1, 0, rest, 0, 1, 3, 5, 7, 8, 10, 12, 10, 8, 7, 5, 3, 1, 0, rest},
          {0, 0, 1, 1, 0, 0, -2, -2, 0, 0, 1, 1, 3, 1, 0, 0}}},
    };
    return songs.at(name);
}

// ---- Effects.
using Recipe = std::function<void(Mix&)>;

void hit(Mix& m, const double noiseLen, const double colour, const double f0, const double f1, const double len,
         const unsigned seed) {
    m.noise(0, noiseLen, 0.7, colour, colour * 0.5, seed);
    m.tone(0, len, f0, f1, Wave::Sine, 0.8, 0.001, 2.5);
}

void arpeggio(Mix& m, const std::vector<int>& notes, const double gap, const double len, const Wave wave) {
    for (size_t i = 0; i < notes.size(); ++i) {
        const double f = midi(notes[i]);
        const bool last = i + 1 == notes.size();
        m.tone(gap * static_cast<double>(i), last ? len * 2.5 : len, f, f, wave, 0.45, 0.003, last ? 1.5 : 2.0);
    }
}

struct Effect {
    double seconds;
    Recipe recipe;
};

const std::map<std::string, Effect>& effects() {
    static const std::map<std::string, Effect> table = {
        {"clickxx",
         {0.05,
          [](Mix& m) {
              m.tone(0, 0.035, 2200, 1400, Wave::Square, 0.6, 0.001, 3);
              m.tone(0, 0.02, 4000, 4000, Wave::Sine, 0.3, 0.001, 2);
          }}},
        {"actionx",
         {0.75,
          [](Mix& m) {
              m.tone(0.0, 0.15, midi(72), midi(72), Wave::Square, 0.5, 0.002, 1.2);
              m.tone(0.2, 0.15, midi(72), midi(72), Wave::Square, 0.5, 0.002, 1.2);
              m.tone(0.4, 0.35, midi(84), midi(84), Wave::Saw, 0.6, 0.002, 1.0);
              m.tone(0.4, 0.35, midi(79), midi(79), Wave::Triangle, 0.4, 0.002, 1.0);
          }}},
        {"waterx",
         {1.4,
          [](Mix& m) {
              m.noise(0, 1.4, 0.35, 0.04, 0.08, 7, 0.3, 1.0);
              for (int i = 0; i < 14; ++i) {
                  const double r = std::fmod(i * 0.618034, 1.0);
                  m.tone(0.05 + i * 0.09, 0.07, 300 + 400 * r, 900 + 600 * r, Wave::Sine, 0.5, 0.002, 2.0);
              }
          }}},
        {"starsxb",
         {1.05,
          [](Mix& m) {
              const int notes[] = {91, 96, 93, 100, 98, 103, 96, 105, 100, 108};
              for (int i = 0; i < 10; ++i)
                  m.tone(i * 0.075, 0.3, midi(notes[i]), midi(notes[i]), Wave::Sine, 0.4, 0.001, 4.0);
          }}},
        {"openstarx",
         {0.6,
          [](Mix& m) {
              arpeggio(m, {72, 76, 79}, 0.1, 0.12, Wave::Triangle);
          }}},
        {"openstar5x",
         {0.95,
          [](Mix& m) {
              arpeggio(m, {72, 76, 79, 84}, 0.09, 0.12, Wave::Square);
              for (int i = 0; i < 5; ++i)
                  m.tone(0.3 + i * 0.08, 0.2, midi(96 + i * 2), midi(96 + i * 2), Wave::Sine, 0.25, 0.001, 4);
          }}},
        {"openstar6x",
         {1.5,
          [](Mix& m) {
              arpeggio(m, {72, 76, 79, 84, 88, 91}, 0.08, 0.1, Wave::Triangle);
              for (const int n : {84, 88, 91}) m.tone(0.5, 1.0, midi(n), midi(n), Wave::Sine, 0.3, 0.05, 1.5, 0.01);
              for (int i = 0; i < 8; ++i)
                  m.tone(0.55 + i * 0.1, 0.25, midi(100 + (i % 3) * 3), midi(100 + (i % 3) * 3), Wave::Sine, 0.15,
                         0.001, 4);
          }}},
        {"hit1x", {0.16, [](Mix& m) { hit(m, 0.12, 0.4, 140, 60, 0.15, 1); }}},
        {"hit2x", {0.12, [](Mix& m) { hit(m, 0.08, 0.7, 200, 90, 0.1, 2); }}},
        {"hit3x", {0.24, [](Mix& m) { hit(m, 0.18, 0.2, 100, 45, 0.22, 3); }}},
        {"hit4x",
         {0.14,
          [](Mix& m) {
              hit(m, 0.1, 0.9, 160, 70, 0.12, 4);
              m.tone(0, 0.08, 260, 120, Wave::Square, 0.3, 0.001, 2);
          }}},
        {"crit1x",
         {0.36,
          [](Mix& m) {
              m.tone(0, 0.3, 120, 40, Wave::Sine, 0.8, 0.001, 2);
              m.tone(0, 0.25, 1400, 200, Wave::Saw, 0.4, 0.001, 1.5);
              m.noise(0, 0.2, 0.5, 0.5, 0.2, 5);
          }}},
        {"crit2x",
         {0.45,
          [](Mix& m) {
              m.tone(0, 0.3, 900, 150, Wave::Square, 0.4, 0.001, 1.5);
              m.tone(0, 0.35, 90, 35, Wave::Sine, 0.8, 0.001, 2);
              m.noise(0, 0.15, 0.5, 0.3, 0.2, 6);
              m.noise(0.12, 0.25, 0.4, 0.6, 0.1, 8);
          }}},
        {"dodgex",
         {0.32,
          [](Mix& m) {
              m.noise(0, 0.3, 0.6, 0.02, 0.6, 9, 0.12, 1.5);
              m.tone(0, 0.18, 500, 1500, Wave::Sine, 0.25, 0.03, 1.5);
          }}},
        {"victoryx",
         {1.4,
          [](Mix& m) {
              const int notes[] = {67, 72, 76};
              for (int i = 0; i < 3; ++i)
                  m.tone(i * 0.15, 0.14, midi(notes[i]), midi(notes[i]), Wave::Square, 0.4, 0.002, 1.0);
              for (const int n : {79, 76, 72})
                  m.tone(0.45, 0.9, midi(n), midi(n), Wave::Triangle, 0.35, 0.005, 1.2, 0.006);
          }}},
        {"defeatx",
         {1.7,
          [](Mix& m) {
              const int notes[] = {67, 66, 65};
              for (int i = 0; i < 3; ++i)
                  m.tone(i * 0.3, 0.28, midi(notes[i]), midi(notes[i]), Wave::Triangle, 0.45, 0.01, 0.8);
              m.tone(0.9, 0.8, midi(64), midi(62), Wave::Saw, 0.35, 0.01, 1.0, 0.012);
              m.tone(0.9, 0.8, midi(52), midi(50), Wave::Sine, 0.4, 0.01, 1.0);
          }}},
    };
    return table;
}

const std::vector<std::string> musicNames = {"menumusic", "gachamusic", "battlemusic1", "battlemusic2", "battlemusic3"};

}  // namespace

bool isMusic(const std::string& name) {
    return std::find(musicNames.begin(), musicNames.end(), name) != musicNames.end();
}

const std::vector<std::string>& knownSounds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = musicNames;
        for (const auto& [name, effect] : effects()) all.push_back(name);
        return all;
    }();
    return names;
}

std::vector<int16_t> synthesize(const std::string& name, const int sampleRate) {
    const int rate = std::clamp(sampleRate, 4000, 192000);
    if (isMusic(name)) return playSong(song(name), rate);
    const auto& table = effects();
    const auto it = table.find(name);
    if (it == table.end()) {
        Mix m(rate, 0.08);
        m.tone(0, 0.08, 880, 880, Wave::Sine, 0.5, 0.002, 2);
        return m.finish();
    }
    Mix m(rate, it->second.seconds);
    it->second.recipe(m);
    return m.finish();
}

}  // namespace kl
