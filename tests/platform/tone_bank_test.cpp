#include "platform/runtime/tone_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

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

int peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (const int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

TEST(ToneBank, EveryLibrarySoundIsAudibleUnclippedAndDistinct) {
    ASSERT_EQ(std::size(library), 21u);
    std::map<std::string, std::vector<int16_t>> made;
    for (const auto& s : library) {
        const auto samples = kl::synthesize(s.name, rate);
        ASSERT_FALSE(samples.empty()) << s.name;
        const int p = peak(samples);
        EXPECT_GT(p, 8000) << s.name << " is too quiet";
        EXPECT_LT(p, 32000) << s.name << " clips";
        EXPECT_EQ(kl::isMusic(s.name), s.music) << s.name;
        made[s.name] = samples;
    }
    for (auto a = made.begin(); a != made.end(); ++a)
        for (auto b = std::next(a); b != made.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " = " << b->first;
    const std::set<std::string> known(kl::knownSounds().begin(), kl::knownSounds().end());
    std::set<std::string> expected;
    for (const auto& s : library) expected.insert(s.name);
    EXPECT_EQ(known, expected);
}

TEST(ToneBank, MusicIsALongerSeamlessLoop) {
    size_t longestEffect = 0;
    for (const auto& s : library)
        if (!s.music) longestEffect = std::max(longestEffect, kl::synthesize(s.name, rate).size());
    for (const auto& s : library) {
        if (!s.music) continue;
        const auto samples = kl::synthesize(s.name, rate);
        EXPECT_GT(samples.size(), longestEffect) << s.name;
        EXPECT_GE(samples.size(), static_cast<size_t>(2 * rate)) << s.name;
        // The loop joins without a click: it starts and ends at silence.
        const int edge = peak(samples) / 50;
        EXPECT_LE(std::abs(samples.front()), edge) << s.name;
        EXPECT_LE(std::abs(samples.back()), edge) << s.name;
    }
}

TEST(ToneBank, FollowsTheSampleRateAndBlipsForUnknownNames) {
    const auto slow = kl::synthesize("victoryx", 22050), fast = kl::synthesize("victoryx", 44100);
    EXPECT_NEAR(static_cast<double>(fast.size()) / static_cast<double>(slow.size()), 2.0, 0.01);
    const auto blip = kl::synthesize("nosuchsound", rate);
    EXPECT_FALSE(blip.empty());
    EXPECT_LE(blip.size(), static_cast<size_t>(rate / 5));
    EXPECT_GT(peak(blip), 8000);
}

}  // namespace
