// What a player trips over walking the screens: controls drawn over each
// other, a sheet that lets taps through to the page under it, text running
// under a close button, counters without a sign of what they count, art
// poking out of its panel or sinking under the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/renderer.h"
#include "editor/editor_panel.h"
#include "game/screen_table.h"
#include "online/online_panels.h"
#include "platform/runtime/clip.h"
#include "progression/gacha_flow.h"
#include "render/look_geometry.h"
#include "rules/stage_values.h"
#include "studio/studio_flow.h"
#include "studio/studio_layouts.h"
#include "support/layout_checks.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

// The box is copied when the clip is visited and does not follow it afterwards. Collect the
// controls again after a tap or a tick.
struct Control {
    std::string path;
    Box box;
};

// The pressable controls on show under `clip`.
void pressable(const Clip& clip, std::vector<Control>& out) {
    // A hidden clip ends the walk for all it holds, whatever the children's own `visible` says. A
    // clip that is shown but takes no taps is left out of the list, while its children are still
    // visited.
    if (!clip.visible) return;
    if (clip.hasHandlers() && clip.takesInputNow() && onStage(clip.stageBox()))
        out.push_back({clip.path(), clip.stageBox()});
    for (const auto& child : clip.children()) pressable(*child, out);
}

// Two controls of which a tap on the shared strip reaches only one.
std::vector<std::string> overlapping(Clip& root) {
    std::vector<Control> controls;
    pressable(root, controls);
    std::vector<std::string> found;
    // `j` starts after `i`, so a pair is reported once and no control is compared with itself. A
    // pressable clip inside another pressable clip counts as a pair too.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (overlap(controls[i].box, controls[j].box)) found.push_back(controls[i].path + " / " + controls[j].path);
    return found;
}

// The start that most editor tests share: the creation screen with the tutorial at 22, its
// finished state, so that no tutorial step stands in the way. The tick lets the game act on the
// changed number before a test looks.
struct Creation {
    GameHarness h;
    Creation() {
        enterCreation(h);
        h.gs().tutorial = 22;
        h.tick();
    }
    // Two ticks after the tap let the page or panel it opens appear, so boxes read next belong to
    // the new view.
    void tap(const std::string& path) {
        h.tap(path);
        h.tick(2);
    }
};

// Goes through the page table, so a page added there is covered without touching this test. A page
// with a sub-tab is reached by way of the face tab, whose top row holds the sub-tabs.
TEST(ScreenWalk, NoEditorPageDrawsOneControlOverAnother) {
    Creation c;
    for (const PageSpec& page : editorPages()) {
        if (!page.tab.empty()) c.tap("rightbar/" + std::string(page.tab));
        if (!page.subTab.empty()) {
            c.tap("rightbar/facebt");
            c.tap("char/topface/" + std::string(page.subTab));
        }
        // Without this a tab that failed to open its page would leave the former page to be
        // measured under the new name.
        ASSERT_EQ(c.h.clip("char").frame(), page.panelFrame) << page.name;
        // Comparing with an empty list, and not just testing for emptiness, makes a failure print
        // the overlapping pairs.
        EXPECT_EQ(overlapping(c.h.clip("char")), std::vector<std::string>{}) << page.name;
    }
    c.tap("char/gachashowbt");
    ASSERT_EQ(c.h.clip("char").frame(), kCardViewFrame);
    EXPECT_EQ(overlapping(c.h.clip("char")), std::vector<std::string>{}) << "the card view";
}

TEST(ScreenWalk, EditorPagesKeepTheirControlsInsideThePanelArt) {
    Creation c;
    // Copied before a tab is touched. The ordinary pages are all held against this one box, even
    // if a page changes the size of `char` itself.
    const Box narrow = c.h.clip("char").stageBox();
    // This local name hides the free function `inside` within the test. It uses `insideRounded`,
    // so a control in a corner has to clear the panel's curve as well.
    auto inside = [&c](const Box& panel, const std::string& page) {
        std::vector<Control> controls;
        pressable(c.h.clip("char"), controls);
        for (const Control& control : controls)
            EXPECT_TRUE(insideRounded(control.box, panel)) << page << " " << control.path;
    };
    for (const PageSpec& page : editorPages()) {
        if (!page.tab.empty()) c.tap("rightbar/" + std::string(page.tab));
        if (!page.subTab.empty()) {
            c.tap("rightbar/facebt");
            c.tap("char/topface/" + std::string(page.subTab));
        }
        inside(narrow, std::string(page.name));
    }
    // The wide body page draws a panel of its own into the room the tab bar leaves.
    c.tap("rightbar/bodybt");
    c.tap("char/expandbt");
    ASSERT_EQ(c.h.clip("char").frame(), 7);
    // The wide page is measured against its own panel, since its controls may go beyond the narrow
    // box. The panel has to reach at least 150 units further right and still be on the stage.
    const Box wide = c.h.clip("char/widepanel").stageBox();
    EXPECT_GE(wide.x + wide.w, narrow.x + narrow.w + 150);
    EXPECT_TRUE(onStage(wide));
    inside(wide, "the wide body page");
    EXPECT_EQ(overlapping(c.h.clip("char")), std::vector<std::string>{}) << "the wide body page";
}

TEST(ScreenWalk, ThePartNumberSheetHoldsThePageUnderIt) {
    Creation c;
    c.tap("rightbar/profilebt");
    // The state before the sheet opens: page, slot and wallpaper. The loop compares with these
    // after each tap, so one that got through shows as a change in whichever of them it touched.
    const int profile = c.h.clip("char").frame();
    const std::int64_t slot = c.h.gs().slot;
    const std::int64_t wallpaper = c.h.gs().wallpaper[slot];
    c.tap("char/numbersbt");
    ASSERT_EQ(c.h.clip("numbers").frame(), 2);

    // Where the tabs and the wallpapers are, under the sheet.
    for (const char* under : {"rightbar/bodybt", "char/bgbt5", "rightbar/hatsbt"}) {
        const Box b = c.h.clip(under).stageBox();
        // The tap goes to a position and not to a named clip, so whatever is on top at that point
        // receives it. That is what lets the open sheet hold it back.
        c.h.tapAt(b.x + b.w / 2, b.y + b.h / 2);
        c.h.tick(2);
        EXPECT_EQ(c.h.gs().slot, slot) << under;
        EXPECT_EQ(c.h.gs().wallpaper[slot], wallpaper) << under;
        EXPECT_EQ(c.h.clip("char").frame(), profile) << under;
        EXPECT_EQ(c.h.gs().mapx, mapxOf(ScreenId::Creation)) << under;
        // The sheet also has to stay open, otherwise the next tap would land on the bare page and
        // prove nothing.
        EXPECT_EQ(c.h.clip("numbers").frame(), 2) << under;
    }
    c.tap("numbers/closebt");
    EXPECT_EQ(c.h.clip("numbers").frame(), 1);
    // The counter-check: the same tab that did nothing under the sheet works once it is closed. So
    // the taps above were held back by the sheet, not by a dead tab.
    c.tap("rightbar/bodybt");
    EXPECT_NE(c.h.clip("char").frame(), profile) << "closed, the tabs take taps again";
}

TEST(ScreenWalk, CreditPagesKeepTheirTextClearOfTheCloseButton) {
    Creation c;
    c.tap("topbar/optionsbt");
    // The empty name stands for the page that the credits open with, and the other two are reached
    // by buttons on it. Each round closes the credits and opens them again, so it starts from that
    // first page.
    for (const char* page : {"", "betabt", "musicbt"}) {
        c.tap("optionsx/creditsbt");
        if (*page) c.tap("optionsx/credits/" + std::string(page));
        EXPECT_FALSE(
            overlap(c.h.clip("optionsx/credits/page").stageBox(), c.h.clip("optionsx/credits/closebt").stageBox()))
            << (*page ? page : "credits");
        c.tap("optionsx/credits/closebt");
    }
}

TEST(ScreenWalk, TheSideBarScreensMarkWhatTheirCountersCount) {
    Creation c;
    for (const ScreenId screen : {ScreenId::Gacha, ScreenId::ArenaSelect}) {
        enterScreen(c.h, mapgoOf(screen), mapxOf(screen));
        ASSERT_EQ(c.h.gs().mapx, mapxOf(screen));
        // Pairs each sign with the counter it belongs to. A sign has to exist, be visible and
        // leave its number uncovered, on both screens that carry this bar.
        for (const auto& [sign, count] :
             {std::pair{"gems/gemicon", "gems/gems"}, std::pair{"tickets/t5icon", "tickets/tickets5"},
              std::pair{"tickets/t6icon", "tickets/tickets6"}}) {
            const std::string at = "topgems/";
            ASSERT_TRUE(c.h.exists(at + sign)) << labelOf(screen) << " " << sign;
            EXPECT_TRUE(c.h.clip(at + sign).visible);
            EXPECT_FALSE(overlap(c.h.clip(at + sign).stageBox(), c.h.clip(at + count).stageBox())) << sign;
        }
    }
}

TEST(ScreenWalk, TheTutorialsLayoutStepLeavesEveryLayoutInSight) {
    GameHarness h;
    enterCreation(h);
    // The step is set before the studio is entered, so that the tap on the scene button is what
    // moves it from 9 to 10.
    h.gs().tutorial = 9;
    enterScreen(h, mapgoOf(ScreenId::Studio), mapxOf(ScreenId::Studio));
    h.tap("topbar/scenebt");
    h.tick(2);
    ASSERT_EQ(h.gs().tutorial, 10);
    ASSERT_EQ(h.clip("tutorialx").frame(), 10);
    std::vector<Control> layouts;
    pressable(h.clip("scenex"), layouts);
    // The exact count matters: with an empty or partial list the loop below would pass without
    // having looked at the layouts.
    ASSERT_EQ(layouts.size(), 31U);  // thirty layouts and the close button
    // Three parts of the tutorial note against 31 controls make 93 pairs, none of which may
    // overlap.
    for (const char* part : {"notebg", "steptext", "skipbt"})
        for (const Control& layout : layouts)
            EXPECT_FALSE(overlap(h.clip(std::string("tutorialx/") + part).stageBox(), layout.box))
                << part << " over " << layout.path;
}

TEST(ScreenWalk, TheTutorialsSixPlaceStepMarksTheOneButtonItWaitsFor) {
    GameHarness h;
    enterStudio(h, 9);
    h.tap("topbar/scenebt");
    h.tick(2);
    ASSERT_EQ(h.clip("tutorialx").frame(), 10);
    const Box pointer = h.clip("tutorialx/pointer").stageBox();
    std::vector<Control> layouts;
    pressable(h.clip("scenex"), layouts);
    // Both sides are yes or no and have to agree, so this checks two things at once: the pointer
    // touches the awaited button, and it touches no other layout nor the close button.
    for (const Control& layout : layouts)
        EXPECT_EQ(overlap(pointer, layout.box), endsWith(layout.path, "/amountbt66666")) << layout.path;
    // Touching is not enough for the awaited button: its whole box has to lie within the
    // pointer's.
    EXPECT_TRUE(inside(h.clip("scenex/amountbt66666").stageBox(), pointer));
    h.tap("scenex/amountbt66666");
    EXPECT_EQ(h.gs().tutorial, 11) << "the marked button is the one the step waits for";
}

// A step that names a control calls it by the word on the control.
TEST(ScreenWalk, TheTutorialCallsEachControlByItsLabel) {
    // `step` is both the tutorial number to set and the frame its note should show. `control` is
    // the path of the button that the step tells the player to press.
    struct Step {
        std::int64_t step;
        ScreenId screen;
        const char* control;
    };
    for (const Step& at :
         {Step{5, ScreenId::Creation, "bottombar/studiobt"}, Step{9, ScreenId::Studio, "topbar/scenebt"},
          Step{12, ScreenId::Studio, "topbar/backbt"}, Step{13, ScreenId::Creation, "bottombar/arenabt"},
          Step{18, ScreenId::ArenaSelect, "leftside/gachabt"}}) {
        // A new game for each step, so that nothing done for one carries over to the next.
        GameHarness h;
        enterCreation(h);
        h.gs().tutorial = at.step;
        // The creation screen is already open, so only the other screens are entered. The step is
        // set first, so it already holds when they open.
        if (at.screen != ScreenId::Creation) enterScreen(h, mapgoOf(at.screen), mapxOf(at.screen));
        h.tick();
        ASSERT_EQ(h.clip("tutorialx").frame(), at.step);
        const Clip& control = h.clip(at.control);
        std::string scratch;
        // The label depends on the frame the control is showing, so the current frame picks the
        // look and also the wording. The result is kept as a string of its own, independent of
        // `scratch`.
        const std::string label = control.classSpec().lookAt(control.frame()).label.at(control.frame(), scratch);
        // An empty word would be found in any text, and the search below would then pass for a
        // control without a label.
        ASSERT_FALSE(label.empty()) << at.control;
        std::string text = h.clip("tutorialx/steptext").text;
        std::string word = label;
        // Both are lowered so that a capital at the start of a sentence does not matter. The
        // parameter is `unsigned char` because `tolower` is undefined for negative values, which a
        // plain `char` can hold. The failure message prints the original spelling.
        for (std::string* s : {&text, &word})
            std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_NE(text.find(word), std::string::npos)
            << at.step << ": \"" << label << "\" in \"" << h.clip("tutorialx/steptext").text << "\"";
    }
}

TEST(ScreenWalk, TheNewsPanelsKeepTheirArtInsideTheRoundedPanel) {
    Creation c;
    enterScreen(c.h, mapgoOf(ScreenId::Studio), mapxOf(ScreenId::Studio));
    c.tap("topbar/sharebt");
    Clip& panel = c.h.clip("sharestudio");
    for (const int page : {2, 3}) {
        // Jumps straight to the page instead of pressing buttons, so the test depends only on how
        // the page is laid out.
        panel.gotoAndStop(page);
        c.h.tick();
        for (const auto& child : panel.children()) {
            // Hidden parts and parts of at most one square unit are skipped, as they have no art
            // that a player could see sticking out.
            if (!child->visible || child->width * child->height <= 1) continue;
            EXPECT_TRUE(insideRounded(child->stageBox(), panel.stageBox())) << page << " " << child->path();
        }
    }
}

TEST(ScreenWalk, TheFallenPoseLiesOnTheGroundInOnePiece) {
    Creation c;
    Clip& body = c.h.clip("char/char/char");
    body.gotoAndStop("dead2");
    c.h.tick();
    const Box shadow = body.child("shadow").stageBox();
    // The middle of the shadow counts as the ground line. Stage heights grow downwards, so a
    // part's bottom is `y + h` and a larger number is lower.
    const double ground = shadow.y + shadow.h / 2;
    // Starts far above any real part. If the loop skipped them all, the check for floating would
    // fail instead of passing on nothing.
    double lowest = -1e9;
    for (const auto& part : body.children()) {
        if (part->name() == "shadow" || part->width * part->height <= 1) continue;
        const Box b = part->stageBox();
        // Together with the check after the loop this leaves a narrow band. With the ground at
        // 500, no part may end below 502 and the lowest has to reach at least 496.
        EXPECT_LE(b.y + b.h, ground + 2) << part->name() << " sinks under the ground";
        lowest = std::max(lowest, b.y + b.h);
    }
    EXPECT_GE(lowest, ground - 4) << "the figure floats";
    // The head rests against the body, not beside it.
    Box head = body.child("head").child("skinc").stageBox();
    // Widens the head by 2 on both sides, so a gap that small beside the body still counts as
    // touching. The height is left alone.
    head.x -= 2;
    head.w += 4;
    EXPECT_TRUE(overlap(head, body.child("body").stageBox()));
}

TEST(ScreenWalk, CardButtonsStayInsideTheirRoundedCards) {
    Creation c;
    // `buttons` are full paths and not children of `card`: those of the pets screen stand outside
    // `petshow`, yet have to lie on its card.
    struct Case {
        ScreenId screen;
        const char* card;
        std::vector<const char*> buttons;
    };
    for (const Case& at : {Case{ScreenId::Gacha,
                                "gachashow/gachadisplay",
                                {"gachashow/gachagembt", "gachashow/ticket5gacha", "gachashow/ticket6gacha"}},
                           Case{ScreenId::Pets, "petshow/cardback", {"equippetbt", "lbshowbt"}}}) {
        enterScreen(c.h, mapgoOf(at.screen), mapxOf(at.screen));
        ASSERT_EQ(c.h.gs().mapx, mapxOf(at.screen));
        const Box card = c.h.clip(at.card).stageBox();
        for (const char* button : at.buttons) {
            // Checked before the box, since a hidden button would pass the second check without a
            // player ever seeing it.
            ASSERT_TRUE(c.h.clip(button).visible) << button;
            EXPECT_TRUE(insideRounded(c.h.clip(button).stageBox(), card)) << button;
        }
    }
}

// ---- The placement walk: every screen and panel a player reaches, its
// words read where the renderer inks them.

// Parts that stand outside their panel because the art means them so.
const std::vector<Outside> kMeantOutside = {
    {"/closebt", "a close button may sit on the panel's rim"},
    {"menuxxx/dim", "the pause menu dims the whole battle under it"},
};

// Drives one game and gathers what is wrong with each view instead of stopping at the first fault.
// A test taps its way along, calls the checks, and at the end compares `found()` with an empty
// string. As the faults are a set, the same line from two checks appears once.
struct Walk {
    GameHarness h;
    Offscreen picture;
    std::set<std::string> faults;

    // The function it returns holds `this`, so it must not outlive the walk. Measuring through the
    // renderer gives the area the letters really cover and not the clip's box.
    InkOf ink() {
        return [this](const Clip& clip) { return picture.renderer()->textInk(clip); };
    }
    // Two ticks are enough for a panel to open. Views that move into place pass a larger number,
    // up to 60, so that they are measured at rest.
    void tap(const std::string& path, const int ticks = 2) {
        h.tap(path);
        h.tick(ticks);
    }
    // Words within `scope` (a path, "" for the whole stage) and controls and
    // pictures within each of `panels`.
    void check(const std::string& view, const std::string& scope, const std::vector<std::string>& panels = {}) {
        // An empty scope takes the whole stage. Otherwise the words outside the named clip are
        // ignored, which is how a panel is checked without the page behind it.
        Clip& root = scope.empty() ? h.root() : h.clip(scope);
        // The tap ripple passes in a moment; what it crosses is not hidden.
        Clip* const ripple = h.root().tryChild("gocir");
        const bool rippling = ripple && ripple->visible;
        // Hidden only while the words are measured and put back below, so that the check does not
        // change the game it looks at. The pointer can be null when there is no such child.
        if (ripple) ripple->visible = false;
        const Covering covering = coveredTexts(root, ink());
        for (const std::string& fault : covering.faults) faults.insert(view + ": " + fault);
        std::vector<ShownText> texts = shownTexts(root, ink());
        // Words that lie wholly covered are dropped before the remaining ones are compared, so a
        // page under an open panel does not produce clashes that nobody can see. The faults of the
        // covering itself are recorded above.
        std::erase_if(texts, [&](const ShownText& t) { return covering.hidden.count(t.path) > 0; });
        for (const std::string& fault : textFaults(texts)) faults.insert(view + ": " + fault);
        if (ripple) ripple->visible = rippling;
        // `scope` and `panels` are independent: the words can be read over the whole stage while
        // only the named panels are checked for parts sticking out.
        for (const std::string& panel : panels)
            for (const std::string& out : outsideThePanel(h.clip(panel), kMeantOutside))
                faults.insert(view + ": outside " + panel + ": " + out);
        eachShown(root, [&](const Clip& clip) {
            if (!labelInItsShape(clip)) faults.insert(view + ": the label out of its shape: " + clip.path());
        });
    }
    // A look's label inked within the star, ellipse or triangle it is
    // written on, as a player reads it.
    bool labelInItsShape(const Clip& clip) {
        // True means that there is nothing to report, so the early returns let pass whatever this
        // rule does not cover: clips without art, pictures, looks with a variant or no label,
        // other shapes, and labels that leave no ink.
        if (!hasArt(clip) || clip.pictureBytes()) return true;
        const Look& look = clip.classSpec().lookAt(clip.frame());
        if (look.label.empty() || look.variant ||
            (look.shape != Shape::Star && look.shape != Shape::Ellipse && look.shape != Shape::Triangle))
            return true;
        const std::optional<Box> inked = picture.renderer()->textInk(clip);
        if (!inked) return true;
        const Box b = clip.stageBox();
        // The outline is asked for at the clip's stage box, so its points and the ink are in the
        // same coordinates.
        const std::vector<render::Pt> edge = render::outline(look.shape, b.x, b.y, b.w, b.h, false, clip.frame());
        // Counts the edges that a line to the right of the point crosses; an odd number means
        // inside. In a triangle (50,0), (100,100), (0,100), the point (50,60) has one edge to its
        // right, at x = 80, and one to its left, at x = 20: one crossing, so inside. From (90,60)
        // there is none.
        const auto within = [&edge](const double x, const double y) {
            bool in = false;
            // `j` is the point before `i` and starts at the last one, which closes the outline.
            // The first condition lets through only edges whose ends differ in height, so the
            // division cannot be by zero.
            for (std::size_t i = 0, j = edge.size() - 1; i < edge.size(); j = i++)
                if ((edge[i].y > y) != (edge[j].y > y) &&
                    x < edge[j].x + (edge[i].x - edge[j].x) * (y - edge[j].y) / (edge[i].y - edge[j].y))
                    in = !in;
            return in;
        };
        // Glyphs leave the corners of their ink bare: the corners a quarter in.
        const double in = std::min(inked->w, inked->h) / 4;
        const Box i{inked->x + in, inked->y + in, inked->w - 2 * in, inked->h - 2 * in};
        return within(i.x, i.y) && within(i.x + i.w, i.y) && within(i.x, i.y + i.h) && within(i.x + i.w, i.y + i.h);
    }
    // The art and controls under `parent` that stand on the border of the
    // drawn box `box` (a sibling or a cousin): partly over it, partly not.
    void onTheBorder(const std::string& view, const std::string& box, const std::string& parent,
                     const std::vector<Outside>& allowed = {}) {
        const Clip& panel = h.clip(box);
        const Box outer = panel.stageBox();
        // A rounded box is judged by its curve, so a part whose corner pokes out past the rounding
        // is on the border even though it fits the plain rectangle.
        const bool rounded = panel.classSpec().lookAt(panel.frame()).shape == Shape::Round;
        eachShown(h.clip(parent), [&](const Clip& clip) {
            // Leaves out the box itself and clips that only group others. Something without art
            // still counts if it can be pressed.
            if (&clip == &panel || !(hasArt(clip) || clip.hasHandlers())) return;
            const std::string path = clip.path();
            // What the box holds is not this check's concern; that is asked of `check` by naming
            // the box among its panels.
            if (path.rfind(panel.path(), 0) == 0 && path.size() > panel.path().size()) return;
            for (const Outside& o : allowed)
                if (endsWith(path, o.path)) return;
            const Box b = clip.stageBox();
            // Three harmless cases leave here: next to no area, no contact with the box, and
            // wholly within it. What remains is partly in and partly out, or larger than the box.
            if (b.w * b.h <= 1 || overlapArea(b, outer) <= 0 || (rounded ? insideRounded(b, outer) : inside(b, outer)))
                return;
            // Wholly around the box (a backdrop or the page it sits on) is not on its border.
            if (inside(outer, b)) return;
            faults.insert(view + ": on the border of " + box + ": " + path);
        });
    }
    // Controls that take taps while `panel` is drawn over them.
    void under(const std::string& view, const std::string& panel) {
        std::vector<Control> controls;
        pressable(h.root(), controls);
        const Clip& over = h.clip(panel);
        // The panel's own controls share its path at the start and are skipped. Any other control
        // still collected would take a tap, so overlapping the panel is a fault.
        for (const Control& c : controls)
            if (c.path.rfind(over.path(), 0) != 0 && overlap(c.box, over.stageBox()))
                faults.insert(view + ": under " + panel + ": " + c.path);
    }
    // One line a fault, so that a failure reads as a list.
    std::string found() const {
        std::string out;
        // The set is sorted, so the lines stand in order of the view's name and not in the order
        // of the walk.
        for (const std::string& fault : faults) out += fault + "\n";
        return out;
    }
};

TEST(PlacementWalk, TheTitleAndItsLoginPanel) {
    Walk w;
    w.h.skipSplash();
    w.check("title", "");
    w.tap("restoreebt");
    w.check("login", "restorer", {"restorer"});
    // The banner is put up directly, so this needs neither a server nor a failed login. The panel
    // is measured again because the message takes room among its words.
    online::showBanner(w.h.clip("restorer"), "The account number or the password is wrong.");
    w.h.tick();
    w.check("login banner", "restorer", {"restorer"});
    EXPECT_EQ(w.found(), "");
}

TEST(PlacementWalk, TheCreationScreenItsPagesAndPanels) {
    Walk w;
    enterCreation(w.h);
    w.h.gs().tutorial = 22;
    w.h.tick();
    w.tap("topbar/optionsbt");
    w.check("options", "optionsx", {"optionsx"});
    for (const char* panel : {"transferr", "redeemer"}) {
        // The button's name cannot be derived from the panel's, so the two are matched here.
        w.tap(std::string("optionsx/") + (std::string(panel) == "transferr" ? "transferbtz" : "redeembt"));
        const std::string at = std::string("optionsx/") + panel;
        w.check(panel, at, {at});
        online::showBanner(w.h.clip(at), "The server could not be reached. Try again later.");
        w.h.tick();
        w.check(std::string(panel) + " banner", at, {at});
        // The banner is taken down and the panel put back on frame 1 by hand. The next round then
        // starts from the bare options panel, where its button can be tapped.
        online::hideBanner(w.h.clip(at));
        w.h.clip(at).gotoAndStop(1);
        w.h.tick();
    }
    w.tap("optionsx/closebt");
    for (const PageSpec& page : editorPages()) {
        if (!page.tab.empty()) w.tap("rightbar/" + std::string(page.tab));
        if (!page.subTab.empty()) {
            w.tap("rightbar/facebt");
            w.tap("char/topface/" + std::string(page.subTab));
        }
        w.check(std::string(page.name), "");
        // Only this page has a grid of twenty cells. A miniature figure leaning into its
        // neighbour's cell is neither a fault of the words nor of a panel, so it needs a rule of
        // its own, with one unit of leeway.
        if (std::string(page.name) == "presets")
            for (int k = 1; k <= 20; ++k) {
                const std::string n = std::to_string(k);
                const Box cell = w.h.clip("char/cellbg" + n).stageBox();
                eachShown(w.h.clip("char/preset" + n), [&](const Clip& part) {
                    if (hasArt(part) && !inside(part.stageBox(), cell, 1.0))
                        w.faults.insert("presets: out of its cell: " + part.path());
                });
            }
    }
    w.tap("rightbar/profilebt");
    w.tap("char/numbersbt");
    w.check("part numbers", "numbers", {"numbers"});
    w.tap("numbers/closebt");
    w.tap("char/gachashowbt");
    w.check("card view", "", {"char"});
    // The name plate under the card leaves the figure's feet in sight.
    const Box plate = w.h.clip("char/charname").stageBox();
    eachShown(w.h.clip("char/char"), [&](const Clip& part) {
        if (hasArt(part) && part.stageBox().y + part.stageBox().h > plate.y + 0.5)
            w.faults.insert("card view: under the name plate: " + part.path());
    });
    // Leaves the card view for the play screen, whose `extrabar` holds the export and import
    // buttons used from here on.
    w.h.root().gotoAndStop("play");
    w.h.tick(2);
    // The tallest figure's name plate stays inside the share panel.
    for (std::int64_t height = 1; height <= 5; ++height) {
        // The height is changed while the export panel is closed, so the panel is opened afresh
        // for each of the five heights.
        w.h.gs().heightx[w.h.gs().slot] = height;
        w.tap("extrabar/exportbt");
        w.check("export height " + std::to_string(height), "exportx", {"exportx"});
        w.tap("exportx/closebt");
    }
    // The export panel was already seen without a message. This round adds the banner, and covers
    // the import panel both ways.
    for (const char* panel : {"importx", "exportx"}) {
        w.tap(std::string("extrabar/") + (std::string(panel) == "importx" ? "importbt" : "exportbt"));
        w.check(panel, panel, {panel});
        online::showBanner(w.h.clip(panel), "The server could not be reached. Try again later.");
        w.h.tick();
        w.check(std::string(panel) + " banner", panel, {panel});
        online::hideBanner(w.h.clip(panel));
        w.tap(std::string(panel) + "/closebt");
    }
    EXPECT_EQ(w.found(), "");
}

TEST(PlacementWalk, TheStudioEveryLayoutAndItsPanels) {
    Walk w;
    enterStudio(w.h);
    w.tap("topbar/scenebt");
    w.check("layout chooser", "scenex", {"scenex"});
    std::vector<std::string> layouts;
    // The names are copied out first, since the loop below closes and opens the chooser that holds
    // these clips.
    for (const auto& child : w.h.clip("scenex").children())
        if (child->name().rfind("amountbt", 0) == 0) layouts.push_back(child->name());
    // Makes sure that the walk really covers the thirty layouts and does not pass on a shorter
    // list.
    ASSERT_EQ(layouts.size(), 30U);
    // Every place speaks its longest words and shows its name.
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) w.h.gs().chattext[p] = "You're looking good today~";
    w.h.gs().chatdisplay = 1;
    w.h.gs().namedisplay = 1;
    std::string scratch;
    for (const std::string& name : layouts) {
        // The chooser is still open from above on the first round; after that, picking a layout
        // has closed it. Tapping the button without looking could shut an open one.
        if (w.h.clip("scenex").frame() != 2) w.tap("topbar/scenebt");
        // Forty ticks give the figures time to take their places before anything is measured.
        w.tap("scenex/" + name, 40);
        w.check("layout " + name, "");
        // The crowded layouts stand their places in two rows: a pet of the
        // back row may be partly hidden by the pet of the place before it,
        // as one figure stands behind another; never the other way round.
        for (std::int64_t back = 1; back <= kStudioPlaces; ++back)
            for (std::int64_t front = 1; front <= kStudioPlaces; ++front) {
                if (back == front || !w.h.exists(holder(back) + "/pet") || !w.h.exists(holder(front) + "/pet"))
                    continue;
                // The front place has to stand lower on the stage, that is with the larger `y`.
                // For the opposite case the fault remains, as it does for places at the same
                // height.
                if (w.h.clip(holder(front)).y <= w.h.clip(holder(back)).y) continue;
                const Clip& pet = w.h.clip(holder(back) + "/pet");
                const std::string label = pet.classSpec().lookAt(pet.frame()).label.at(pet.frame(), scratch);
                // The text has to match what `check` built, letter for letter: the view, a colon,
                // the label in quotes, then the two paths. If the wording of that message changes,
                // this line removes nothing and the crowded layouts start to fail.
                w.faults.erase("layout " + name + ": \"" + label + "\" under " + holder(front) +
                               "/pet: " + holder(back) + "/pet");
            }
        // Neighbours' bubbles and name tags stand apart.
        std::vector<std::pair<std::string, Box>> said;
        for (std::int64_t p = 1; p <= kStudioPlaces; ++p)
            for (const char* part : {"/char/chatx/chatx", "/char/chatx/namex"}) {
                const std::string path = holder(p) + part;
                if (!w.h.exists(path)) continue;
                bool shown = true;
                // A clip can exist and be marked visible while something above it is hidden, so
                // the chain is followed up to the root.
                for (const Clip* c = &w.h.clip(path); c; c = c->parent()) shown = shown && c->visible;
                if (shown) said.emplace_back(path, w.h.clip(path).stageBox());
            }
        // A bubble and a name tag of the same place belong together and may touch. The first
        // twelve characters of the paths tell whether two entries share a place; only entries that
        // differ there are compared.
        for (std::size_t i = 0; i < said.size(); ++i)
            for (std::size_t j = i + 1; j < said.size(); ++j)
                if (said[i].first.substr(0, 12) != said[j].first.substr(0, 12) &&
                    overlap(said[i].second, said[j].second))
                    w.faults.insert("layout " + name + ": " + said[i].first + " over " + said[j].first);
    }
    // The panels are then checked over one fixed layout and not over whichever came last in the
    // list.
    chooseLayout(w.h, "amountbt66666");
    w.h.tick(40);
    for (const auto& [button, panel] : {std::pair{"backdropbt", "backdrops"}, std::pair{"chatbt", "chatgo"},
                                        std::pair{"facebt", "facego"}, std::pair{"sharebt", "sharestudio"}}) {
        w.tap(std::string("topbar/") + button);
        w.check(panel, panel, {panel});
        if (std::string(panel) == "backdrops")
            for (int page = 2; page <= 7; ++page) {
                w.tap("backdrops/rightbta");
                w.check("backdrops page " + std::to_string(page), panel, {panel});
            }
        if (std::string(panel) == "sharestudio") {
            // The gallery is a frame of the share panel and is reached by a jump. Frame 1
            // afterwards puts the panel away, where the others are closed by their own button.
            w.h.clip(panel).gotoAndStop(3);
            w.h.tick();
            w.check("news gallery", panel, {panel});
            w.h.clip(panel).gotoAndStop(1);
        } else {
            w.tap(std::string(panel) + "/closebt");
        }
        w.h.tick(2);
    }
    EXPECT_EQ(w.found(), "");
}

TEST(PlacementWalk, ThePetsScreenItsCardAndTheGemTrack) {
    Walk w;
    enterCreation(w.h);
    w.h.gs().tutorial = 22;
    enterScreen(w.h, mapgoOf(ScreenId::Pets), mapxOf(ScreenId::Pets));
    for (int tier = 1; tier <= 6; ++tier) {
        w.tap("petshow/petpagebt" + std::to_string(tier));
        const std::string view = "pets tier " + std::to_string(tier);
        w.check(view, "");
        // The card and the grid are drawn boxes beside the parts that lie on them, not parents of
        // them. `check` with a panel would look only inside the box, so the border rule is applied
        // to all of `petshow` instead.
        w.onTheBorder(view, "petshow/cardback", "petshow");
        w.onTheBorder(view, "petshow/gridback", "petshow");
    }
    w.tap("lbshowbt");
    // The words are read over the whole of `lbshow`, but the art is held to its inner panel.
    w.check("limit breaks", "lbshow", {"lbshow/panel"});
    w.tap("lbshow/closebt");
    w.tap("gemtrackbt");
    w.check("gem track", "claimgemscreen");
    // Here too the panel is a sibling of what it carries, so this takes the place of naming it in
    // the `check` before.
    w.onTheBorder("gem track", "claimgemscreen/panel", "claimgemscreen");
    EXPECT_EQ(w.found(), "");
}

TEST(PlacementWalk, TheGachaPageItsDialogAndBothReveals) {
    Walk w;
    enterCreation(w.h);
    w.h.gs().tutorial = 22;
    w.h.gs().o[1] = 1000;
    w.h.gs().o[2] = 20;
    w.h.gs().o[3] = 5;
    enterScreen(w.h, mapgoOf(ScreenId::Gacha), mapxOf(ScreenId::Gacha));
    // First the three pages at rest, before a pull changes anything on them.
    for (const char* page : {"gachagembt", "ticket5gacha", "ticket6gacha"}) {
        w.tap(std::string("gachashow/") + page);
        w.check(page, "");
        w.onTheBorder(page, "gachashow/gachadisplay", "gachashow");
    }
    // The loop above ended on another page, and the first two pulls start from this one.
    w.tap("gachashow/gachagembt");
    // One ball and ten for gems, then one six-star ball: a crowned pet.
    for (const char* pull : {"gachabt1", "gachabt2", "gachabt3"}) {
        if (std::string(pull) == "gachabt3") w.tap("gachashow/ticket6gacha");
        w.tap(pull);
        w.check(std::string(pull) + " dialog", "confirmgacha", {"confirmgacha"});
        w.tap("confirmgacha/gachabt");
        // Works the machine by hand: one tap and nine ticks, a look at the machine, then two more
        // taps. The 60 ticks after the last one let the balls come to rest.
        w.tap("machinex/tapperh", 9);
        w.check("the machine", "");
        w.tap("machinex/tapper", 1);
        w.tap("machinex/tapper2", 60);
        // Only the second button gives ten. A single ball has to be tapped open, while for ten the
        // skip button goes straight to the result.
        const bool one = std::string(pull) != "gachabt2";
        if (one)
            w.tap("onepull/gachaball/balltap", 30);
        else
            w.tap("skipbt", 40);
        const std::string view = one ? "one reveal" : "ten reveal";
        if (std::string(pull) == "gachabt3") {
            ASSERT_GE(w.h.clip("onepull/gachaball/pet").frame(), 101) << "a six-star pet";
        }
        w.check(view, "");
        // The cards come out beside the machine, not over it.
        const Box handle = w.h.clip("machinex/handle").stageBox();
        const Box base = w.h.clip("machinex/base").stageBox();
        eachShown(w.h.clip(one ? "onepull" : "elevenpull"), [&](const Clip& clip) {
            if (!hasArt(clip)) return;
            for (const Box& part : {handle, base})
                if (overlap(clip.stageBox(), part)) w.faults.insert(view + ": over the machine: " + clip.path());
        });
        // Goes back to the page, so that the next round finds its button again.
        w.tap("gachabackbt", 3);
    }
    EXPECT_EQ(w.found(), "");
}

TEST(PlacementWalk, TheArenaSelectAndEachStageInfo) {
    Walk w;
    enterCreation(w.h);
    w.h.gs().tutorial = 22;
    for (std::int64_t arena = 1; arena <= 3; ++arena) {
        // Each round ends on a stage's information screen, so the arena choice is entered anew
        // before the next one.
        enterScreen(w.h, mapgoOf(ScreenId::ArenaSelect), mapxOf(ScreenId::ArenaSelect));
        w.check("arena select", "", {"rightstuff"});
        w.tap("arenabt" + std::to_string(arena));
        // Waits for the screen change to finish; measuring at once could mix parts of two screens.
        settle(w.h, mapxOf(ScreenId::StageInfo));
        const std::string view = "stage info " + std::to_string(arena);
        // The same four boxes are used twice: for what they hold, and then for anything else on
        // the stage that crosses their border.
        const std::vector<std::string> boxes = {"infobox1", "infobox2", "stageshow", "rewardshow"};
        w.check(view, "", boxes);
        for (const std::string& box : boxes) w.onTheBorder(view, box, "");
        w.tap("arenainfobt");
        w.check(view + " rules", "infoyo", {"infoyo"});
        // Puts the rules away by frame, so that they do not lie over the next arena's views.
        w.h.clip("infoyo").gotoAndStop(1);
        w.h.tick();
    }
    EXPECT_EQ(w.found(), "");
}

TEST(PlacementWalk, TheBattleInEachArenaItsControlsResultAndPause) {
    for (std::int64_t arena = 1; arena <= 3; ++arena) {
        // A new game for each arena, with its own list of faults, so a result or setting from one
        // battle does not reach the next.
        Walk w;
        enterCreation(w.h);
        w.h.gs().tutorial = 22;
        enterScreen(w.h, mapgoOf(ScreenId::ArenaSelect), mapxOf(ScreenId::ArenaSelect));
        w.tap("arenabt" + std::to_string(arena));
        settle(w.h, mapxOf(ScreenId::StageInfo));
        w.h.gs().opponent = 1;
        // Called after the opponent is chosen and before the two totals are set, so that it cannot
        // overwrite them with the stage's own numbers.
        applyStageValues(w.h.gs());
        w.h.gs().totalhp = 2'000'000;
        w.h.gs().totalatk = 40;
        w.tap("battlebt");
        settle(w.h, mapxOf(ScreenId::Battle));
        const std::string view = "battle " + std::to_string(arena);
        w.h.tick(60);
        w.check(view, "", {"luckcontrols", "skillcontrols"});
        // A blow's number at every height of its rise, the longest it says.
        for (const char* side : {"damage1", "damage2"})
            for (int frame = 2; frame <= 15; ++frame) {
                Clip& number = w.h.clip(side);
                number.gotoAndStop(frame);
                number.child("num").text = "Critical -2,000,000,000";
                w.check(view + " " + side + " at " + std::to_string(frame), "");
            }
        // Puts both numbers back on their first frame. Left in mid-rise with the long text, they
        // could cause faults in the views that follow.
        for (const char* side : {"damage1", "damage2"}) w.h.clip(side).gotoAndStop(1);
        // The element buttons are tried in the second arena and the dodge in the third. The
        // longest answer is written in by hand, as the outcome of the round is not under the
        // test's control.
        if (arena == 2) {
            w.tap("luckcontrols/firebt");
            w.h.clip("luckcontrols/elementresult").text = "You win: your next blow is critical!";
            w.check(view + " elements", "", {"luckcontrols"});
        }
        if (arena == 3) {
            w.tap("skillcontrols/dodgebt");
            w.check(view + " dodge", "", {"skillcontrols"});
        }
        w.tap("menubt");
        w.check(view + " paused", "", {"menuxxx"});
        // Seeing the menu is not enough: the battle's own buttons must not take taps through it.
        // The result screen gets the same check further down.
        w.under(view + " paused", "menuxxx");
        w.tap("menuxxx/closebt");
        // The fight goes on while `winner` is 1. The limit of 4000 ticks keeps a battle that does
        // not end from hanging the test, and another 60 are allowed for the result to appear.
        for (int i = 0; i < 4000 && w.h.gs().winner == 1; ++i) w.h.tick();
        for (int i = 0; i < 60 && w.h.clip("victoryscreen").frame() != 2; ++i) w.h.tick();
        // If either wait ran out, the test stops here instead of measuring the wrong view.
        ASSERT_EQ(w.h.clip("victoryscreen").frame(), 2) << view;
        // Both level signs are turned on by hand, so the result is measured at its fullest
        // whatever this battle earned.
        w.h.clip("victoryscreen/levelup1").gotoAndStop(2);
        w.h.clip("victoryscreen/levelup2").gotoAndStop(2);
        w.h.tick();
        w.check(view + " result", "", {"victoryscreen"});
        w.under(view + " result", "victoryscreen");
        EXPECT_EQ(w.found(), "") << view;
    }
}

}  // namespace
}  // namespace kl
