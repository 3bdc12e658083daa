#pragma once
// The online protocol as both ends speak it: endpoint paths, variable names,
// result codes, size limits and the checks of what may be sent. The game's
// online panels and the account server share this one definition; it knows
// no clips. docs/online-protocol.md describes it for people.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/url_form.h"
#include "rules/character_slot.h"
#include "rules/game_state.h"
#include "rules/saved_registry.h"

namespace kl::protocol {

// ---- Endpoints: the first three and the news on the maker host, the
// character exchange on the export host. All take a form POST.
inline constexpr std::string_view registerPath = "/kiraloombeta/studioregister.php";
inline constexpr std::string_view loginPath = "/kiraloombeta/studiologin.php";
inline constexpr std::string_view redeemPath = "/kiraloombeta/redeem.php";
inline constexpr std::string_view exportPath = "/data/exportstudio.php";
inline constexpr std::string_view importPath = "/data/importstudio.php";
// The news gallery: a list of items (GET works too), and each item's picture
// under the picture folder.
inline constexpr std::string_view newsPath = "/kiraloombeta/news.php";
inline constexpr std::string_view newsPicturePath = "/kiraloombeta/news/";

// The hosts the game talks to: the build's, unless the program's host has
// handed in others (the desktop reads them from its environment).
inline constexpr int communityLinkCount = 5;
struct Hosts {
    // "" keeps the build's.
    std::string maker, exchange, news;  // news: the gallery's full address
    std::array<std::string, communityLinkCount> communityLinks;
};
void setHosts(Hosts hosts);
std::string makerHost();
std::string exportHost();
std::string newsAddress();
// The news panel's community pages, 1 to 5.
std::string communityLink(int n);

// ---- Variable names.
inline constexpr std::string_view resultVar = "result";
inline constexpr std::string_view accountVar = "accountx";  // also a transfer key
inline constexpr std::string_view passwordVar = "passx";    // also a transfer key
inline constexpr std::string_view codeVar = "code";         // export, import, redeem
inline constexpr std::string_view answerPrefix = "x";       // login and import answers
inline constexpr std::string_view gemsVar = "gems";         // redeem: what the code pays
inline constexpr std::string_view fiveStarVar = "fivestar";
inline constexpr std::string_view sixStarVar = "sixstar";
inline constexpr std::string_view newsCountVar = "count";  // news: items 1..count
inline constexpr std::string_view newsTitleVar = "title";  // + item number
inline constexpr std::string_view newsTextVar = "text";
inline constexpr std::string_view newsPictureVar = "picture";  // a path on the maker host, or ""
inline constexpr std::string_view tooLongVar = "toolong";      // a toolarge answer: the text over its limit

// ---- Result codes: every answer carries one in `result`. Anything but Ok,
// including an answer without it, is a failure.
enum class Result {
    Ok,
    BadRequest,  // a variable missing, repeated or of the wrong kind; a broken form
    TooLarge,    // the body or a text is over its limit
    Denied,      // wrong password, or no account of that number (login, upload, redeem)
    Unknown,     // no character or promotional code of that number
    Taken,       // that character code already holds a character
    Used,        // this account has redeemed that code already
    Busy,        // too many failures from this address or at this account, or
                 // too many password checks waiting: try again later
    Error,       // the server could not do it; nothing was changed
};
std::string_view resultName(Result r);
std::optional<Result> parseResult(std::string_view name);
// The answer's result; a missing or unknown one reads as Error.
Result resultOf(const std::map<std::string, std::string>& answer);

// ---- Limits.
inline constexpr std::size_t maxBodyBytes = 512 * 1024;  // a request or an answer, encoded
inline constexpr std::size_t maxTextBytes = 4096;        // one text value, decoded
inline constexpr std::size_t maxWholeDigits = 20;        // "-9223372036854775808"
inline constexpr std::int64_t firstNumber = 100000000;   // account and character numbers: nine digits
inline constexpr std::int64_t lastNumber = 999999999;

// ---- Values.
// A whole number written plainly: an optional '-' and digits, in 64 bits.
std::optional<std::int64_t> parseWhole(std::string_view text);
// A nine-digit account, character or promotional code number.
std::optional<std::int64_t> parseNumber(std::string_view text);
// A received value as a 32-bit signed whole number: a decimal number (with
// fraction or exponent) is cut toward zero and wrapped into 32 bits; a value
// that is no number gives 0.
std::int32_t toInt32(std::string_view text);

// How a variable's value must look.
enum class VarKind {
    Text,   // any text up to maxTextBytes
    Whole,  // parseWhole
};
bool fitsKind(VarKind kind, std::string_view value);

// The transfer set: every saved key but saveslot1, sent under its own name.
// Texts are passx, chattext1-6, namex1-12 and o17 (a number or a text).
VarKind transferKind(const SavedKey& key);
std::span<const SavedKey> transferSet();

// The look of a character as the exchange carries it: every slot attribute
// but pet and peton, sent under the attribute's name and answered with "x"
// before it (the import buffer xnamex ... xelement).
std::span<const SlotAttribute* const> lookAttributes();
VarKind lookKind(const SlotAttribute& a);

// ---- Forms.
// A request or an answer body, checked: the variables once each, by name.
struct Form {
    std::map<std::string, std::string> vars;
};
enum class FormError { TooLarge, Broken, Repeated };
std::variant<Form, FormError> readForm(std::string_view body);

// An answer with that result and those variables after it.
std::string answer(Result r, const FormPairs& vars = {});

// ---- The game's side: the requests it sends, and the answers it reads all
// or nothing. An answer that is not ok, does not decode, repeats a variable,
// is over the limit or lacks one of its values changes nothing; only the
// registry's members are ever set, whatever else an answer holds.

// Every transfer key with its member's value; passx is the typed text.
FormPairs registerForm(const GameState& gs, std::string_view typedPassword);
FormPairs loginForm(std::int64_t account, std::string_view password);
// Sets every transfer member from "x" + its name: texts for passx,
// chattext1-6 and namex1-12, toInt32 for the rest.
Result applyLoginAnswer(GameState& gs, std::string_view body);

// The look of slot `slot` under `code`.
FormPairs exportForm(const GameState& gs, std::int64_t slot, std::int64_t code);
FormPairs importForm(std::int64_t code);
// Fills the import buffer xnamex ... xelement.
Result applyImportAnswer(GameState& gs, std::string_view body);

// The text a toolarge answer names, or "".
std::string tooLongName(std::string_view body);
// That text as the player knows it: "the bubble text of place 3".
std::string describeText(std::string_view name);

// A server code is redeemed by the account's owner: its number and the
// password the game keeps.
FormPairs redeemForm(std::int64_t code, std::int64_t account, std::string_view password);
struct RedeemBundle {
    std::int32_t gems = 0, fiveStar = 0, sixStar = 0;
};
// The bundle of an ok answer; the failure otherwise.
std::variant<RedeemBundle, Result> readRedeemAnswer(std::string_view body);

}  // namespace kl::protocol
