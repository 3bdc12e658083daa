// The real kiraloom-server, started on a loopback port with its own database.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "rules/member_table.h"
#include "server_support.h"
#include "support/account_server.h"

namespace kl::test {
namespace {

using protocol::Result;

// Runs requests against a live server and compares what comes back with what was sent. The Server
// fixture gives each test its own server and a client bound to its port; tests usually register or
// export first, then read the data back through login or import. Refusals are checked twice over,
// by their Result and by a later read that shows the stored data unchanged. Two tests at the end
// build their servers by hand, because they need other options than the fixture's.
constexpr std::int64_t kAccount = 123456789;

class Server : public ::testing::Test {
protected:
    void SetUp() override {
        // A server that refuses a long body may close while it is being sent.
        ::signal(SIGPIPE, SIG_IGN);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.running()) << server.errors();
    }

    // The x-prefixed values a login answers, or nothing on failure.
    Posted login(const std::int64_t account, const std::string& password) {
        // The field names are written out here instead of taken from protocol::loginForm, so a
        // renamed variable on the wire would show up as a failure.
        return post(client, protocol::loginPath, {{"accountx", std::to_string(account)}, {"passx", password}});
    }
    // Compares a login answer with a sent form, where each name comes back with an x in front:
    // slot returns as xslot. The size check catches surplus variables that the loop would not look
    // for. An ASSERT in here leaves only this helper, and the calling test goes on.
    static void expectSet(const Posted& answer, const FormPairs& sent) {
        ASSERT_EQ(answer.result, Result::Ok);
        EXPECT_EQ(answer.vars.size(), sent.size() + 1);  // and the result
        for (const auto& [name, value] : sent) {
            const auto it = answer.vars.find("x" + name);
            ASSERT_NE(it, answer.vars.end()) << name;
            EXPECT_EQ(it->second, value) << name;
        }
    }

    // Must stay declared before client: members are initialised in this order, and the client's
    // initialiser asks the server for its port.
    AccountServer server;
    httplib::Client client{"127.0.0.1", server.port()};
};

TEST_F(Server, RegisterThenLoginAnswersEveryKeyAsSent) {
    // Quotes, a line break and a two-byte character in the password have to survive form encoding,
    // the password check and the way back.
    const FormPairs set = transferSet(kAccount, "s3cret \"pw\"\n\xC3\xA9");
    EXPECT_EQ(post(client, protocol::registerPath, set).result, Result::Ok);
    expectSet(login(kAccount, "s3cret \"pw\"\n\xC3\xA9"), set);
}

TEST_F(Server, AGameComesBackWholeThroughTheServer) {
    GameState saved;
    int n = 0;
    for (const SavedKey& key : protocol::transferSet()) {
        ++n;
        // Numbers alternate in sign and grow, 1000, -2000, 3000 and so on, so two members swapped
        // on the way could not compare equal.
        const Value v = key.kind == MemberKind::Text ? Value(key.name + " \"quoted\"\n\xE2\x9C\xA8 & more")
                                                     : Value(std::int64_t{(n % 2 ? 1 : -1) * n * 1000});
        writeMember(saved, *key.member, v);
    }
    // Comes after the loop, which gave this member a made-up number too. The login below asks for
    // kAccount, so the upload has to carry it.
    saved.accountx = kAccount;
    const auto registered =
        client.Post(std::string(protocol::registerPath), encodeForm(protocol::registerForm(saved, "pw")),
                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(registered);
    EXPECT_EQ(protocol::resultOf(decodeUrlVars(registered->body)), Result::Ok);

    const auto answer = client.Post(std::string(protocol::loginPath), encodeForm(protocol::loginForm(kAccount, "pw")),
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    GameState restored;
    ASSERT_EQ(protocol::applyLoginAnswer(restored, answer->body), Result::Ok);
    for (const SavedKey& key : protocol::transferSet()) {
        // The password is handed to registerForm as its own argument, so the restored member must
        // hold "pw" and not the text the loop wrote into the saved game.
        const Value expected = key.name == "passx" ? Value("pw") : readMember(saved, *key.member);
        EXPECT_EQ(readMember(restored, *key.member), expected) << key.name;
    }
}

TEST_F(Server, OnlyTheRightPasswordOverwritesOrReadsAnAccount) {
    // Seeds 1, 2 and 3 shift the numbers in the set, so each upload differs from the others in
    // every numeric key and an unwanted overwrite cannot go unnoticed.
    const FormPairs first = transferSet(kAccount, "mine", 1);
    ASSERT_EQ(post(client, protocol::registerPath, first).result, Result::Ok);

    const Posted takeover = post(client, protocol::registerPath, transferSet(kAccount, "theirs", 2));
    EXPECT_EQ(takeover.result, Result::Denied);
    const Posted peek = login(kAccount, "theirs");
    EXPECT_EQ(peek.result, Result::Denied);
    EXPECT_EQ(peek.vars.size(), 1u) << "a failed login answers nothing of the account";
    EXPECT_EQ(login(kAccount, "").result, Result::Denied);
    // Reads the account after both refusals: the first upload must still be there in full, with
    // nothing taken from the second.
    expectSet(login(kAccount, "mine"), first);

    // The owner may upload again.
    const FormPairs second = transferSet(kAccount, "mine", 3);
    EXPECT_EQ(post(client, protocol::registerPath, second).result, Result::Ok);
    expectSet(login(kAccount, "mine"), second);
}

TEST_F(Server, AnUnknownAccountAnswersLikeAWrongPassword) {
    const Posted answer = login(987654321, "anything");
    EXPECT_EQ(answer.result, Result::Denied);
    // The same result and the same single variable as for a wrong password, so the answer does not
    // reveal whether the account exists.
    EXPECT_EQ(answer.vars.size(), 1u);
}

TEST_F(Server, BadRequestsAreRefusedAndChangeNothing) {
    const FormPairs stored = transferSet(kAccount, "pw", 1);
    ASSERT_EQ(post(client, protocol::registerPath, stored).result, Result::Ok);
    // Uses the account's right password and new numbers. A row that slipped through would be
    // stored, and the comparison with the first set further down would fail.
    const FormPairs next = transferSet(kAccount, "pw", 2);
    const std::string longText(protocol::maxTextBytes + 1, 'n');

    struct Case {
        const char* what;
        std::string body;
        Result result;
    };
    // Each row spoils an otherwise valid upload in one way, apart from the empty body. The helper
    // with() replaces a value only where the name is already present, so the names here must be
    // real keys of the set.
    const Case cases[] = {
        {"a key missing", encodeForm(without(next, "slot")), Result::BadRequest},
        {"the password missing", encodeForm(without(next, "passx")), Result::BadRequest},
        {"a key repeated", encodeForm(next) + "&slot=3", Result::BadRequest},
        {"a number that is a text", encodeForm(with(next, "slot", "three")), Result::BadRequest},
        {"a real number", encodeForm(with(next, "o1", "1.5")), Result::BadRequest},
        {"a number past 64 bits", encodeForm(with(next, "xp", "99999999999999999999")), Result::BadRequest},
        {"an account number of eight digits", encodeForm(with(next, "accountx", "12345678")), Result::BadRequest},
        {"a broken escape", encodeForm(next) + "&namex1=%zz", Result::BadRequest},
        {"a text over its limit", encodeForm(with(next, "namex1", longText)), Result::TooLarge},
        {"an empty body", "", Result::BadRequest},
    };
    for (const auto& c : cases) {
        const Posted answer = postBody(client, protocol::registerPath, c.body);
        EXPECT_EQ(answer.result, c.result) << c.what;
        EXPECT_NE(answer.status, 200) << c.what;
    }
    // A body over the limit is refused from its length; the server may close
    // before the client has sent it all, which fails the exchange just as well.
    const Posted huge =
        postBody(client, protocol::registerPath, encodeForm(next) + "&pad=" + std::string(protocol::maxBodyBytes, 'p'));
    // postBody leaves the status at 0 when the exchange breaks off, which is how a close in the
    // middle of sending looks from here. The padding alone is as long as the whole limit, so the
    // body is surely over it.
    EXPECT_TRUE(huge.result == Result::TooLarge || huge.status == 0) << huge.status;

    expectSet(login(kAccount, "pw"), stored);

    // And none of them made a new account either.
    const FormPairs fresh = with(next, "accountx", "222222222");
    EXPECT_EQ(postBody(client, protocol::registerPath, encodeForm(without(fresh, "lag"))).result, Result::BadRequest);
    // Denied is also the answer for an account that does not exist. The password matches the
    // refused upload, so had that been stored, this login would succeed.
    EXPECT_EQ(login(222222222, "pw").result, Result::Denied);
}

TEST_F(Server, ABodyThatCouldGrowIsRefusedBeforeItIsRead) {
    // The Content-Length counts compressed bytes, here two, and says nothing about the size after
    // unpacking. A limit checked against the length could not hold for such a body, so the
    // encoding itself is refused.
    httplib::Headers gzip = {{"Content-Encoding", "gzip"}};
    const auto zipped =
        client.Post(std::string(protocol::loginPath), gzip, "\x1f\x8b", 2, "application/x-www-form-urlencoded");
    ASSERT_TRUE(zipped);
    EXPECT_EQ(protocol::resultOf(decodeUrlVars(zipped->body)), Result::BadRequest);
}

TEST_F(Server, UnknownVariablesAreIgnored) {
    FormPairs set = transferSet(kAccount, "pw");
    // A surplus name is dropped without failing the upload, unlike a missing key, which is
    // refused. Neither name may appear in the login answer.
    set.emplace_back("saveslot1", "77");
    set.emplace_back("notakey", "1");
    EXPECT_EQ(post(client, protocol::registerPath, set).result, Result::Ok);
    const Posted answer = login(kAccount, "pw");
    EXPECT_EQ(answer.result, Result::Ok);
    EXPECT_FALSE(answer.vars.contains("xsaveslot1"));
    EXPECT_FALSE(answer.vars.contains("xnotakey"));
}

TEST_F(Server, ExportThenImportByCode) {
    const FormPairs look = lookForm(555000111, "Mira \"the\" \xE2\x9C\xA8\nSecond line");
    EXPECT_EQ(post(client, protocol::exportPath, look).result, Result::Ok);

    const Posted imported = post(client, protocol::importPath, {{"code", "555000111"}});
    ASSERT_EQ(imported.result, Result::Ok);
    // The count includes the result variable, so 35 others come with it.
    EXPECT_EQ(imported.vars.size(), 36u);
    for (const auto& [name, value] : without(look, "code")) EXPECT_EQ(imported.vars.at("x" + name), value) << name;

    // A code is taken once; the first character stays.
    EXPECT_EQ(post(client, protocol::exportPath, lookForm(555000111, "Other")).result, Result::Taken);
    // Index 0 of the look is the code, and index 1 the first attribute, whose value is expected
    // back as xnamex. It must still be the first character's name, not "Other".
    EXPECT_EQ(post(client, protocol::importPath, {{"code", "555000111"}}).vars.at("xnamex"), look[1].second);

    EXPECT_EQ(post(client, protocol::importPath, {{"code", "555000112"}}).result, Result::Unknown);
    EXPECT_EQ(post(client, protocol::importPath, {{"code", "55500011"}}).result, Result::BadRequest);
    EXPECT_EQ(post(client, protocol::exportPath, without(lookForm(555000113, "A"), "hair")).result, Result::BadRequest);
    // The refused export used this code. Unknown shows that it was not stored in part and that the
    // code was not used up.
    EXPECT_EQ(post(client, protocol::importPath, {{"code", "555000113"}}).result, Result::Unknown);
}

TEST_F(Server, ACodeRedeemsOncePerAccountForItsOwnerOnly) {
    ASSERT_EQ(post(client, protocol::registerPath, transferSet(123456789, "pw")).result, Result::Ok);
    ASSERT_EQ(post(client, protocol::registerPath, transferSet(123456780, "pw2")).result, Result::Ok);
    // Text that does not parse as a whole number is sent as code 0, so this helper cannot send a
    // malformed code; the case with a letter in it builds its form by hand.
    const auto redeem = [&](const char* code, const std::int64_t account, const char* password) {
        return post(client, protocol::redeemPath,
                    protocol::redeemForm(protocol::parseWhole(code).value_or(0), account, password));
    };
    // Neither a wrong password nor a number without an account collects, and
    // neither uses the code up for its owner.
    for (const auto& [account, password] : {std::pair{123456789, "wrong"}, std::pair{987654321, "pw"}}) {
        const Posted refused = redeem("555555555", account, password);
        EXPECT_EQ(refused.result, Result::Denied) << account;
        EXPECT_FALSE(refused.vars.contains("gems")) << account;
    }
    const Posted paid = redeem("555555555", 123456789, "pw");
    ASSERT_EQ(paid.result, Result::Ok);
    EXPECT_EQ(paid.vars.at("gems"), "500");
    EXPECT_EQ(paid.vars.at("fivestar"), "5");
    EXPECT_EQ(paid.vars.at("sixstar"), "1");

    EXPECT_EQ(redeem("555555555", 123456789, "pw").result, Result::Used);
    // Use is recorded for the pair of code and account. The first account was just told Used, yet
    // the second still collects with the same code.
    EXPECT_EQ(redeem("555555555", 123456780, "pw2").result, Result::Ok);
    EXPECT_EQ(redeem("444444444", 123456789, "pw").result, Result::Ok);
    EXPECT_EQ(redeem("123123123", 123456789, "pw").result, Result::Unknown);
    EXPECT_EQ(
        post(client, protocol::redeemPath, {{"code", "55555555x"}, {"accountx", "123456789"}, {"passx", "pw"}}).result,
        Result::BadRequest);
    // Leaves out the password, which makes the request malformed rather than denied.
    EXPECT_EQ(post(client, protocol::redeemPath, {{"code", "555555555"}, {"accountx", "123456789"}}).result,
              Result::BadRequest);
}

TEST_F(Server, TheNewsListsItsItemsAndServesTheirPictures) {
    const Posted news = post(client, protocol::newsPath, {});
    ASSERT_EQ(news.result, Result::Ok);
    const int count = std::stoi(news.vars.at("count"));
    ASSERT_GT(count, 0);
    // The pictures are numbered from 1, and the value is a path that the same server answers.
    const std::string picture = news.vars.at("picture1");
    ASSERT_FALSE(picture.empty());
    const auto png = client.Get(picture);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->status, 200);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(png->body.substr(1, 3), "PNG");

    // Tries to climb out of the picture folder, once in plain form and once percent-encoded, plus
    // a name that does not exist. All three must get a proper 404 and not a dropped connection.
    for (const char* bad : {"/kiraloombeta/news/../news.json", "/kiraloombeta/news/nothere.png",
                            "/kiraloombeta/news/%2e%2e%2fnews.json"}) {
        const auto res = client.Get(bad);
        ASSERT_TRUE(res) << bad;
        EXPECT_EQ(res->status, 404) << bad;
    }
}

TEST_F(Server, AccountsOutliveARestart) {
    const FormPairs set = transferSet(kAccount, "pw");
    ASSERT_EQ(post(client, protocol::registerPath, set).result, Result::Ok);
    // The first server has to be down before the second opens the same database file.
    ASSERT_TRUE(server.stop());
    AccountServer again(AccountServer::Options{"", server.databasePath(), true});
    ASSERT_TRUE(again.running()) << again.errors();
    // The fixture's client is tied to the first server's port, so the new server needs its own.
    httplib::Client other("127.0.0.1", again.port());
    expectSet(post(other, protocol::loginPath, {{"accountx", "123456789"}, {"passx", "pw"}}), set);
}

TEST(ServerHashes, TheRealPasswordHashTakesAndChecksPasswords) {
    // The last option is false here, while the other tests in this file that spell out the options
    // pass true. The fixture cannot change it, so this is a plain TEST.
    AccountServer server(AccountServer::Options{"", "", false});
    ASSERT_TRUE(server.running()) << server.errors();
    httplib::Client client("127.0.0.1", server.port());
    ASSERT_EQ(post(client, protocol::registerPath, transferSet(kAccount, "pw")).result, Result::Ok);
    EXPECT_EQ(post(client, protocol::loginPath, protocol::loginForm(kAccount, "pw")).result, Result::Ok);
    // Differs from the stored password only in the case of one letter.
    EXPECT_EQ(post(client, protocol::loginPath, protocol::loginForm(kAccount, "pW")).result, Result::Denied);
}

TEST(FaultyServer, DropsOrNeverAnswers) {
    for (const char* mode : {"drop", "hang"}) {
        AccountServer server(AccountServer::Options{mode, "", true});
        ASSERT_TRUE(server.running()) << mode << server.errors();
        httplib::Client client("127.0.0.1", server.port());
        // In the "hang" mode no answer comes, so this timeout is what ends the request.
        client.set_read_timeout(std::chrono::milliseconds(700));
        const auto start = std::chrono::steady_clock::now();
        const auto res = client.Post(std::string(protocol::loginPath), "accountx=123456789&passx=pw",
                                     "application/x-www-form-urlencoded");
        EXPECT_FALSE(res) << mode;
        // A loose bound: it catches a call that blocks, without failing on a slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << mode;
        // The server must still stop in order after a request it dropped or left hanging.
        EXPECT_TRUE(server.stop()) << mode;
    }
}

}  // namespace
}  // namespace kl::test
