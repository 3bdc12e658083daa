// The catalogue format and the game's own catalogue.
#include "platform/runtime/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir_support.h"

namespace kl {
namespace {

TEST(Catalogue, TheGamesCatalogueLoadsWithoutProblems) {
    const Catalogue c = Catalogue::loadDirectory(std::string(KL_ASSETS) + "/catalogue");
    // Loading from a directory also checks the art files, so an empty list covers the drawings as
    // well as the JSON.
    EXPECT_EQ(c.problems(), std::vector<std::string>{});
    const ClassSpec& main = c.require("MainTimeline");
    const std::pair<const char*, int> labels[] = {
        {"loaddata", 4},    {"main", 5},         {"play", 10},       {"studiogo", 15}, {"studiochange", 19},
        {"pet", 20},        {"choosearena", 24}, {"arenainfo", 29},  {"gacha", 39},    {"gachaplay", 44},
        {"gacharetry", 48}, {"battle", 49},      {"retrybattle", 53}};
    for (const auto& [label, frame] : labels) EXPECT_EQ(main.labelFrame(label), frame) << label;
    // The first label sits at frame 4, so frame 1 has none and labelAt answers with an empty text.
    EXPECT_EQ(main.labelAt(1), "");
}

// A look that names art is drawn from assets/art/<art>/<frame:03d>.svg; the
// check names every frame whose file is missing, and the frames that name
// no art, or a shape of their own, need none.
TEST(Catalogue, EveryFrameWhoseLookNamesArtNeedsItsFile) {
    const test::TempDir assets;
    std::filesystem::create_directories(assets / "catalogue");
    std::filesystem::create_directories(assets / "art/pet");
    std::ofstream(assets / "catalogue/a.json") << R"({"classes": {
        "Pet": {"frames": 3, "stops": "all", "look": {"shape": "ellipse", "art": "pet"}},
        "Badge": {"frames": 3, "stops": "all", "look": {"shape": "star"}, "frameLooks": {"2": {"art": "badge"}}}}})";
    std::ofstream(assets / "art/pet/001.svg") << "<svg/>";
    std::ofstream(assets / "art/pet/003.svg") << "<svg/>";
    const Catalogue c = Catalogue::loadDirectory(assets / "catalogue");
    EXPECT_EQ(c.artDirectory(), assets / "art");
    // Pet names its art on all 3 frames and has files for 1 and 3, which leaves frame 2. Badge
    // names art on frame 2 alone. Badge is expected first although the JSON lists Pet first.
    EXPECT_EQ(c.problems(), (std::vector<std::string>{"Badge frame 2: no art file " + (assets / "art/badge/002.svg"),
                                                      "Pet frame 2: no art file " + (assets / "art/pet/002.svg")}));
    EXPECT_EQ(c.require("Pet").lookAt(3).art, "pet");
    EXPECT_EQ(c.require("Badge").lookAt(3).art, "");
    EXPECT_EQ(c.require("Pet").lookAt(3).shape, Shape::Ellipse) << "the shape stays the stand-in";

    EXPECT_EQ(artFile("/a/art", "pet", 7), "/a/art/pet/007.svg");
    EXPECT_EQ(artFile("art", "studiobackdrop", 161), "art/studiobackdrop/161.svg");
    const Catalogue inMemory = Catalogue::fromJsonText(R"({"classes": {"P": {"look": {"art": "pet"}}}})");
    EXPECT_EQ(inMemory.artDirectory(), "") << "no folder, no files to check";
    EXPECT_EQ(inMemory.problems(), std::vector<std::string>{});
}

// A thumbnail shows the part as it is worn: the same art in the same colour
// clip, on every frame the worn part has.
TEST(Catalogue, EditorThumbnailsDrawTheWornPartsArt) {
    const Catalogue c = Catalogue::loadDirectory(std::string(KL_ASSETS) + "/catalogue");
    const std::pair<const char*, const char*> pairs[] = {
        {"edhairpic", "FigHair"},        {"edbackhairpic", "FigBackHair"}, {"edeyepic", "FigEye"},
        {"edmouththumb", "FigMouth"},    {"edshadespic", "FigShades"},     {"edclTorso", "FigTorso"},
        {"edclShoulder", "FigShoulder"}, {"edclHand", "FigHand"},          {"edclThigh", "FigThigh"},
        {"edclBelt", "FigBelt"}};
    for (const auto& [thumb, worn] : pairs) {
        const ClassSpec& t = c.require(thumb);
        const ClassSpec& w = c.require(worn);
        // The shorter of the two timelines sets the range, so neither class is asked for a frame
        // it does not have.
        for (int frame = 1; frame <= std::min(t.frames, w.frames); ++frame) {
            EXPECT_EQ(t.lookAt(frame).art, w.lookAt(frame).art) << thumb << " frame " << frame;
            EXPECT_EQ(t.lookAt(frame).fillFrom, w.lookAt(frame).fillFrom) << thumb;
            EXPECT_TRUE(t.lookAt(frame).label.empty()) << thumb << ": no part number on the art";
        }
        // Two classes that both name no art would pass the comparison above, so the worn part must
        // name some.
        EXPECT_FALSE(w.look.art.empty()) << worn;
    }
    // Hats, weapons and capes show the worn class itself.
    for (const auto& [thumb, worn] : {std::pair{"edhatsthumb", "FigHat"}, std::pair{"edweaponsthumb", "FigWeapon"},
                                      std::pair{"edcapesthumb", "FigCape"}}) {
        const ClassSpec& t = c.require(thumb);
        // Ends the test before children[0] is read from an empty list.
        ASSERT_EQ(t.children.size(), 1u) << thumb;
        EXPECT_EQ(t.children[0].cls, worn);
    }
}

TEST(Catalogue, FamiliesExtensionsAndLayers) {
    // A name with a range stands for a family: bt{1..4} becomes four children laid out by the
    // grid. Children added under "extend" join those the class already has.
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
    // bt4 has index 3 in a grid of 2 columns, so column 3 % 2 = 1 and row 3 / 2 = 1. That gives x
    // = 10 + 1 * 100 = 110 and y = 20 + 1 * 50 = 70.
    EXPECT_EQ(host.children[3].box.x, 110);  // bt4: second column
    EXPECT_EQ(host.children[3].box.y, 70);   // second row
    // A child that gives a text and no class is filed under the class name TextField.
    EXPECT_EQ(host.children[4].cls, "TextField");
    EXPECT_EQ(host.children[5].from, 2);
}

TEST(Catalogue, ProblemsAreReported) {
    const Catalogue c = Catalogue::fromJsonText(R"({"classes": {
        "A": {"frames": 2, "stops": "all", "labels": {"far": 9}, "children": [
          {"name": "x", "class": "Nowhere"}, {"name": "y", "class": "A", "frames": [3, 1]}]}}})");
    // One problem each is expected for the label at frame 9 of a class with 2 frames, the class
    // that does not exist, and the span that runs backwards from 3 to 1.
    EXPECT_EQ(c.problems().size(), 3u);
    // Faults inside a readable catalogue are collected as problems, but text that is not JSON, or
    // a class that require cannot find, throws.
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
    // An empty list counts as declared: it says that the clip plays through. A class with one
    // frame needs no declaration.
    EXPECT_EQ(c.problems(), std::vector<std::string>{"Forgot: several frames but no stops"});
    // "Still" declares nothing and yet stops on its single frame, while "AtTheEnd" stops on 6 and
    // plays through 5.
    const struct Case {
        const char* cls;
        int frame;
        bool stops;
    } cases[] = {{"Everywhere", 1, true}, {"Everywhere", 2, true}, {"Nowhere", 2, false},
                 {"AtTheEnd", 5, false},  {"AtTheEnd", 6, true},   {"Still", 1, true}};
    for (const Case& k : cases) EXPECT_EQ(c.require(k.cls).stopsAt(k.frame), k.stops) << k.cls << " " << k.frame;
    // A misspelt word for stops makes the load itself throw; it is not added to the list of
    // problems.
    EXPECT_THROW(Catalogue::fromJsonText(R"({"classes": {"Typo": {"frames": 2, "stops": "al"}}})"), std::runtime_error);
}

// Read once at load into values, so drawing a frame parses no text.
TEST(Catalogue, LooksAndTextsAreTypedValuesAfterLoading) {
    const Catalogue c = Catalogue::fromJsonText(R"({"classes": {
        "Dot": {"look": {"shape": "star", "fill": "#3a5", "stroke": "#102030", "label": "Step {frame} of {frame}!"},
                "frameLooks": {"2": {"stroke": "", "label": "plain"}}, "frames": 2, "stops": "all"},
        "Host": {"children": [{"name": "d", "class": "Dot"},
                              {"name": "t", "text": {"align": "right", "colour": "ff8000"}}]}}})");
    const ClassSpec& dot = c.require("Dot");
    EXPECT_EQ(dot.look.shape, Shape::Star);
    // Each digit of the short form is doubled: 3, a, 5 become 33, aa, 55. Alpha is full.
    EXPECT_EQ(dot.look.fill, (Rgba{0x33, 0xaa, 0x55, 0xff}));
    EXPECT_EQ(dot.look.stroke, (Rgba{0x10, 0x20, 0x30, 0xff}));
    std::string scratch;
    EXPECT_EQ(dot.look.label.at(7, scratch), "Step 7 of 7!");
    // A frame's look starts from the class's and changes what it names.
    const Look& second = dot.lookAt(2);
    EXPECT_EQ(second.shape, Shape::Star);
    // An empty colour in a frame's look takes away the stroke inherited from the class, whereas a
    // key left out, such as the shape here, keeps the inherited value.
    EXPECT_EQ(second.stroke, std::nullopt);
    EXPECT_EQ(second.label.at(2, scratch), "plain");
    EXPECT_TRUE(c.require("Host").lookAt(1).label.empty());

    const ClassSpec& host = c.require("Host");
    // Compares addresses: the child points at the catalogue's own entry for the class, not at a
    // copy of it.
    EXPECT_EQ(host.children[0].type, &dot) << "a child's class is found at load";
    // A text child has no class entry to point at, so code that follows type must allow for null.
    EXPECT_EQ(host.children[1].type, nullptr);
    ASSERT_TRUE(host.children[1].text);
    EXPECT_EQ(host.children[1].text->align, Align::Right);
    // The leading # may be left out.
    EXPECT_EQ(host.children[1].text->colour, (Rgba{0xff, 0x80, 0x00, 0xff}));
}

TEST(Catalogue, ColoursAreSixOrThreeHexDigits) {
    // The length must be exactly 3 or 6 digits after the optional #, so 5 and 7 are refused, and
    // so is a single digit that is not hexadecimal. An empty text and a malformed one give the
    // same empty result, so the result alone does not tell them apart.
    const struct Case {
        const char* text;
        std::optional<Rgba> colour;
    } cases[] = {{"#a0B1c2", Rgba{0xa0, 0xb1, 0xc2, 0xff}},
                 {"a0b1c2", Rgba{0xa0, 0xb1, 0xc2, 0xff}},
                 {"#fa0", Rgba{0xff, 0xaa, 0x00, 0xff}},
                 {"", std::nullopt},
                 {"#", std::nullopt},
                 {"#12345", std::nullopt},
                 {"#12g456", std::nullopt},
                 {"red", std::nullopt},
                 {"#1234567", std::nullopt}};
    for (const Case& k : cases) EXPECT_EQ(parseColour(k.text), k.colour) << k.text;
}

// What the art gets wrong is reported by the check at load; the clip is still
// drawn as it always was (grey, no shape, on the left) and a child of an
// unknown class is no crash.
TEST(Catalogue, ABadColourShapeAlignmentOrClassIsReportedAtLoad) {
    const Catalogue c = Catalogue::fromJsonText(R"({"classes": {
        "A": {"look": {"shape": "hexagon", "fill": "#12345", "stroke": "blue"},
              "frameLooks": {"2": {"fill": "#zzz"}}, "frames": 2, "stops": "all",
              "children": [{"name": "t", "text": {"align": "centre", "colour": "black"}},
                           {"name": "x", "class": "Nowhere"}]}}})");
    // The order is part of the check: the class's own look first, then its frame looks, then its
    // children in file order. Each message starts with the place, such as "A/t" for child t of
    // class A, so that the entry can be found in the JSON.
    const std::vector<std::string> expected = {
        "A: unknown shape hexagon",   "A: bad colour #12345",          "A: bad colour blue",
        "A frame 2: bad colour #zzz", "A/t: unknown alignment centre", "A/t: bad colour black",
        "A/x: unknown class Nowhere"};
    EXPECT_EQ(c.problems(), expected);
    const ClassSpec& a = c.require("A");
    EXPECT_EQ(a.look.shape, Shape::None);
    EXPECT_EQ(a.look.fill, (Rgba{0xcc, 0xcc, 0xcc, 0xff}));
    EXPECT_EQ(a.children[0].text->align, Align::Left);
    // An unknown class leaves type null, just as a text child does. The list of problems is what
    // tells the two apart.
    EXPECT_EQ(a.children[1].type, nullptr);
}

}  // namespace
}  // namespace kl
