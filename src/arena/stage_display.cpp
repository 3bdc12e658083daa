/*
 * Fills the stage info screen from the game state: both fighters' numbers, the player's pet and
 * experience, the stage, its reward and the two figures. `StageInfoClips` looks up the clips once,
 * and `drawStageInfo` then writes to them through small helpers that keep doubled labels equal.
 * Data flows one way, from state to screen, except that a finished draw clears the redraw request
 * in `updatechar`.
 */
#include "arena/stage_display.h"

#include <string>
#include <string_view>

#include "figure/figure_renderer.h"
#include "game/entry_clips.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"

namespace kl {

namespace {

// Not clamped: the art shows what the numbers say. A span of 0 (a pet
// number outside the catalogue) shows an empty bar rather than no number.
double fraction(const std::int64_t gained, const std::int64_t span) {
    // 30 of 120 gives 0.25, and 150 of 120 gives 1.25, a bar longer than its full length.
    return span == 0 ? 0.0 : static_cast<double>(gained) / static_cast<double>(span);
}

void drawPlayerBox(const GameState& gs, StageInfoClips& c) {
    // The pet in the current slot gives the number that picks its frame and indexes the per-pet
    // arrays.
    const std::int64_t p = gs.pet[gs.slot];
    c.player.set(gs.totalhp, gs.totalatk, gs.levelnum);
    c.pet.gotoAndStop(p);
    show(c.petlevel, std::to_string(gs.petlv[p]));
    // Experience is a running total, so the level's starting point comes off first. With a total
    // of 530, a start of 500 and a need of 120, 30 are gained, the bar stands at 0.25 and 90 are
    // left.
    const std::int64_t petGained = gs.xpN[p] - gs.xphighN[p];
    c.petxpbar.scaleX = fraction(petGained, gs.xpneedN[p]);
    c.xpbar.scaleX = fraction(gs.xp - gs.xphigh, gs.xpneed);
    // What is left here is the pet's experience, not the player's.
    show(c.xpleft, addComma(gs.xpneedN[p] - petGained));
}

// Unlike HP and attack, these numbers are written without `addComma`.
void drawStageAndReward(const GameState& gs, StageInfoClips& c) {
    c.stage.set(std::to_string(gs.opponent));
    c.rewardgem.gotoAndStop(gs.prize);
    c.reward.set(std::to_string(gs.amount));
    c.rewardxp.set(std::to_string(gs.xpget) + " XP");
}

}  // namespace

// The second label has the same name with a 2 added: `hpx` pairs with `hpx2`.
TextPair::TextPair(Clip& box, const std::string_view name)
    : label(box.child(name)), twin(box.child(std::string(name) + "2")) {}

// Write through here and not to one label alone, or the two would show different texts.
void TextPair::set(const std::string_view text) {
    show(label, text);
    show(twin, text);
}

FighterTexts::FighterTexts(Clip& box) : hp(box, "hpx"), atk(box, "atkx"), level(box, "levelx") {}

void FighterTexts::set(const std::int64_t hpValue, const std::int64_t atkValue, const std::int64_t levelValue) {
    hp.set(addComma(hpValue));
    atk.set(addComma(atkValue));
    level.set(std::to_string(levelValue));
}

// Fixed paths into the main movie, so these clips must exist when this is built. `screen` holds
// `stageshow` weakly and so doesn't keep it alive.
StageInfoClips::StageInfoClips(Clip& main)
    : screen(main.child("stageshow").weak_from_this()),
      locked(main.find("stageshow/lockedx")),
      player(main.child("infobox1")),
      pet(main.find("infobox1/pet")),
      petlevel(main.find("infobox1/petlevelx")),
      petxpbar(main.find("infobox1/petxpbar/xpbar")),
      xpbar(main.find("infobox1/xpbar/xpbar")),
      xpleft(main.find("infobox1/xpx")),
      enemy(main.child("infobox2")),
      stage(main.child("stageshow"), "stagex"),
      rewardgem(main.find("rewardshow/gem")),
      reward(main.child("rewardshow"), "rewardx"),
      rewardxp(main.child("rewardshow"), "xpx"),
      circle(main.find("leftbar/circle")),
      name1(main.find("charname1/namex")),
      name2(main.find("charname2/namex")),
      char1(main.child("char1")),
      char2(main.child("char2")) {}

// Safe to repeat, as it rewrites the whole screen from current values. Figures take their pose
// anew here, while the battle's redraw keeps it. `updatechar` returns to 1 last, once both figures
// are dressed.
void drawStageInfo(Game& game, StageInfoClips& c) {
    GameState& gs = game.state();
    drawPlayerBox(gs, c);
    c.enemy.set(gs.enemyhp, gs.enemyatk, gs.enemylevel);
    drawStageAndReward(gs, c);
    c.circle.gotoAndStop(gs.slot);
    show(c.name1, gs.namex[gs.slot]);
    show(c.name2, gs.na);
    // The renderer hides the bubble holders of both bodies and their pets.
    dressFigure(game, c.char1, FigureSource::fromSlot(gs.slot), {PoseMode::Set, PetRule::Slot});
    dressFigure(game, c.char2, FigureSource::opponent(), {PoseMode::Set, PetRule::Look});
    gs.updatechar = 1;
}

}  // namespace kl
