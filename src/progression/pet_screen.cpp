// The pet screen ("pet"): the collection tier by tier, the card of one pet
// beside the battle totals, equip, and the limit-break panel.
#include <memory>
#include <string>

#include "game/game.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "progression/claim_gem_screen.h"
#include "progression/progression_screens.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"
#include "rules/pet_card.h"
#include "rules/pet_tier_table.h"

namespace kl {

namespace {

constexpr const char* kPageClass = "pettpage";
constexpr const char* kLimitBreakPanelClass = "limitbreakshow";

// The first pet of the grid page on show.
std::int64_t firstOnPage(const GameState& gs) { return kPetsPerTier * (gs.petpetpage - 1); }

bool owned(const GameState& gs, const std::int64_t pet) { return gs.cN[pet] >= 0; }

std::string numbered(const char* prefix, const int k) { return prefix + std::to_string(k); }

// ---------------------------------------------------------------- loop

void drawCard(const GameState& gs, const PetCredits& credits, Clip& page) {
    const std::int64_t p = gs.petpreview;
    page.child("rarityshow").gotoAndStop(PetTierTable::tierOf(p));
    page.child("levelx").text = petLevelText(p, gs.petlv[p]);
    page.child("lbx").text = petLimitBreakText(p, gs.cN[p]);
    page.child("bonusx").text = petBonusText(p, gs.cN[p]);
    page.child("xpx").text = petXpText(gs.xpN[p], gs.xphighN[p], gs.xpneedN[p]);
    page.find("xpbar/xpbar").scaleX = petXpFill(gs.xpN[p], gs.xphighN[p], gs.xpneedN[p]);
    page.child("namex").text = gs.petname[p];
    page.child("hpx").text = addComma(gs.hpN[p]);
    page.child("atkx").text = addComma(gs.atk[p]);
    page.child("totalhpx").text = addComma(gs.totalhp);
    page.child("totalatkx").text = addComma(gs.totalatk);
    page.child("pet").gotoAndStop(p);
    page.child("credits").text = credits.first(p);
    page.child("credits2").text = credits.second(p);
}

void drawGrid(const GameState& gs, Clip& page) {
    page.child("starshow").gotoAndStop(gs.petpetpage);
    const std::int64_t b = firstOnPage(gs);
    for (int k = 1; k <= kPetsPerTier; ++k) {
        page.child(numbered("pet", k)).child("pet").gotoAndStop(b + k);
        page.child(numbered("lock", k)).gotoAndStop(owned(gs, b + k) ? 2 : 1);
    }
    Clip& selected = page.child("petselected");
    if (const std::int64_t cell = gs.petpreview - b; cell >= 1 && cell <= kPetsPerTier)
        selected.gotoAndStop(cell);
    else
        selected.gotoAndStop("none");
}

// `petloop`: everything drawn anew from the members on every frame.
void petloop(Game& game, const PetCredits& credits) {
    const GameState& gs = game.state();
    if (!onScreen(gs.mapx, ScreenId::Pets)) return;
    Clip& main = game.mainMovie();
    main.child("equippetbt").gotoAndStop(gs.pet[gs.slot] == gs.petpreview ? 2 : 1);
    Clip& page = main.child("petshow");
    drawCard(gs, credits, page);
    drawGrid(gs, page);
}

// ---------------------------------------------------------------- controls

// Page button N shows tier N; the card keeps its pet.
void petpagebtx(Game& game, const int n) {
    game.sound().click(ClickChannel::Screen);
    game.state().petpetpage = n;
}

// Cell k puts its pet on the card, but only a pet the player owns.
void petbtx(Game& game, const int k) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    const std::int64_t pet = firstOnPage(gs) + k;
    if (owned(gs, pet)) gs.petpreview = pet;
}

// The card only ever holds the slot's own pet or one a cell let through,
// so this writes an owned pet or the one the character already has. It
// asks for no save and no redraw: the next entry that saves stores it.
void equippetbtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.pet[gs.slot] = gs.petpreview;
}

void lbshowbtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.mainMovie().child("lbshow").gotoAndStop(2);
}

void closebta(Game& game, Clip& panel) {
    game.sound().click(ClickChannel::Screen);
    panel.gotoAndStop(1);
}

// ---------------------------------------------------------------- entry

void petEntry(Game& game, Clip& main, const std::shared_ptr<const PetCredits>& credits) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::Pets);
    markSideBarPage(game, ScreenId::Pets);
    gs.updatelevel = 3;
    gs.petpreview = gs.pet[gs.slot];
    gs.petpetpage = 1;
    Clip& card = main.find("petshow/pet");
    card.child("chatx").visible = false;
    card.child("chatorigin").visible = false;
    main.child("lbshowbt").onRelease([&game](Clip&) { lbshowbtx(game); }, "lbshowbtx");
    main.child("equippetbt").onRelease([&game](Clip&) { equippetbtx(game); }, "equippetbtx");
    wireGemTrackOpener(game, main.child("gemtrackbt"));
    game.stage().attach("petloop", [&game, credits] { petloop(game, *credits); });
}

}  // namespace

void installPetScreen(Game& game) {
    // Read once per run; the tables never change.
    const std::string& dir = game.options().assetsDir;
    auto credits =
        std::make_shared<const PetCredits>(loadPetCredits(dir.empty() ? Catalogue::defaultDirectory() : dir));
    onScreenEntry(game, ScreenId::Pets, [&game, credits](Clip& main, int) { petEntry(game, main, credits); });

    // The page wires its grid when it shows its first frame.
    game.stage().onFrame(kPageClass, 1, [&game](Clip& page, int) {
        for (int n = 1; n <= kPetTierCount; ++n)
            page.child(numbered("petpagebt", n))
                .onRelease([&game, n](Clip&) { petpagebtx(game, n); }, numbered("petpagebt", n) + "x");
        for (int k = 1; k <= kPetsPerTier; ++k)
            page.child(numbered("petbt", k))
                .onRelease([&game, k](Clip&) { petbtx(game, k); }, numbered("petbt", k) + "x");
    });
    game.stage().onFrame(kLimitBreakPanelClass, 2, [&game](Clip& panel, int) {
        panel.child("closebt").onRelease([&game, &panel](Clip&) { closebta(game, panel); }, "closebta");
    });
    installGemTrack(game);
}

}  // namespace kl
