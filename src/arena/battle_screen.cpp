/*
 * Stages one battle from entry to exit and keeps the shown clips in step with the game state. The
 * entry sets the controls' frames, binds the clips, wires the buttons and attaches `battleloop`.
 * Each pass of that loop serves a requested exit first, then poses, then redraws, and runs the
 * fight only while nothing is paused. The buttons don't touch the loop directly: they change the
 * game state, the fight memo or the pause flag, which later passes read. Bound clips are reached
 * through `bound`, which gives null once the battle's frames are gone.
 */
#include "arena/battle_screen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "figure/figure_renderer.h"
#include "game/entry_clips.h"
#include "game/game.h"
#include "game/router.h"
#include "game/sound_bank.h"
#include "platform/runtime/clip.h"
#include "rules/add_comma.h"
#include "rules/game_state.h"

namespace kl {

namespace {

// Attach and detach must use the same name, or the loop would outlive the battle.
constexpr const char* kLoop = "battleloop";

BattleScreenState& screenState(Game& game) { return game.module<BattleScreenState>(); }

// Clip names count the sides from 1, so the player's bar is `hpbar1` and the opponent's `hpbar2`.
int sideNumber(const Side side) { return side == Side::Player ? 1 : 2; }
std::string numbered(const char* name, const Side side) { return name + std::to_string(sideNumber(side)); }

// What the battle touches of one side.
struct SideClips {
    // The fighter's holder is the one clip looked up with `tryChild`: without it both pointers
    // stay empty, and code that uses `body` or `holderClip` has to check for null.
    SideClips(Clip& main, const Side side)
        : hptext(main.find(numbered("hpbar", side) + "/hptext")),
          hpfill(main.find(numbered("hpbar", side) + "/fill")),
          damage(main.child(numbered("damage", side))),
          slash(main.child(numbered("slash", side))),
          effects(main.child(numbered("effects", side))) {
        if (Clip* const h = main.tryChild(numbered("char", side))) {
            holder = h->weak_from_this();
            bodyClip = h->tryChild("char");
        }
    }
    // The holder leaves the main movie on the way out, before the others.
    std::shared_ptr<Clip> holderClip() const { return holder.lock(); }
    // The raw body pointer is handed out only while its holder lives, since nothing here keeps the
    // body itself alive.
    Clip* body() const { return holder.expired() ? nullptr : bodyClip; }

    // Held weakly, so that binding a fighter doesn't keep it alive after `leaveBattle` removes it
    // from the main movie.
    std::weak_ptr<Clip> holder;
    Clip* bodyClip = nullptr;
    Clip &hptext, &hpfill, &damage, &slash, &effects;
    MadeFrom<std::pair<std::int64_t, std::int64_t>> hpShown;  // HP now and most
};

// The clips of the fight, bound by the entry once the controls stand at
// their frames. They live while the main movie stays on the battle's frames.
struct BattleClips {
    // Must run after the entry has set the frames of `luckcontrols` and `skillcontrols`. Bound
    // earlier, the frame tests would fail and the element and dodge fields would stay null for the
    // whole battle.
    explicit BattleClips(Clip& main)
        : screen(main.child("hpbar1").weak_from_this()),
          sides{SideClips(main, Side::Player), SideClips(main, Side::Opponent)},
          banner(main.child("winani")),
          menu(main.child("menuxxx")),
          countdown(main.child("countdown")),
          result(main.child("victoryscreen")) {
        // The controls' fields are on their frame 2 alone, which only
        // arenas 2 and 3 show.
        if (Clip& luck = main.child("luckcontrols"); luck.frame() == 2) {
            elementresult = &luck.child("elementresult");
            // Index 0 holds `mine1` and `theirs1`: the clips count from 1, the arrays from 0.
            for (std::size_t i = 0; i < mine.size(); ++i) {
                mine[i] = &luck.child("mine" + std::to_string(i + 1));
                theirs[i] = &luck.child("theirs" + std::to_string(i + 1));
            }
        }
        if (Clip& skill = main.child("skillcontrols"); skill.frame() == 2) dodgetext = &skill.child("dodgetext");
    }
    SideClips& side(const Side s) { return sides[s == Side::Player ? 0 : 1]; }

    std::weak_ptr<Clip> screen;  // gone: so are the others
    std::array<SideClips, 2> sides;
    Clip &banner, &menu, &countdown, &result;
    // Null in arenas that don't show the controls; `showElements` and `setText` check for that.
    Clip *elementresult = nullptr, *dodgetext = nullptr;
    std::array<Clip*, BattleTuning::kElementPicks> mine{}, theirs{};
};

using BattleScreen = BoundClips<BattleClips>;

// Null when the clips are not live, so callers test the result before drawing.
BattleClips* bound(Game& game) { return game.module<BattleScreen>().live(); }

// The frame each body stands at between attacks.
std::int64_t poseOf(const GameState& gs, const Side side) { return side == Side::Player ? gs.pose[gs.slot] : gs.po; }

// Winner 2 means the opponent is down and 3 the player; with other values nobody has fallen.
std::optional<Side> fallen(const GameState& gs) {
    if (gs.winner == 2) return Side::Opponent;
    if (gs.winner == 3) return Side::Player;
    return std::nullopt;
}

// Hands the rules the game's own random source, so they can draw numbers without knowing `Game`.
// It holds the game by reference and must not outlive it.
Draw gameDraw(Game& game) {
    return [&game](const std::int64_t lo, const std::int64_t hi) { return game.randomBetween(lo, hi); };
}

// ---------------------------------------------------------------- read-outs

void showHp(const GameState& gs, BattleClips& c) {
    for (const Side side : {Side::Player, Side::Opponent}) {
        const std::int64_t now = side == Side::Player ? gs.hp : gs.ehp;
        const std::int64_t most = side == Side::Player ? gs.maxhp : gs.emaxhp;
        SideClips& s = c.side(side);
        // The text is rebuilt only when current or greatest HP changed, while the bar is set on
        // each call. With 150 of 200 HP the text reads "HP 150 / 200" and the bar's scale is 0.75.
        if (s.hpShown.changed({now, most})) s.hptext.text = "HP " + battleNumber(now) + " / " + battleNumber(most);
        s.hpfill.scaleX = barShare(now, most);
    }
}

void showElements(const GameState& gs, BattleClips& c) {
    if (!c.elementresult) return;
    for (std::size_t i = 0; i < c.mine.size(); ++i) {
        // Picks are stored from index 1, and pick n stands on frame n + 1: a pick of 0 shows frame
        // 1, a pick of 3 frame 4.
        c.mine[i]->gotoAndStop(gs.elementpickN[i + 1] + 1);
        c.theirs[i]->gotoAndStop(gs.opponentpick[i + 1] + 1);
    }
}

// A field of the controls, where the arena shows them.
void setText(Clip* field, const std::string_view text) {
    if (field) show(*field, text);
}

// ---------------------------------------------------------------- the fight

void showBlow(Game& game, BattleClips& c, const Blow& blow) {
    // The read-outs belong to the side that takes the blow, not to the attacker.
    SideClips& hit = c.side(otherSide(blow.attacker));
    hit.damage.gotoAndPlay(2);
    std::string shown = "Miss";
    if (blow.kind == BlowKind::Critical)
        shown = "Critical -" + addComma(blow.damage);
    else if (blow.kind == BlowKind::Hit)
        shown = "-" + addComma(blow.damage);
    // The number's field is made anew on each of its plays.
    hit.damage.child("num").text = shown;

    SoundBank& sound = game.sound();
    if (blow.kind == BlowKind::Miss) {
        sound.effect("dodgesfx");
    } else {
        hit.slash.gotoAndPlay(2);
        if (blow.kind == BlowKind::Critical) {
            hit.effects.gotoAndPlay(2);
            sound.effect("crit" + std::to_string(blow.sound) + "sfx");
        } else {
            sound.effect("hit" + std::to_string(blow.sound) + "sfx");
        }
    }
    // Only the opponent's blows in arena 3 answer a dodge. A successful dodge outranks the
    // early-press message, and when neither applies the empty text wipes an earlier "Dodging...".
    if (blow.attacker == Side::Opponent && game.state().arenachoice == 3) {
        const bool late = screenState(game).memo.offBalance;
        setText(c.dodgetext, blow.dodged ? "Dodged!" : (late ? "Too early!" : ""));
    }
    showHp(game.state(), c);
}

// The red of a blow, strongest on its first pass.
void tintFighter(BattleClips& c, const Side side, const double strength) {
    const std::shared_ptr<Clip> h = c.side(side).holderClip();
    if (!h) return;
    if (strength <= 0) {
        h->tint = Tint{};
        return;
    }
    // Green and blue drop while red is added. At strength 0.5 this gives Tint{1, 0.65, 0.65, 80,
    // 0, 0}.
    h->tint = Tint{1, 1 - 0.7 * strength, 1 - 0.7 * strength, 160 * strength, 0, 0};
}

// Winner 2 is a victory and any other value passed in counts as a defeat. The loser's body goes to
// `dead2`, and `backToPoses` leaves it there as long as `fallen` names that side.
void endBattle(Game& game, BattleClips& c, const std::int64_t winner) {
    const bool won = winner == 2;
    game.sound().effect(won ? "victorysfx" : "defeatsfx");
    if (Clip* const b = c.side(won ? Side::Opponent : Side::Player).body()) b->gotoAndStop("dead2");
    c.banner.gotoAndPlay(2);
    // Its text is on the frames from 2 on alone.
    c.banner.child("bannertext").text = won ? "Victory!" : "Defeat...";
    c.menu.gotoAndStop(1);
    // The fight's controls go with the fight: the result panel would show them under it.
    game.mainMovie().child("luckcontrols").gotoAndStop(1);
    game.mainMovie().child("skillcontrols").gotoAndStop(1);
    // The menu was just closed without `resumeBattle`, so the flag is cleared here; otherwise the
    // next `pauseBattle` would return early and hold nothing.
    screenState(game).paused = false;
    showHp(game.state(), c);
}

// Plays out what one pass of the rules reports. The end comes last: it puts the loser's body on
// its final frame after any attack start, and it closes the controls whose dodge text `showBlow`
// may still write.
void fight(Game& game, BattleClips& c) {
    GameState& gs = game.state();
    BattleScreenState& st = screenState(game);
    const FightPass pass = fightPass(gs, st.memo, gameDraw(game));
    if (pass.attackStarts) {
        if (Clip* const b = c.side(*pass.attackStarts).body())
            b->gotoAndPlay(attackLabel(gs.arenachoice, *pass.attackStarts, gs.randomatk));
    }
    if (pass.blow) showBlow(game, c, *pass.blow);
    // The tint follows the side last hit, as remembered in the memo, because it goes on changing
    // in passes that bring no new blow.
    if (pass.tint) tintFighter(c, st.memo.lastHit, *pass.tint);
    if (pass.ended != 1) endBattle(game, c, pass.ended);
}

// An attack is over: the bodies stand at their poses again. A body that is
// already playing the next turn's attack goes on, and a fallen one stays down.
void backToPoses(Game& game, BattleClips& c) {
    GameState& gs = game.state();
    const std::optional<Side> down = fallen(gs);
    for (const Side side : {Side::Player, Side::Opponent}) {
        Clip* const b = c.side(side).body();
        if (!b || b->playing() || down == side) continue;
        b->gotoAndStop(poseOf(gs, side));
    }
    // Marks the pose request as served and asks for a redraw, which `battleloop` does in the same
    // pass because it tests `updatechar` next.
    gs.returnpose = 1;
    gs.updatechar = 2;
}

// Dresses whichever fighters still have a holder. Both keep their pose, since the entry, the
// attacks and `backToPoses` decide where a body stands.
void redraw(Game& game, BattleClips& c) {
    GameState& gs = game.state();
    const FigureOptions kept{PoseMode::Kept, PetRule::Slot, BubbleMode::Hidden};
    if (const std::shared_ptr<Clip> h = c.side(Side::Player).holderClip())
        dressFigure(game, *h, FigureSource::fromSlot(gs.slot), kept);
    if (const std::shared_ptr<Clip> h = c.side(Side::Opponent).holderClip())
        dressFigure(game, *h, FigureSource::opponent(), {PoseMode::Kept, PetRule::Look, BubbleMode::Hidden});
    gs.updatechar = 1;
}

// ---------------------------------------------------------------- exits

enum class Exit { ToStageInfo, Retry, NextStage, ToGacha };

// One row reads: when this member of the game state holds this value, take this exit.
struct ExitRequest {
    std::int64_t GameState::*member;
    std::int64_t value;
    Exit exit;
};

// Order is priority, as the first matching row wins: with `giveup` at 2 and `exitmap` at 3 the
// battle goes to the stage info and doesn't retry. The resting value 1 matches no row.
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

// Undoes what the entry set up while the clips can still be reached. Both requests return to 1, so
// an exit already served isn't found again.
void leaveBattle(Game& game, BattleClips& c) {
    GameState& gs = game.state();
    Clip& main = game.mainMovie();
    for (SideClips& side : c.sides) {
        if (Clip* const b = side.body()) b->gotoAndStop(1);
        if (const std::shared_ptr<Clip> h = side.holderClip()) main.remove(*h);
    }
    game.stage().detach(kLoop);
    gs.giveup = 1;
    gs.exitmap = 1;
    screenState(game).paused = false;
}

// Leaving takes the battle's clips with it.
bool serveExit(Game& game, BattleClips& c) {
    GameState& gs = game.state();
    const std::optional<Exit> exit = requestedExit(gs);
    if (!exit) return false;
    // Has to come before any jump of the main movie, because the clips in `c` live only on the
    // battle's frames. Nothing after this line may use `c`.
    leaveBattle(game, c);
    Clip& main = game.mainMovie();
    switch (*exit) {
        case Exit::ToStageInfo:
            // Stage info and gacha exits both jump to the Creation label; `backx`, 3 here and 4
            // for the gacha, is what tells them apart and is set before the jump.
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

// An exit ends the pass at once, since the bound clips are gone by then. A pause holds back only
// the fight: exits, poses and redraws are still served.
void battleloop(Game& game) {
    GameState& gs = game.state();
    BattleClips* const c = bound(game);
    if (!onScreen(gs.mapx, ScreenId::Battle) || !c) return;
    if (serveExit(game, *c)) return;
    if (gs.returnpose == 2) backToPoses(game, *c);
    if (gs.updatechar == 2) redraw(game, *c);
    if (!screenState(game).paused) fight(game, *c);
}

// ---------------------------------------------------------------- controls

constexpr std::array<const char*, 3> kElementButtons{"firebt", "waterbt", "leafbt"};

// Elements are numbered from 1 in button order. The click sounds even during a pause, but the pick
// isn't played then. When `playElement` gives no outcome, the shown picks and text stay as they
// are.
void elementbtx(Game& game, const std::int64_t element) {
    game.sound().click(ClickChannel::Popup);
    if (screenState(game).paused) return;
    const std::optional<ElementOutcome> outcome = playElement(game.state(), element, gameDraw(game));
    BattleClips* const c = bound(game);
    if (!outcome || !c) return;
    showElements(game.state(), *c);
    const char* said = "Draw";
    if (*outcome == ElementOutcome::Won) said = "You win: your next blow is critical!";
    if (*outcome == ElementOutcome::Lost) said = "You lose: your next blow misses";
    setText(c->elementresult, said);
}

// The press is recorded in the fight memo, and "Dodging..." appears only if the rules accept it.
// `showBlow` later replaces that text with the result.
void dodgebtx(Game& game) {
    game.sound().click(ClickChannel::Popup);
    if (screenState(game).paused) return;
    if (pressDodge(game.state(), screenState(game).memo))
        if (BattleClips* const c = bound(game)) setText(c->dodgetext, "Dodging...");
}

// Going to frame 2 runs the menu's own opening script, which wires its buttons; closing it there
// calls `resumeBattle`.
void menubtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    if (BattleClips* const c = bound(game)) c->menu.gotoAndStop(2);
    pauseBattle(game);
}

// Buttons of arenas 2 and 3 are wired only where their controls stand at frame 2, so the entry
// must have set those frames first.
void wireControls(Game& game, Clip& main) {
    main.child("menubt").onRelease([&game](Clip&) { menubtx(game); }, "menubtx");
    Clip& luck = main.child("luckcontrols");
    if (luck.frame() == 2) {
        for (std::size_t i = 0; i < kElementButtons.size(); ++i) {
            // Fire is 1, water 2 and leaf 3, the numbers `playElement` receives.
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
    // The order matters: `startBattle` prepares the values that the labels and read-outs show, the
    // control frames are set before the clips are bound, and the loop is attached only once there
    // are bound clips to work on.
    GameState& gs = game.state();
    arriveAt(game, ScreenId::Battle);
    startBattle(gs);
    // A fresh state drops the memo and any pause left from an earlier battle.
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
    // From here on `bound` finds this battle's clips.
    BattleClips& clips = game.module<BattleScreen>().bind(main);
    wireControls(game, main);
    showHp(gs, clips);
    showElements(gs, clips);
    game.stage().attach(kLoop, [&game] { battleloop(game); });
    for (const Side side : {Side::Player, Side::Opponent}) {
        if (const std::shared_ptr<Clip> h = clips.side(side).holderClip()) h->tint = Tint{};
        if (Clip* const b = clips.side(side).body()) b->gotoAndStop(poseOf(gs, side));
    }
}

// What the pause menu holds still: the bodies, the opening countdown and
// the result panel's auto-retry countdown.
std::array<Clip*, 4> heldClips(Game& game) {
    // The order of the four must stay fixed, because `wasPlaying` matches them by index. Entries
    // can be null: a body whose holder is gone, or the auto-retry countdown while the result panel
    // doesn't have it.
    BattleClips* const c = bound(game);
    if (!c) return {};
    return {c->side(Side::Player).body(), c->side(Side::Opponent).body(), &c->countdown,
            c->result.tryChild("autocount")};
}

}  // namespace

std::string battleNumber(const std::int64_t n) { return n > 0 ? addComma(n) : "0"; }

double barShare(const std::int64_t part, const std::int64_t whole) {
    if (whole <= 0) return 0;
    // Without the casts, 150 of 200 would divide as integers and give 0 instead of 0.75. The clamp
    // turns -5 of 100 into 0 and 120 of 100 into 1.
    return std::clamp(static_cast<double>(part) / static_cast<double>(whole), 0.0, 1.0);
}

void pauseBattle(Game& game) {
    BattleScreenState& st = screenState(game);
    // A second pause must not record again: the clips already stand still, so all would be noted
    // as not playing and none would go on afterwards.
    if (st.paused) return;
    st.paused = true;
    const std::array<Clip*, 4> clips = heldClips(game);
    for (std::size_t i = 0; i < st.wasPlaying.size(); ++i) {
        st.wasPlaying[i] = clips[i] && clips[i]->playing();
        if (clips[i]) clips[i]->stop();
    }
}

// Starts only the clips that were playing when the pause began, so a body resting at its pose
// stays there. The clips are looked up afresh, and one that has gone since is skipped.
void resumeBattle(Game& game) {
    BattleScreenState& st = screenState(game);
    if (!st.paused) return;
    st.paused = false;
    const std::array<Clip*, 4> clips = heldClips(game);
    for (std::size_t i = 0; i < st.wasPlaying.size(); ++i)
        if (clips[i] && st.wasPlaying[i]) clips[i]->play();
}

// Both modules must be installed before the first entry, which resets the one and binds clips into
// the other.
void installBattleScreen(Game& game) {
    game.installModule<BattleScreenState>();
    game.installModule<BattleScreen>();
    onScreenEntry(game, ScreenId::Battle, [&game](Clip& main, int) { battleEntry(game, main); });
    // The countdown before the first attack.
    game.stage().onFrame("battlecountdown", 41, [&game](Clip&, int) { game.sound().effect("actionsfx"); });
    // Frame 48 sets the start signal. A pause stops the countdown, so the signal waits until the
    // menu closes.
    game.stage().onFrame("battlecountdown", 48, [&game](Clip&, int) { game.state().startgame = 2; });
}

}  // namespace kl
