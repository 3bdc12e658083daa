// The thirty layouts through the chooser's own buttons, and what the redraw
// makes of them: places, facings and the scale of each place.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "studio/studio_flow.h"

namespace kl {
namespace {

struct Row {
    const char* button;
    std::int64_t scene, places;
    std::array<std::int64_t, 6> flips;  // 0: not written by the choice
};

// clang-format off
constexpr Row kRows[] = {
    {"amountbt1", 1, 1, {1, 0, 0, 0, 0, 0}},          {"amountbt11", 2, 1, {1, 0, 0, 0, 0, 0}},
    {"amountbt111", 3, 1, {2, 0, 0, 0, 0, 0}},        {"amountbt1111", 4, 1, {1, 0, 0, 0, 0, 0}},
    {"amountbt11111", 5, 1, {2, 0, 0, 0, 0, 0}},      {"amountbt2", 6, 2, {1, 2, 0, 0, 0, 0}},
    {"amountbt22", 7, 2, {1, 2, 0, 0, 0, 0}},         {"amountbt222", 8, 2, {1, 2, 0, 0, 0, 0}},
    {"amountbt2222", 9, 2, {1, 1, 0, 0, 0, 0}},       {"amountbt22222", 10, 2, {1, 2, 0, 0, 0, 0}},
    {"amountbt3", 11, 3, {1, 1, 2, 0, 0, 0}},         {"amountbt33", 12, 3, {2, 1, 1, 0, 0, 0}},
    {"amountbt333", 13, 3, {1, 1, 2, 0, 0, 0}},       {"amountbt3333", 14, 3, {1, 2, 2, 0, 0, 0}},
    {"amountbt33333", 15, 3, {2, 1, 1, 0, 0, 0}},     {"amountbt4", 16, 4, {1, 1, 2, 2, 0, 0}},
    {"amountbt44", 17, 4, {1, 1, 2, 2, 0, 0}},        {"amountbt444", 18, 4, {1, 1, 2, 2, 0, 0}},
    {"amountbt4444", 19, 4, {1, 2, 2, 2, 0, 0}},      {"amountbt44444", 20, 4, {1, 2, 1, 2, 0, 0}},
    {"amountbt5", 21, 5, {1, 1, 1, 1, 1, 0}},         {"amountbt55", 22, 5, {1, 1, 1, 2, 2, 0}},
    {"amountbt555", 23, 5, {1, 1, 1, 2, 2, 0}},       {"amountbt5555", 24, 5, {1, 1, 2, 2, 2, 0}},
    {"amountbt55555", 25, 5, {1, 1, 1, 1, 1, 0}},     {"amountbt6", 26, 6, {1, 1, 1, 1, 1, 1}},
    {"amountbt66", 27, 6, {1, 2, 1, 2, 1, 2}},        {"amountbt666", 28, 6, {1, 1, 1, 2, 2, 2}},
    {"amountbt6666", 29, 6, {1, 1, 2, 2, 2, 2}},      {"amountbt66666", 30, 6, {1, 1, 1, 2, 2, 1}},
};
// clang-format on

// One and two places share a scale.
double scaleFor(const std::int64_t places) {
    constexpr double k[] = {1.279, 1.279, 1.256, 1.182, 1.089, 1.044};
    return k[places - 1];
}

TEST(LayoutChooser, EveryLayoutButtonWritesItsRowAndTheRedrawFacesAndScalesItsPlaces) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.button);
        // Facings that the choice must leave alone, and a character that
        // every choice replaces.
        for (std::int64_t p = 1; p <= 6; ++p) gs.charflip[p] = 1;
        gs.studioslot[1] = 9;
        for (std::int64_t p = row.places + 1; p <= 6; ++p) gs.charflip[p] = 2;
        h.sounds();
        chooseLayout(h, row.button);
        // The scene button's click, then the layout button's.
        EXPECT_EQ(h.sounds(), std::vector<std::string>(2, "sound myChannel4 clicksfx 1"));
        EXPECT_EQ(gs.studioscene, row.scene);
        EXPECT_EQ(gs.studioamount, row.places);
        EXPECT_EQ(h.clip("studio").frame(), row.scene);
        EXPECT_EQ(h.clip("studio/glow").frame(), row.scene);
        EXPECT_EQ(gs.hider, 1);
        EXPECT_EQ(h.clip("scenex").frame(), 1);
        for (std::int64_t p = 1; p <= 6; ++p) {
            SCOPED_TRACE(p);
            const std::int64_t flip = row.flips[static_cast<std::size_t>(p - 1)];
            EXPECT_EQ(gs.studioslot[p], p <= row.places ? p : 0);
            EXPECT_EQ(gs.charflip[p], flip == 0 ? 2 : flip);
            if (p > row.places) {
                EXPECT_FALSE(h.exists(holder(p)));
                continue;
            }
            const double sign = flip == 2 ? -1 : 1;
            EXPECT_DOUBLE_EQ(h.clip(holder(p)).scaleX, sign * scaleFor(row.places));
            EXPECT_DOUBLE_EQ(h.clip(holder(p) + "/char/chatx").scaleX, sign);
            EXPECT_DOUBLE_EQ(h.clip(holder(p) + "/midpet/chatx").scaleX, sign * 1.1);
            EXPECT_TRUE(h.clip(holder(p)).visible);
            EXPECT_TRUE(h.clip(poser(p, "posea")).visible);
        }
    }
}

TEST(LayoutChooser, OpensOnTheCurrentLayoutAndItsCloseButtonChangesNothingElse) {
    GameHarness h;
    enterStudio(h);
    chooseLayout(h, "amountbt444");
    h.tap("topbar/scenebt");
    EXPECT_EQ(h.gs().hider, 3);
    EXPECT_EQ(h.clip("scenex/scenex").frame(), 18);
    h.gs().updatechar = 1;
    h.tap("scenex/closebt");
    EXPECT_EQ(h.clip("scenex").frame(), 1);
    EXPECT_EQ(h.gs().hider, 1);
    EXPECT_EQ(h.gs().updatechar, 1);
    EXPECT_EQ(h.gs().studioscene, 18);
}

TEST(LayoutChooser, AChoiceKeepsTheBubblesWithTheirPlacesAndTheBackdrop) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    gs.chatbubble[1] = 17;
    gs.chattext[1] = "still mine";
    gs.studiobg = 99;
    chooseLayout(h, "amountbt2");
    EXPECT_EQ(h.clip(holder(1) + "/char/chatx/chatx").frame(), 17);
    EXPECT_EQ(h.clip(holder(1) + "/char/chatx/chatx/chatx").text, "still mine");
    EXPECT_EQ(gs.studiobg, 99);
    // The same layout again resets its places.
    gs.studioslot[1] = 7;
    chooseLayout(h, "amountbt2");
    EXPECT_EQ(gs.studioslot[1], 1);
    EXPECT_EQ(gs.studioslot[2], 2);
}

// A mirrored place mirrors the figure about its feet: what the art puts to
// the right of the holder stands to its left, and is hit there; the bubble
// holder's own mirror makes its text read forwards.
TEST(SceneDrawing, AMirroredFigureDrawsAndHitTestsMirrored) {
    GameHarness h;
    enterStudio(h);
    chooseLayout(h, "amountbt2");  // place 2 faces left
    Clip& facing = h.clip(holder(1));
    Clip& mirrored = h.clip(holder(2));
    ASSERT_GT(facing.scaleX, 0);
    ASSERT_LT(mirrored.scaleX, 0);

    for (Clip* const figure : {&facing, &mirrored}) {
        const bool flipped = figure->scaleX < 0;
        SCOPED_TRACE(flipped ? "mirrored" : "as drawn");
        Clip& hand = figure->find("char/hand");
        const Clip::Point centre = hand.localToStage({hand.width / 2, hand.height / 2});
        const double feet = figure->localToStage({0, 0}).x;
        const Affine turn = hand.placement();  // the pose may turn the hand
        const double art = hand.parent()
                               ->localToStage({turn.a * hand.width / 2 + turn.c * hand.height / 2 + turn.tx,
                                               turn.b * hand.width / 2 + turn.d * hand.height / 2 + turn.ty})
                               .x;
        EXPECT_NEAR(centre.x, art, 1e-6);
        // The art's hand lies right of the body's centre line.
        EXPECT_EQ(centre.x > feet, !flipped);
        EXPECT_TRUE(hand.hitTestLocal(hand.stageToLocal(centre)));
        const Clip::Point across{2 * feet - centre.x, centre.y};
        EXPECT_FALSE(hand.hitTestLocal(hand.stageToLocal(across)));

        Clip& text = figure->find("char/chatx/chatx/chatx");
        const Clip::Point left = text.localToStage({0, 0}), right = text.localToStage({text.width, 0});
        EXPECT_LT(left.x, right.x) << "bubble text reads left to right";
    }
    // The bubble stands beside the head on the mirrored side.
    const double headX = mirrored.find("char/head").localToStage({0, 0}).x;
    const double bubbleX = mirrored.find("char/chatx").localToStage({0, 0}).x;
    EXPECT_LT(bubbleX, headX);
}

// The bubble follows the head of the pose on show, and for a lone pet the
// marker of that pet's frame; a mirrored place keeps both readable.
TEST(SceneDrawing, BubblesStandByTheHeadOfThePoseOrAtTheLonePetsMarker) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    chooseLayout(h, "amountbt2");
    for (const std::int64_t pose : {1, 81, 113}) {
        SCOPED_TRACE(pose);
        gs.pose[1] = pose;
        h.clip(holder(1) + "/char/chatx").y = 999;
        gs.updatechar = 2;
        h.tick();
        const Clip& head = h.clip(holder(1) + "/char/head");
        const Clip& bubble = h.clip(holder(1) + "/char/chatx");
        EXPECT_DOUBLE_EQ(bubble.x, head.x + 10);
        EXPECT_DOUBLE_EQ(bubble.y, head.y - 110);
    }
    EXPECT_NE(h.clip(holder(1) + "/char/head").y, -252) << "the art moves the head in this pose";

    gs.peton[2] = 4;
    gs.pet[2] = 105;
    h.clip(holder(2) + "/midpet/chatx").x = 999;  // the redraw puts it back
    gs.updatechar = 2;
    h.tick();
    Clip& figure = h.clip(holder(2));
    EXPECT_FALSE(figure.child("char").visible);
    ASSERT_TRUE(figure.child("midpet").visible);
    const Clip& origin = figure.find("midpet/chatorigin");
    const Clip& petBubble = figure.find("midpet/chatx");
    EXPECT_FALSE(origin.visible);
    EXPECT_TRUE(petBubble.visible);
    EXPECT_DOUBLE_EQ(petBubble.x, origin.x);
    EXPECT_DOUBLE_EQ(petBubble.y, origin.y);
    EXPECT_EQ(figure.find("midpet/chatx/namex/namex").text, gs.namex[2]);
    EXPECT_EQ(figure.find("midpet/chatx/chatx/chatx").text, gs.chattext[2]);
    EXPECT_LT(figure.scaleX, 0);
    EXPECT_GT(figure.scaleX * petBubble.scaleX, 0) << "mirrored back";
    EXPECT_FALSE(figure.find("pet/chatx").visible);
    EXPECT_FALSE(figure.find("backpet/chatx").visible);
}

// Only a stored or downloaded scene can hold these; the studio shows
// something and goes on, panels included.
TEST(SceneDrawing, ValuesOutsideTheirRangesDrawWithoutFailing) {
    struct Case {
        std::int64_t scene, places, slot, flip, bubble, backdrop;
    };
    for (const Case c : {Case{1, 6, 13, 5, 0, 0}, Case{99, 9, -1, 0, 99, 500}, Case{0, -3, 12, 2, 26, -7},
                         Case{30, 2, 0, 1, -5, 162}}) {
        SCOPED_TRACE(c.scene * 1000 + c.places);
        GameHarness h;
        enterStudio(h);
        GameState& gs = h.gs();
        gs.studioscene = c.scene;
        gs.studioamount = c.places;
        gs.studiobg = c.backdrop;
        for (std::int64_t p = 1; p <= 6; ++p) {
            gs.studioslot[p] = p == 1 ? c.slot : p;
            gs.charflip[p] = c.flip;
            gs.chatbubble[p] = c.bubble;
        }
        gs.updatechar = 2;
        EXPECT_NO_THROW(h.tick());
        EXPECT_EQ(gs.updatechar, 1);
        for (const char* button : {"topbar/chatbt", "topbar/facebt", "topbar/backdropbt", "topbar/scenebt"}) {
            SCOPED_TRACE(button);
            EXPECT_NO_THROW({
                h.tap(button);
                h.tick(2);
            });
            Clip& main = h.root();
            for (const char* panel : {"chatgo", "facego", "backdrops", "scenex"}) main.child(panel).gotoAndStop(1);
            gs.hider = 1;
        }
    }
}

}  // namespace
}  // namespace kl

namespace kl {
namespace {

// Where a clip's box lands on the stage, mirrored or not.
struct Span {
    double left, top, right, bottom;
};
Span onStage(const Clip& c) {
    const Clip::Point a = c.localToStage({0, 0}), b = c.localToStage({c.width, c.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Every layout keeps its figures, their pets and their bubbles on the
// picture, in both facings: the tallest characters in the pose that lifts
// the head most, and the top bar leaves a bubble of a middle-sized one in
// sight. The left bar and its toggle cover no figure.
TEST(SceneDrawing, EveryLayoutKeepsItsFiguresPetsAndBubblesInSight) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    const double leftBarEdge = onStage(h.clip("hidebotbt")).right;
    const double topBarEdge = onStage(h.clip("topbar")).bottom;
    for (const Row& row : kRows) {
        chooseLayout(h, row.button);
        for (const std::int64_t facing : {1, 2}) {
            for (const auto& [height, pose] : {std::pair<std::int64_t, std::int64_t>{5, 113}, {3, 1}}) {
                for (std::int64_t s = 1; s <= 6; ++s) {
                    gs.heightx[s] = height;
                    gs.pose[s] = pose;
                    gs.peton[s] = 1;
                    gs.charflip[s] = facing;
                }
                gs.updatechar = 2;
                h.tick();
                for (std::int64_t p = 1; p <= row.places; ++p) {
                    SCOPED_TRACE(std::string(row.button) + " place " + std::to_string(p) + " facing " +
                                 std::to_string(facing) + " height " + std::to_string(height));
                    const Span bubble = onStage(h.clip(holder(p) + "/char/chatx/chatx"));
                    const Span pet = onStage(h.clip(holder(p) + "/pet"));
                    const Span hand = onStage(h.clip(holder(p) + "/char/hand"));
                    const Span backhand = onStage(h.clip(holder(p) + "/char/backhand"));
                    EXPECT_GE(std::min({bubble.left, pet.left}), 0);
                    EXPECT_LE(std::max({bubble.right, pet.right}), 1280);
                    EXPECT_GE(bubble.top, height == 5 ? 0 : topBarEdge);
                    EXPECT_GE(std::min(hand.left, backhand.left), leftBarEdge);
                }
            }
        }
    }
}

}  // namespace
}  // namespace kl
