/*
 * Turns a recipe into mono 16-bit samples by adding enveloped oscillators and filtered noise into
 * one buffer of doubles. synthesize clamps the rate, then either lays a song out on a grid of
 * eighth-note steps or places an effect's parts at their times in seconds. Both paths add through
 * the same Mix, where parts may overlap freely because nothing is scaled until finish measures the
 * peak. That scaling comes last and once, so a part's amplitude counts only relative to the others
 * in its buffer.
 */
#include "platform/runtime/tone_bank.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

constexpr double twoPi = 6.283185307179586;

// Takes the phase in cycles, from 0 up to but not including 1; apart from the sine, the shapes are
// wrong outside that range. The triangle starts at its peak: 1 at phase 0, -1 at 0.5.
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

    // Negative times become 0, so the cast to an unsigned size cannot wrap.
    size_t samples(const double seconds) const {
        return static_cast<size_t>(std::lround(std::max(0.0, seconds) * rate_));
    }

    // A tone sweeping exponentially from f0 to f1, rising over `attack` seconds
    // and fading to silence at its end (`curve` 1 is linear, higher is more
    // percussive). Sample-exact so that music loops close.
    void toneAt(const size_t start, const size_t length, const double f0, const double f1, const Wave wave,
                const double amp, const double attack = 0.004, const double curve = 1.5, const double vibrato = 0) {
        // At least one sample, so an attack of 0 does not divide by zero below.
        const double attackSamples = std::max(1.0, attack * rate_);
        double phase = 0;
        // A part running past the buffer is cut off there, and a length of 0 never reaches the
        // division by it.
        for (size_t k = 0; k < length && start + k < s_.size(); ++k) {
            const double t = static_cast<double>(k) / static_cast<double>(length);
            // Equal ratios in equal times: from 880 to 440 Hz the halfway point is about 622, not
            // 660. Both frequencies must be above zero.
            double f = f0 * std::pow(f1 / f0, t);
            if (vibrato > 0) f *= 1.0 + vibrato * std::sin(twoPi * 5.5 * static_cast<double>(k) / rate_);
            const double env = std::min(1.0, static_cast<double>(k) / attackSamples) * std::pow(1.0 - t, curve);
            s_[start + k] += amp * env * oscillator(wave, phase);
            // The phase is accumulated step by step, so a changing frequency bends the wave
            // without a jump; wrapping it next keeps it in the oscillator's range.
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
        // The added 1 gives seed 0 a state of 1; the xorshift below could never leave a state of
        // 0. Equal seeds give equal noise.
        unsigned state = seed * 2654435761u + 1;
        double low = 0;
        const double attackSamples = std::max(1.0, attack * rate_);
        for (size_t k = 0; k < length && start + k < s_.size(); ++k) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Maps the 32-bit state onto -1 up to just under 1.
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
        // With a peak of 0.5 and level 0.8 the gain is 52427.2, so the loudest sample becomes
        // 26214. A silent buffer gets gain 0 instead of a division by zero.
        const double gain = peak > 0 ? level * 32767.0 / peak : 0.0;
        std::vector<int16_t> out(s_.size());
        for (size_t i = 0; i < s_.size(); ++i) out[i] = static_cast<int16_t>(std::lround(s_[i] * gain));
        return out;
    }

    int rate() const { return rate_; }

private:
    // Must stay declared before s_, whose initializer calls samples(), which reads the rate.
    int rate_;
    std::vector<double> s_;
};

int clampedRate(const int sampleRate) { return std::clamp(sampleRate, 4000, 192000); }

std::vector<int16_t> playSong(const Song& song, const int rate) {
    // Samples in an eighth note: at 44100 Hz and 120 bpm, 11025. It is rounded once and all
    // positions are multiples of it, so rounding does not build up over the phrase.
    const size_t step = static_cast<size_t>(std::lround(rate * 60.0 / song.bpm / 2.0));
    const size_t steps = song.melody.size();
    Mix m(rate, step * steps);
    for (size_t i = 0; i < steps; ++i) {
        const int n = song.melody[i];
        // Holds were already counted into the note before them; one with no note before it, at the
        // start or after a rest, stays silent.
        if (n == Song::rest || n == Song::hold) continue;
        // A note followed by two holds gets a length of three steps and a single fade across them.
        size_t len = 1;
        while (i + len < steps && song.melody[i + len] == Song::hold) ++len;
        const double f = midi(song.root + n);
        m.toneAt(i * step, len * step, f, f, song.lead, 0.35, 0.01, 1.2, 0.004);
        // A faint sine an octave up brightens the lead.
        m.toneAt(i * step, len * step, f * 2, f * 2, Wave::Sine, 0.06, 0.01, 2.0);
    }
    // One bass note spans two melody steps. The melody sets the song's length, so bass notes
    // beyond it are ignored.
    for (size_t b = 0; b < song.bassline.size() && 2 * b < steps; ++b) {
        const int n = song.bassline[b];
        if (n == Song::rest) continue;
        const double f = midi(song.root - 24 + n);
        m.toneAt(2 * b * step, 2 * step, f, f, song.bass, 0.3, 0.01, 1.0);
    }
    if (song.drums) {
        for (size_t b = 0; 2 * b < steps; ++b) {
            m.toneAt(2 * b * step, step, 150, 45, Wave::Sine, 0.45, 0.001, 3.0);                 // kick
            m.noiseAt(2 * b * step + step, step / 3, 0.12, 0.9, 0.9, static_cast<unsigned>(b));  // hat
            // A longer, duller burst on every second beat; the offset of 99 gives it different
            // noise from the hat of the same beat.
            if (b % 2 == 1) m.noiseAt(2 * b * step, step, 0.2, 0.35, 0.2, 99 + static_cast<unsigned>(b));
        }
    }
    // Music sits under the effects, so clicks stay clear over it.
    return m.finish(0.55);
}

void mixEffect(const Effect& effect, Mix& m) {
    for (const auto& part : effect.parts) {
        if (const Tone* const t = std::get_if<Tone>(&part))
            m.tone(t->start, t->length, t->f0, t->f1, t->wave, t->amp, t->attack, t->curve, t->vibrato);
        else if (const Noise* const n = std::get_if<Noise>(&part))
            m.noise(n->start, n->length, n->amp, n->c0, n->c1, n->seed, n->attack, n->curve);
    }
}

}  // namespace

// Note 69 is 440 Hz and each 12 notes double it, so 57 gives 220.
double midi(const double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

bool loops(const ToneRecipe& recipe) { return std::holds_alternative<Song>(recipe); }

std::vector<int16_t> blip(const int sampleRate) {
    Mix m(clampedRate(sampleRate), 0.08);
    m.tone(0, 0.08, 880, 880, Wave::Sine, 0.5, 0.002, 2);
    return m.finish();
}

std::vector<int16_t> synthesize(const ToneRecipe& recipe, const int sampleRate) {
    const int rate = clampedRate(sampleRate);
    if (const Song* const song = std::get_if<Song>(&recipe)) return playSong(*song, rate);
    // The variant has just two kinds, so what is not a song is an effect; a third kind would make
    // this throw.
    const Effect& effect = std::get<Effect>(recipe);
    Mix m(rate, effect.seconds);
    mixEffect(effect, m);
    return m.finish();
}

}  // namespace kl
