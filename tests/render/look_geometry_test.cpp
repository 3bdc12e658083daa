// The renderer's arithmetic, with no device.
#include "render/look_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl::render {
namespace {

// Every shape stays inside its box at every variant frame (the picture is
// cut to the box and its pad), and a look without a shape has no outline.
TEST(LookGeometry, OutlinesStayInsideTheirBox) {
    constexpr double x = 10, y = 20, w = 80, h = 50;
    for (const Shape shape : {Shape::Rect, Shape::Round, Shape::Ellipse, Shape::Triangle, Shape::Star})
        for (const bool variant : {false, true})
            for (int frame = 1; frame <= 12; ++frame) {
                const std::vector<Pt> pts = outline(shape, x, y, w, h, variant, frame);
                ASSERT_GE(pts.size(), 3u) << static_cast<int>(shape);
                for (const Pt& p : pts) {
                    EXPECT_GE(p.x, x - 1e-9);
                    EXPECT_LE(p.x, x + w + 1e-9);
                    EXPECT_GE(p.y, y - 1e-9);
                    EXPECT_LE(p.y, y + h + 1e-9);
                }
            }
    EXPECT_TRUE(outline(Shape::None, x, y, w, h, false, 1).empty());
    // A variant's frame number changes it; a plain shape ignores the frame.
    EXPECT_NE(outline(Shape::Star, x, y, w, h, true, 3).size(), outline(Shape::Star, x, y, w, h, true, 4).size());
    EXPECT_EQ(outline(Shape::Star, x, y, w, h, false, 3).size(), outline(Shape::Star, x, y, w, h, false, 4).size());
}

TEST(LookGeometry, AMirroredBoxIsTheSameRectangleOnTheTarget) {
    const Transform mirrored = Transform{}.then(300, 50, -1, 1);
    const FRect box = targetBox(mirrored, 0, 0, 100, 40);
    EXPECT_FLOAT_EQ(box.x, 200);
    EXPECT_FLOAT_EQ(box.y, 50);
    EXPECT_FLOAT_EQ(box.w, 100);
    EXPECT_FLOAT_EQ(box.h, 40);
}

// The picture is blitted at a whole pixel; the box's corner lands on the
// quarter pixel nearest where it is, and the picture holds the box and its pad.
TEST(LookGeometry, ALookLandsOnTheQuarterPixelNearestItsBox) {
    const FRect boxes[] = {{10, 20, 50, 30}, {10.3f, 20.6f, 50.5f, 30.25f}, {-4.9f, 7.12f, 3, 3}, {639.87f, 0, 1, 719}};
    for (const FRect& box : boxes) {
        const LookPlacement at = placeLook(box);
        const float cornerX = static_cast<float>(at.originX) + box.x + at.shift.x;
        const float cornerY = static_cast<float>(at.originY) + box.y + at.shift.y;
        EXPECT_FLOAT_EQ(cornerX, std::round(box.x * 4) / 4) << box.x;
        EXPECT_FLOAT_EQ(cornerY, std::round(box.y * 4) / 4) << box.y;
        EXPECT_EQ(at.phaseX, static_cast<int>(std::lround((cornerX - std::floor(cornerX)) * 4)));
        EXPECT_GE(static_cast<float>(at.pictureW), box.x + at.shift.x + box.w + lookPad);
        EXPECT_GE(static_cast<float>(at.pictureH), box.y + at.shift.y + box.h + lookPad);
        EXPECT_EQ(at.w8, static_cast<int>(std::lround(box.w * 8)));
    }
    // Moved by whole pixels it is the same picture.
    const LookPlacement a = placeLook({10.3f, 20.6f, 50, 30}), b = placeLook({110.3f, 40.6f, 50, 30});
    EXPECT_EQ(a.phaseX, b.phaseX);
    EXPECT_EQ(a.pictureW, b.pictureW);
    EXPECT_EQ(b.originX - a.originX, 100);
}

TEST(LookGeometry, TintsComposeAsTheyApplyOneInsideTheOther) {
    const Tint outer{0.5, 1, 2, 10, 0, -20}, inner{2, 0.5, 1, 4, 30, 0};
    const Rgba c{100, 50, 20, 255};
    const Rgba once = paint(c, compose(outer, inner), 1.0);
    // Inner first, then outer, without rounding between them.
    const auto apply = [](const double v, const double m, const double o) { return v * m + o; };
    EXPECT_EQ(once.r, channel(apply(apply(100, 2, 4), 0.5, 10)));
    EXPECT_EQ(once.g, channel(apply(apply(50, 0.5, 30), 1, 0)));
    EXPECT_EQ(once.b, channel(apply(apply(20, 1, 0), 2, -20)));
    EXPECT_EQ(paint(Rgba{250, 5, 0, 255}, Tint{2, 1, 1, 0, -10, 0}, 0.5), (Rgba{255, 0, 0, 128})) << "clamped";
    EXPECT_EQ(unpacked(packed(Rgba{1, 2, 3, 4})), (Rgba{1, 2, 3, 4}));
}

TEST(LookGeometry, ThePaletteWrapsAndNeighboursDiffer) {
    const int n = paletteSize();
    EXPECT_EQ(paletteColour(1), paletteColour(1 + n));
    EXPECT_EQ(paletteColour(0), paletteColour(n));
    EXPECT_EQ(paletteColour(-1), paletteColour(n - 1));
    for (int f = 1; f < n; ++f) EXPECT_NE(paletteColour(f), paletteColour(f + 1)) << f;
}

TEST(LookGeometry, EqualLooksHashAlikeAndAMirrorIsAnotherPicture) {
    const LookKey a{Shape::Round, 0, 400, 240, 1, 2, 0xff0000ff, 0, true, false, false};
    LookKey b = a;
    EXPECT_EQ(LookKeyHash{}(a), LookKeyHash{}(b));
    b.mirrorX = true;
    EXPECT_NE(a, b);
    EXPECT_NE(LookKeyHash{}(a), LookKeyHash{}(b));
}

// A turned look's art is keyed by its turn in sixteenths of a degree, once
// round, and placed from the whole pixel its middle's quarter pixel is in.
TEST(LookGeometry, TurnedArtIsPlacedFromTheQuarterPixelOfItsMiddle) {
    const struct Case {
        double degrees, x, y;
        int turn, pivotX, pivotY, phaseX, phaseY;
    } cases[] = {
        {-10, 623.24, 426.25, 350 * turnSteps, 623, 426, 1, 1},
        {90, 10.9, -0.3, 90 * turnSteps, 11, -1, 0, 3},
        {370.03, 0.0, 7.5, 10 * turnSteps, 0, 7, 0, 2},
        {0.01, 3.2, 3.2, 0, 3, 3, 1, 1},  // as good as upright
        {-0.02, 3.2, 3.2, 0, 3, 3, 1, 1},
    };
    for (const Case& k : cases) {
        const ArtTurnPlace p = placeTurnedArt(k.degrees, k.x, k.y);
        SCOPED_TRACE(k.degrees);
        EXPECT_EQ(p.turn, k.turn);
        EXPECT_EQ(p.pivotX, k.pivotX);
        EXPECT_EQ(p.pivotY, k.pivotY);
        EXPECT_EQ(p.phaseX, k.phaseX);
        EXPECT_EQ(p.phaseY, k.phaseY);
    }
    ArtKey a, b;
    a.turn = 90 * turnSteps;
    b.turn = 91 * turnSteps;
    EXPECT_NE(ArtKeyHash{}(a), ArtKeyHash{}(b)) << "another turn is another picture";
}

TEST(LookGeometry, OnlyLowIsTheCheaperQuality) {
    EXPECT_EQ(qualityOf("low"), Quality::Low);
    for (const char* other : {"high", "", "LOW", "medium"}) EXPECT_EQ(qualityOf(other), Quality::High) << other;
}

}  // namespace
}  // namespace kl::render
