/*
 * Builds a constant table from sound names to recipes, each either a Song or an Effect written as
 * plain numbers. note, hit and arpeggio turn a few values into parts, the functions below them
 * gather parts into longer effects, and soundRecipes joins everything with the short effects
 * written in place. soundRecipe then looks a name up and hands out a pointer into that table. Each
 * part carries its own start time, so parts may overlap and their order in a list need not be
 * their order in time. Nothing is drawn at random, so each run builds the same recipes.
 */
#include "game/sound_recipes.h"

#include <cmath>
#include <vector>

namespace kl {

namespace {

constexpr int rest = Song::rest;
constexpr int hold = Song::hold;

using Parts = std::vector<std::variant<Tone, Noise>>;

// ---- Music.

Song menuMusic() {
    // The first row has 32 entries and the second 16, a ratio of two to one that the other songs
    // keep as well. A hold or a rest takes up an entry like any number, so lengthening a note
    // means giving up the entry after it.
    return {104,
            72,
            Wave::Triangle,
            Wave::Sine,
            false,
            {0, 4, 7, 4, 9, 7, 4, 2, 0, 2, 4, 7, 5, 4, 2, rest, 0, 4, 7, 12, 11, 9, 7, 5, 4, 5, 7, 4, 2, hold, 0, rest},
            {0, 0, -3, -3, 5, 5, 7, 7, 0, 0, -3, -3, 5, 7, 0, 0}};
}

Song gachaMusic() {
    return {126,
            77,
            Wave::Square,
            Wave::Triangle,
            false,
            {0, 4, 7,  12, 7,  4, 0, 4, 2, 5, 9,  14, 9,  5,    2,    5,
             4, 7, 11, 16, 11, 7, 4, 7, 5, 9, 12, 17, 12, hold, rest, rest},
            {0, 0, 2, 2, 4, 4, 5, 7, 0, 0, 2, 2, 4, 4, 5, 5}};
}

Song battleMusic1() {
    return {144,
            69,
            Wave::Saw,
            Wave::Square,
            true,
            {0, 0, 3, 0, 7, 0,    5, 3, 0, 0, 3, 5,  7, hold, 10,   7,
             8, 7, 5, 3, 5, hold, 3, 2, 0, 3, 2, -2, 0, hold, rest, rest},
            {0, 0, 0, 0, -4, -4, -2, -2, 0, 0, 0, 0, -4, -2, 0, 0}};
}

Song battleMusic2() {
    return {138,
            62,
            Wave::Square,
            Wave::Saw,
            true,
            {0, 3, 5,  7,  5,  3, 0, rest, 0, 3, 5, 8, 7, 5,    3,    rest,
             7, 8, 10, 12, 10, 8, 7, 5,    3, 5, 3, 2, 0, hold, hold, rest},
            {0, 0, 5, 5, 3, 3, 7, 7, 0, 0, 5, 5, 8, 7, 0, 0}};
}

Song battleMusic3() {
    return {
        150,
        64,
        Wave::Saw,
        Wave::Triangle,
        true,
        {0, 1, 0, 1, 3, 1, 0, rest, 7, 8, 7, 5, 3, 1, 0, rest, 0, 1, 3, 5, 7, 8, 10, 12, 10, 8, 7, 5, 3, 1, 0, rest},
        {0, 0, 1, 1, 0, 0, -2, -2, 0, 0, 1, 1, 3, 1, 0, 0}};
}

// ---- Effects.

Tone note(const double start, const double length, const double n, const Wave wave, const double amp,
          const double attack, const double curve, const double vibrato = 0) {
    // The same pitch goes in as start and end, so the note stays level; sounds that glide build a
    // Tone directly.
    return {start, length, midi(n), midi(n), wave, amp, attack, curve, vibrato};
}

// A blow: a burst of noise of some colour over a falling thump.
Parts hit(const double noiseLen, const double colour, const double f0, const double f1, const double len,
          const unsigned seed) {
    // The noise ends at half its starting colour: hit1x passes 0.4 and gets 0.4 to 0.2, over a
    // thump from 140 down to 60. Each Noise in the table has a seed of its own, so a new blow
    // should bring an unused one.
    return {Noise{0, noiseLen, 0.7, colour, colour * 0.5, seed}, Tone{0, len, f0, f1, Wave::Sine, 0.8, 0.001, 2.5}};
}

// Rising notes, the last one held longer.
void arpeggio(Parts& parts, const std::vector<int>& notes, const double gap, const double len, const Wave wave) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        // With a gap of 0.09 and a length of 0.12, four notes start at 0, 0.09, 0.18 and 0.27, and
        // the last lasts 0.3, ending at 0.57. The effect's own length, set by the caller, has to
        // cover that end.
        parts.push_back(
            note(gap * static_cast<double>(i), last ? len * 2.5 : len, notes[i], wave, 0.45, 0.003, last ? 1.5 : 2.0));
    }
}

Effect water() {
    Effect e{1.4, {Noise{0, 1.4, 0.35, 0.04, 0.08, 7, 0.3, 1.0}}};
    for (int i = 0; i < 14; ++i) {
        // Steps of 0.618034 wrapped to below 1 scatter the pitches without a random source: 0,
        // 0.618, 0.236, 0.854 and so on. For i = 1 the drop rises from about 547 to 1271.
        const double r = std::fmod(i * 0.618034, 1.0);
        e.parts.push_back(Tone{0.05 + i * 0.09, 0.07, 300 + 400 * r, 900 + 600 * r, Wave::Sine, 0.5, 0.002, 2.0});
    }
    return e;
}

Effect stars() {
    Effect e{1.05, {}};
    const int notes[] = {91, 96, 93, 100, 98, 103, 96, 105, 100, 108};
    // Notes last 0.3 but start 0.075 apart, so up to four ring together; the last ends at 0.975,
    // inside the 1.05 of the effect.
    for (int i = 0; i < 10; ++i) e.parts.push_back(note(i * 0.075, 0.3, notes[i], Wave::Sine, 0.4, 0.001, 4.0));
    return e;
}

Effect openStar() {
    Effect e{0.6, {}};
    arpeggio(e.parts, {72, 76, 79}, 0.1, 0.12, Wave::Triangle);
    return e;
}

Effect openStar5() {
    Effect e{0.95, {}};
    arpeggio(e.parts, {72, 76, 79, 84}, 0.09, 0.12, Wave::Square);
    // These high notes begin at 0.3, while the held last note of the arpeggio still sounds, and
    // end at 0.82.
    for (int i = 0; i < 5; ++i) e.parts.push_back(note(0.3 + i * 0.08, 0.2, 96 + i * 2, Wave::Sine, 0.25, 0.001, 4));
    return e;
}

Effect openStar6() {
    Effect e{1.5, {}};
    arpeggio(e.parts, {72, 76, 79, 84, 88, 91}, 0.08, 0.1, Wave::Triangle);
    // The top three notes of the arpeggio return as a chord with a slow attack, under its last
    // note, which runs from 0.4 to 0.65.
    for (const int n : {84, 88, 91}) e.parts.push_back(note(0.5, 1.0, n, Wave::Sine, 0.3, 0.05, 1.5, 0.01));
    // The pitch cycles through 100, 103 and 106. The eighth note ends at 1.5, exactly the effect's
    // length, so another one needs a longer effect.
    for (int i = 0; i < 8; ++i)
        e.parts.push_back(note(0.55 + i * 0.1, 0.25, 100 + (i % 3) * 3, Wave::Sine, 0.15, 0.001, 4));
    return e;
}

Effect hit4() {
    Effect e{0.14, hit(0.1, 0.9, 160, 70, 0.12, 4)};
    e.parts.push_back(Tone{0, 0.08, 260, 120, Wave::Square, 0.3, 0.001, 2});
    return e;
}

Effect victory() {
    Effect e{1.4, {}};
    const int notes[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) e.parts.push_back(note(i * 0.15, 0.14, notes[i], Wave::Square, 0.4, 0.002, 1.0));
    // The chord enters at 0.45, where a fourth note of the run would have started.
    for (const int n : {79, 76, 72}) e.parts.push_back(note(0.45, 0.9, n, Wave::Triangle, 0.35, 0.005, 1.2, 0.006));
    return e;
}

Effect defeat() {
    Effect e{1.7, {}};
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) e.parts.push_back(note(i * 0.3, 0.28, notes[i], Wave::Triangle, 0.45, 0.01, 0.8));
    // This tone and the next are an octave apart and slide down two semitones together. Both end
    // at 1.7, the full length of the effect.
    e.parts.push_back(Tone{0.9, 0.8, midi(64), midi(62), Wave::Saw, 0.35, 0.01, 1.0, 0.012});
    e.parts.push_back(Tone{0.9, 0.8, midi(52), midi(50), Wave::Sine, 0.4, 0.01, 1.0});
    return e;
}

}  // namespace

const std::map<std::string, ToneRecipe, std::less<>>& soundRecipes() {
    // Built on the first call and constant afterwards, so pointers into it stay valid until the
    // program ends. A name entered twice would leave just one of its recipes, without an error.
    static const std::map<std::string, ToneRecipe, std::less<>> table = {
        {"menumusic", menuMusic()},
        {"gachamusic", gachaMusic()},
        {"battlemusic1", battleMusic1()},
        {"battlemusic2", battleMusic2()},
        {"battlemusic3", battleMusic3()},
        {"clickxx", Effect{0.05,
                           {Tone{0, 0.035, 2200, 1400, Wave::Square, 0.6, 0.001, 3},
                            Tone{0, 0.02, 4000, 4000, Wave::Sine, 0.3, 0.001, 2}}}},
        {"actionx",
         Effect{
             0.75,
             {note(0.0, 0.15, 72, Wave::Square, 0.5, 0.002, 1.2), note(0.2, 0.15, 72, Wave::Square, 0.5, 0.002, 1.2),
              note(0.4, 0.35, 84, Wave::Saw, 0.6, 0.002, 1.0), note(0.4, 0.35, 79, Wave::Triangle, 0.4, 0.002, 1.0)}}},
        {"waterx", water()},
        {"starsxb", stars()},
        {"openstarx", openStar()},
        {"openstar5x", openStar5()},
        {"openstar6x", openStar6()},
        {"hit1x", Effect{0.16, hit(0.12, 0.4, 140, 60, 0.15, 1)}},
        {"hit2x", Effect{0.12, hit(0.08, 0.7, 200, 90, 0.1, 2)}},
        {"hit3x", Effect{0.24, hit(0.18, 0.2, 100, 45, 0.22, 3)}},
        {"hit4x", hit4()},
        {"crit1x", Effect{0.36,
                          {Tone{0, 0.3, 120, 40, Wave::Sine, 0.8, 0.001, 2},
                           Tone{0, 0.25, 1400, 200, Wave::Saw, 0.4, 0.001, 1.5}, Noise{0, 0.2, 0.5, 0.5, 0.2, 5}}}},
        {"crit2x", Effect{0.45,
                          {Tone{0, 0.3, 900, 150, Wave::Square, 0.4, 0.001, 1.5},
                           Tone{0, 0.35, 90, 35, Wave::Sine, 0.8, 0.001, 2}, Noise{0, 0.15, 0.5, 0.3, 0.2, 6},
                           Noise{0.12, 0.25, 0.4, 0.6, 0.1, 8}}}},
        {"dodgex",
         Effect{0.32,
                {Noise{0, 0.3, 0.6, 0.02, 0.6, 9, 0.12, 1.5}, Tone{0, 0.18, 500, 1500, Wave::Sine, 0.25, 0.03, 1.5}}}},
        {"victoryx", victory()},
        {"defeatx", defeat()},
    };
    return table;
}

const ToneRecipe* soundRecipe(const std::string_view library) {
    const auto& table = soundRecipes();
    // The transparent std::less<> lets the map compare a string_view directly, without making a
    // std::string. The match is exact, including case.
    const auto it = table.find(library);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace kl
