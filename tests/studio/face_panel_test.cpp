// The face panel: its presses change the placed characters themselves, and
// the head previews follow once on the next frame.
#include <gtest/gtest.h>

#include <string>

#include "studio/studio_flow.h"

namespace kl {
namespace {

// Presses the buttons of the face panel and checks that they change the character standing in a
// place, not the character whose slot number equals the place. The tests therefore put slot 5 in
// place 2 and keep slot 2 as a control. A press writes the attribute at once; the row's head and
// label, the hidden scene and the left bar's portrait are checked after a tick. The clip facee
// does the one-time refresh of the rows and then detaches itself.
std::string row(const std::int64_t n, const std::string& part) {
    return "facego/face" + std::to_string(n) + "/" + part;
}

TEST(FacePanel, ShowsARowForEachOccupiedPlace) {
    GameHarness h;
    enterStudio(h);
    chooseLayout(h, "amountbt3");
    h.tap(poser(2, "closebt"));
    h.tick();
    h.tap("topbar/facebt");
    // The value is 3 while a panel covers the scene, and closing puts it back to 1.
    EXPECT_EQ(h.gs().hider, 3);
    for (std::int64_t n = 1; n <= 6; ++n)
        EXPECT_EQ(h.clip("facego/face" + std::to_string(n)).visible, n == 1 || n == 3) << n;
}

TEST(FacePanel, PressesWriteTheSlotStandingInThePlaceAndWrapAtTheirEnds) {
    struct Case {
        const char* button;
        const char* attribute;
        std::int64_t from, to;
        const char* label;  // of the row, after the press (and the refresh)
        const char* labelField;
    };
    // Stepping past the end returns to 1, and so does a value already beyond it: eyebrow 9 goes to
    // 1, as 7 does. Going left wraps only at 1, so eyes 150 becomes 149, still above the 112 of
    // its label, while going right from 150 gives 1.
    const Case cases[] = {
        {"eyebrowbt", "eyebrows", 3, 4, "Eyebrow.4", "eyebrownum"},
        {"eyebrowbt", "eyebrows", 7, 1, "Eyebrow.1", "eyebrownum"},
        {"eyebrowbt", "eyebrows", 9, 1, "Eyebrow.1", "eyebrownum"},
        {"blushbt", "blush", 1, 2, "Blush.Med", "blushnum"},
        {"blushbt", "blush", 3, 4, "Blush.None", "blushnum"},
        {"blushbt", "blush", 4, 1, "Blush.Low", "blushnum"},
        {"eyeleftbt", "eyes", 1, 112, "Eyes.112/112", "eyenum"},
        {"eyerightbt", "eyes", 112, 1, "Eyes.1/112", "eyenum"},
        {"eyeleftbt", "eyes", 150, 149, "Eyes.149/112", "eyenum"},
        {"eyerightbt", "eyes", 150, 1, "Eyes.1/112", "eyenum"},
        {"mouthleftbt", "mouth", 1, 80, "Mouth.80/80", "mouthnum"},
        {"mouthrightbt", "mouth", 80, 1, "Mouth.1/80", "mouthnum"},
        {"mouthrightbt", "mouth", 40, 41, "Mouth.41/80", "mouthnum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        GameHarness h;
        enterStudio(h);
        chooseLayout(h, "amountbt2");
        placeSlotIn(h, 5, 2);
        GameState& gs = h.gs();
        // The attribute's name and the slot number form the key, such as "eyes5". The panel opens
        // afterwards, so it starts from this value.
        h.game().set(std::string(c.attribute) + "5", Value(c.from));
        const Value slotTwo = *h.game().get(std::string(c.attribute) + "2");
        h.tap("topbar/facebt");
        h.tick();
        h.sounds();
        h.tap(row(2, c.button));
        EXPECT_EQ(h.sounds(), std::vector<std::string>{"sound myChannel4 clicksfx 1"});
        EXPECT_EQ(*h.game().get(std::string(c.attribute) + "5"), Value(c.to));
        // Place 2 holds slot 5, so a press that used the place number as a slot would change this
        // one instead.
        EXPECT_EQ(*h.game().get(std::string(c.attribute) + "2"), slotTwo);
        EXPECT_EQ(gs.updatechar, 2);
        h.tick();
        EXPECT_EQ(h.clip(row(2, c.labelField)).text, c.label);
    }
}

TEST(FacePanel, ThePreviewsAndTheSceneFollowOnTheNextFrame) {
    GameHarness h;
    enterStudio(h);
    chooseLayout(h, "amountbt2");
    GameState& gs = h.gs();
    placeSlotIn(h, 5, 2);
    gs.peton[5] = 4;       // a lone pet in the scene, still a head here
    gs.eyebrowonx[5] = 2;  // only eyebrow 1 shows
    // Slot 2 differs from slot 5 here, which exposes a preview that looks up its character by
    // place number.
    gs.eyebrowonx[2] = 1;
    gs.mouth[5] = 10;
    h.tap("topbar/facebt");
    // Opening the panel queues the first refresh in the same way as a press does, so the heads are
    // drawn on the next tick.
    EXPECT_TRUE(h.stage().attached("facee"));
    h.tick();
    EXPECT_FALSE(h.stage().attached("facee")) << "drawn once, then detached";
    EXPECT_EQ(h.clip(row(2, "head/mouth")).frame(), 10);
    EXPECT_TRUE(h.clip(row(2, "head")).visible);
    EXPECT_TRUE(h.clip(row(2, "head/eyebrow1")).visible);
    EXPECT_FALSE(h.clip(row(2, "head/eyebrow2")).visible);
    EXPECT_EQ(h.clip(row(2, "mouthnum")).text, "Mouth.10/80");

    // Two presses in one frame: both apply, the preview is drawn once.
    h.tap(row(2, "mouthrightbt"));
    h.tap(row(2, "mouthrightbt"));
    // Both presses count from the stored value, 10 to 11 to 12, although the preview still shows
    // 10.
    EXPECT_EQ(gs.mouth[5], 12);
    EXPECT_EQ(h.clip(row(2, "head/mouth")).frame(), 10) << "not before the next frame";
    h.tick();
    EXPECT_EQ(h.clip(row(2, "head/mouth")).frame(), 12);
    EXPECT_EQ(h.clip(holder(2) + "/char/head/mouth").frame(), 12) << "the hidden scene is redrawn too";

    h.tap("facego/closebt");
    EXPECT_EQ(gs.hider, 1);
    EXPECT_EQ(h.clip("facego").frame(), 1);
    h.tick();
    EXPECT_TRUE(h.clip("studio").visible);
    // The character's own portrait on the left bar shows the change.
    EXPECT_EQ(h.clip("leftbar/slot5/head/mouth").frame(), 12);
}

TEST(FacePanel, APressAndACloseInOneFrameDropTheRefreshQuietly) {
    GameHarness h;
    enterStudio(h);
    chooseLayout(h, "amountbt2");
    h.tap("topbar/facebt");
    h.tick();
    h.tap(row(1, "blushbt"));
    // The press has queued a refresh, and this close takes the rows away before it runs. The next
    // tick must cope with the missing rows and still detach facee, or it would stay attached.
    h.tap("facego/closebt");
    h.tick();
    EXPECT_FALSE(h.stage().attached("facee"));
    EXPECT_EQ(h.clip("facego").frame(), 1);
}

}  // namespace
}  // namespace kl
