/*
 * Checks the text format and value rules of the online messages by calling the protocol functions
 * directly, with no game or network. The tests follow a message upward: pairs are encoded and
 * strictly parsed, readForm turns them into variables, resultOf reads the outcome, and number
 * parsers read single values. Two more tests fix which saved keys and look attributes travel. The
 * last one changes environment variables, which the whole process shares, and leaves them unset.
 */
#include "online/protocol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "shell/member_table.h"

namespace kl {
namespace {

using protocol::FormError;

TEST(UrlForm, EncodedFormsReadBackAsWritten) {
    // The last pair passes its length, because a plain C string would end at the leading zero byte
    // and leave nothing to test.
    const FormPairs pairs = {{"plain", "abc-._~019"},
                             {"spaces and +", "a b+c"},
                             {"syntax", "&=%?#/"},
                             {"quotes", "\"it's\""},
                             {"lines", "one\ntwo\r\nthree"},
                             {"unicode", "h\xC3\xA9llo \xE2\x9C\xA8"},
                             {"empty", ""},
                             {"bytes", std::string("\x00\x01\xFF", 3)}};
    // A plus sign is not among the allowed characters, so a space has to leave as %20, although
    // the parser also reads + as a space.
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
    // One broken escape refuses the whole body, not just its pair. Otherwise empty segments
    // vanish, a name without = gets an empty value, and only the first = splits, so eq=1=2 gives
    // the value 1=2.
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

    // The repeat that parseForm keeps is refused here, wherever it stands in the body. The size
    // limit is inclusive: maxBodyBytes bytes pass and one more is TooLarge.
    EXPECT_EQ(std::get<FormError>(protocol::readForm("a=1&b=2&a=1")), FormError::Repeated);
    EXPECT_EQ(std::get<FormError>(protocol::readForm("a=%G0")), FormError::Broken);
    EXPECT_EQ(std::get<FormError>(protocol::readForm(std::string(protocol::maxBodyBytes + 1, 'a'))),
              FormError::TooLarge);
    EXPECT_TRUE(std::holds_alternative<protocol::Form>(protocol::readForm(std::string(protocol::maxBodyBytes, 'a'))));
}

TEST(ProtocolResult, EveryCodeReadsBackAndAnythingElseIsAFailure) {
    using protocol::Result;
    for (const Result r : {Result::Ok, Result::BadRequest, Result::TooLarge, Result::Denied, Result::Unknown,
                           Result::Taken, Result::Used, Result::Busy, Result::Error}) {
        EXPECT_EQ(protocol::parseResult(protocol::resultName(r)), r);
        EXPECT_EQ(protocol::resultOf(decodeUrlVars(protocol::answer(r, {{"x", "1"}}))), r);
    }
    // A missing result, or one in capitals, reads as Error, so an answer must say exactly ok to
    // count as a success.
    EXPECT_EQ(protocol::resultOf({}), Result::Error);
    EXPECT_EQ(protocol::resultOf({{"result", "OK"}}), Result::Error);
    EXPECT_EQ(protocol::resultOf({{"result", "ok"}}), Result::Ok);
}

TEST(ProtocolValues, WholeNumbersAndNineDigitNumbers) {
    EXPECT_EQ(protocol::parseWhole("-12"), -12);
    EXPECT_EQ(protocol::parseWhole("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", "12.5", " 12", "12 ", "+1", "1e3", "0x10", "9223372036854775808", "abc"})
        EXPECT_FALSE(protocol::parseWhole(bad)) << bad;

    EXPECT_EQ(protocol::parseNumber("100000000"), 100000000);
    EXPECT_EQ(protocol::parseNumber("999999999"), 999999999);
    for (const char* bad : {"099999999", "12345678", "1234567890", "-12345678", "12345678a"})
        EXPECT_FALSE(protocol::parseNumber(bad)) << bad;
}

TEST(ProtocolValues, ReceivedNumbersBecome32BitWholeNumbers) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Fractions are cut toward zero and values outside 32 bits wrap by 4294967296: 4294967297
    // becomes 1 and -2147483649 becomes 2147483647. Text that is not one finite number gives 0,
    // and so does 1e400, which is too large for a double.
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
    // 2 single keys, 6 chat texts and 12 names make 20 text keys; the other 738 of the 758 must
    // not be text.
    std::set<std::string> expected = {"passx", "o17"};
    for (int i = 1; i <= 6; ++i) expected.insert("chattext" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) expected.insert("namex" + std::to_string(i));
    EXPECT_EQ(texts, expected);
}

TEST(ProtocolSets, TheLookFillsTheImportBuffer) {
    const auto look = protocol::lookAttributes();
    ASSERT_EQ(look.size(), 35u);
    for (const SlotAttribute* a : look) {
        // Buffer members carry no slot number: xnamex serves namex1 to namex12 alike. The
        // assertion below ends the test before m is used if an attribute has no such member.
        const std::string buffer = std::string(protocol::answerPrefix) + std::string(a->name);
        const MemberInfo* m = findMember(buffer);
        ASSERT_NE(m, nullptr) << buffer;
        EXPECT_EQ(m->kind == MemberKind::Text, protocol::lookKind(*a) == protocol::VarKind::Text) << buffer;
        EXPECT_NE(a->name, "pet");
        EXPECT_NE(a->name, "peton");
    }
}

TEST(ProtocolHosts, TheEnvironmentOverridesTheBuiltInHosts) {
    ::setenv("KIRALOOM_MAKER_HOST", "http://127.0.0.1:1", 1);
    ::unsetenv("KIRALOOM_EXPORT_HOST");
    EXPECT_EQ(protocol::makerHost(), "http://127.0.0.1:1");
    EXPECT_FALSE(protocol::exportHost().empty());
    ::unsetenv("KIRALOOM_MAKER_HOST");
    // The variable is looked up again at each call, so removing it is enough to bring back another
    // host.
    EXPECT_NE(protocol::makerHost(), "http://127.0.0.1:1");
}

}  // namespace
}  // namespace kl
