/*
 * Connects the page tabs and the back button to the editor panel and draws the panel's part of a
 * redraw. A tab click moves the panel to the page's frame and stores its custompage, by which
 * later redraws find the page again.
 */
#include "editor/editor.h"

#include <optional>
#include <string>

#include "editor/editor_panel.h"
#include "game/game.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kPanel = "char";
constexpr const char* kTabMarker = "rightbar/customthingy";

void tabbtx(Game& game, const PageSpec& page) {
    game.sound().click(ClickChannel::Screen);
    Clip& main = game.mainMovie();
    Clip& panel = main.child(kPanel);
    // Has to come before the frame and custompage change: leaveEditorPage finds the old page by
    // the number and compares the panel's frame, so later its leave hook would be missed.
    leaveEditorPage(game, panel);
    panel.gotoAndStop(page.panelFrame);
    main.find(kTabMarker).gotoAndStop(page.markerFrame);
    GameState& gs = game.state();
    gs.custompage = page.custompage;
    gs.updatechar = 2;
    gs.hider = 2;
}

}  // namespace

void wireEditorControls(Game& game, Clip& main, const EditorBack back) {
    Clip& rightbar = main.child("rightbar");
    // The handler keeps a reference to the page, so the table behind editorPages() must outlive
    // the wired tabs.
    for (const PageSpec& page : editorPages())
        if (!page.tab.empty())
            rightbar.child(page.tab).onRelease([&game, &page](Clip&) { tabbtx(game, page); },
                                               std::string(page.tabHandler));
    main.find("char/backbt")
        .onRelease(
            [&game, back](Clip&) {
                leaveEditorPage(game, game.mainMovie().child(kPanel));
                back(game);
            },
            "backbtx");
}

void drawEditorPanel(Game& game, Clip& main) {
    const GameState& gs = game.state();
    Clip& marker = main.find(kTabMarker);
    if (const std::optional<int> frame = tabMarkerFrame(gs.custompage))
        marker.gotoAndStop(*frame);
    else
        marker.gotoAndStop("none");
    runPageDraw(game, main.child(kPanel), gs.custompage);
}

}  // namespace kl
