#include "app/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/catalogue.h"
#include "platform/services.h"
#include "platform/stage.h"

namespace {

struct QuietLog : kl::DebugLog {
    void line(const std::string&) override {}
};

constexpr const char* catalogueText = R"({"classes": {
  "MainTimeline": {"frames": 1, "size": [0, 0, 1280, 720], "children": [
    {"name": "block", "class": "block", "box": [100, 100, 200, 120]},
    {"name": "face", "class": "face", "box": [400, 100, 200, 200]},
    {"name": "left", "text": {"size": 28, "align": "left", "colour": "#000000"}, "box": [100, 400, 500, 50]},
    {"name": "right", "text": {"size": 28, "align": "right", "colour": "#000000"}, "box": [100, 500, 500, 50]},
    {"name": "fitted", "text": {"size": 28, "align": "left", "colour": "#000000", "fit": true}, "box": [100, 580, 300, 50]},
    {"name": "holder", "class": "holder", "box": [900, 400, 0, 0]},
    {"name": "button", "class": "button", "box": [920, 600, 150, 60]},
    {"name": "cover", "class": "cover", "box": [1100, 600, 150, 100]}
  ]},
  "button": {"size": [0, 0, 150, 60], "look": {"shape": "round", "fill": "#ffffff", "label": "Go"}},
  "cover": {"size": [0, 0, 150, 100], "look": {"shape": "rect", "fill": "#ffffff"}},
  "block": {"size": [0, 0, 200, 120], "look": {"shape": "rect", "fill": "#3050c0", "stroke": "#000000"}},
  "face": {"size": [0, 0, 200, 200], "look": {"shape": "ellipse", "fillFrom": "skinc", "label": "face"},
           "children": [{"name": "skinc", "class": "swatch"}]},
  "swatch": {"frames": 40, "stops": "all"},
  "holder": {"children": [{"name": "arm", "class": "block", "box": [20, 0, 100, 50]}]}
}})";

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

const Rgb blockFill{0x30, 0x50, 0xc0};
const Rgb background{0xec, 0xe8, 0xe1};

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : catalogue(kl::Catalogue::fromJsonText(catalogueText)), stage(catalogue, log) {
        stage.strict = true;
        stage.start();
    }
    ~RendererTest() override {
        if (picture) SDL_FreeSurface(picture);
        std::filesystem::remove(path);
    }

    // Renders to a PNG and reads it back, as the headless runner's shot does.
    void shoot() {
        std::string error;
        ASSERT_TRUE(kl::saveScreenshot(stage, path, &error)) << error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        if (picture) SDL_FreeSurface(picture);
        picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
    }

    Rgb at(const int x, const int y) const {
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    // Leftmost and rightmost columns with dark ink in a band of rows.
    std::pair<int, int> inkSpan(const int x0, const int x1, const int y0, const int y1) const {
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (const Rgb c = at(x, y); c.r + c.g + c.b < 200) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }

    static Rgb palette(const int frame) {
        const kl::Renderer::Rgb c = kl::paletteColour(frame);
        return {static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)};
    }

    QuietLog log;
    kl::Catalogue catalogue;
    kl::Stage stage;
    std::string path =
        (std::filesystem::temp_directory_path() / ("kl_renderer_" + std::to_string(getpid()) + ".png")).string();
    SDL_Surface* picture = nullptr;
};

TEST_F(RendererTest, ScreenshotIsAFullStagePictureOfTheArt) {
    shoot();
    ASSERT_EQ(picture->w, 1280);
    ASSERT_EQ(picture->h, 720);
    std::set<uint32_t> colours;
    for (int y = 0; y < 720; y += 4)
        for (int x = 0; x < 1280; x += 4) {
            const Rgb c = at(x, y);
            colours.insert(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    EXPECT_GE(colours.size(), 4u);
    EXPECT_EQ(at(5, 5), background);
    EXPECT_EQ(at(150, 150), blockFill);
    EXPECT_EQ(at(100, 160), (Rgb{0, 0, 0})) << "the outline";
}

TEST_F(RendererTest, ColourChildFrameChoosesTheFill) {
    kl::Clip& skin = stage.root().find("face/skinc");
    for (const int frame : {1, 5, 17}) {
        skin.gotoAndStop(frame);
        shoot();
        EXPECT_EQ(at(440, 200), palette(frame)) << "frame " << frame;
    }
    EXPECT_NE(palette(5), palette(17));
}

TEST_F(RendererTest, NegativeScaleMirrorsChildrenAboutTheClip) {
    shoot();
    EXPECT_EQ(at(970, 425), blockFill);
    EXPECT_EQ(at(830, 425), background);
    stage.root().child("holder").scaleX = -1;
    shoot();
    EXPECT_EQ(at(970, 425), background);
    EXPECT_EQ(at(830, 425), blockFill);
}

TEST_F(RendererTest, VisibilityAlphaAndTintChangeTheFill) {
    struct Case {
        const char* what;
        std::function<void(kl::Clip&)> change;
        Rgb expected;
    };
    const Case cases[] = {
        {"hidden", [](kl::Clip& c) { c.visible = false; }, background},
        {"transparent", [](kl::Clip& c) { c.alpha = 0; }, background},
        {"half alpha",
         [](kl::Clip& c) { c.alpha = 0.5; },
         {(0x30 + 0xec + 1) / 2, (0x50 + 0xe8 + 1) / 2, (0xc0 + 0xe1 + 1) / 2}},
        {"tint", [](kl::Clip& c) { c.tint = kl::Tint{0, 1, 0.5, 255, 0, 0}; }, {255, 0x50, 0x60}},
    };
    for (const auto& c : cases) {
        kl::Clip& block = stage.root().child("block");
        block.visible = true;
        block.alpha = 1;
        block.tint = {};
        c.change(block);
        shoot();
        const Rgb got = at(150, 150);
        EXPECT_NEAR(got.r, c.expected.r, 2) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 2) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 2) << c.what;
    }
}

TEST_F(RendererTest, TextFieldsShowTheirTextAlignedInTheirBox) {
    shoot();
    EXPECT_EQ(inkSpan(100, 600, 400, 450).first, -1) << "an empty field draws nothing";
    stage.root().child("left").text = "Hello";
    stage.root().child("right").text = "Hello";
    shoot();
    const auto [leftFrom, leftTo] = inkSpan(100, 600, 400, 450);
    const auto [rightFrom, rightTo] = inkSpan(100, 600, 500, 550);
    ASSERT_GE(leftFrom, 0);
    ASSERT_GE(rightFrom, 0);
    EXPECT_LT(leftFrom, 120);
    EXPECT_LT(leftTo, 350);
    EXPECT_GT(rightTo, 580);
    EXPECT_GT(rightFrom, 350);
    EXPECT_NEAR(leftTo - leftFrom, rightTo - rightFrom, 2) << "the same text at both ends";
}

TEST_F(RendererTest, LongTextWrapsWithinTheBoxWidth) {
    kl::Clip& field = stage.root().child("left");
    field.text = "one two three four five six seven eight nine ten eleven twelve thirteen";
    shoot();
    EXPECT_LE(inkSpan(0, 880, 400, 720).second, 600);
    EXPECT_GE(inkSpan(100, 600, 440, 480).first, 0) << "a second line below the first";
}

TEST_F(RendererTest, AFittedTextShrinksIntoItsBoxAndIsCutAtItsEdge) {
    kl::Clip& fitted = stage.root().child("fitted");
    stage.root().child("left").text = "Hello";
    fitted.text = "Hello";
    shoot();
    const auto [plainFrom, plainTo] = inkSpan(100, 600, 400, 450);
    const auto [fitFrom, fitTo] = inkSpan(100, 400, 580, 630);
    EXPECT_NEAR(fitTo - fitFrom, plainTo - plainFrom, 2) << "a text that fits keeps its size";

    for (const std::string& text :
         {std::string("one two three four five six seven eight nine ten eleven twelve"), std::string(3000, 'w')}) {
        SCOPED_TRACE(text.size());
        fitted.text = text;
        shoot();
        EXPECT_GE(inkSpan(100, 400, 580, 630).first, 0);
        EXPECT_EQ(inkSpan(90, 410, 632, 720).first, -1) << "nothing below the box";
        EXPECT_LE(inkSpan(0, 900, 580, 630).second, 400) << "nothing beside it";
    }
}

TEST_F(RendererTest, OnlyALabelledShapeThatAnswersThePointerLooksLikeAButton) {
    const auto shadowed = [this] {
        shoot();
        return std::pair{at(1071, 630) != background, at(1251, 650) != background};
    };
    EXPECT_EQ(shadowed(), std::pair(false, false)) << "nothing answers the pointer";
    for (const char* name : {"button", "cover"}) stage.root().child(name).onPress([](kl::Clip&) {});
    // The cover only takes the pointer, as the tutorial's dim layer does.
    EXPECT_EQ(shadowed(), std::pair(true, false));
}

TEST_F(RendererTest, AShotThatCannotBeWrittenSaysWhereAndWritesNothing) {
    const std::string missing = "/nonexistent-kl-folder/shot.png";
    std::string error;
    EXPECT_FALSE(kl::saveScreenshot(stage, missing, &error));
    EXPECT_NE(error.find("cannot write " + missing), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A picture kept from shot to shot reuses the looks it drew; after any change
// it must still match a picture drawn afresh.
TEST_F(RendererTest, AKeptPictureMatchesAFreshOneAfterEveryChange) {
    kl::Offscreen kept;
    ASSERT_TRUE(kept.ok()) << kept.error();
    kept.draw(stage);
    const size_t looks = kept.renderer()->cachedLooks();
    kept.draw(stage);
    EXPECT_EQ(kept.renderer()->cachedLooks(), looks) << "an unchanged stage draws no new look";

    kl::Clip& block = stage.root().child("block");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"colour child", [this] { stage.root().find("face/skinc").gotoAndStop(9); }},
        {"tint", [&] { block.tint = kl::Tint{0, 1, 0.5, 255, 0, 0}; }},
        {"alpha", [&] { block.alpha = 0.4; }},
        {"size", [&] { block.width = 150.5; }},
        {"half a pixel", [this] { stage.root().child("face").x += 0.5; }},
        {"mirrored", [this] { stage.root().child("holder").scaleX = -1; }},
        {"button", [this] { stage.root().child("button").onPress([](kl::Clip&) {}); }},
    };
    for (const Case& c : cases) {
        c.change();
        kept.draw(stage);
        kl::Offscreen fresh;
        fresh.draw(stage);
        const SDL_Surface* a = kept.picture();
        const SDL_Surface* b = fresh.picture();
        ASSERT_EQ(a->pitch, b->pitch);
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h), 0) << c.what;
    }
}

}  // namespace
