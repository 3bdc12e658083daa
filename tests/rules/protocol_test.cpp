/*
 * Exercises the text protocol between the game and its servers, from the URL form encoding up to
 * whole exchanges. The lower tests fix how bodies are encoded, split, limited and turned into
 * numbers and result codes, and which members travel. The later ones build a form from one
 * GameState, prefix its names with x as an answer does, and apply it to another GameState, so that
 * equal values show what travelled. A refused answer must leave the game untouched. Hosts given to
 * setHosts outlive a test, so the test that sets them also puts them back.
 */
#include "rules/protocol.h"

#include <gtest/gtest.h>

#include <set>

#include "build_settings.h"
#include "rules/member_table.h"

namespace kl {
namespace {

using protocol::FormError;

TEST(UrlForm, EncodedFormsReadBackAsWritten) {
    // The last value is built with an explicit length because its first byte is zero, where a
    // plain C string would end.
    const FormPairs pairs = {{"plain", "abc-._~019"},
                             {"spaces and +", "a b+c"},
                             {"syntax", "&=%?#/"},
                             {"quotes", "\"it's\""},
                             {"lines", "one\ntwo\r\nthree"},
                             {"unicode", "h\xC3\xA9llo \xE2\x9C\xA8"},
                             {"empty", ""},
                             {"bytes", std::string("\x00\x01\xFF", 3)}};
    // A plus sign is not among the bytes allowed below, so a space has to leave as an escape,
    // although parseForm also reads + as a space.
    const std::string body = encodeForm(pairs);
    // Only unreserved bytes stay as they are; nothing can split a pair.
    for (const char c : body)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::string("-._~%&=").find(c) != std::string::npos)
            << c;
    EXPECT_EQ(parseForm(body), pairs);
}

TEST(UrlForm, StrictParseRefusesBrokenEscapesAndKeepsRepeats) {
    struct Case {
        const char* body;
        std::optional<FormPairs> pairs;
    };
    // nullopt means that the whole body is refused, an empty list that it was valid and held
    // nothing. Empty pieces between two & are skipped, a name without = gets an empty value, and
    // the first = splits the pair, so eq=1=2 yields the value 1=2.
    const Case cases[] = {
        {"a=1&b=x+y", FormPairs{{"a", "1"}, {"b", "x y"}}},
        {"a=1&a=2", FormPairs{{"a", "1"}, {"a", "2"}}},
        {"flag&&x=", FormPairs{{"flag", ""}, {"x", ""}}},
        {"eq=1=2", FormPairs{{"eq", "1=2"}}},
        {"", FormPairs{}},
        {"bad=%zz", std::nullopt},
        {"short=%4", std::nullopt},
        {"end=%", std::nullopt},
        {"%=1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseForm(c.body), c.pairs) << c.body;
}

TEST(ProtocolForm, ReadsEachVariableOnceWithinTheSizeLimit) {
    const auto ok = protocol::readForm("a=1&b=2");
    ASSERT_TRUE(std::holds_alternative<protocol::Form>(ok));
    EXPECT_EQ(std::get<protocol::Form>(ok).vars.at("b"), "2");

    // Repeats are refused at this level although parseForm keeps them, so a variable has one value
    // at most.
    EXPECT_EQ(std::get<FormError>(protocol::readForm("a=1&b=2&a=1")), FormError::Repeated);
    EXPECT_EQ(std::get<FormError>(protocol::readForm("a=%G0")), FormError::Broken);
    EXPECT_EQ(std::get<FormError>(protocol::readForm(std::string(protocol::maxBodyBytes + 1, 'a'))),
              FormError::TooLarge);
    EXPECT_TRUE(std::holds_alternative<protocol::Form>(protocol::readForm(std::string(protocol::maxBodyBytes, 'a'))));
}

TEST(ProtocolResult, EveryCodeReadsBackAndAnythingElseIsAFailure) {
    using protocol::Result;
    // The list is written out by hand, so a new code needs an entry here to be covered.
    for (const Result r : {Result::Ok, Result::BadRequest, Result::TooLarge, Result::Denied, Result::Unknown,
                           Result::Taken, Result::Used, Result::Busy, Result::Error}) {
        EXPECT_EQ(protocol::parseResult(protocol::resultName(r)), r);
        EXPECT_EQ(protocol::resultOf(decodeUrlVars(protocol::answer(r, {{"x", "1"}}))), r);
    }
    // Error is also the reading of a missing or unknown result, and the match is case sensitive,
    // so OK in capitals is a failure.
    EXPECT_EQ(protocol::resultOf({}), Result::Error);
    EXPECT_EQ(protocol::resultOf({{"result", "OK"}}), Result::Error);
    EXPECT_EQ(protocol::resultOf({{"result", "ok"}}), Result::Ok);
}

TEST(ProtocolValues, WholeNumbersAndNineDigitNumbers) {
    EXPECT_EQ(protocol::parseWhole("-12"), -12);
    EXPECT_EQ(protocol::parseWhole("9223372036854775807"), INT64_MAX);
    // The whole text must be digits with at most a minus in front. 2^63 is refused, not clamped to
    // the largest value.
    for (const char* bad : {"", "12.5", " 12", "12 ", "+1", "1e3", "0x10", "9223372036854775808", "abc"})
        EXPECT_FALSE(protocol::parseWhole(bad)) << bad;

    EXPECT_EQ(protocol::parseNumber("100000000"), 100000000);
    EXPECT_EQ(protocol::parseNumber("999999999"), 999999999);
    for (const char* bad : {"099999999", "12345678", "1234567890", "-12345678", "12345678a"})
        EXPECT_FALSE(protocol::parseNumber(bad)) << bad;
}

// In contrast to parseWhole, text that is not a finite number gives 0 and fractions are cut toward
// zero. Values beyond 32 bits wrap modulo 2^32: 4294967297 - 4294967296 = 1, and 2147483648 -
// 4294967296 = -2147483648.
TEST(ProtocolValues, ReceivedNumbersBecome32BitWholeNumbers) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"12.9", 12},
        {"-12.9", -12},
        {"1e3", 1000},
        {" 5 ", 5},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN},
        {"4294967297", 1},
        {"-2147483649", INT32_MAX},
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e400", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(protocol::toInt32(c.text), c.value) << c.text;
}

TEST(ProtocolSets, TheTransferSetIsTheSavedKeysLessTheLocalSlot) {
    const auto set = protocol::transferSet();
    ASSERT_EQ(set.size(), 758u);
    std::set<std::string> texts;
    for (const SavedKey& key : set) {
        EXPECT_NE(key.name, "saveslot1");
        if (protocol::transferKind(key) == protocol::VarKind::Text) texts.insert(key.name);
    }
    // Twenty keys travel as text: passx, o17, six chattext and twelve namex. The other 738 have a
    // different kind.
    std::set<std::string> expected = {"passx", "o17"};
    for (int i = 1; i <= 6; ++i) expected.insert("chattext" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) expected.insert("namex" + std::to_string(i));
    EXPECT_EQ(texts, expected);
}

TEST(ProtocolSets, TheLookFillsTheImportBuffer) {
    const auto look = protocol::lookAttributes();
    ASSERT_EQ(look.size(), 35u);
    for (const SlotAttribute* a : look) {
        const std::string buffer = std::string(protocol::answerPrefix) + std::string(a->name);
        const MemberInfo* m = findMember(buffer);
        ASSERT_NE(m, nullptr) << buffer;
        EXPECT_EQ(m->kind == MemberKind::Text, protocol::lookKind(*a) == protocol::VarKind::Text) << buffer;
        EXPECT_NE(a->name, "pet");
        EXPECT_NE(a->name, "peton");
    }
}

// Hosts fall back one by one, so the fields left unset still give the built-in values. Links are
// numbered from 1, which makes array entry 1 link 2, and number 6 gives an empty text.
TEST(ProtocolHosts, HandedHostsOverrideTheBuiltInOnesEachOnItsOwn) {
    protocol::Hosts hosts;
    hosts.maker = "http://127.0.0.1:1";
    hosts.communityLinks[1] = "https://example.org/two";
    protocol::setHosts(hosts);
    EXPECT_EQ(protocol::makerHost(), "http://127.0.0.1:1");
    EXPECT_EQ(protocol::exportHost(), settings::exportHost);
    EXPECT_EQ(protocol::newsAddress(), settings::newsUrl);
    EXPECT_EQ(protocol::communityLink(2), "https://example.org/two");
    EXPECT_EQ(protocol::communityLink(1), settings::communityLinks[0]);
    EXPECT_EQ(protocol::communityLink(6), "");
    protocol::setHosts({});
    EXPECT_EQ(protocol::makerHost(), settings::makerHost);
}

TEST(ProtocolLimits, AToolargeAnswerNamesItsTextInThePlayersWords) {
    EXPECT_EQ(protocol::tooLongName("result=toolarge&toolong=chattext3"), "chattext3");
    EXPECT_EQ(protocol::tooLongName("result=toolarge"), "");
    EXPECT_EQ(protocol::tooLongName("result=toolarge&toolong=a&toolong=b"), "");
    // chattextx has the right start but no number after it, so it falls back to the general words.
    const struct {
        const char* name;
        const char* words;
    } cases[] = {
        {"chattext3", "the speech bubble of studio place 3"},
        {"namex12", "the name of character 12"},
        {"passx", "the password"},
        {"o17", "a saved text"},
        {"chattextx", "a saved text"},
    };
    for (const auto& c : cases) EXPECT_EQ(protocol::describeText(c.name), c.words) << c.name;
}

}  // namespace
}  // namespace kl

namespace kl {
namespace {

using protocol::Result;

// A game whose every transfer member holds a value of its own.
GameState filledGame(const int seed) {
    GameState gs;
    // Numbers run from seed + 1 in transfer order, so the same member differs between two seeds:
    // the first number is 2 for seed 1 and 3 for seed 2. The texts carry quotes, a line break, a
    // letter outside ASCII and an & to strain the encoding.
    int n = seed;
    for (const SavedKey& key : protocol::transferSet()) {
        const Value v = key.kind == MemberKind::Text ? Value("\"" + key.name + "\"\n\xC3\xA9 & " + std::to_string(seed))
                                                     : Value(std::int64_t{++n});
        writeMember(gs, *key.member, v);
    }
    return gs;
}

// The answer a server gives to a login of that register form.
std::string loginAnswerFor(const FormPairs& registered) {
    FormPairs vars;
    for (const auto& [name, value] : registered) vars.emplace_back("x" + name, value);
    return protocol::answer(Result::Ok, vars);
}

TEST(GameSide, ALoginAnswerRestoresEveryTransferMember) {
    GameState sent = filledGame(1);
    sent.o17 = Value("Welcome to my profile!");
    // The typed password goes into the form in place of the game's own passx.
    const FormPairs form = protocol::registerForm(sent, "typed pw");
    ASSERT_EQ(form.size(), 758u);
    EXPECT_EQ(
        std::find(form.begin(), form.end(), std::pair<std::string, std::string>("passx", "typed pw")) != form.end(),
        true);

    GameState got = filledGame(2);
    ASSERT_EQ(protocol::applyLoginAnswer(got, loginAnswerFor(form)), Result::Ok);
    for (const SavedKey& key : protocol::transferSet()) {
        if (key.name == "passx") {
            EXPECT_EQ(got.passx, "typed pw");
        } else if (key.name == "o17") {
            // Only the listed texts stay texts; o17 arrives as a number.
            EXPECT_EQ(got.o17, Value(std::int64_t{0}));
        } else {
            EXPECT_EQ(readMember(got, *key.member), readMember(sent, *key.member)) << key.name;
        }
    }
}

TEST(GameSide, ABadLoginAnswerChangesNothing) {
    const FormPairs form = protocol::registerForm(filledGame(1), "pw");
    const std::string good = loginAnswerFor(form);
    struct Case {
        const char* what;
        std::string body;
        Result result;
    };
    // Most of these bodies are a good answer with one thing spoiled. The missing result is made by
    // cutting up to the first &, which relies on answer() writing the result first. Half a body
    // lacks keys wherever the cut falls.
    const Case cases[] = {
        {"a failure", "result=denied", Result::Denied},
        {"no result", good.substr(good.find('&') + 1), Result::Error},
        {"a key missing", loginAnswerFor(FormPairs(form.begin(), form.end() - 1)), Result::Error},
        {"a key repeated", good + "&xslot=3", Result::Error},
        {"a broken escape", good + "&junk=%x", Result::Error},
        {"cut short", good.substr(0, good.size() / 2), Result::Error},
        {"over the limit", good + "&pad=" + std::string(protocol::maxBodyBytes, 'p'), Result::Error},
        {"empty", "", Result::Error},
    };
    for (const auto& c : cases) {
        GameState gs = filledGame(7);
        const GameState before = gs;
        EXPECT_EQ(protocol::applyLoginAnswer(gs, c.body), c.result) << c.what;
        // Compares the full member list and not just the transfer set, so a write to some other
        // member shows as well.
        for (const MemberInfo& m : members()) ASSERT_EQ(readMember(gs, m), readMember(before, m)) << c.what << m.name;
    }
}

TEST(GameSide, AnAnswerSetsOnlyTheRegistrysMembers) {
    const FormPairs form = protocol::registerForm(filledGame(1), "pw");
    GameState gs = filledGame(2);
    gs.mapx = 3;
    gs.saveslot1 = Value("kept");
    // Names outside the transfer set are ignored, with or without the x in front, and the answer
    // still counts as Ok.
    ASSERT_EQ(protocol::applyLoginAnswer(gs, loginAnswerFor(form) + "&xmapx=9&xsaveslot1=lost&mapx=9"), Result::Ok);
    EXPECT_EQ(gs.mapx, 3);
    EXPECT_EQ(gs.saveslot1, Value("kept"));
}

TEST(GameSide, ExportAndImportCarryTheLookIntoTheImportBuffer) {
    GameState from = filledGame(1);
    const FormPairs form = protocol::exportForm(from, 4, 123456789);
    // The code comes first, followed by the 35 look attributes of character 4. The loop below
    // starts at 1 to keep the code out of the answer.
    ASSERT_EQ(form.size(), 36u);
    EXPECT_EQ(form[0], (std::pair<std::string, std::string>("code", "123456789")));

    FormPairs answer;
    for (std::size_t i = 1; i < form.size(); ++i) answer.emplace_back("x" + form[i].first, form[i].second);
    GameState to;
    ASSERT_EQ(protocol::applyImportAnswer(to, protocol::answer(Result::Ok, answer)), Result::Ok);
    EXPECT_EQ(to.xnamex, from.namex[4]);
    for (const SlotAttribute* a : protocol::lookAttributes())
        EXPECT_EQ(getMember(to, "x" + std::string(a->name)), getMember(from, std::string(a->name) + "4")) << a->name;

    GameState untouched;
    // Has to follow the good import, since it spoils the shared answer: with one attribute missing
    // the result is Error and xnamex stays empty.
    answer.pop_back();
    EXPECT_EQ(protocol::applyImportAnswer(untouched, protocol::answer(Result::Ok, answer)), Result::Error);
    EXPECT_EQ(untouched.xnamex, "");
    EXPECT_EQ(protocol::applyImportAnswer(untouched, "result=unknown"), Result::Unknown);
}

TEST(GameSide, ARedeemAnswerPaysOnlyAWholeBundle) {
    const auto paid = protocol::readRedeemAnswer("result=ok&gems=100&fivestar=5&sixstar=1");
    ASSERT_TRUE(std::holds_alternative<protocol::RedeemBundle>(paid));
    EXPECT_EQ(std::get<protocol::RedeemBundle>(paid).gems, 100);
    EXPECT_EQ(std::get<protocol::RedeemBundle>(paid).sixStar, 1);
    // Amounts are read more strictly than by toInt32: 4294967396 is 2^32 + 100 and would wrap to
    // 100 there, and 1.5e2 would become 150. A missing or negative amount refuses the whole
    // bundle.
    for (const char* bad :
         {"result=ok&gems=100&fivestar=5", "result=ok&gems=-100&fivestar=0&sixstar=0", "gems=1",
          "result=ok&gems=lots&fivestar=0&sixstar=0", "result=ok&gems=4294967396&fivestar=0&sixstar=0",
          "result=ok&gems=1.5e2&fivestar=0&sixstar=0"})
        EXPECT_EQ(std::get<Result>(protocol::readRedeemAnswer(bad)), Result::Error) << bad;
    EXPECT_EQ(std::get<Result>(protocol::readRedeemAnswer("result=used")), Result::Used);
}

}  // namespace
}  // namespace kl
