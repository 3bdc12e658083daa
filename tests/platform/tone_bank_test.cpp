/*
 * Synthesizes the game's sounds from their recipes and checks the samples themselves: loudness,
 * difference, length and, for music, quiet ends. The library table is the expected set, and the
 * recipe list must match it name for name. The local synthesize looks a recipe up by name and
 * hands it to kl::synthesize; peak then measures the result.
 */
#include "platform/runtime/tone_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "game/sound_recipes.h"

namespace {

struct Sound {
    const char* name;
    bool music;
};

// The game's library sounds.
constexpr Sound library[] = {
    {"menumusic", true},    {"gachamusic", true}, {"battlemusic1", true}, {"battlemusic2", true},
    {"battlemusic3", true}, {"clickxx", false},   {"actionx", false},     {"waterx", false},
    {"starsxb", false},     {"openstarx", false}, {"openstar5x", false},  {"openstar6x", false},
    {"hit1x", false},       {"hit2x", false},     {"hit3x", false},       {"hit4x", false},
    {"crit1x", false},      {"crit2x", false},    {"dodgex", false},      {"victoryx", false},
    {"defeatx", false},
};
constexpr int rate = 22050;

// A missing recipe is reported with ADD_FAILURE, since the ASSERT macros cannot be used in a
// function that returns a value. The caller then gets an empty vector.
std::vector<int16_t> synthesize(const char* name, const int sampleRate = rate) {
    const kl::ToneRecipe* const recipe = kl::soundRecipe(name);
    if (!recipe) {
        ADD_FAILURE() << "no recipe for " << name;
        return {};
    }
    return kl::synthesize(*recipe, sampleRate);
}

// Worked out in int, because the magnitude of -32768 does not fit int16_t. No samples give 0.
int peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (const int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

TEST(ToneBank, EveryLibrarySoundIsAudibleUnclippedAndDistinct) {
    ASSERT_EQ(std::size(library), 21u);
    std::map<std::string, std::vector<int16_t>> made;
    for (const auto& s : library) {
        const auto samples = synthesize(s.name);
        // Also guards the dereference below: a name without a recipe gives no samples and ends the
        // test here.
        ASSERT_FALSE(samples.empty()) << s.name;
        const int p = peak(samples);
        EXPECT_GT(p, 8000) << s.name << " is too quiet";
        EXPECT_LT(p, 32000) << s.name << " clips";
        EXPECT_EQ(kl::loops(*kl::soundRecipe(s.name)), s.music) << s.name;
        made[s.name] = samples;
    }
    for (auto a = made.begin(); a != made.end(); ++a)
        for (auto b = std::next(a); b != made.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " = " << b->first;
    std::set<std::string> known;
    for (const auto& [name, recipe] : kl::soundRecipes()) known.insert(name);
    std::set<std::string> expected;
    for (const auto& s : library) expected.insert(s.name);
    // A recipe without a row in the table fails here just as a row without a recipe would.
    EXPECT_EQ(known, expected);
}

TEST(ToneBank, MusicIsALongerSeamlessLoop) {
    size_t longestEffect = 0;
    for (const auto& s : library)
        if (!s.music) longestEffect = std::max(longestEffect, synthesize(s.name).size());
    for (const auto& s : library) {
        if (!s.music) continue;
        const auto samples = synthesize(s.name);
        EXPECT_GT(samples.size(), longestEffect) << s.name;
        EXPECT_GE(samples.size(), static_cast<size_t>(2 * rate)) << s.name;
        // The loop joins without a click: it starts and ends at silence.
        const int edge = peak(samples) / 50;
        // The limit scales with loudness: a peak of 10000 lets the first and last sample reach 200
        // either way.
        EXPECT_LE(std::abs(samples.front()), edge) << s.name;
        EXPECT_LE(std::abs(samples.back()), edge) << s.name;
    }
}

TEST(ToneBank, FollowsTheSampleRateAndBlipsForUnknownNames) {
    const auto slow = synthesize("victoryx", 22050), fast = synthesize("victoryx", 44100);
    // Twice the rate has to give about twice the samples; the margin leaves room for rounding to
    // whole samples.
    EXPECT_NEAR(static_cast<double>(fast.size()) / static_cast<double>(slow.size()), 2.0, 0.01);
    EXPECT_EQ(kl::soundRecipe("nosuchsound"), nullptr);
    const auto blip = kl::blip(rate);
    EXPECT_FALSE(blip.empty());
    EXPECT_LE(blip.size(), static_cast<size_t>(rate / 5));
    EXPECT_GT(peak(blip), 8000);
}

}  // namespace
