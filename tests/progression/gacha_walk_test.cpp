// The gacha as a headless script with a seed plays it: every pull kind, a
// reveal watched through, one skipped, a retry and the way back; then the
// wallet, the pet counts and the tallies, checked against the rule worked
// out here from the pets the script saw drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/kiraloom_process.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

// The machine hurried by its three taps, then time for the balls to come out.
const std::string kHurry = R"(tap machinex/tapperh
tick 9
tap machinex/tapper
tick 1
tap machinex/tapper2
tick 60
)";

const std::string kSingleDrawn = "get catget\n";
std::string tenDrawn() {
    std::string s;
    for (int k = 1; k <= 10; ++k) s += "get catget" + std::to_string(k) + "\n";
    return s;
}

std::string walkScript() {
    std::string s = R"(tick 200
tap touchx
tick 40
set tutorial 22
tick 1
set o1 100
set o2 20
set o3 2
tap bottombar/gachabt
tick 40
expect mapx 9
# One ball for 5 gems, watched through: the machine waits at its frame 39.
tap gachabt1
tap confirmgacha/gachabt
expect o1 95
tap machinex/tapperh
tick 9
tap machinex/tapper
tick 200
expect gachaani 4
tap onepull/gachaball/balltap
expect gachaani 5
)";
    s += kSingleDrawn;
    s += "# The same pull again through the retry.\ntap retrygachabt/retrybt\ntap confirmgacha/gachabt\nexpect o1 90\n";
    s += kHurry + "tap onepull/gachaball/balltap\n" + kSingleDrawn + "tap gachabackbt\ntick 2\nexpect mapx 9\n";
    s += "# Ten balls for 45 gems, skipped.\ntap gachabt2\ntap confirmgacha/gachabt\nexpect o1 45\n";
    s += kHurry + "tap skipbt\ntick 1\nexpect totaltaps 0\n" + tenDrawn() + "tap gachabackbt\ntick 2\n";
    s += "# Five-star tickets, one ball and then ten.\ntap gachashow/ticket5gacha\ntick 1\n";
    s += "tap gachabt1\ntap confirmgacha/gachabt\nexpect o2 19\n" + kHurry + "tap onepull/gachaball/balltap\n";
    s += kSingleDrawn + "tap gachabackbt\ntick 2\n";
    s += "tap gachabt2\ntap confirmgacha/gachabt\nexpect o2 9\n" + kHurry + "tap skipbt\ntick 1\n" + tenDrawn();
    s += "tap gachabackbt\ntick 2\n";
    s += "# A six-star ticket.\ntap gachashow/ticket6gacha\ntick 1\ntap gachabt3\ntap confirmgacha/gachabt\n";
    s += "expect o3 1\n" + kHurry + "tap onepull/gachaball/balltap\n" + kSingleDrawn;
    s += "tap gachabackbt\ntick 3\nexpect mapx 9\nexpect o1 45\nexpect o2 9\nexpect o3 1\n";
    for (int pet = 1; pet <= 120; ++pet) s += "get c" + std::to_string(pet) + "\n";
    for (int tier = 1; tier <= 6; ++tier) s += "get totalpulls" + std::to_string(tier) + "\n";
    return s;
}

ProcessRun runWalk(const std::uint32_t seed) {
    const fs::path data = fs::temp_directory_path() / ("kl-gacha-walk-" + std::to_string(::getpid()));
    fs::remove_all(data);
    ProcessRun run = runKiraloom(walkScript(), data.string(), "--seed " + std::to_string(seed));
    fs::remove_all(data);
    return run;
}

TEST(GachaWalk, AScriptWithASeedPullsEveryKindAndFindsWhatTheRulesSay) {
    const ProcessRun run = runWalk(5);
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::int64_t> drawn;
    std::map<std::string, std::int64_t> values;
    for (const std::string& line : run.lines()) {
        const auto eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        const std::string name = line.substr(0, eq);
        const std::int64_t value = std::stoll(line.substr(eq + 1));
        if (name.rfind("catget", 0) == 0)
            drawn.push_back(value);
        else
            values[name] = value;
    }
    ASSERT_EQ(drawn.size(), 24u) << "1 + 1 + 10 + 1 + 10 + 1 balls";
    for (std::size_t i = 12; i < 23; ++i) EXPECT_GE(drawn[i], 81) << "five-star tickets give tiers 5 and 6";
    EXPECT_GE(drawn[23], 101) << "a six-star ticket gives tier 6";

    // A new game owns pets 1-10; each draw owns a pet, then adds a limit break.
    std::array<std::int64_t, 121> counts{};
    for (int pet = 1; pet <= 120; ++pet) counts[static_cast<std::size_t>(pet)] = pet <= 10 ? 0 : -1;
    std::array<std::int64_t, 7> tallies{};
    for (const std::int64_t pet : drawn) {
        std::int64_t& c = counts[static_cast<std::size_t>(pet)];
        c = c < 0 ? 0 : c + 1;  // no cap is near in 24 draws
        tallies[static_cast<std::size_t>((pet - 1) / 20 + 1)] += 1;
    }
    for (int pet = 1; pet <= 120; ++pet)
        EXPECT_EQ(values["c" + std::to_string(pet)], counts[static_cast<std::size_t>(pet)]) << "pet " << pet;
    for (int tier = 1; tier <= 6; ++tier)
        EXPECT_EQ(values["totalpulls" + std::to_string(tier)], tallies[static_cast<std::size_t>(tier)]) << tier;

    // The seed replays the same pulls; another seed draws others.
    EXPECT_EQ(runWalk(5).out, run.out);
    EXPECT_NE(runWalk(6).out, run.out);
}

}  // namespace
}  // namespace kl
