#include "editor_panel.h"

#include <algorithm>

#include "creation/character_slot.h"
#include "platform/clip.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/sound_bank.h"

namespace kl {

namespace {

// One handler per control: the id is the same for every page, so a second
// wiring replaces the first.
constexpr const char* kControlId = "page";

void enterPageFrame(Game& game, Clip& panel, const EditorPage& page) {
    restartRefresher(panel);
    if (page.entry) page.entry(game, panel);
}

}  // namespace

const EditorPage* findEditorPage(const std::int64_t custompage, const std::span<const EditorPage> pages) {
    const auto it = std::find_if(pages.begin(), pages.end(),
                                 [custompage](const EditorPage& p) { return p.custompage == custompage; });
    return it == pages.end() ? nullptr : &*it;
}

std::optional<int> tabMarkerFrame(const std::int64_t custompage) {
    if (const EditorPage* const page = findEditorPage(custompage)) return page->markerFrame;
    return std::nullopt;
}

bool runPageDraw(Game& game, Clip& panel, const std::int64_t custompage, const std::span<const EditorPage> pages) {
    const EditorPage* const page = findEditorPage(custompage, pages);
    if (!page || !page->draw) return false;
    page->draw(game, panel);
    return true;
}

void restartRefresher(Clip& panel) {
    // The card view and the zoom frames have no refresher; the pages do.
    if (Clip* const refresher = panel.tryChild("refresher")) refresher->gotoAndPlay(2);
}

void wirePageControl(Game& game, Clip& control, std::function<void(Game&)> write) {
    control.onRelease(
        [&game, write = std::move(write)](Clip&) {
            game.sound().click(ClickChannel::Screen);
            write(game);
            game.state().updatechar = 2;
        },
        kControlId);
}

void wirePageClick(Game& game, Clip& control, std::function<void(Game&)> act) {
    control.onRelease(
        [&game, act = std::move(act)](Clip&) {
            game.sound().click(ClickChannel::Screen);
            act(game);
        },
        kControlId);
}

std::string pageLabel(const std::int64_t shown, const std::int64_t count) {
    return "Page " + std::to_string(shown) + "/" + std::to_string(count);
}

void setSelectionMarker(Clip& marker, const std::int64_t value, const std::int64_t lo, const std::int64_t hi) {
    if (value >= lo && value <= hi)
        marker.gotoAndStop(value);
    else
        marker.gotoAndStop("none");
}

void enterCardView(Game& game, Clip& panel) {
    GameState& gs = game.state();
    const std::int64_t slot = gs.slot;
    panel.find("charname/charname/namex").text = gs.namex[slot];
    panel.child("elementxaa").gotoAndStop(gs.element[slot]);
    panel.find("spinx/spinx").gotoAndStop(gs.element[slot]);
    panel.child("stars").gotoAndStop(gs.rarity[slot]);
    // Back to the profile page, whose entry runs again; no redraw while the
    // card was open, none asked now.
    wirePageClick(game, panel.child("backbta"), [&panel](Game& g) {
        panel.gotoAndStop(18);
        g.stage().requests.quality = "low";
        g.state().hider = 2;
    });
}

void installEditorPanel(Game& game) {
    Stage& stage = game.stage();
    stage.onFrame(kEditorPanelClass, 1, [](Clip& panel, int) { panel.stop(); });
    for (const EditorPage& page : editorPages()) {
        stage.onFrame(kEditorPanelClass, page.panelFrame,
                      [&game, &page](Clip& panel, int) { enterPageFrame(game, panel, page); });
        if (page.altFrame != 0 && page.altEntry)
            stage.onFrame(kEditorPanelClass, page.altFrame,
                          [&game, &page](Clip& panel, int) { page.altEntry(game, panel); });
    }
}

}  // namespace kl
