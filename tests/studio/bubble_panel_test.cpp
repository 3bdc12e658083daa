// The speech-bubble panel: styles, switches, and typing through the text
// input into the scene record and the save store.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/memory_save_store.h"
#include "studio/studio_flow.h"

namespace kl {
namespace {

// Drives the speech-bubble panel with taps, typed keys and frame ticks on a GameHarness, then
// compares the game state with the clips on the stage. A tap changes the state and the panel at
// once, while the scene behind is redrawn on a tick. Typed keys are copied into the place's text
// on a tick, or by the tap that ends or moves typing, so several tests leave a tick out on purpose
// to check what the tap does alone. The field ontext holds the place being typed into, with 0 for
// none.
const std::string kClick = "sound myChannel4 clicksfx 1";

// The number is a place, not a character slot: preview(3, "pagenum") gives
// "chatgo/bubble3/pagenum".
std::string preview(const std::int64_t p, const std::string& part) {
    return "chatgo/bubble" + std::to_string(p) + "/" + part;
}

// A studio with places 1 and 2 filled (layout 6) and the panel open.
void openOnTwoPlaces(GameHarness& h) {
    enterStudio(h);
    chooseLayout(h, "amountbt2");
    h.tap("topbar/chatbt");
    h.tick();
}

// The layout fills places 1 to 3 and closing place 2 leaves 1 and 3, so those two must show a
// preview and a type button, while 2 and the unfilled 4 to 6 must not.
TEST(BubblePanel, OpensWithAPreviewForEachPlacedCharacterOnly) {
    GameHarness h;
    enterStudio(h);
    GameState& gs = h.gs();
    chooseLayout(h, "amountbt3");
    h.tap(poser(2, "closebt"));
    h.tick();
    gs.chatbubble[3] = 9;
    gs.ontext = 4;  // left over: every opening starts with typing off
    h.tap("topbar/chatbt");
    // No tick has run since the tap, so the opening itself must have reset the 4.
    EXPECT_EQ(gs.ontext, 0);
    EXPECT_FALSE(h.clip("chatgo/showtext").visible);
    for (std::int64_t p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        const bool placed = p == 1 || p == 3;
        EXPECT_EQ(h.clip("chatgo/bubble" + std::to_string(p)).visible, placed);
        EXPECT_EQ(h.clip("chatgo/typebt" + std::to_string(p)).visible, placed);
    }
    // The style number serves directly as the preview's frame, and the counter shows the same
    // number out of 25.
    EXPECT_EQ(h.clip(preview(3, "chatx")).frame(), 9);
    EXPECT_EQ(h.clip(preview(3, "chatx/chatx")).text, gs.chattext[3]);
    EXPECT_EQ(h.clip(preview(3, "pagenum")).text, "9/25");
    EXPECT_EQ(h.clip(preview(3, "namex/namex")).text, gs.namex[3]);
    // The name sits in two text fields; writing just one would leave them showing different names.
    EXPECT_EQ(h.clip(preview(3, "namex/namex2")).text, gs.namex[3]);
    EXPECT_EQ(h.clip("chatgo/namedisplayx").frame(), 1);
    EXPECT_EQ(h.clip("chatgo/chatdisplayx").frame(), 1);
}

TEST(BubblePanel, TheArrowsCycleThroughAllTwentyFiveStylesKeepingTheText) {
    struct Case {
        const char* arrow;
        std::int64_t from, to;
        const char* counter;
    };
    // The first two cases cross the ends, where plain adding or subtracting would give 26 or 0;
    // the other two step inside the range.
    for (const Case c : {Case{"rightbt", 25, 1, "1/25"}, Case{"leftbt", 1, 25, "25/25"}, Case{"rightbt", 7, 8, "8/25"},
                         Case{"leftbt", 7, 6, "6/25"}}) {
        SCOPED_TRACE(std::string(c.arrow) + " from " + std::to_string(c.from));
        GameHarness h;
        enterStudio(h);
        chooseLayout(h, "amountbt2");
        // Set before the panel opens, so that the opening draws the starting style.
        h.gs().chatbubble[2] = c.from;
        h.tap("topbar/chatbt");
        // Reading the sounds also clears them, which leaves only the arrow's click for the check
        // below.
        h.sounds();
        h.tap(preview(2, c.arrow));
        EXPECT_EQ(h.sounds(), std::vector<std::string>{kClick});
        EXPECT_EQ(h.gs().chatbubble[2], c.to);
        EXPECT_EQ(h.clip(preview(2, "chatx")).frame(), c.to);
        EXPECT_EQ(h.clip(preview(2, "chatx/chatx")).text, h.gs().chattext[2]);
        EXPECT_EQ(h.clip(preview(2, "pagenum")).text, c.counter);
        // A value of 2 asks for a redraw of the scene, which the next tick carries out.
        EXPECT_EQ(h.gs().updatechar, 2);
        h.tick();  // the scene behind the panel follows at once
        // In the scene the outer chatx holds both bubble and name, so the style is the frame of
        // the chatx inside it.
        EXPECT_EQ(h.clip(holder(2) + "/char/chatx/chatx").frame(), c.to);
    }
}

// Each switch is 1 for shown and 2 for hidden, and its indicator clip takes that value as its
// frame. The two are tested in opposite settings, so one hiding the other's clips would fail.
TEST(BubblePanel, TheSwitchesHideNamesAndBubblesOnTheirOwn) {
    GameHarness h;
    openOnTwoPlaces(h);
    GameState& gs = h.gs();
    h.tap("chatgo/chatdisplaybt");
    EXPECT_EQ(gs.chatdisplay, 2);
    EXPECT_EQ(h.clip("chatgo/chatdisplayx").frame(), 2);
    EXPECT_FALSE(h.clip(preview(1, "chatx")).visible);
    EXPECT_TRUE(h.clip(preview(1, "namex")).visible);
    // The arrows still step with the bubbles off.
    h.tap(preview(1, "rightbt"));
    EXPECT_EQ(gs.chatbubble[1], 2);
    h.tap("chatgo/closebt");
    h.tick();
    EXPECT_FALSE(h.clip(holder(1) + "/char/chatx/chatx").visible);
    EXPECT_TRUE(h.clip(holder(1) + "/char/chatx/namex").visible);

    h.tap("topbar/chatbt");
    // The setting outlives the panel: it is still 2 on reopening, so the next tap on this switch
    // brings the bubbles back.
    EXPECT_EQ(h.clip("chatgo/chatdisplayx").frame(), 2);
    h.tap("chatgo/namedisplaybt");
    h.tap("chatgo/chatdisplaybt");
    EXPECT_EQ(gs.namedisplay, 2);
    EXPECT_EQ(gs.chatdisplay, 1);
    EXPECT_FALSE(h.clip(preview(2, "namex")).visible);
    EXPECT_TRUE(h.clip(preview(2, "chatx")).visible);
    h.tap("chatgo/closebt");
    h.tick();
    EXPECT_TRUE(h.clip(holder(1) + "/char/chatx/chatx").visible);
    // Place 1 went from style 1 to 2 while its bubble was hidden, and the scene shows the new
    // style once bubbles return.
    EXPECT_EQ(h.clip(holder(1) + "/char/chatx/chatx").frame(), 2);
    EXPECT_FALSE(h.clip(holder(2) + "/char/chatx/namex").visible);
}

TEST(BubblePanel, TypedTextReachesItsPlaceLiveAndTheSceneOnClosing) {
    GameHarness h;
    openOnTwoPlaces(h);
    GameState& gs = h.gs();
    h.sounds();
    h.tap("chatgo/typebt2");
    EXPECT_TRUE(h.sounds().empty()) << "the type buttons make no sound";
    EXPECT_EQ(gs.ontext, 2);
    EXPECT_TRUE(h.clip("chatgo/showtext").visible);
    h.tick();
    EXPECT_EQ(gs.chattext[2], "") << "typing starts from an empty text";
    h.text.type("Hel");
    h.tick();
    EXPECT_EQ(gs.chattext[2], "Hel");
    EXPECT_EQ(h.clip(preview(2, "chatx/chatx")).text, "Hel");
    h.text.type("lo");
    h.tick();
    EXPECT_EQ(gs.chattext[2], "Hello");

    // Another type button moves typing; the place left keeps its text, the
    // keys since the last frame included.
    h.text.type("!");
    // No tick separates the key from this tap, so the tap has to fetch the waiting "!" for place 2
    // before typing moves to place 1. Otherwise the key would be lost or land in the wrong text.
    h.tap("chatgo/typebt1");
    EXPECT_EQ(gs.chattext[2], "Hello!");
    h.text.type("Yo");
    h.tick();
    EXPECT_EQ(gs.chattext[1], "Yo");
    EXPECT_EQ(gs.chattext[2], "Hello!");

    // Keys that arrive after the last frame's copy are kept by the close.
    h.text.type("!");
    h.tap("chatgo/closebt");
    EXPECT_EQ(gs.ontext, 0);
    EXPECT_EQ(gs.chattext[1], "Yo!");
    h.tick();
    // The scene keeps the text one chatx deeper than the preview does.
    EXPECT_EQ(h.clip(holder(1) + "/char/chatx/chatx/chatx").text, "Yo!");
    EXPECT_EQ(h.clip(holder(2) + "/char/chatx/chatx/chatx").text, "Hello!");
    // Keys with no box open go nowhere.
    h.text.type("lost");
    h.tick();
    EXPECT_EQ(gs.chattext[1], "Yo!");
}

// The window sends its backspace key as "\b": it takes back one whole
// character, however many bytes that character takes.
TEST(BubblePanel, TheBackspaceKeyTakesBackWholeCharacters) {
    struct Case {
        const char* typed;
        const char* text;
    };
    for (const Case c : {Case{"Hi!\b", "Hi"}, Case{"Caf\u00e9\b", "Caf"}, Case{"ok \u2728\b\b", "ok"},
                         Case{"\b\bx", "x"}, Case{"a\b\b\b", ""}}) {
        SCOPED_TRACE(c.typed);
        GameHarness h;
        openOnTwoPlaces(h);
        h.tap("chatgo/typebt1");
        h.text.type(c.typed);
        h.tick();
        EXPECT_EQ(h.gs().chattext[1], c.text);
    }
}

TEST(BubblePanel, AnArrowOrASwitchEndsTypingAndKeepsTheText) {
    for (const char* control : {"chatgo/bubble1/leftbt", "chatgo/namedisplaybt"}) {
        SCOPED_TRACE(control);
        GameHarness h;
        openOnTwoPlaces(h);
        h.tap("chatgo/typebt1");
        h.text.type("so far");
        // The keys are still waiting when the control is tapped, so ending the typing must first
        // copy "so far" into the record.
        h.tap(control);
        EXPECT_EQ(h.gs().ontext, 0);
        EXPECT_FALSE(h.clip("chatgo/showtext").visible);
        EXPECT_EQ(h.gs().chattext[1], "so far");
        h.text.type(" and more");
        h.tick();
        EXPECT_EQ(h.gs().chattext[1], "so far");
    }
}

// The typing box lives only while its panel is open on the studio: leaving
// or re-entering the studio ends typing without reaching a box that is gone.
TEST(BubblePanel, TypingEndsWithTheStudioAndKeepsWhatWasTyped) {
    {
        SCOPED_TRACE("back to the creation screen");
        GameHarness h;
        openOnTwoPlaces(h);
        h.tap("chatgo/typebt2");
        h.text.type("bye");
        // Leaving never taps the panel's close button, so the way out has to store the waiting
        // "bye" itself.
        h.tap("topbar/backbt");
        EXPECT_EQ(h.gs().ontext, 0);
        EXPECT_EQ(h.gs().chattext[2], "bye");
        settle(h, 3);
        // Typing has ended, so these keys must not reach place 2, either here or when the studio
        // is entered again.
        h.text.type("more");
        h.tick();
        h.tap("bottombar/studiobt");
        settle(h, 4);
        EXPECT_EQ(h.gs().chattext[2], "bye");
        EXPECT_EQ(h.clip(holder(2) + "/char/chatx/chatx/chatx").text, "bye");
        EXPECT_EQ(h.clip("chatgo").frame(), 1);
    }
    {
        SCOPED_TRACE("a layout chosen over the open panel");
        GameHarness h;
        openOnTwoPlaces(h);
        h.tap("chatgo/typebt1");
        h.text.type("hold");
        h.tick();
        // "hold" was copied by the tick, but " on" is still waiting when the layout is chosen;
        // both must survive to give "hold on".
        h.text.type(" on");
        h.tap("topbar/scenebt");  // the top bar stays above the panel
        h.tap("scenex/amountbt3");
        EXPECT_EQ(h.gs().ontext, 0);
        EXPECT_EQ(h.gs().chattext[1], "hold on");
        EXPECT_EQ(h.clip("chatgo").frame(), 1) << "the re-entry shows every panel closed";
        h.text.type("y");
        h.tick();
        EXPECT_EQ(h.gs().chattext[1], "hold on");
        EXPECT_EQ(h.clip(holder(1) + "/char/chatx/chatx/chatx").text, "hold on");
    }
    {
        SCOPED_TRACE("the box gone without a close");
        GameHarness h;
        openOnTwoPlaces(h);
        h.tap("chatgo/typebt1");
        h.text.type("kept");
        h.tick();
        // Sends the panel to its closed frame directly, so no close button runs and ontext still
        // says 1. The next tick has to notice that the box is gone, end typing and keep the last
        // copy, "kept", without the later "x".
        h.root().child("chatgo").gotoAndStop(1);
        h.text.type("x");
        h.tick();
        EXPECT_EQ(h.gs().ontext, 0);
        EXPECT_EQ(h.gs().chattext[1], "kept");
    }
}

TEST(BubblePanel, ClosingWithoutTypingLeavesATypedPlaceEmptyAndOthersAsStored) {
    GameHarness h;
    openOnTwoPlaces(h);
    GameState& gs = h.gs();
    const std::string third = gs.chattext[3];
    h.tap("chatgo/typebt1");
    // Closing with no key typed still copies the box, and the box started empty, so place 1 loses
    // its old text.
    h.tap("chatgo/closebt");
    EXPECT_EQ(gs.chattext[1], "");
    EXPECT_EQ(gs.chattext[2], "Wow...");
    EXPECT_EQ(gs.chattext[3], third);
    EXPECT_EQ(gs.hider, 1);
    // No tick has followed the close, so the redraw is requested but not yet done.
    EXPECT_EQ(gs.updatechar, 2);
}

// The typing box takes as many characters as the bubble holds, so the
// scene can always be uploaded; a backspace makes room again.
TEST(BubblePanel, TypingStopsAtTheBubblesLimit) {
    GameHarness h;
    openOnTwoPlaces(h);
    h.tap("chatgo/typebt2");
    h.text.type(std::string(59, 'a') + "\xC3\xA9" + "bc");
    h.tick();
    EXPECT_EQ(h.clip("chatgo/showtext/textx").text, std::string(59, 'a') + "\xC3\xA9");
    h.text.type("\bz");
    h.tick();
    h.tap("chatgo/closebt");
    EXPECT_EQ(h.gs().chattext[2], std::string(59, 'a') + "z");
}

// Whatever a player types comes back from the save store as it was typed.
TEST(BubblePanel, AnyTypedTextRoundTripsThroughTheSaveStore) {
    // As long as the bubble takes, in the widest characters.
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "\xF0\x9F\x90\xB1";
    const std::string texts[] = {
        "She said \"hi\" & 'bye' \\ <b>%20</b>;",
        "two\nlines\r\nand a tab\t",
        "Grüße, かわいい, 🐱✨",
        longText,
        "=x&y=z+%26",
    };
    for (const std::string& typed : texts) {
        SCOPED_TRACE(typed.substr(0, 30));
        GameHarness h;
        openOnTwoPlaces(h);
        h.tap("chatgo/typebt2");
        h.text.type(typed);
        h.tick();
        h.tap("chatgo/closebt");
        EXPECT_EQ(h.gs().chattext[2], typed);
        showStep(h, 22);
        h.gs().savegame = 2;
        h.tick();
        ASSERT_EQ(h.gs().savegame, 1);

        h.gs().chattext[2] = "changed";
        h.saves.restart();
        h.root().gotoAndStop("loaddata");
        EXPECT_EQ(h.gs().chattext[2], typed);
    }
}

}  // namespace
}  // namespace kl
