// The pet screen ("pet"): the collection tier by tier, the card of one pet
// beside the battle totals, equip, and the limit-break panel.
#include <array>
#include <memory>
#include <string>

#include "game/entry_clips.h"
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

// The clips `petloop` draws, bound by the entry. They live while the main
// movie stays on the screen's frames; the entry binds them again each time.
struct PetScreenClips {
    explicit PetScreenClips(Clip& main)
        : screen(main.child("petshow").weak_from_this()),
          equip(main.child("equippetbt")),
          rarityshow(main.find("petshow/rarityshow")),
          levelx(main.find("petshow/levelx")),
          lbx(main.find("petshow/lbx")),
          bonusx(main.find("petshow/bonusx")),
          xpx(main.find("petshow/xpx")),
          xpbar(main.find("petshow/xpbar/xpbar")),
          namex(main.find("petshow/namex")),
          hpx(main.find("petshow/hpx")),
          atkx(main.find("petshow/atkx")),
          totalhpx(main.find("petshow/totalhpx")),
          totalatkx(main.find("petshow/totalatkx")),
          pet(main.find("petshow/pet")),
          credits(main.find("petshow/credits")),
          credits2(main.find("petshow/credits2")),
          starshow(main.find("petshow/starshow")),
          selected(main.find("petshow/petselected")) {
        Clip& grid = main.child("petshow");
        for (int k = 1; k <= kPetsPerTier; ++k) {
            cellPets[static_cast<std::size_t>(k - 1)] = &grid.child(numbered("pet", k)).child("pet");
            locks[static_cast<std::size_t>(k - 1)] = &grid.child(numbered("lock", k));
        }
    }
    std::weak_ptr<Clip> screen;  // gone: so are the others
    Clip &equip, &rarityshow, &levelx, &lbx, &bonusx, &xpx, &xpbar, &namex, &hpx, &atkx, &totalhpx, &totalatkx, &pet,
        &credits, &credits2, &starshow, &selected;
    std::array<Clip*, kPetsPerTier> cellPets{}, locks{};
    // What the card's texts were last made from: they are made again only
    // when one of these changes.
    MadeFrom<std::array<std::int64_t, 10>> cardMadeFrom;
};

void drawCard(const GameState& gs, const PetCredits& credits, PetScreenClips& c) {
    const std::int64_t p = gs.petpreview;
    c.rarityshow.gotoAndStop(PetTierTable::tierOf(p));
    c.xpbar.scaleX = petXpFill(gs.xpN[p], gs.xphighN[p], gs.xpneedN[p]);
    c.pet.gotoAndStop(p);
    const std::array<std::int64_t, 10> from{
        p,         gs.petlv[p], gs.cN[p],   gs.xpN[p],  gs.xphighN[p], gs.xpneedN[p],
        gs.hpN[p], gs.atk[p],   gs.totalhp, gs.totalatk};
    if (!c.cardMadeFrom.changed(from) && c.namex.text == gs.petname[p]) return;
    show(c.levelx, petLevelText(p, gs.petlv[p]));
    show(c.lbx, petLimitBreakText(p, gs.cN[p]));
    show(c.bonusx, petBonusText(p, gs.cN[p]));
    show(c.xpx, petXpText(gs.xpN[p], gs.xphighN[p], gs.xpneedN[p]));
    show(c.namex, gs.petname[p]);
    show(c.hpx, addComma(gs.hpN[p]));
    show(c.atkx, addComma(gs.atk[p]));
    show(c.totalhpx, addComma(gs.totalhp));
    show(c.totalatkx, addComma(gs.totalatk));
    show(c.credits, credits.first(p));
    show(c.credits2, credits.second(p));
}

void drawGrid(const GameState& gs, PetScreenClips& c) {
    c.starshow.gotoAndStop(gs.petpetpage);
    const std::int64_t b = firstOnPage(gs);
    for (int k = 1; k <= kPetsPerTier; ++k) {
        c.cellPets[static_cast<std::size_t>(k - 1)]->gotoAndStop(b + k);
        c.locks[static_cast<std::size_t>(k - 1)]->gotoAndStop(owned(gs, b + k) ? 2 : 1);
    }
    if (const std::int64_t cell = gs.petpreview - b; cell >= 1 && cell <= kPetsPerTier)
        c.selected.gotoAndStop(cell);
    else
        c.selected.gotoAndStop("none");
}

using PetScreen = BoundClips<PetScreenClips>;

// `petloop`: everything drawn from the members on every frame.
void petloop(Game& game, const PetCredits& credits) {
    const GameState& gs = game.state();
    PetScreenClips* const bound = game.module<PetScreen>().live();
    if (!onScreen(gs.mapx, ScreenId::Pets) || !bound) return;
    PetScreenClips& clips = *bound;
    clips.equip.gotoAndStop(gs.pet[gs.slot] == gs.petpreview ? 2 : 1);
    drawCard(gs, credits, clips);
    drawGrid(gs, clips);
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
    game.module<PetScreen>().bind(main);
    game.stage().attach("petloop", [&game, credits] { petloop(game, *credits); });
}

}  // namespace

void installPetScreen(Game& game) {
    game.installModule<PetScreen>();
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
