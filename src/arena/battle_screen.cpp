#include "arena/battle_screen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "figure/figure_renderer.h"
#include "game/game.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kLoop = "battleloop";

BattleScreenState& screenState(Game& game) { return game.module<BattleScreenState>(); }

int sideNumber(const Side side) { return side == Side::Player ? 1 : 2; }
std::string numbered(const char* name, const Side side) { return name + std::to_string(sideNumber(side)); }

Clip* holder(Game& game, const Side side) { return game.mainMovie().tryChild(numbered("char", side)); }
Clip* body(Game& game, const Side side) {
    Clip* const h = holder(game, side);
    return h ? h->tryChild("char") : nullptr;
}

// The frame each body stands at between attacks.
std::int64_t poseOf(const GameState& gs, const Side side) { return side == Side::Player ? gs.pose[gs.slot] : gs.po; }

std::optional<Side> fallen(const GameState& gs) {
    if (gs.winner == 2) return Side::Opponent;
    if (gs.winner == 3) return Side::Player;
    return std::nullopt;
}

Draw gameDraw(Game& game) {
    return [&game](const std::int64_t lo, const std::int64_t hi) { return game.randomBetween(lo, hi); };
}

// ---------------------------------------------------------------- read-outs

void showHp(Game& game) {
    const GameState& gs = game.state();
    for (const Side side : {Side::Player, Side::Opponent}) {
        const std::int64_t now = side == Side::Player ? gs.hp : gs.ehp;
        const std::int64_t most = side == Side::Player ? gs.maxhp : gs.emaxhp;
        Clip& bar = game.mainMovie().child(numbered("hpbar", side));
        bar.child("hptext").text = "HP " + battleNumber(now) + " / " + battleNumber(most);
        bar.child("fill").scaleX = barShare(now, most);
    }
}

void showElements(Game& game) {
    const GameState& gs = game.state();
    Clip& luck = game.mainMovie().child("luckcontrols");
    if (luck.frame() != 2) return;
    for (std::int64_t i = 1; i <= BattleTuning::kElementPicks; ++i) {
        luck.child("mine" + std::to_string(i)).gotoAndStop(gs.elementpickN[i] + 1);
        luck.child("theirs" + std::to_string(i)).gotoAndStop(gs.opponentpick[i] + 1);
    }
}

void setText(Game& game, const char* panel, const char* field, const std::string& text) {
    Clip& controls = game.mainMovie().child(panel);
    if (controls.frame() == 2) controls.child(field).text = text;
}

// ---------------------------------------------------------------- the fight

void showBlow(Game& game, const Blow& blow) {
    Clip& main = game.mainMovie();
    const Side hit = otherSide(blow.attacker);
    Clip& number = main.child(numbered("damage", hit));
    number.gotoAndPlay(2);
    std::string shown = "Miss";
    if (blow.kind == BlowKind::Critical)
        shown = "Critical -" + addComma(blow.damage);
    else if (blow.kind == BlowKind::Hit)
        shown = "-" + addComma(blow.damage);
    number.child("num").text = shown;

    SoundBank& sound = game.sound();
    if (blow.kind == BlowKind::Miss) {
        sound.effect("dodgesfx");
    } else {
        main.child(numbered("slash", hit)).gotoAndPlay(2);
        if (blow.kind == BlowKind::Critical) {
            main.child(numbered("effects", hit)).gotoAndPlay(2);
            sound.effect("crit" + std::to_string(blow.sound) + "sfx");
        } else {
            sound.effect("hit" + std::to_string(blow.sound) + "sfx");
        }
    }
    if (blow.attacker == Side::Opponent && game.state().arenachoice == 3) {
        const bool late = screenState(game).memo.offBalance;
        setText(game, "skillcontrols", "dodgetext", blow.dodged ? "Dodged!" : (late ? "Too early!" : ""));
    }
    showHp(game);
}

// The red of a blow, strongest on its first pass.
void tintFighter(Game& game, const Side side, const double strength) {
    Clip* const h = holder(game, side);
    if (!h) return;
    if (strength <= 0) {
        h->tint = Tint{};
        return;
    }
    h->tint = Tint{1, 1 - 0.7 * strength, 1 - 0.7 * strength, 160 * strength, 0, 0};
}

void endBattle(Game& game, const std::int64_t winner) {
    Clip& main = game.mainMovie();
    const bool won = winner == 2;
    game.sound().effect(won ? "victorysfx" : "defeatsfx");
    if (Clip* const b = body(game, won ? Side::Opponent : Side::Player)) b->gotoAndStop("dead2");
    Clip& banner = main.child("winani");
    banner.gotoAndPlay(2);
    banner.child("bannertext").text = won ? "Victory!" : "Defeat...";
    main.child("menuxxx").gotoAndStop(1);
    // The fight's controls go with the fight: the result panel would show them under it.
    main.child("luckcontrols").gotoAndStop(1);
    main.child("skillcontrols").gotoAndStop(1);
    screenState(game).paused = false;
    showHp(game);
}

void fight(Game& game) {
    GameState& gs = game.state();
    BattleScreenState& st = screenState(game);
    const FightPass pass = fightPass(gs, st.memo, gameDraw(game));
    if (pass.attackStarts) {
        if (Clip* const b = body(game, *pass.attackStarts))
            b->gotoAndPlay(attackLabel(gs.arenachoice, *pass.attackStarts, gs.randomatk));
    }
    if (pass.blow) showBlow(game, *pass.blow);
    if (pass.tint) tintFighter(game, st.memo.lastHit, *pass.tint);
    if (pass.ended != 1) endBattle(game, pass.ended);
}

// An attack is over: the bodies stand at their poses again. A body that is
// already playing the next turn's attack goes on, and a fallen one stays down.
void backToPoses(Game& game) {
    GameState& gs = game.state();
    const std::optional<Side> down = fallen(gs);
    for (const Side side : {Side::Player, Side::Opponent}) {
        Clip* const b = body(game, side);
        if (!b || b->playing() || down == side) continue;
        b->gotoAndStop(poseOf(gs, side));
    }
    gs.returnpose = 1;
    gs.updatechar = 2;
}

void redraw(Game& game) {
    GameState& gs = game.state();
    const FigureOptions kept{PoseMode::Kept, PetRule::Slot, BubbleMode::Hidden};
    if (Clip* const h = holder(game, Side::Player)) dressFigure(game, *h, FigureSource::fromSlot(gs.slot), kept);
    if (Clip* const h = holder(game, Side::Opponent))
        dressFigure(game, *h, FigureSource::opponent(), {PoseMode::Kept, PetRule::Look, BubbleMode::Hidden});
    gs.updatechar = 1;
}

// ---------------------------------------------------------------- exits

enum class Exit { ToStageInfo, Retry, NextStage, ToGacha };

struct ExitRequest {
    std::int64_t GameState::*member;
    std::int64_t value;
    Exit exit;
};

constexpr std::array<ExitRequest, 6> kExits{{
    {&GameState::giveup, 2, Exit::ToStageInfo},
    {&GameState::exitmap, 2, Exit::ToStageInfo},
    {&GameState::giveup, 3, Exit::Retry},
    {&GameState::exitmap, 3, Exit::Retry},
    {&GameState::exitmap, 4, Exit::NextStage},
    {&GameState::exitmap, 5, Exit::ToGacha},
}};

std::optional<Exit> requestedExit(const GameState& gs) {
    for (const ExitRequest& r : kExits)
        if (gs.*(r.member) == r.value) return r.exit;
    return std::nullopt;
}

void leaveBattle(Game& game) {
    GameState& gs = game.state();
    Clip& main = game.mainMovie();
    for (const Side side : {Side::Player, Side::Opponent}) {
        if (Clip* const b = body(game, side)) b->gotoAndStop(1);
        if (Clip* const h = holder(game, side)) main.remove(*h);
    }
    game.stage().detach(kLoop);
    gs.giveup = 1;
    gs.exitmap = 1;
    screenState(game).paused = false;
}

bool serveExit(Game& game) {
    GameState& gs = game.state();
    const std::optional<Exit> exit = requestedExit(gs);
    if (!exit) return false;
    leaveBattle(game);
    Clip& main = game.mainMovie();
    switch (*exit) {
        case Exit::ToStageInfo:
            gs.backx = 3;
            main.gotoAndStop(labelOf(ScreenId::Creation));
            break;
        case Exit::Retry:
            main.gotoAndStop(labelOf(ScreenId::RetryBattle));
            break;
        case Exit::NextStage:
            // `mapgo` still asks for the battle, so the transition's switch
            // comes back here with the next stage's values.
            main.child("nextarena").gotoAndPlay(2);
            gs.nextstagego = 2;
            main.gotoAndStop(labelOf(ScreenId::StageInfo));
            break;
        case Exit::ToGacha:
            gs.backx = 4;
            main.gotoAndStop(labelOf(ScreenId::Creation));
            break;
    }
    return true;
}

void battleloop(Game& game) {
    GameState& gs = game.state();
    if (!onScreen(gs.mapx, ScreenId::Battle)) return;
    if (serveExit(game)) return;
    if (gs.returnpose == 2) backToPoses(game);
    if (gs.updatechar == 2) redraw(game);
    if (!screenState(game).paused) fight(game);
}

// ---------------------------------------------------------------- controls

constexpr std::array<const char*, 3> kElementButtons{"firebt", "waterbt", "leafbt"};

void elementbtx(Game& game, const std::int64_t element) {
    game.sound().click(ClickChannel::Popup);
    if (screenState(game).paused) return;
    const std::optional<ElementOutcome> outcome = playElement(game.state(), element, gameDraw(game));
    if (!outcome) return;
    showElements(game);
    const char* said = "Draw";
    if (*outcome == ElementOutcome::Won) said = "You win: your next blow is critical!";
    if (*outcome == ElementOutcome::Lost) said = "You lose: your next blow misses";
    setText(game, "luckcontrols", "elementresult", said);
}

void dodgebtx(Game& game) {
    game.sound().click(ClickChannel::Popup);
    if (screenState(game).paused) return;
    if (pressDodge(game.state(), screenState(game).memo)) setText(game, "skillcontrols", "dodgetext", "Dodging...");
}

void menubtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.mainMovie().child("menuxxx").gotoAndStop(2);
    pauseBattle(game);
}

void wireControls(Game& game, Clip& main) {
    main.child("menubt").onRelease([&game](Clip&) { menubtx(game); }, "menubtx");
    Clip& luck = main.child("luckcontrols");
    if (luck.frame() == 2) {
        for (std::size_t i = 0; i < kElementButtons.size(); ++i) {
            const auto element = static_cast<std::int64_t>(i + 1);
            luck.child(kElementButtons[i])
                .onRelease([&game, element](Clip&) { elementbtx(game, element); },
                           std::string(kElementButtons[i]) + "x");
        }
        luck.child("elementresult").text = "";
    }
    Clip& skill = main.child("skillcontrols");
    if (skill.frame() == 2) {
        skill.child("dodgebt").onRelease([&game](Clip&) { dodgebtx(game); }, "dodgebtx");
        skill.child("dodgetext").text = "";
    }
}

// ---------------------------------------------------------------- entry

void battleEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::Battle);
    startBattle(gs);
    screenState(game) = BattleScreenState{};

    main.child("box1").text = "Lv." + std::to_string(gs.levelnum) + " " + gs.namex[gs.slot];
    main.child("box2").text = "Lv." + std::to_string(gs.opponent) + " " + gs.na;
    main.child("arenalook").gotoAndStop(gs.arenachoice);
    main.child("bgarena").gotoAndStop(game.randomBetween(1, 12));
    main.child("luckcontrols").gotoAndStop(gs.arenachoice == 2 ? 2 : 1);
    main.child("skillcontrols").gotoAndStop(gs.arenachoice == 3 ? 2 : 1);
    // The lag reducer leaves out the effects of a landing blow.
    for (const char* effect : {"slash1", "slash2", "effects1", "effects2"}) {
        Clip& clip = main.child(effect);
        clip.gotoAndStop(1);
        clip.visible = gs.lag != 2;
    }
    for (const char* reset : {"damage1", "damage2", "winani", "victoryscreen", "menuxxx"})
        main.child(reset).gotoAndStop(1);
    main.child("countdown").gotoAndPlay(1);
    wireControls(game, main);
    showHp(game);
    showElements(game);
    game.stage().attach(kLoop, [&game] { battleloop(game); });
    for (const Side side : {Side::Player, Side::Opponent}) {
        if (Clip* const h = holder(game, side)) h->tint = Tint{};
        if (Clip* const b = body(game, side)) b->gotoAndStop(poseOf(gs, side));
    }
}

// What the pause menu holds still: the bodies, the opening countdown and
// the result panel's auto-retry countdown.
std::array<Clip*, 4> heldClips(Game& game) {
    return {body(game, Side::Player), body(game, Side::Opponent), game.mainMovie().tryChild("countdown"),
            game.mainMovie().tryFind("victoryscreen/autocount")};
}

}  // namespace

std::string battleNumber(const std::int64_t n) { return n > 0 ? addComma(n) : "0"; }

double barShare(const std::int64_t part, const std::int64_t whole) {
    if (whole <= 0) return 0;
    return std::clamp(static_cast<double>(part) / static_cast<double>(whole), 0.0, 1.0);
}

void pauseBattle(Game& game) {
    BattleScreenState& st = screenState(game);
    if (st.paused) return;
    st.paused = true;
    const std::array<Clip*, 4> clips = heldClips(game);
    for (std::size_t i = 0; i < st.wasPlaying.size(); ++i) {
        st.wasPlaying[i] = clips[i] && clips[i]->playing();
        if (clips[i]) clips[i]->stop();
    }
}

void resumeBattle(Game& game) {
    BattleScreenState& st = screenState(game);
    if (!st.paused) return;
    st.paused = false;
    const std::array<Clip*, 4> clips = heldClips(game);
    for (std::size_t i = 0; i < st.wasPlaying.size(); ++i)
        if (clips[i] && st.wasPlaying[i]) clips[i]->play();
}

void installBattleScreen(Game& game) {
    game.installModule<BattleScreenState>();
    onScreenEntry(game, ScreenId::Battle, [&game](Clip& main, int) { battleEntry(game, main); });
    // The countdown before the first attack.
    game.stage().onFrame("battlecountdown", 41, [&game](Clip&, int) { game.sound().effect("actionsfx"); });
    game.stage().onFrame("battlecountdown", 48, [&game](Clip&, int) { game.state().startgame = 2; });
}

}  // namespace kl
