// The catalogue format and the game's own catalogue.
#include "platform/runtime/catalogue.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(Catalogue, TheGamesCatalogueLoadsWithoutProblems) {
    const Catalogue c = Catalogue::loadDirectory(std::string(KL_ASSETS) + "/catalogue");
    EXPECT_EQ(c.problems(), std::vector<std::string>{});
    const ClassSpec& main = c.require("MainTimeline");
    const std::pair<const char*, int> labels[] = {
        {"loaddata", 4},    {"main", 5},         {"play", 10},       {"studiogo", 15}, {"studiochange", 19},
        {"pet", 20},        {"choosearena", 24}, {"arenainfo", 29},  {"gacha", 39},    {"gachaplay", 44},
        {"gacharetry", 48}, {"battle", 49},      {"retrybattle", 53}};
    for (const auto& [label, frame] : labels) EXPECT_EQ(main.labelFrame(label), frame) << label;
    EXPECT_EQ(main.labelAt(1), "");
}

TEST(Catalogue, FamiliesExtensionsAndLayers) {
    const Catalogue whole = Catalogue::fromJsonText(R"({"classes": {
        "Dot": {"frames": 2},
        "Host": {"frames": 3, "children": [
          {"name": "bt{1..4}", "class": "Dot", "box": [10, 20, 5, 5], "grid": {"cols": 2, "dx": 100, "dy": 50}},
          {"name": "top", "class": "Dot", "layer": 5},
          {"name": "label", "text": {"initial": "hi", "size": 12}, "box": [0, 0, 50, 20]}]}},
      "extend": {"Host": {"children": [{"name": "late", "class": "Dot", "frames": [2, 3]}]}}})");
    const ClassSpec& host = whole.require("Host");
    std::vector<std::string> names;
    for (const auto& ch : host.children) names.push_back(ch.name);
    // Layer 0 in file order (the extension last), the raised layer on top.
    EXPECT_EQ(names, (std::vector<std::string>{"bt1", "bt2", "bt3", "bt4", "label", "late", "top"}));
    EXPECT_EQ(host.children[3].box.x, 110);  // bt4: second column
    EXPECT_EQ(host.children[3].box.y, 70);   // second row
    EXPECT_EQ(host.children[4].cls, "TextField");
    EXPECT_EQ(host.children[5].from, 2);
}

TEST(Catalogue, ProblemsAreReported) {
    const Catalogue c = Catalogue::fromJsonText(R"({"classes": {
        "A": {"frames": 2, "stops": "all", "labels": {"far": 9}, "children": [
          {"name": "x", "class": "Nowhere"}, {"name": "y", "class": "A", "frames": [3, 1]}]}}})");
    EXPECT_EQ(c.problems().size(), 3u);
    EXPECT_THROW(Catalogue::fromJsonText("{not json"), std::runtime_error);
    EXPECT_THROW(c.require("Nowhere"), std::runtime_error);
}

// A forgotten `stops` used to mean "all", which silently stops an animation
// on its first frame and skips its scripted frames.
TEST(Catalogue, AClassOfSeveralFramesMustDeclareItsStops) {
    const Catalogue c = Catalogue::fromJsonText(R"({"classes": {
        "Forgot": {"frames": 2},
        "Everywhere": {"frames": 2, "stops": "all"},
        "Nowhere": {"frames": 2, "stops": []},
        "AtTheEnd": {"frames": 6, "stops": [6]},
        "Still": {"frames": 1}}})");
    EXPECT_EQ(c.problems(), std::vector<std::string>{"Forgot: several frames but no stops"});
    const struct Case {
        const char* cls;
        int frame;
        bool stops;
    } cases[] = {{"Everywhere", 1, true}, {"Everywhere", 2, true}, {"Nowhere", 2, false},
                 {"AtTheEnd", 5, false},  {"AtTheEnd", 6, true},   {"Still", 1, true}};
    for (const Case& k : cases) EXPECT_EQ(c.require(k.cls).stopsAt(k.frame), k.stops) << k.cls << " " << k.frame;
    EXPECT_THROW(Catalogue::fromJsonText(R"({"classes": {"Typo": {"frames": 2, "stops": "al"}}})"), std::runtime_error);
}

}  // namespace
}  // namespace kl
