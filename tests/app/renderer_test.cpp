/*
 * Draws small made-up stages and checks single pixels, ink extents or whole buffers of the result
 * against positions worked out from the catalogue text. The fixture's tests either save a PNG and
 * read it back through shoot, or keep one Offscreen over several draws to see what its caches do.
 * The fixture's stage is changed in place, so changes add up within a test unless the test resets
 * them. Later tests call the SVG rasteriser, the font lookup and the texture cache directly, and
 * run the game's own catalogue through the rasteriser.
 */
#include "app/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/catalogue.h"
#include "platform/runtime/services.h"
#include "platform/runtime/stage.h"
#include "platform/temp_dir_support.h"
#include "render/art_colours.h"
#include "render/sdl/svg_raster.h"
#include "render/sdl/text_cache.h"
#include "render/sdl/texture_lru.h"
#include "render/sdl/work_threads.h"

namespace {

struct QuietLog : kl::DebugLog {
    void line(const std::string&) override {}
};

// Boxes are x, y, width and height in the parent's space, and the pixel positions in the tests
// follow from them: "block" covers x 100 to 300 and y 100 to 220, and the arm in "holder" starts
// at 900 + 20 = 920. Moving a box means reworking those positions.
constexpr const char* catalogueText = R"({"classes": {
  "MainTimeline": {"frames": 1, "size": [0, 0, 1280, 720], "children": [
    {"name": "block", "class": "block", "box": [100, 100, 200, 120]},
    {"name": "face", "class": "face", "box": [400, 100, 200, 200]},
    {"name": "left", "text": {"size": 28, "align": "left", "colour": "#000000"}, "box": [100, 400, 500, 50]},
    {"name": "right", "text": {"size": 28, "align": "right", "colour": "#000000"}, "box": [100, 500, 500, 50]},
    {"name": "fitted", "text": {"size": 28, "align": "left", "colour": "#000000", "fit": true}, "box": [100, 580, 300, 50]},
    {"name": "holder", "class": "holder", "box": [900, 400, 0, 0]},
    {"name": "button", "class": "button", "box": [920, 600, 150, 60]},
    {"name": "cover", "class": "cover", "box": [1100, 600, 150, 100]},
    {"name": "photo", "class": "photo", "box": [700, 100, 200, 100]}
  ]},
  "photo": {"size": [0, 0, 200, 100], "look": {"shape": "rect", "fill": "#20a020"}},
  "button": {"size": [0, 0, 150, 60], "look": {"shape": "round", "fill": "#ffffff", "label": "Go"}},
  "cover": {"size": [0, 0, 150, 100], "look": {"shape": "rect", "fill": "#ffffff"}},
  "block": {"size": [0, 0, 200, 120], "look": {"shape": "rect", "fill": "#3050c0", "stroke": "#000000"}},
  "face": {"size": [0, 0, 200, 200], "look": {"shape": "ellipse", "fillFrom": "skinc", "label": "face"},
           "children": [{"name": "skinc", "class": "swatch"}]},
  "swatch": {"frames": 40, "stops": "all"},
  "holder": {"children": [{"name": "arm", "class": "block", "box": [20, 0, 100, 50]}]}
}})";

// Has its own == and stream output so that EXPECT_EQ can compare two colours and print both when
// they differ.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// The two fills repeat the colours of "block" and "photo" in the catalogue text and must change
// with them; the background is not set there.
const Rgb blockFill{0x30, 0x50, 0xc0};
const Rgb photoFill{0x20, 0xa0, 0x20};
const Rgb background{0xec, 0xe8, 0xe1};

// A PNG of the given RGBA pixels, row by row, as a download would bring it.
std::shared_ptr<const std::string> png(const int w, const int h, const std::vector<uint32_t>& rgba) {
    std::vector<uint8_t> pixels;
    // Each value is 0xRRGGBBAA, and shifting from the top byte down gives R, G, B, A in memory
    // whatever the machine's byte order. libpng then reads w * h * 4 bytes without knowing the
    // vector's length, so rgba must hold at least w * h values.
    for (const uint32_t p : rgba)
        for (const int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<uint8_t>(p >> shift));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only works out the size the picture needs; the second call
    // writes into a string of that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    const bool ok = png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    // A failed encoding comes back as an empty string, and a good one is cut to the bytes written.
    out.resize(ok ? size : 0);
    return std::make_shared<const std::string>(std::move(out));
}

// The PNG chunk checksum, so a doctored header still reads as well formed.
uint32_t crc32(const std::string_view bytes) {
    // Works bit by bit from the low end, without a table. The start value and the final inversion
    // are both part of the checksum PNG defines; leaving either out gives a value that decoders
    // reject.
    uint32_t c = 0xffffffffu;
    for (const char ch : bytes) {
        c ^= static_cast<uint8_t>(ch);
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// The same picture with a header claiming another size (the pixel data stays small).
std::shared_ptr<const std::string> claimingSize(const std::string& picture, const uint32_t w, const uint32_t h) {
    std::string out = picture;
    // PNG numbers are big-endian, so the top byte goes first: 60000 is 0x0000ea60 and is stored as
    // 00 00 ea 60.
    const auto put = [&out](const size_t at, const uint32_t v) {
        for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // The signature takes 8 bytes and the chunk's length and type 4 each, which puts the width at
    // 16, the height at 20 and, after 13 bytes of header data, the checksum at 29. The checksum
    // covers the sizes, so it has to be written last.
    put(16, w);
    put(20, h);
    put(29, crc32(std::string_view(out).substr(12, 17)));  // over "IHDR" and its 13 bytes
    return std::make_shared<const std::string>(std::move(out));
}

// A pixel of a kept picture (ARGB8888).
Rgb pixelIn(const SDL_Surface* s, const int x, const int y) {
    // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond width
    // * 4.
    const uint32_t p = *reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
}

// Written as 0xRRGGBBAA for png(), which is not the ARGB order that pixelIn takes apart.
constexpr uint32_t red = 0xff0000ff, green = 0x00ff00ff, blue = 0x0000ffff, white = 0xffffffff;

// Holds one started stage and the last shot taken of it. The stage is constructed from the
// catalogue and the log, so both must stay declared above it. The picture belongs to the fixture:
// shoot replaces it and the destructor frees it and removes the file.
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
        // The ASSERT macros return without a value, so shoot has to be void and leaves its result
        // in `picture`.
        ASSERT_TRUE(kl::saveScreenshot(stage, path, &error)) << error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        if (picture) SDL_FreeSurface(picture);
        // RGBA32 names a byte order, not a packed number, so red, green and blue are bytes 0, 1
        // and 2 on any machine, as at() reads them.
        picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
    }

    // A pixel of a kept picture (ARGB8888).
    static Rgb atIn(const SDL_Surface* s, const int x, const int y) { return pixelIn(s, x, y); }

    // Reads the last shot, so shoot must have succeeded before.
    Rgb at(const int x, const int y) const {
        const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    // Leftmost and rightmost columns with dark ink in a band of rows.
    std::pair<int, int> inkSpan(const int x0, const int x1, const int y0, const int y1) const {
        // Both stay -1 when the band holds no ink. Ranges leave out their upper ends. Dark means
        // channels that add up to less than 200: the background adds up to 693 and the block's
        // fill to 320, so neither counts, but black text and outlines do. Columns are walked in
        // the outer loop, so the first hit is the leftmost and the last hit the rightmost.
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
        const kl::Rgba c = kl::render::paletteColour(frame);
        return {static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)};
    }

    QuietLog log;
    kl::Catalogue catalogue;
    kl::Stage stage;
    // The process id keeps test processes running side by side from overwriting each other's shot.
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
    // Column 100 is the left edge of the block, 60 rows down its 120, so the pixel lies on the
    // black stroke and not on the fill.
    EXPECT_EQ(at(100, 160), (Rgb{0, 0, 0})) << "the outline";
}

TEST_F(RendererTest, ColourChildFrameChoosesTheFill) {
    kl::Clip& skin = stage.root().find("face/skinc");
    for (const int frame : {1, 5, 17}) {
        skin.gotoAndStop(frame);
        shoot();
        // The face's ellipse has its centre at (500, 200) and a radius of 100, so a point 60 to
        // the left of the centre is well inside it.
        EXPECT_EQ(at(440, 200), palette(frame)) << "frame " << frame;
    }
    // If both frames had one colour, the loop above could pass without the frame having any
    // effect.
    EXPECT_NE(palette(5), palette(17));
}

TEST_F(RendererTest, NegativeScaleMirrorsChildrenAboutTheClip) {
    shoot();
    // The arm spans x 920 to 1020. Mirrored about the holder's origin at 900 it spans 780 to 880,
    // so 970 and 830, each 70 away from the origin, trade places.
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
    // Half alpha is the rounded mean of fill and background, for red (48 + 236 + 1) / 2 = 142. The
    // tint multiplies each channel and then adds: red 48 * 0 + 255 = 255, green 80 * 1 = 80, blue
    // 192 * 0.5 = 96, which is 0x60.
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
        // The cases share one clip, so each must start from the plain look or it would inherit the
        // change before it.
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
    // Both boxes run from x 100 to 600. Left-aligned ink has to begin within 20 pixels of the left
    // edge and right-aligned ink to end within 20 of the right one, with each text on its own side
    // of x 350.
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
    // The scan stops at 880 because the arm's black outline begins at 920 and would count as ink.
    // Going down to row 720 also catches lines that run out below the 50-pixel box.
    EXPECT_LE(inkSpan(0, 880, 400, 720).second, 600);
    EXPECT_GE(inkSpan(100, 600, 440, 480).first, 0) << "a second line below the first";
}

TEST_F(RendererTest, AFittedTextShrinksIntoItsBoxAndIsCutAtItsEdge) {
    kl::Clip& fitted = stage.root().child("fitted");
    stage.root().child("left").text = "Hello";
    fitted.text = "Hello";
    shoot();
    const auto [plainFrom, plainTo] = inkSpan(100, 600, 400, 450);
    // The fitted field has the same text size and left alignment as "left", so the plain field's
    // ink width is the measure of text that was not shrunk.
    const auto [fitFrom, fitTo] = inkSpan(100, 400, 580, 630);
    EXPECT_NEAR(fitTo - fitFrom, plainTo - plainFrom, 2) << "a text that fits keeps its size";

    // The first text can be broken at its spaces; the second is a single word of 3000 letters with
    // nowhere to break.
    for (const std::string& text :
         {std::string("one two three four five six seven eight nine ten eleven twelve"), std::string(3000, 'w')}) {
        SCOPED_TRACE(text.size());
        fitted.text = text;
        shoot();
        EXPECT_GE(inkSpan(100, 400, 580, 630).first, 0);
        // The box ends at row 630; the scan starts two rows lower and reaches ten columns past
        // either side.
        EXPECT_EQ(inkSpan(90, 410, 632, 720).first, -1) << "nothing below the box";
        EXPECT_LE(inkSpan(0, 900, 580, 630).second, 400) << "nothing beside it";
    }
}

TEST_F(RendererTest, OnlyALabelledShapeThatAnswersThePointerLooksLikeAButton) {
    const auto shadowed = [this] {
        shoot();
        // The button's box ends at 920 + 150 = 1070 and the cover's at 1100 + 150 = 1250. Each
        // point lies just past its right edge, where the flat shape paints nothing, so any colour
        // but the background there is the button look's shadow.
        return std::pair{at(1071, 630) != background, at(1251, 650) != background};
    };
    EXPECT_EQ(shadowed(), std::pair(false, false)) << "nothing answers the pointer";
    // Both clips get a press handler, but only "button" has a label, so the handler alone must not
    // bring out the shadow.
    for (const char* name : {"button", "cover"}) stage.root().child(name).onPress([](kl::Clip&) {});
    // The cover only takes the pointer, as the tutorial's dim layer does.
    EXPECT_EQ(shadowed(), std::pair(true, false));
}

TEST_F(RendererTest, AShotThatCannotBeWrittenSaysWhereAndWritesNothing) {
    // The parent folder does not exist, so the file cannot be opened, and the message has to carry
    // the full path.
    const std::string missing = "/nonexistent-kl-folder/shot.png";
    std::string error;
    EXPECT_FALSE(kl::saveScreenshot(stage, missing, &error));
    EXPECT_NE(error.find("cannot write " + missing), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Every pixel of a shot reads back as drawn and opaque, as the window shows
// it, also when it is written over a
// longer file of the same name (an earlier run's, or anything else).
TEST_F(RendererTest, AShotDecodesBackToTheDrawnPixels) {
    kl::Offscreen kept;
    ASSERT_TRUE(kept.ok()) << kept.error();
    {
        std::FILE* old = std::fopen(path.c_str(), "wb");
        ASSERT_NE(old, nullptr);
        // The 8 MiB are more than the raw frame, 1280 * 720 * 4 = 3,686,400 bytes, so a save that
        // did not shorten the old file would leave junk at its end.
        const std::vector<char> junk(8 << 20, 'x');
        ASSERT_EQ(std::fwrite(junk.data(), 1, junk.size(), old), junk.size());
        std::fclose(old);
    }
    for (const char* what : {"over a longer file", "after a change, over the last shot"}) {
        std::string error;
        ASSERT_TRUE(kept.save(stage, path, &error)) << what << ": " << error;
        std::FILE* in = std::fopen(path.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::string bytes;
        char chunk[1 << 16];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.append(chunk, n);
        std::fclose(in);
        // A PNG ends with the type and checksum of its empty IEND chunk, 4 bytes each, so anything
        // after them is left over from the older file. The length is given because the literal
        // holds raw bytes.
        EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("IEND\xae\x42\x60\x82", 8)) << what << ": ends at IEND";

        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << what << ": " << IMG_GetError();
        SDL_Surface* decoded = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(decoded, nullptr);
        const SDL_Surface* drawn = kept.picture();
        ASSERT_EQ(decoded->w, drawn->w);
        ASSERT_EQ(decoded->h, drawn->h);
        // Counted instead of checked one by one, as a bad frame could otherwise report up to
        // 921,600 failures.
        int wrong = 0;
        for (int y = 0; y < drawn->h; ++y) {
            const auto* a =
                reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch);
            const auto* b =
                reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(decoded->pixels) + y * decoded->pitch);
            // The frame's colour; its alpha byte only holds blending's rounding.
            for (int x = 0; x < drawn->w; ++x) wrong += (a[x] & 0xffffff) != (b[x] & 0xffffff) || b[x] >> 24 != 0xff;
        }
        SDL_FreeSurface(decoded);
        EXPECT_EQ(wrong, 0) << what << ": pixels that differ from the drawn frame";
        // Changes the frame for the second round, so that a file still holding the first shot
        // would not match.
        stage.root().child("block").tint = kl::Tint{0, 1, 0.5, 255, 0, 0};
    }
}

// A picture kept from shot to shot reuses the looks it drew; after any change
// it must still match a picture drawn afresh.
TEST_F(RendererTest, AKeptPictureMatchesAFreshOneAfterEveryChange) {
    kl::Offscreen kept;
    ASSERT_TRUE(kept.ok()) << kept.error();
    kept.draw(stage);
    // The count after the first draw is the measure: drawing the same stage again has to find each
    // look it needs in the cache.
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
    // The changes are never undone, so each case is drawn on top of the earlier ones: the alpha
    // case fades a block that is already tinted. The fresh Offscreen has no cached looks, which
    // makes its picture the reference.
    for (const Case& c : cases) {
        c.change();
        kept.draw(stage);
        kl::Offscreen fresh;
        fresh.draw(stage);
        const SDL_Surface* a = kept.picture();
        const SDL_Surface* b = fresh.picture();
        // The buffers are compared as raw bytes, row padding included, which makes sense only when
        // their rows are equally long.
        ASSERT_EQ(a->pitch, b->pitch);
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h), 0) << c.what;
    }
}

// A 2x2 picture in the 200x100 box: scaled whole to 100x100, centred, the
// box beside it left bare.
TEST_F(RendererTest, APictureIsDrawnScaledIntoTheBoxKeepingItsProportions) {
    kl::Clip& photo = stage.root().child("photo");
    photo.setPicture(png(2, 2, {red, green, blue, white}));
    shoot();
    // The box is 200x100 at (700, 100), so the scale is the smaller of 200 / 2 and 100 / 2, which
    // is 50. The picture is then 100x100 and spans x 750 to 850. The colour spots sit 10 pixels in
    // from its corners, away from the middle where smoothing mixes the four pixels; 720 and 880
    // lie in the bare strips.
    const struct {
        int x, y;
        Rgb expected;
    } spots[] = {{760, 110, {255, 0, 0}},     {840, 110, {0, 255, 0}}, {760, 190, {0, 0, 255}},
                 {840, 190, {255, 255, 255}}, {720, 150, background},  {880, 150, background}};
    for (const auto& s : spots) {
        const Rgb got = at(s.x, s.y);
        EXPECT_NEAR(got.r, s.expected.r, 8) << s.x << "," << s.y;
        EXPECT_NEAR(got.g, s.expected.g, 8) << s.x << "," << s.y;
        EXPECT_NEAR(got.b, s.expected.b, 8) << s.x << "," << s.y;
    }
    EXPECT_EQ(at(745, 150), background) << "nothing spills left of the picture";
    EXPECT_NE(at(755, 150), background);

    photo.scaleX = -1;  // mirrored about the clip's origin, as its look would be
    shoot();
    // The clip's origin is at x 700, so 760 goes to 640 and 840 to 560: red stays the nearer of
    // the two to the origin.
    EXPECT_EQ(at(640, 110), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(560, 110), (Rgb{0, 255, 0}));
}

// Bytes that are no picture we show leave the clip its look, and cost no crash.
TEST_F(RendererTest, APictureThatCannotBeShownFallsBackToTheLook) {
    const auto good = png(2, 2, {red, green, blue, white});
    std::string broken = *good;
    // The chunk's data starts 4 bytes after its name and opens with a 2-byte zlib header, so this
    // changes the first byte of the compressed stream. The chunk's checksum no longer matches
    // either.
    broken[broken.find("IDAT") + 6] ^= 0x5a;
    const auto corrupted = std::make_shared<const std::string>(broken);
    // The signature and the whole header chunk take 33 bytes. Cutting at 40 therefore stops inside
    // the next chunk's length and type, while 33 bytes followed by 0x55 announce a chunk of
    // 0x55555555 bytes. The 2049 pixels of the wide and tall cases must be at least
    // mostPictureSide + 1, since png() reads that many. The huge claim would need 60000 * 60000 *
    // 4 bytes, 14.4 GB, if it were believed.
    const struct {
        const char* what;
        std::shared_ptr<const std::string> bytes;
    } cases[] = {
        {"empty", std::make_shared<const std::string>()},
        {"not a png", std::make_shared<const std::string>("GIF89a\x02\x00\x02\x00 not a png")},
        {"cut short", std::make_shared<const std::string>(good->substr(0, 40))},
        {"a chunk past the end", std::make_shared<const std::string>(good->substr(0, 33) + std::string(200, '\x55'))},
        {"corrupt pixel data", corrupted},
        {"too wide", png(kl::Renderer::mostPictureSide + 1, 1, std::vector<uint32_t>(2049, red))},
        {"too tall", png(1, kl::Renderer::mostPictureSide + 1, std::vector<uint32_t>(2049, red))},
        {"claims to be huge", claimingSize(*good, 60000, 60000)},
        {"claims to be empty", claimingSize(*good, 0, 2)},
    };
    kl::Offscreen kept;
    ASSERT_TRUE(kept.ok()) << kept.error();
    kl::Clip& photo = stage.root().child("photo");
    for (const auto& c : cases) {
        photo.setPicture(c.bytes);
        for (int twice = 0; twice < 2; ++twice) {  // the failure is kept too
            kept.draw(stage);
            // A picture drawn in proportion would leave x 720 bare and cover 800. The look's fill
            // at both points shows that the whole box went back to the look.
            EXPECT_EQ(atIn(kept.picture(), 720, 150), photoFill) << c.what;
            EXPECT_EQ(atIn(kept.picture(), 800, 150), photoFill) << c.what;
        }
    }
    // Uses the same clip and renderer as the failures, so a remembered failure must not stick to
    // the clip.
    photo.setPicture(good);
    kept.draw(stage);
    EXPECT_EQ(atIn(kept.picture(), 760, 110), (Rgb{255, 0, 0})) << "a good picture after bad ones";
}

// A kept renderer decodes a picture once, shows a new one when it is handed
// over, and keeps only a bounded number.
TEST_F(RendererTest, AKeptRendererShowsEachNewPictureAndKeepsFew) {
    kl::Offscreen kept;
    ASSERT_TRUE(kept.ok()) << kept.error();
    kl::Clip& photo = stage.root().child("photo");
    photo.setPicture(png(1, 1, {red}));
    kept.draw(stage);
    kept.draw(stage);
    // Two draws of one picture leave one entry.
    EXPECT_EQ(kept.renderer()->cachedPictures(), 1u);
    EXPECT_EQ(atIn(kept.picture(), 800, 150), (Rgb{255, 0, 0}));
    for (int n = 0; n < 40; ++n) {
        // The colours alternate, so drawing the previous picture again by mistake would show at
        // once. A single pixel fills the 100x100 square in the middle of the box, which holds
        // (800, 150).
        photo.setPicture(png(1, 1, {n % 2 ? blue : green}));
        kept.draw(stage);
        EXPECT_EQ(atIn(kept.picture(), 800, 150), n % 2 ? (Rgb{0, 0, 255}) : (Rgb{0, 255, 0})) << n;
    }
    // By now 41 pictures have been handed over, well above the bound.
    EXPECT_LE(kept.renderer()->cachedPictures(), 16u);
    // A null picture takes the clip back to its look.
    photo.setPicture(nullptr);
    kept.draw(stage);
    EXPECT_EQ(atIn(kept.picture(), 800, 150), photoFill);
}

// High while the figure is shown alone: antialiased text and smooth
// scaling. Low: text in one ink and the nearest pixel; the shapes are the
// same at both, and going back to high draws the first picture again.
TEST_F(RendererTest, TheDisplayQualityPicksAntialiasingAndSmoothScaling) {
    kl::Offscreen kept;
    ASSERT_TRUE(kept.ok()) << kept.error();
    stage.root().child("left").text = "Hello";
    stage.root().child("photo").setPicture(png(2, 1, {red, blue}));
    // Counts the different colours in a rectangle of the kept picture; upper ends are left out.
    const auto shades = [&kept](const int x0, const int x1, const int y0, const int y1) {
        std::set<uint32_t> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = atIn(kept.picture(), x, y);
                seen.insert(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b));
            }
        return seen.size();
    };
    const auto copy = [&kept] {
        const SDL_Surface* s = kept.picture();
        return std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
    };
    // Takes the block with a margin of 5 pixels on every side, so a change to its outline at low
    // quality would show as well.
    const auto blockRows = [&kept] {
        std::vector<Rgb> out;
        for (int y = 95; y < 225; ++y)
            for (int x = 95; x < 305; ++x) out.push_back(atIn(kept.picture(), x, y));
        return out;
    };

    ASSERT_EQ(stage.requests.quality, "high") << "the start-up quality";
    kept.draw(stage);
    const std::string high = copy();
    // Both copies have to be taken before the quality changes, since the next draw replaces the
    // kept picture.
    const std::vector<Rgb> highBlock = blockRows();
    EXPECT_GT(shades(100, 300, 400, 450), 2u) << "antialiased text has shades between ink and paper";
    // The 2x1 picture scales by 100 to fill the whole box, x 700 to 900, so red meets blue at 800.
    // The 21 pixels from 790 to 810 in one row cross that seam.
    EXPECT_GT(shades(790, 811, 150, 151), 2u) << "a scaled picture is smoothed between its pixels";

    stage.requests.quality = "low";
    kept.draw(stage);
    EXPECT_EQ(shades(100, 300, 400, 450), 2u) << "ink and paper alone";
    EXPECT_EQ(shades(790, 811, 150, 151), 2u) << "each target pixel is one of the picture's";
    EXPECT_EQ(blockRows(), highBlock);

    stage.requests.quality = "high";
    kept.draw(stage);
    // EXPECT_EQ would print both buffers, megabytes of pixels, on a failure.
    EXPECT_TRUE(copy() == high);
}

TEST(RendererFont, TheFaceIsFoundThroughFontconfig) {
    const std::string file = kl::render::findFontFile(kl::render::TextCache::family);
    // The slash in front makes the whole file name match. The test needs DejaVu Sans installed
    // where it runs.
    EXPECT_TRUE(file.ends_with("/DejaVuSans.ttf")) << file;
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// ---- Art files

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// A pixel of a rasterised art file (ARGB8888, not premultiplied).
uint32_t artPixel(const kl::render::ArtRaster& r, const int x, const int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(r.surface->pixels) + y * r.surface->pitch +
                                              x * 4);
}

// One file serves every colour: the classes named for the part's colour and
// for the skin take the colours given, the art's own fills stay as drawn.
TEST(ArtFile, RecolouringChangesTheFillsNamedForTheColourAndNothingElse) {
    const kl::test::TempDir dir;
    const std::string file = dir / "part.svg";
    writeFile(file, R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="10" viewBox="0 0 60 10">
<style>.c-main{fill:#808080}.c-shade{fill:#606060}.c-light{fill:#a0a0a0}.c-line{stroke:#202020}.s-main{fill:#f7d0ae}.s-shade{fill:#d9a47e}</style>
<rect class="c-main" x="0" y="0" width="10" height="10"/><rect class="c-shade" x="10" y="0" width="10" height="10"/>
<rect class="c-light" x="20" y="0" width="10" height="10"/><rect class="s-main" x="30" y="0" width="10" height="10"/>
<rect class="s-shade" x="40" y="0" width="10" height="10"/><rect fill="#123456" x="50" y="0" width="10" height="10"/>
<path class="c-line" d="M50 5 L60 5" stroke-width="2" fill="none"/></svg>)");
    const auto draw = [&](const std::optional<kl::Rgba>& part, const std::optional<kl::Rgba>& skin) {
        kl::render::ArtRaster r =
            kl::render::rasteriseArt(file, 60, 10, kl::render::artStylesheet(part, skin), false, false, {});
        EXPECT_TRUE(r.ok) << r.error;
        // Entries 0 to 2 are the part's main, shade and light stripes, 3 and 4 the skin's, 5 the
        // fixed fill and 6 the line. The line is 2 wide around y 5 and covers rows 4 and 5, so row
        // 2 misses it and (52, 5) hits it.
        std::vector<uint32_t> row;  // the middle of each stripe, then the line and above it
        for (int x = 5; x < 60; x += 10) row.push_back(artPixel(r, x, 2));
        row.push_back(artPixel(r, 52, 5));
        return row;
    };
    const kl::Rgba red{0xd9, 0x4f, 0x4f, 255}, blue{0x3b, 0x6f, 0xd6, 255}, tan{0xc6, 0x86, 0x42, 255};
    const std::vector<uint32_t> own = draw(std::nullopt, std::nullopt);
    EXPECT_EQ(own[0], 0xff808080u) << "standalone, the file's own colours";
    EXPECT_EQ(own[5], 0xff123456u);
    // Each pair differs in one thing: asRed and asBlue share the skin, so only the part's entries
    // may differ between them; asRed and tanned share the part, so only entries 3 and 4 may.
    const std::vector<uint32_t> asRed = draw(red, tan), asBlue = draw(blue, tan), tanned = draw(red, std::nullopt);
    EXPECT_EQ(asRed[0], 0xffd94f4fu) << "c-main is the part's colour";
    for (const size_t part : {0u, 1u, 2u, 6u}) EXPECT_NE(asRed[part], asBlue[part]) << "stripe " << part;
    for (const size_t other : {3u, 4u, 5u}) EXPECT_EQ(asRed[other], asBlue[other]) << "stripe " << other;
    EXPECT_EQ(asRed[3], 0xffc68642u) << "s-main is the skin's colour";
    for (const size_t part : {0u, 1u, 2u, 5u, 6u}) EXPECT_EQ(asRed[part], tanned[part]) << "stripe " << part;
    for (const size_t skin : {3u, 4u}) EXPECT_NE(asRed[skin], tanned[skin]) << "stripe " << skin;
    EXPECT_EQ(tanned[3], own[3]) << "without a skin the file's own stays";
}

constexpr const char* artCatalogue = R"({"classes": {
  "MainTimeline": {"frames": 1, "size": [0, 0, 1280, 720], "children": [
    {"name": "pic", "class": "pic", "box": [100, 100, 100, 50]},
    {"name": "holder", "class": "holder", "box": [600, 100, 0, 0]}]},
  "pic": {"frames": 4, "stops": "all", "size": [0, 0, 100, 50],
          "look": {"shape": "rect", "fill": "#20a020", "art": "pic", "label": "{frame}"}},
  "holder": {"children": [{"name": "pic", "class": "pic", "box": [0, 0, 100, 50]}]}
}})";

// Keeps every line logged, so a test can check both how many there are and which file each one
// names.
struct CountingLog : kl::DebugLog {
    void line(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// A look that names art draws its file in the clip's box, mirrored with it
// and faded with it; a file that is missing, broken or no picture draws the
// look's shape instead and logs one line, however often it is drawn.
TEST(ArtFile, AFileIsDrawnInItsBoxAndABadOneDrawsTheShapeWithOneLine) {
    const kl::test::TempDir dir;
    // Red on the left half, blue on the right, and a blob past the box's foot.
    writeFile(dir / "pic/001.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
<rect x="0" y="0" width="10" height="10" fill="#ff0000"/><rect x="10" y="0" width="10" height="10" fill="#0000ff"/>
<rect x="0" y="10" width="4" height="4" fill="#00ff00"/></svg>)");
    // Frame 2 gets no file at all, frame 3 one that breaks off inside a tag and frame 4 one that
    // is not SVG, so each bad frame fails in its own way.
    writeFile(dir / "pic/003.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=");
    writeFile(dir / "pic/004.svg", "not an svg at all");
    kl::Catalogue catalogue = kl::Catalogue::fromJsonText(artCatalogue);
    catalogue.setArtDirectory(dir.path());
    CountingLog log;
    kl::Stage stage(catalogue, log);
    stage.strict = true;
    stage.start();
    kl::Offscreen kept;
    ASSERT_TRUE(kept.ok()) << kept.error();
    kl::Clip& pic = stage.root().child("pic");
    kl::Clip& holder = stage.root().child("holder");

    kept.draw(stage);
    // The 20x10 drawing is scaled by 5 into the 100x50 box at (100, 100): red covers x 100 to 150
    // and blue 150 to 200. The green blob, below the view box, lands at y 150 to 170.
    EXPECT_EQ(pixelIn(kept.picture(), 120, 125), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixelIn(kept.picture(), 180, 125), (Rgb{0, 0, 255}));
    EXPECT_EQ(pixelIn(kept.picture(), 105, 155), (Rgb{0, 255, 0})) << "art may reach out of its box";
    EXPECT_EQ(pixelIn(kept.picture(), 150, 126).g, 0) << "no label over a drawn file";
    holder.scaleX = -1;
    kept.draw(stage);
    // The holder's copy spans x 600 to 700 and, mirrored about 600, 500 to 600, which puts its red
    // half at 550 to 600.
    EXPECT_EQ(pixelIn(kept.picture(), 580, 125), (Rgb{255, 0, 0})) << "mirrored, red is on the right";
    EXPECT_EQ(pixelIn(kept.picture(), 520, 125), (Rgb{0, 0, 255}));
    pic.alpha = 0.5;
    kept.draw(stage);
    const Rgb faded = pixelIn(kept.picture(), 120, 125);
    // Half of the art over the background gives (255 + 236) / 2 = 245 for red and 232 / 2 = 116
    // for green, as the art has no green there.
    EXPECT_NEAR(faded.r, (255 + background.r) / 2, 2);
    EXPECT_NEAR(faded.g, background.g / 2, 2);
    pic.alpha = 1;
    EXPECT_TRUE(log.lines.empty());

    // Drawing each bad frame twice makes six draws for three log lines. The holder's copy stays on
    // frame 1 and adds none. The look's fill is the same green as the photo's, hence photoFill.
    for (const int frame : {2, 3, 4}) {
        pic.gotoAndStop(frame);
        for (int twice = 0; twice < 2; ++twice) {
            kept.draw(stage);
            EXPECT_EQ(pixelIn(kept.picture(), 110, 110), photoFill) << "frame " << frame;
        }
    }
    ASSERT_EQ(log.lines.size(), 3u) << "one line a file";
    EXPECT_NE(log.lines[0].find("pic/002.svg"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("pic/003.svg"), std::string::npos) << log.lines[1];
    // Still on frame 4, so the file that failed is asked for at twice the width.
    pic.scaleX = 2;  // another size is another drawing, but the file is not reported again
    kept.draw(stage);
    EXPECT_EQ(log.lines.size(), 3u);
    pic.gotoAndStop(1);
    kept.draw(stage);
    EXPECT_EQ(pixelIn(kept.picture(), 110, 110), (Rgb{255, 0, 0})) << "a good file after bad ones";
}

// Turned art is drawn turned about its box's middle, which lies a fraction
// into its pixel; mirrored art is mirrored in its box first, as the clips
// are. The drawing is a small picture around the ink only. librsvg refuses
// some turns of a faded shape much taller than wide; it lands as well.
TEST(ArtFile, TurnedArtLandsWhereItsBoxTurnsIt) {
    const kl::test::TempDir dir;
    // A mark 10 px right of and 4 px above the middle of its 40x20 box.
    const std::string square = dir / "square.svg", faded = dir / "faded.svg";
    writeFile(square, R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<rect x="28" y="4" width="4" height="4" fill="#ff0000"/></svg>)");
    writeFile(faded, R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<rect x="29.5" y="1" width="1" height="10" fill="#ff0000" opacity="0.8"/></svg>)");
    // The phases say how far into its pixel the box's middle lies, as fractions from 0 up to 1.
    const struct Case {
        const std::string* file;
        double degrees;
        bool mirrorX, mirrorY;
        double phaseX, phaseY;
    } cases[] = {{&square, 90, false, false, 0, 0},     {&square, -110, false, false, 0.25, 0.75},
                 {&square, 30, true, false, 0.5, 0},    {&square, -10, true, false, 0.75, 0.25},
                 {&square, 45, false, true, 0, 0.5},    {&square, 200, true, true, 0.25, 0.25},
                 {&faded, 30, false, false, 0.25, 0.5}, {&faded, -140, true, false, 0.5, 0.75}};
    for (const Case& k : cases) {
        SCOPED_TRACE(*k.file + " " + std::to_string(k.degrees) + (k.mirrorX ? " mirrored on x" : "") +
                     (k.mirrorY ? " on y" : ""));
        // Both marks are centred on (30, 6) in a 40x20 box whose middle is (20, 10), so one
        // offset, (10, -4), serves every case.
        const kl::render::ArtRaster r = kl::render::rasteriseTurnedArt(*k.file, {40, 20, k.degrees, k.phaseX, k.phaseY},
                                                                       "", k.mirrorX, k.mirrorY, {});
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(r.surface);
        // The longest mark, 1 by 10, has a diagonal of just over 10, and 12 leaves room for partly
        // covered pixels at the edges. A surface the size of the box would fail.
        EXPECT_LE(r.surface->w, 12);
        EXPECT_LE(r.surface->h, 12);
        // Finds the centre of the ink as the mean of pixel positions weighted by alpha, so faded
        // and partly covered edge pixels count for their share. The 0.5 takes a pixel's middle
        // instead of its corner, and r.x and r.y shift the small surface to where it belongs.
        double sx = 0, sy = 0, sum = 0;
        for (int y = 0; y < r.surface->h; ++y)
            for (int x = 0; x < r.surface->w; ++x) {
                const double a = artPixel(r, x, y) >> 24;
                sx += a * (r.x + x + 0.5);
                sy += a * (r.y + y + 0.5);
                sum += a;
            }
        // Mirroring flips the offset before the turn is applied; the other order would land
        // elsewhere. With y pointing down, a positive angle turns clockwise: at 90 degrees (10,
        // -4) becomes (4, 10).
        const double ox = k.mirrorX ? -10 : 10, oy = k.mirrorY ? 4 : -4;
        const double turn = k.degrees * std::numbers::pi / 180;
        EXPECT_NEAR(sx / sum, k.phaseX + ox * std::cos(turn) - oy * std::sin(turn), 0.1);
        EXPECT_NEAR(sy / sum, k.phaseY + ox * std::sin(turn) + oy * std::cos(turn), 0.1);
    }
}

// Every frame a look of the game's catalogue names has a file that librsvg
// reads and lays out.
TEST(ArtFile, EveryFrameTheGamesCatalogueAddressesHasAFileThatDraws) {
    const kl::Catalogue c = kl::Catalogue::loadDirectory(std::string(KL_ASSETS) + "/catalogue");
    ASSERT_FALSE(c.artDirectory().empty());
    // A set, because several frames may share one file, which then needs drawing only once.
    std::set<std::string> files;
    for (const auto& [name, cls] : c.classes())
        for (int frame = 1; frame <= cls.frames; ++frame)
            if (const kl::Look& look = cls.lookAt(frame); !look.art.empty())
                files.insert(kl::artFile(c.artDirectory(), look.art, look.artFrameAt(frame)));
    EXPECT_GT(files.size(), 500u);
    // A figure facing left draws its art mirrored, and its limbs turned.
    const std::vector<std::string> all(files.begin(), files.end());
    // Sized before the threads start, and each index writes only its own string, so no lock is
    // needed. The checks come after the parallel run and can name the file at fault.
    std::vector<std::string> faults(all.size());
    kl::render::onThreads(all.size(), [&](const std::size_t i) {
        for (const bool mirrored : {false, true}) {
            const kl::render::ArtRaster upright = kl::render::rasteriseArt(all[i], 24, 24, "", mirrored, false, {});
            if (!upright.ok) faults[i] += (mirrored ? " mirrored: " : ": ") + upright.error;
            // The uneven height and the fractional phases keep the turned box off whole pixels.
            const kl::render::ArtRaster turned =
                kl::render::rasteriseTurnedArt(all[i], {24, 24.5, -110, 0.25, 0.5}, "", mirrored, false, {});
            if (!turned.ok) faults[i] += (mirrored ? " mirrored, turned: " : " turned: ") + turned.error;
        }
    });
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(faults[i], "") << all[i];  // "no hat" is empty on purpose
}

// The bound holds by count and by pixels; the least recently used goes first,
// and using an entry keeps it.
TEST(TextureLru, DropsTheLeastRecentlyUsedToStayWithinItsBounds) {
    kl::render::TextureLru<int, std::unique_ptr<int>> cache(3, 100);
    for (int k = 1; k <= 3; ++k) cache.keep(k, std::make_unique<int>(k), 10);
    // Looking an entry up counts as using it, so the order of age becomes 2, 3, 1, and the next
    // keep pushes out 2 instead of 1.
    ASSERT_NE(cache.find(1), nullptr);  // now the most recently used
    cache.keep(4, std::make_unique<int>(4), 10);
    EXPECT_EQ(cache.find(2), nullptr) << "the least recently used went";
    EXPECT_NE(cache.find(1), nullptr);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.pixels(), 30);

    // The total would be 30 + 95 = 125. Dropping one entry leaves 115 and two 105, both over 100,
    // so all three have to go even though the count alone would need only one to leave.
    cache.keep(5, std::make_unique<int>(5), 95);  // room for it alone
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.pixels(), 95);
    ASSERT_NE(cache.find(5), nullptr);
    // find gives a pointer to the stored unique_ptr, hence the two stars.
    EXPECT_EQ(**cache.find(5), 5);
}

}  // namespace
