#include "arena/stage_display.h"

#include <string>
#include <string_view>

#include "figure/figure_renderer.h"
#include "game/game.h"
#include "platform/runtime/clip.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"

namespace kl {

namespace {

// A label and its twin (`hpx` and `hpx2`) take the same text.
void setPair(Clip& box, const std::string_view name, const std::string& text) {
    box.child(name).text = text;
    box.child(std::string(name) + "2").text = text;
}

// Not clamped: the art shows what the numbers say. A span of 0 (a pet
// number outside the catalogue) shows an empty bar rather than no number.
double fraction(const std::int64_t gained, const std::int64_t span) {
    return span == 0 ? 0.0 : static_cast<double>(gained) / static_cast<double>(span);
}

void drawPlayerBox(const GameState& gs, Clip& box) {
    const std::int64_t p = gs.pet[gs.slot];
    setPair(box, "hpx", addComma(gs.totalhp));
    setPair(box, "atkx", addComma(gs.totalatk));
    setPair(box, "levelx", std::to_string(gs.levelnum));
    box.child("pet").gotoAndStop(p);
    box.child("petlevelx").text = std::to_string(gs.petlv[p]);
    const std::int64_t petGained = gs.xpN[p] - gs.xphighN[p];
    box.find("petxpbar/xpbar").scaleX = fraction(petGained, gs.xpneedN[p]);
    box.find("xpbar/xpbar").scaleX = fraction(gs.xp - gs.xphigh, gs.xpneed);
    box.child("xpx").text = addComma(gs.xpneedN[p] - petGained);
}

void drawEnemyBox(const GameState& gs, Clip& box) {
    setPair(box, "hpx", addComma(gs.enemyhp));
    setPair(box, "atkx", addComma(gs.enemyatk));
    setPair(box, "levelx", std::to_string(gs.enemylevel));
}

void drawStageAndReward(const GameState& gs, Clip& main) {
    setPair(main.child("stageshow"), "stagex", std::to_string(gs.opponent));
    Clip& reward = main.child("rewardshow");
    reward.child("gem").gotoAndStop(gs.prize);
    setPair(reward, "rewardx", std::to_string(gs.amount));
    setPair(reward, "xpx", std::to_string(gs.xpget) + " XP");
}

}  // namespace

void drawStageInfo(Game& game, Clip& main) {
    GameState& gs = game.state();
    drawPlayerBox(gs, main.child("infobox1"));
    drawEnemyBox(gs, main.child("infobox2"));
    drawStageAndReward(gs, main);
    main.find("leftbar/circle").gotoAndStop(gs.slot);
    main.find("charname1/namex").text = gs.namex[gs.slot];
    main.find("charname2/namex").text = gs.na;
    // The renderer hides the bubble holders of both bodies and their pets.
    dressFigure(game, main.child("char1"), FigureSource::fromSlot(gs.slot), {PoseMode::Set, PetRule::Slot});
    dressFigure(game, main.child("char2"), FigureSource::opponent(), {PoseMode::Set, PetRule::Look});
    gs.updatechar = 1;
}

}  // namespace kl
