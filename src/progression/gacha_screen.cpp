// The gacha page "gacha": one page per currency, the rotating featured pet
// and its card, the pull buttons with their balance test, the confirm dialog
// and the not-enough popup.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "game/entry_clips.h"
#include "game/game.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "progression/gacha_screens.h"
#include "progression/progression_screens.h"
#include "rules/add_comma.h"
#include "rules/gacha_pull.h"
#include "rules/game_state.h"
#include "rules/pet_tier_table.h"

namespace kl {

namespace {

constexpr std::int64_t kRotationFrames = 80;
constexpr std::int64_t kEntryPetFrame = 81;
constexpr const char* kDialogClass = "gachaconfirm";

// The pets a page features: any pet on the gem page, the five-star tier on
// the five-star page, the six-star tier on the six-star page.
struct FeaturedRange {
    std::int64_t first, size;
};
constexpr std::array<FeaturedRange, 3> kFeatured{{{1, kPetCount}, {81, kPetsPerTier}, {101, kPetsPerTier}}};
constexpr std::int64_t kSixStarFirst = 101;

// The card names the stats at level 100 for tier 1, 20 levels more per tier.
constexpr std::int64_t cardLevelOf(const int tier) { return 100 + 20 * (tier - 1); }

// Which kind a pull button buys on which page; a button on a page it does
// not serve buys nothing.
struct PullButton {
    const char* name;
    const char* handler;
    std::int64_t page;
    std::int64_t gachapick;
};
constexpr std::array<PullButton, 5> kPullButtons{{
    {"gachabt1", "gachabt1xx", 1, 1},
    {"gachabt1", "gachabt1xx", 2, 3},
    {"gachabt2", "gachabt2xx", 1, 2},
    {"gachabt2", "gachabt2xx", 2, 4},
    {"gachabt3", "gachabt3xx", 3, 5},
}};

std::int64_t randomFeatured(Game& game, const std::int64_t page) {
    const FeaturedRange& r = kFeatured[static_cast<std::size_t>(std::clamp<std::int64_t>(page, 1, 3) - 1)];
    return game.randomBetween(r.first, r.first + r.size - 1);
}

// The six-star page steps through its pets in a circle.
std::int64_t nextSixStar(const std::int64_t gachacat) {
    const std::int64_t next = gachacat + 1;
    return next > kPetCount ? kSixStarFirst : next;
}

void nextFeatured(Game& game) {
    GameState& gs = game.state();
    gs.gachacat = gs.gachapage == 3 ? nextSixStar(gs.gachacat) : randomFeatured(game, gs.gachapage);
}

// The clips `gachaloop` touches, bound by the entry; they live while the
// main movie stays on the page's frames.
struct GachaPageClips {
    explicit GachaPageClips(Clip& main)
        : screen(main.child("gachashow").weak_from_this()),
          display(main.find("gachashow/gachadisplay")),
          namex(main.find("gachashow/namex")),
          rarity(main.find("gachashow/rarity")),
          maxstats(main.find("gachashow/maxstats")),
          hpx(main.find("gachashow/hpx")),
          atkx(main.find("gachashow/atkx")),
          pet(main.find("gachashow/pet")),
          pull1(main.child("gachabt1")),
          pull2(main.child("gachabt2")),
          pull3(main.child("gachabt3")) {}
    std::weak_ptr<Clip> screen;  // gone: so are the others
    Clip &display, &namex, &rarity, &maxstats, &hpx, &atkx, &pet, &pull1, &pull2, &pull3;
    MadeFrom<std::int64_t> cardPet;  // whose stats the texts show
};

using GachaPage = BoundClips<GachaPageClips>;

void drawCard(Game& game, GachaPageClips& c) {
    const GameState& gs = game.state();
    const std::int64_t pet = gs.gachacat;
    const int tier = PetTierTable::tierOf(pet);
    const std::int64_t level = cardLevelOf(tier);
    if (c.cardPet.changed(pet) || c.namex.text != gs.petname[pet]) {
        c.namex.text = gs.petname[pet];
        c.maxstats.text = "Max Stats (Lv." + std::to_string(level) + ")";
        c.hpx.text = addComma(gs.pethp[pet] * level);
        c.atkx.text = addComma(gs.petatk[pet] * level);
    }
    c.rarity.gotoAndStop(tier);
    c.pet.gotoAndStop(pet);
}

void showPullButton(Clip& button, const bool shown) {
    button.visible = shown;
    button.mouseEnabled = shown;
}

// ---------------------------------------------------------------- loop

void gachaloop(Game& game) {
    GameState& gs = game.state();
    GachaPageClips* const bound = game.module<GachaPage>().live();
    if (!onScreen(gs.mapx, ScreenId::Gacha) || !bound) return;
    GachaPageClips& c = *bound;
    gs.gachatimer -= 1;
    c.display.gotoAndStop(gs.gachapage);
    const bool sixStarPage = gs.gachapage == 3;
    showPullButton(c.pull1, !sixStarPage);
    showPullButton(c.pull2, !sixStarPage);
    showPullButton(c.pull3, sixStarPage);
    if (gs.gachatimer < 1) {
        nextFeatured(game);
        gs.gachatimer = gs.gachatimermax;
    }
    drawCard(game, c);
}

// ---------------------------------------------------------------- controls

void choosePage(Game& game, const std::int64_t page) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.gachatimer = gs.gachatimermax;
    if (page == 3) {
        gs.gachacat = gs.on6starpage == 1 ? kSixStarFirst : nextSixStar(gs.gachacat);
        gs.on6starpage = 2;
    } else {
        gs.gachacat = randomFeatured(game, page);
        gs.on6starpage = 1;
    }
    gs.gachapage = page;
}

void randompetbtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.state().gachatimer = 0;
}

void pullButtonPressed(Game& game, const std::string_view button) {
    game.sound().click(ClickChannel::Screen);
    const GameState& gs = game.state();
    for (const PullButton& b : kPullButtons)
        if (b.name == button && b.page == gs.gachapage) {
            if (const PullKind* const kind = pullKindOf(b.gachapick)) offerPull(game, *kind);
            return;
        }
}

void cancelbtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.mainMovie().child("confirmgacha").gotoAndStop(1);
}

void gachabtaa(Game& game) {
    game.state().musicplay = 1;
    game.sound().click(ClickChannel::Screen);
    game.mainMovie().gotoAndStop(labelOf(ScreenId::GachaPull));
}

// ---------------------------------------------------------------- entry

void hideNameTag(Clip& pet) {
    pet.child("chatx").visible = false;
    pet.child("chatorigin").visible = false;
}

void wirePageButtons(Game& game, Clip& card) {
    card.child("gachagembt").onRelease([&game](Clip&) { choosePage(game, 1); }, "gachagembtx");
    card.child("ticket5gacha").onRelease([&game](Clip&) { choosePage(game, 2); }, "ticket5gachax");
    card.child("ticket6gacha").onRelease([&game](Clip&) { choosePage(game, 3); }, "ticket6gachax");
}

void wirePullButtons(Game& game, Clip& main) {
    for (const PullButton& b : kPullButtons) {
        const std::string name = b.name;
        main.child(name).onRelease([&game, name](Clip&) { pullButtonPressed(game, name); }, b.handler);
    }
    Clip& dialog = main.child("confirmgacha");
    dialog.child("cancelbt").onRelease([&game](Clip&) { cancelbtx(game); }, "cancelbtx");
    dialog.child("gachabt").onRelease([&game](Clip&) { gachabtaa(game); }, "gachabtaa");
}

void gachaEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::Gacha);
    gs.backx = 1;
    markSideBarPage(game, ScreenId::Gacha);
    // Pets won by a pull count in the stats and the battle totals from here on.
    gs.updatelevel = 3;
    Clip& card = main.child("gachashow");
    Clip& pet = card.child("pet");
    hideNameTag(pet);
    gs.ongacha = 2;
    gs.onongacha = 1;
    pet.gotoAndStop(kEntryPetFrame);
    hideNameTag(pet);
    wirePageButtons(game, card);
    main.child("randompetbt").onRelease([&game](Clip&) { randompetbtx(game); }, "randompetbtx");
    gs.gachatimer = kRotationFrames;
    gs.gachatimermax = kRotationFrames;
    gs.gachapick = 1;
    // The side bar can bring the page back onto itself with the dialog still
    // open; its offer would no longer match the kind it would buy.
    main.child("confirmgacha").gotoAndStop(1);
    gs.gachacat = randomFeatured(game, gs.gachapage);
    game.module<GachaPage>().bind(main);
    game.stage().attach("gachaloop", [&game] { gachaloop(game); });
    wirePullButtons(game, main);
}

// The dialog writes its balances itself, as plain digits, on each of its
// open frames: the balance now and after the pull.
void dialogFrame(Game& game, Clip& dialog, const int frame) {
    for (const PullKind& kind : kPullKinds) {
        if (kind.dialogFrame != frame) continue;
        const std::int64_t balance = balanceOf(game.state(), kind.currency);
        const std::string now = std::to_string(balance), after = std::to_string(balance - kind.cost);
        dialog.child("coin1").text = now;
        dialog.child("coin1x").text = now;
        dialog.child("coin2").text = after;
        dialog.child("coin2x").text = after;
        return;
    }
}

}  // namespace

void offerPull(Game& game, const PullKind& kind) {
    GameState& gs = game.state();
    if (!canAfford(gs, kind)) {
        showNotEnough(game, kind.currency);
        return;
    }
    gs.gachapick = kind.gachapick;
    game.mainMovie().child("confirmgacha").gotoAndStop(kind.dialogFrame);
}

void showNotEnough(Game& game, const int currency) {
    Clip& popup = game.mainMovie().child("notenough");
    popup.gotoAndPlay(2);
    popup.find("notenough/coingem").gotoAndStop(currency);
}

void installGachaScreens(Game& game) {
    game.installModule<GachaPage>();
    onScreenEntry(game, ScreenId::Gacha, [&game](Clip& main, int) { gachaEntry(game, main); });
    for (const PullKind& kind : kPullKinds)
        game.stage().onFrame(kDialogClass, kind.dialogFrame, [&game, frame = kind.dialogFrame](Clip& dialog, int) {
            dialogFrame(game, dialog, frame);
        });
    installGachaReveal(game);
}

}  // namespace kl
