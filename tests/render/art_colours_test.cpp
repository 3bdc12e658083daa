// Recolouring art files: the tones derived from a part's colour and the
// stylesheet handed to librsvg.
#include "render/art_colours.h"

#include <gtest/gtest.h>

#include "render/look_geometry.h"

namespace kl::render {
namespace {

TEST(ArtColours, ShadeIsDarkerLightIsLighterAndTheLineDarkestOfOneHue) {
    // One warm and one cold colour, with a dark grey and white as the colours without a hue. The
    // half-transparent one shows that its alpha of 128 is not carried over: the main tone comes
    // back with 255.
    for (const Rgba main : {Rgba{0xd9, 0x4f, 0x4f, 255}, Rgba{0x2b, 0x2b, 0x2b, 255}, Rgba{0xff, 0xff, 0xff, 255},
                            Rgba{0x4a, 0xa3, 0xdf, 128}}) {
        const ArtColours c = artColours(main);
        SCOPED_TRACE(testing::Message() << int(main.r) << "," << int(main.g) << "," << int(main.b));
        EXPECT_EQ(c.main, (Rgba{main.r, main.g, main.b, 255})) << "the file's alpha stays the file's";
        EXPECT_LT(luminance(c.shade), luminance(c.main) + 1e-9);
        EXPECT_LT(luminance(c.line), luminance(c.shade) + 1e-9);
        EXPECT_GE(luminance(c.light), luminance(c.main));
        // Unequal red and green stand for having a hue here. White has no lighter tone to go to,
        // so greys are held only to the weaker order above.
        if (main.r != main.g) {
            EXPECT_GT(luminance(c.light), luminance(c.main));
            EXPECT_LT(luminance(c.line), luminance(c.main) * 0.5) << "an outline reads against its fill";
            // The same hue: the channels keep their order.
            for (const Rgba& t : {c.shade, c.light, c.line}) EXPECT_EQ(t.r > t.b, main.r > main.b);
        }
    }
}

TEST(ArtColours, TheStylesheetSetsOnlyTheClassesGivenAColourAndOverridesTheFile) {
    // The first colour fills the `.c-` classes and the second the `.s-` ones. Only the main tones
    // are compared by value; for the derived ones it is enough that a rule exists.
    const Rgba hair{0xd9, 0x4f, 0x4f, 255}, skin{0xf1, 0xc2, 0x7d, 255};
    const std::string both = artStylesheet(hair, skin);
    EXPECT_NE(both.find(".c-main{fill:#d94f4f !important}"), std::string::npos) << both;
    EXPECT_NE(both.find(".c-line{stroke:#"), std::string::npos) << "the outline is a stroke";
    EXPECT_NE(both.find(".s-main{fill:#f1c27d !important}"), std::string::npos) << both;
    for (const char* cls : {".c-shade{fill:", ".c-light{fill:", ".s-shade{fill:"})
        EXPECT_NE(both.find(cls), std::string::npos) << cls;

    const std::string partOnly = artStylesheet(hair, std::nullopt);
    EXPECT_EQ(partOnly.find(".s-"), std::string::npos) << "a part without skin keeps the file's";
    const std::string skinOnly = artStylesheet(std::nullopt, skin);
    EXPECT_EQ(skinOnly.find(".c-"), std::string::npos);
    // With neither colour the result is exactly empty, not a sheet of empty rules.
    EXPECT_EQ(artStylesheet(std::nullopt, std::nullopt), "");
}

TEST(ArtColours, ATintKeyGivesBackTheTintItWasMadeFrom) {
    const Tint cases[] = {Tint{}, Tint{1, 0.3, 0.3, 160, 0, 0}, Tint{0.5, 0.5, 0.5, 0, 0, 0},
                          Tint{0, 0, 0, 255, 255, 255}};
    for (const Tint& t : cases) {
        const Tint back = tintOfKey(tintKey(t));
        // The key keeps multipliers and offsets in steps, so 0.3 may come back slightly off,
        // within 1/256. A second trip must give the very same key, or one tint could end up under
        // two keys.
        EXPECT_NEAR(back.rm, t.rm, 1.0 / 256);
        EXPECT_NEAR(back.gm, t.gm, 1.0 / 256);
        EXPECT_NEAR(back.ro, t.ro, 0.5);
        EXPECT_EQ(tintKey(back), tintKey(t));
    }
    // Compared exactly, without the tolerance above, so that an untinted look does not pick up a
    // slight tint on its way through the key.
    EXPECT_EQ(tintOfKey(tintKey(Tint{})), Tint{}) << "no tint stays exactly none";
    EXPECT_NE(tintKey(Tint{}), tintKey(Tint{1, 0.9, 0.9, 20, 0, 0}));
}

}  // namespace
}  // namespace kl::render
