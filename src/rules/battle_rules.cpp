/*
 * Runs a turn-based fight one pass at a time on numbers held in `GameState`, with `FightMemo`
 * carrying the dodge timing between passes. `startBattle` prepares the state, and passes take
 * effect once `startgame` is 2. Each turn opens with an attack, lands its blow on a pass that
 * finds `gethit` at 2, and hands over when its passes are used up. Element picks and dodges are
 * stored when made and used up by the next blow they concern. Health is settled before and right
 * after a blow, and `winner` leaves 1 as soon as a side has fallen.
 */
#include "rules/battle_rules.h"

#include <algorithm>
#include <array>

#include "rules/game_state.h"
#include "rules/pet_tier_table.h"

namespace kl {

namespace {

using T = BattleTuning;

struct TurnRow {
    std::int64_t arena;
    Side side;
    std::int64_t passes;
    std::int64_t offBalancePasses;
};

// Off balance changes only the player's turn in arena 3, which then lasts 24 passes instead of 12.
constexpr std::array<TurnRow, 6> kTurns{{
    {1, Side::Player, 13, 13},
    {1, Side::Opponent, 13, 13},
    {2, Side::Player, 13, 13},
    {2, Side::Opponent, 13, 13},
    {3, Side::Player, 12, 24},
    {3, Side::Opponent, 15, 15},
}};

bool running(const GameState& gs) { return gs.startgame == 2 && gs.winner == 1; }

std::int64_t arenaOf(const GameState& gs) { return gs.arenachoice; }

// Arena 2's pick, waiting for the player's blow, decides it.
std::optional<ElementOutcome> pendingElement(const GameState& gs) {
    if (arenaOf(gs) != 2 || gs.elementturn != 2) return std::nullopt;
    // `playElement` has already moved `elementpick` on, so the pick to judge is the one before it:
    // after a pick in place 1 the counter is 2.
    const std::int64_t last = gs.elementpick > 1 ? gs.elementpick - 1 : T::kElementPicks;
    return static_cast<ElementOutcome>(gs.elementwin[last]);
}

Blow landBlow(GameState& gs, FightMemo& memo, const Side attacker, const Draw& draw) {
    Blow blow{attacker, BlowKind::Hit, 0, 0, false};
    bool decided = false;
    if (attacker == Side::Player) {
        if (const auto element = pendingElement(gs)) {
            // Using up the pick lets `playElement` accept the next one. A drawn element leaves
            // `decided` false, so the blow is rolled like any other.
            gs.elementturn = 1;
            if (*element == ElementOutcome::Won) {
                blow.kind = BlowKind::Critical;
                decided = true;
            } else if (*element == ElementOutcome::Lost) {
                blow.kind = BlowKind::Miss;
                decided = true;
            }
        }
    } else if (arenaOf(gs) == 3) {
        // In arena 3 only the player's dodge makes the opponent miss.
        decided = true;
        if (gs.dodgego == 2) {
            // The window counts back from the landing pass. A press made too early does not stop
            // the blow and also costs the player a longer next turn.
            if (gs.timer - memo.dodgeAt <= T::kDodgeWindow) {
                blow.kind = BlowKind::Miss;
                blow.dodged = true;
            } else {
                memo.offBalance = true;
            }
            gs.dodgego = 1;
        }
    }
    if (!decided) {
        // The critical roll is made only when the miss roll has failed, so the number of draws
        // varies with the outcome.
        gs.dodgernd = draw(1, 100);
        if (gs.dodgernd <= T::kMissChance) {
            blow.kind = BlowKind::Miss;
        } else {
            gs.critrnd = draw(1, 100);
            if (gs.critrnd <= T::kCritChance) blow.kind = BlowKind::Critical;
        }
    }
    if (blow.kind != BlowKind::Miss) {
        const std::int64_t base = attacker == Side::Player ? gs.mydamage : gs.enedamage;
        // The roll is in tenths of the base and rounds down: a base of 7 with a roll of 9 gives 63
        // / 10 = 6. The floor of 1 comes before the critical factor, so that factor multiplies the
        // floor too.
        blow.damage = std::max<std::int64_t>(1, base * draw(T::kRollLow, T::kRollHigh) / 10);
        if (blow.kind == BlowKind::Critical) {
            blow.damage *= T::kCritFactor;
            gs.critrandom = draw(1, 2);
            blow.sound = gs.critrandom;
        } else {
            gs.hurtrandom = draw(1, 4);
            blow.sound = gs.hurtrandom;
        }
        std::int64_t& defender = attacker == Side::Player ? gs.ehp : gs.hp;
        defender -= blow.damage;
    }
    gs.totaldamage = blow.damage;
    return blow;
}

}  // namespace

std::int64_t turnLength(const std::int64_t arena, const Side side, const bool offBalance) {
    for (const TurnRow& row : kTurns)
        if (row.arena == arena && row.side == side) return offBalance ? row.offBalancePasses : row.passes;
    // An arena without a row gets the 13 passes of the first one.
    return kTurns[0].passes;
}

std::string attackLabel(const std::int64_t arena, const Side side, const std::int64_t randomatk) {
    // `startBattle` leaves `randomatk` at 0 until the first attack is drawn; the clamp makes that
    // "attack1".
    const std::int64_t n = std::clamp<std::int64_t>(randomatk, 1, 3);
    std::string label = "attack" + std::to_string(n);
    if (arena == 3 && side == Side::Opponent) label += "x";
    return label;
}

// Adding 9 before dividing takes negatives down rather than toward zero: -15 gives -(24 / 10) =
// -2.
std::int64_t baseDamage(const std::int64_t attack) {
    // Rounded down, also for a value below 0 that only damaged data holds.
    return attack >= 0 ? attack / 10 : -((-attack + 9) / 10);
}

void startBattle(GameState& gs) {
    gs.hp = gs.maxhp = gs.totalhp;
    gs.ehp = gs.emaxhp = gs.enemyhp;
    gs.mydamage = baseDamage(gs.totalatk);
    gs.enedamage = baseDamage(gs.enemyatk);
    gs.nextstagego = 1;
    gs.exitmap = 1;
    gs.giveup = 1;
    gs.updatechar = 2;
    const std::int64_t pet = gs.pet[gs.slot];
    // Both experience goals are fixed here, and `settleBattle` measures the gained experience
    // against them.
    gs.levelneed = gs.xpneed + gs.xphigh;
    gs.petlevelneed = gs.xpneedN[pet] + gs.xphighN[pet];
    gs.gethit = 1;
    gs.returnpose = 1;
    gs.gethittimer = 0;
    gs.winner = 1;
    gs.startgame = 1;
    gs.turn = static_cast<std::int64_t>(Side::Player);
    gs.timer = 0;
    gs.randomatk = 0;
    gs.totaldamage = 0;
    gs.c = 0;
    gs.critrnd = gs.dodgernd = gs.critrandom = gs.hurtrandom = 0;
    gs.dodgego = 1;
    gs.levelme = gs.levelpet = 1;
    gs.elementpick = 1;
    gs.elementturn = 1;
    gs.elementpickN.fill(0);
    gs.opponentpick.fill(0);
    gs.elementwin.fill(0);
}

ElementOutcome elementOutcome(const std::int64_t mine, const std::int64_t theirs) {
    if (mine == theirs) return ElementOutcome::Draw;
    // 1 beats 3, 2 beats 1, 3 beats 2.
    const std::int64_t beaten = mine == 1 ? 3 : mine - 1;
    // Both sides must be 1 to 3. With 2 against 1, `beaten` is 1 and the player wins; 2 against 3
    // loses.
    return theirs == beaten ? ElementOutcome::Won : ElementOutcome::Lost;
}

std::optional<ElementOutcome> playElement(GameState& gs, const std::int64_t element, const Draw& draw) {
    if (!running(gs) || arenaOf(gs) != 2 || gs.elementturn != 1 || element < 1 || element > 3) return std::nullopt;
    // A counter past the last place starts a fresh round. The old picks stay until then, so the
    // last one can still be read when its blow lands.
    if (gs.elementpick < 1 || gs.elementpick > T::kElementPicks) {
        gs.elementpickN.fill(0);
        gs.opponentpick.fill(0);
        gs.elementwin.fill(0);
        gs.elementpick = 1;
    }
    const std::int64_t at = gs.elementpick;
    gs.elementpickN[at] = element;
    gs.opponentpick[at] = draw(1, 3);
    const ElementOutcome outcome = elementOutcome(element, gs.opponentpick[at]);
    gs.elementwin[at] = static_cast<std::int64_t>(outcome);
    gs.elementpick = at + 1;
    // Blocks another pick until the player's blow has used this one.
    gs.elementturn = 2;
    return outcome;
}

// Accepts one press in an opponent's turn, after the attack has started and before its blow has
// landed. The pass is noted so that `landBlow` can judge the timing.
bool pressDodge(GameState& gs, FightMemo& memo) {
    if (!running(gs) || arenaOf(gs) != 3 || gs.turn != static_cast<std::int64_t>(Side::Opponent) || gs.timer < 1 ||
        gs.gethit >= 3 || gs.dodgego != 1)
        return false;
    gs.dodgego = 2;
    memo.dodgeAt = gs.timer;
    return true;
}

FightPass fightPass(GameState& gs, FightMemo& memo, const Draw& draw) {
    FightPass out;
    if (gs.startgame != 2) return out;
    // The tint of the last blow runs out also after the battle is decided.
    if (gs.gethit == 3) {
        ++gs.gethittimer;
        if (gs.gethittimer >= T::kTintPasses) {
            gs.gethit = 4;
            gs.c = 0;
        } else {
            // The tint falls evenly from 1 to 0, standing at half when half of `kTintPasses` have
            // gone by.
            gs.c = 1.0 - static_cast<double>(gs.gethittimer) / static_cast<double>(T::kTintPasses);
        }
        out.tint = gs.c;
    }
    if (gs.winner != 1) return out;
    if ((out.ended = settleBattle(gs)) != 1) return out;

    const Side side = gs.turn == static_cast<std::int64_t>(Side::Opponent) ? Side::Opponent : Side::Player;
    // The opening pass only chooses the attack. Setting `gethit` back to 1 also ends a tint still
    // running from the previous turn.
    if (gs.timer == 0) {
        gs.randomatk = draw(1, 3);
        gs.gethit = 1;
        gs.timer = 1;
        out.attackStarts = side;
        return out;
    }
    ++gs.timer;
    // Moving on to 3 keeps the blow from landing twice in a turn and starts the tint.
    if (gs.gethit == 2) {
        out.blow = landBlow(gs, memo, side, draw);
        memo.lastHit = otherSide(side);
        gs.gethit = 3;
        gs.gethittimer = 0;
        gs.c = 1;
        out.tint = gs.c;
        if ((out.ended = settleBattle(gs)) != 1) return out;
    }
    const bool longTurn = side == Side::Player && memo.offBalance;
    // The opening pass left `timer` at 1, so a length of 13 is reached on the turn's 13th pass. An
    // unused dodge press is dropped with the turn.
    if (gs.timer >= turnLength(arenaOf(gs), side, longTurn)) {
        if (side == Side::Player) memo.offBalance = false;
        gs.turn = static_cast<std::int64_t>(otherSide(side));
        gs.timer = 0;
        gs.dodgego = 1;
    }
    return out;
}

std::int64_t settleBattle(GameState& gs) {
    // A decided battle returns here, so rewards and counts are given once however often this is
    // called.
    if (gs.winner != 1) return gs.winner;
    if (gs.ehp < 1) {
        const std::int64_t arena = gs.arenachoice;
        // Progress moves only for the opponent the arena currently stands at: with `arena[2]` at
        // 4, beating opponent 4 makes it 5, while beating 3 again changes nothing.
        if (arena >= 1 && arena <= 3 && gs.opponent == gs.arena[arena] && gs.arena[arena] < T::kProgressTop)
            gs.arena[arena] += 1;
        if (gs.prize >= 1 && gs.prize <= 3) gs.o[gs.prize] += gs.amount;
        if (gs.levelnum <= 899) gs.xp += gs.xpget;
        const std::int64_t pet = gs.pet[gs.slot];
        if (gs.petlv[pet] < PetTierTable::ofPet(pet).levelCap) gs.xpN[pet] += gs.xpget;
        gs.totalwins += 1;
        gs.updatelevel = 3;
        // Compared after the experience is added, so this battle's gain counts; 2 marks a goal
        // reached.
        gs.levelme = gs.xp >= gs.levelneed ? 2 : 1;
        gs.levelpet = gs.xpN[pet] >= gs.petlevelneed ? 2 : 1;
        gs.winner = 2;
    } else if (gs.hp < 1) {
        gs.totalloses += 1;
        gs.winner = 3;
    }
    return gs.winner;
}

}  // namespace kl
