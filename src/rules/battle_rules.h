#pragma once
// The fight's rules that know no clips: the start values, whose turn it is
// and for how long, which attack is drawn, what a blow does, arena 2's
// element game, arena 3's dodge, and the bookkeeping at the end. The battle
// screen drives them from the body clips' signals (`gethit`, `returnpose`)
// and plays the clips and sounds that the results name.
//
// Every random number comes through a `Draw`, the game's one seeded
// generator on the screen and a script in the tests, so a seed replays a
// battle exactly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kl {

struct GameState;

// A whole number from lo to hi, both included.
using Draw = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;

// `turn`: whose attack runs.
enum class Side : std::int64_t { Player = 1, Opponent = 2 };
constexpr Side otherSide(const Side s) { return s == Side::Player ? Side::Opponent : Side::Player; }

// The chances and sizes of the fight, in one place.
struct BattleTuning {
    static constexpr std::int64_t kMissChance = 10;  // of 100: a blow misses
    static constexpr std::int64_t kCritChance = 15;  // of 100: a blow that lands is critical
    static constexpr std::int64_t kCritFactor = 2;   // a critical blow's damage
    static constexpr std::int64_t kRollLow = 8;      // a blow's damage: base x roll / 10
    static constexpr std::int64_t kRollHigh = 12;
    static constexpr std::int64_t kTintPasses = 3;     // the red hit tint
    static constexpr std::int64_t kDodgeWindow = 4;    // a dodge counts this many passes before the blow
    static constexpr std::int64_t kElementPicks = 5;   // picks remembered by the element game
    static constexpr std::int64_t kProgressTop = 999;  // recorded progress stops here
};

// What the fight remembers between passes beyond the game's members: when
// the dodge was pressed, whether the player is off balance, who was hit last.
struct FightMemo {
    std::int64_t dodgeAt = 0;  // the opponent's turn pass of the press
    bool offBalance = false;   // the player's next turn is the long one
    Side lastHit = Side::Opponent;
};

// The attacker's turn in passes: 13 in arenas 1 and 2 for both sides; in
// arena 3 the opponent's 15 and the player's 12, or 24 after a dodge pressed
// too early.
std::int64_t turnLength(std::int64_t arena, Side side, bool offBalance);
// The body clip's label for attack `randomatk` (1-3): "attack1".."attack3",
// the opponent's in arena 3 "attack1x".."attack3x".
std::string attackLabel(std::int64_t arena, Side side, std::int64_t randomatk);
// A fighter's base damage: floor(attack / 10).
std::int64_t baseDamage(std::int64_t attack);

// The battle's entry: both sides' HP and base damage, the level-up
// thresholds, the exit requests and the working values of the fight.
void startBattle(GameState& gs);

// Arena 2's element game: 1 fire, 2 water, 3 leaf; each beats the next
// but one (fire the leaf, water the fire, leaf the water).
enum class ElementOutcome : std::int64_t { Draw = 1, Won = 2, Lost = 3 };
ElementOutcome elementOutcome(std::int64_t mine, std::int64_t theirs);
// One round, once before each of the player's blows (`elementturn` 1 a
// round may be played, 2 played and waiting for the blow): the pick goes
// into `elementpick1`-`elementpick5` at `elementpick`, the opponent's drawn
// pick into `opponentpick`, the outcome into `elementwin`; a win makes the
// player's next blow critical, a loss makes it miss. After five rounds the
// row starts again. Returns nothing when no round may be played now.
std::optional<ElementOutcome> playElement(GameState& gs, std::int64_t element, const Draw& draw);

// Arena 3's dodge, pressed during the opponent's turn before its blow
// (`dodgego` 2 while one is up, one per turn). Pressed at most
// kDodgeWindow passes before the blow it makes the blow miss; earlier, the
// blow lands and the player's next turn is the long one. Returns whether the
// press counted.
bool pressDodge(GameState& gs, FightMemo& memo);

enum class BlowKind { Hit, Critical, Miss };
struct Blow {
    Side attacker;
    BlowKind kind;
    std::int64_t damage;  // 0 for a miss
    std::int64_t sound;   // hit sound 1-4, or crit sound 1-2
    bool dodged;          // arena 3: the player's dodge made it miss
};

// What one pass of the fight asks the screen to show.
struct FightPass {
    std::optional<Side> attackStarts;  // play `attackLabel` on that side's body
    std::optional<Blow> blow;          // a blow landed on the other side
    std::optional<double> tint;        // the hit tint's strength on the side last hit; 0 ends it
    std::int64_t ended = 1;            // `winner` once the battle ended on this pass
};

// One pass of `battleloop`'s fight once the countdown is over (`startgame` 2):
// the tint passes, and while `winner` is 1 the end check, the turn's attack,
// the blow on `gethit` 2 and the change of turn.
FightPass fightPass(GameState& gs, FightMemo& memo, const Draw& draw);

// The end of a battle: a win (enemy below 1 HP) raises the arena's progress
// while it is at the stage fought and below 999, pays the prize, gives the
// experience below the caps, counts the win and asks for a level pass; a
// defeat counts the loss. Sets `winner` (2 won, 3 lost), `levelme` and
// `levelpet`. Returns the winner, or 1 while both still stand.
std::int64_t settleBattle(GameState& gs);

}  // namespace kl
