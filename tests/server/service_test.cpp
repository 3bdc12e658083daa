// The endpoints in process, on a private database and a clock the test moves.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/account_service.h"
#include "server/look_cache.h"
#include "server/sqlite_store.h"
#include "server_support.h"

namespace kl::test {
namespace {

using protocol::Result;
using server::AccountService;

// Gives a test its own in-memory database and a clock that stands still until the test adds to
// now, so waits can be checked to the millisecond. Members are initialised in the order they are
// declared: now and store must stay above service, whose constructor takes the store and a lambda
// that reads now.
class Service : public ::testing::Test {
protected:
    Service() : service(store, server::loadContent(KL_SERVER_DATA_DIR), options(), [this] { return now; }) {}

    static AccountService::Options options() {
        AccountService::Options o;
        o.hashCost = server::HashCost::Fast;
        return o;
    }
    // Runs one request through handle without a socket and reduces the reply to its Result. A path
    // that gets no reply also comes back as Error, so a test that has to tell the two apart, or
    // needs the status, calls handle itself.
    Result call(const std::string_view path, const FormPairs& form, const std::string& address = "10.0.0.1") {
        const auto reply = service.handle(path, encodeForm(form), address);
        return reply ? protocol::resultOf(decodeUrlVars(reply->body)) : Result::Error;
    }
    Result login(const std::string& password, const std::string& address = "10.0.0.1") {
        return call(protocol::loginPath, {{"accountx", "123456789"}, {"passx", password}}, address);
    }

    std::chrono::steady_clock::time_point now{};
    server::SqliteStore store{":memory:"};
    AccountService service;
};

// Six failures with the clock standing still: five are free and the sixth starts a wait of one
// second, counted for the account and for the address separately.
TEST_F(Service, RepeatedWrongPasswordsMakeTheAddressAndTheAccountWait) {
    ASSERT_EQ(call(protocol::registerPath, transferSet(123456789, "right")), Result::Ok);
    ASSERT_EQ(call(protocol::registerPath, transferSet(222333444, "mine"), "10.0.0.9"), Result::Ok);
    const auto other = [&](const std::string& address) {
        return call(protocol::loginPath, {{"accountx", "222333444"}, {"passx", "mine"}}, address);
    };
    for (int i = 0; i < 6; ++i) EXPECT_EQ(login("wrong"), Result::Denied) << i;
    // Even the right password waits now, from any address; the guessing
    // address waits for every account, and the rest go on.
    EXPECT_EQ(login("right"), Result::Busy);
    EXPECT_EQ(login("right", "10.0.0.2"), Result::Busy);
    EXPECT_EQ(other("10.0.0.1"), Result::Busy);
    EXPECT_EQ(other("10.0.0.2"), Result::Ok);
    // At 999 ms the wait still holds and at 1000 ms it is over. The Busy answers in between
    // neither count as failures nor extend it, or the next try would still be refused.
    now += std::chrono::milliseconds(999);
    EXPECT_EQ(login("right", "10.0.0.2"), Result::Busy);
    now += std::chrono::milliseconds(1);
    // Each further failure doubles the wait.
    EXPECT_EQ(login("wrong", "10.0.0.3"), Result::Denied);
    now += std::chrono::milliseconds(1999);
    EXPECT_EQ(login("right", "10.0.0.2"), Result::Busy);
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(login("right", "10.0.0.2"), Result::Ok);
}

// Each guess comes from a new address, so no address uses up its own free failures and only the
// account's count can stop the run. The clock never moves, so once the wait starts it lasts to the
// end: 6 denied and 54 busy make the 60 tries.
TEST_F(Service, ManyAddressesGuessingOneAccountAreSlowedAfterItsFreeFailures) {
    ASSERT_EQ(call(protocol::registerPath, transferSet(123456789, "right")), Result::Ok);
    int denied = 0, busy = 0;
    for (int i = 0; i < 60; ++i) {
        const Result r = login("guess" + std::to_string(i), "10.1.0." + std::to_string(i));
        denied += r == Result::Denied;
        busy += r == Result::Busy;
    }
    EXPECT_EQ(denied, 6);
    EXPECT_EQ(busy, 54);
    // A number with no account is guarded alike, so a wait tells nothing.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(call(protocol::loginPath, {{"accountx", "987654321"}, {"passx", "x"}}, "10.2.0." + std::to_string(i)),
                  Result::Denied);
    EXPECT_EQ(call(protocol::loginPath, {{"accountx", "987654321"}, {"passx", "x"}}, "10.2.0.99"), Result::Busy);
}

// A guesser who owns an account, or registers a fresh number between tries,
// must not wipe the count that way.
TEST_F(Service, SuccessesBetweenWrongPasswordsForgiveNothing) {
    ASSERT_EQ(call(protocol::registerPath, transferSet(123456789, "right")), Result::Ok);
    ASSERT_EQ(call(protocol::registerPath, transferSet(222333444, "mine")), Result::Ok);
    // The successes come from the same address as the failures, one on another account and one on
    // a number not used before (300000000 to 300000004), so each round offers two chances to clear
    // the address's count.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(login("wrong"), Result::Denied) << i;
        EXPECT_EQ(call(protocol::loginPath, {{"accountx", "222333444"}, {"passx", "mine"}}), Result::Ok) << i;
        EXPECT_EQ(call(protocol::registerPath, transferSet(300000000 + i, "fresh")), Result::Ok) << i;
    }
    EXPECT_EQ(login("wrong"), Result::Denied);
    EXPECT_EQ(login("right"), Result::Busy);
}

// Three guesses of one kind and three of the other add up to the six that start a wait, so both
// kinds feed the count that holds back a login.
TEST_F(Service, GuessedCodesAndTakeoversCountAsWrongPasswords) {
    ASSERT_EQ(call(protocol::registerPath, transferSet(123456789, "right")), Result::Ok);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(call(protocol::redeemPath, protocol::redeemForm(100 + i, 123456789, "right")), Result::Unknown);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(call(protocol::registerPath, transferSet(123456789, "other")), Result::Denied);
    EXPECT_EQ(login("right"), Result::Busy);
    // The character exchange holds no secret and is not slowed down.
    EXPECT_EQ(call(protocol::importPath, {{"code", "111222333"}}), Result::Unknown);
}

TEST_F(Service, OnlyTheOwnerRedeemsAServerCode) {
    ASSERT_EQ(call(protocol::registerPath, transferSet(123456789, "right")), Result::Ok);
    struct Case {
        const char* what;
        std::int64_t account;
        const char* password;
        Result result;
    };
    // The rows run in this order on one database. The two refusals come first to show that they do
    // not use up the code; the owner then gets it, and the same request again finds it Used. Two
    // failures stay under the limit, so no row is answered Busy.
    const Case cases[] = {
        {"a wrong password", 123456789, "wrong", Result::Denied},
        {"a number with no account", 987654321, "right", Result::Denied},
        {"the owner", 123456789, "right", Result::Ok},
        {"the owner again", 123456789, "right", Result::Used},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(protocol::redeemPath, protocol::redeemForm(555555555, c.account, c.password)), c.result)
            << c.what;
    // Without a password there is nothing to check.
    EXPECT_EQ(call(protocol::redeemPath, {{"code", "555555555"}, {"accountx", "123456789"}}), Result::BadRequest);
}

TEST_F(Service, ATooLargeUploadNamesTheTextOverItsLimit) {
    const FormPairs set = with(transferSet(123456789, "pw"), "chattext3", std::string(protocol::maxTextBytes + 1, 'b'));
    const auto reply = service.handle(protocol::registerPath, encodeForm(set), "10.0.0.1");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 413);
    EXPECT_EQ(protocol::tooLongName(reply->body), "chattext3");
    EXPECT_EQ(protocol::resultOf(decodeUrlVars(reply->body)), Result::TooLarge);
}

TEST_F(Service, UnknownPathsAreNotServed) {
    EXPECT_FALSE(service.handle("/kiraloombeta/other.php", "", "10.0.0.1"));
    EXPECT_FALSE(service.picture("../news.json"));
    EXPECT_TRUE(service.picture("welcome.png"));
}

// A store whose disk has gone.
struct FailingStore : server::ServerStore {
    // Throws on every call, and [[noreturn]] lets the overrides below end without a return value
    // although they promise one.
    [[noreturn]] static void fail() { throw server::StoreError("database step: disk I/O error"); }
    std::optional<Account> account(std::int64_t) override { fail(); }
    server::Write createAccount(std::int64_t, const std::string&, const std::string&) override { fail(); }
    server::Write replaceAccount(std::int64_t, const std::string&, const std::string&) override { fail(); }
    std::optional<std::string> look(std::int64_t) override { fail(); }
    server::Write putLook(std::int64_t, const std::string&) override { fail(); }
    server::Write redeem(std::int64_t, std::int64_t) override { fail(); }
};

// A store error must not leave handle: it becomes a 500 reply whose body still decodes to a
// Result, and one log line that does not contain the password.
TEST(ServiceFailures, AStoreFailureAnswersErrorAndIsLoggedWithoutTheRequest) {
    FailingStore store;
    std::vector<std::string> lines;
    AccountService::Options o;
    o.hashCost = server::HashCost::Fast;
    o.log = [&](const std::string& line) { lines.push_back(line); };
    AccountService service(store, server::loadContent(KL_SERVER_DATA_DIR), o,
                           [] { return std::chrono::steady_clock::time_point{}; });

    const struct {
        std::string_view path;
        FormPairs form;
    } calls[] = {
        {protocol::registerPath, transferSet(123456789, "secretpw")},
        {protocol::loginPath, protocol::loginForm(123456789, "secretpw")},
        {protocol::exportPath, lookForm(123456789, "Name")},
        {protocol::importPath, protocol::importForm(123456789)},
        {protocol::redeemPath, protocol::redeemForm(555555555, 123456789, "secretpw")},
    };
    for (const auto& c : calls) {
        const auto reply = service.handle(c.path, encodeForm(c.form), "10.0.0.1");
        ASSERT_TRUE(reply) << c.path;
        EXPECT_EQ(reply->status, 500) << c.path;
        EXPECT_EQ(protocol::resultOf(decodeUrlVars(reply->body)), Result::Error) << c.path;
    }
    ASSERT_EQ(lines.size(), 5u);
    for (const auto& line : lines) EXPECT_EQ(line.find("secretpw"), std::string::npos) << line;
}

// The second argument of replaceAccount is the hash the row is expected to hold: a write with
// another hash is a Conflict and changes nothing, and the hash itself stays as it was.
TEST(ServerStore, WritesRefuseWhatWouldReplaceAnotherRow) {
    server::SqliteStore store(":memory:");
    using server::Write;
    EXPECT_EQ(store.createAccount(1, "h1", "a=1"), Write::Done);
    EXPECT_EQ(store.createAccount(1, "h2", "a=2"), Write::Conflict);
    EXPECT_EQ(store.replaceAccount(1, "h2", "a=3"), Write::Conflict);
    EXPECT_EQ(store.replaceAccount(2, "h1", "a=3"), Write::Conflict);
    EXPECT_EQ(store.replaceAccount(1, "h1", "a=4"), Write::Done);
    EXPECT_EQ(store.account(1)->values, "a=4");
    EXPECT_EQ(store.account(1)->passwordHash, "h1");
    EXPECT_FALSE(store.account(2));

    EXPECT_EQ(store.putLook(5, "l=1"), Write::Done);
    EXPECT_EQ(store.putLook(5, "l=2"), Write::Conflict);
    EXPECT_EQ(store.look(5), "l=1");

    // Redemptions are keyed by code and account together: 9 for account 1 works once, while 9 for
    // account 2 is still open.
    EXPECT_EQ(store.redeem(9, 1), Write::Done);
    EXPECT_EQ(store.redeem(9, 1), Write::Conflict);
    EXPECT_EQ(store.redeem(9, 2), Write::Done);
}

// begin hands out an Attempt that holds a place for its address and its account until it ends.
// Because the place is taken before the password check, guesses sent at the same moment cannot all
// slip in under the limit.
TEST(ServerThrottle, AGuessIsReservedBeforeItsPasswordIsChecked) {
    auto now = std::chrono::steady_clock::time_point{};
    server::Throttle throttle({}, [&] { return now; });
    // The free failures may be out at once; past them one at a time.
    std::vector<server::Throttle::Attempt> out;
    for (int i = 0; i < 5; ++i) {
        auto a = throttle.begin("10.0.0.1", 123456789);
        ASSERT_TRUE(a) << i;
        // Kept in the vector so that the attempt stays open; left in a, it would end with the
        // loop's pass and free its place.
        out.push_back(std::move(*a));
    }
    EXPECT_FALSE(throttle.begin("10.0.0.1", 111111111));
    EXPECT_FALSE(throttle.begin("10.0.0.2", 123456789));
    for (auto& a : out) a.failed();
    auto sixth = throttle.begin("10.0.0.2", 123456789);
    ASSERT_TRUE(sixth);
    EXPECT_FALSE(throttle.begin("10.0.0.3", 123456789)) << "while the sixth is being checked";
    sixth->failed();
    EXPECT_FALSE(throttle.begin("10.0.0.3", 123456789)) << "the wait";
    now += std::chrono::seconds(2);
    {
        // The wait is over, yet the account is past its free failures and takes one attempt at a
        // time; the block's end destroys right and gives the place back.
        auto right = throttle.begin("10.0.0.3", 123456789);
        ASSERT_TRUE(right);
        EXPECT_FALSE(throttle.begin("10.0.0.4", 123456789));
    }  // ended without a failure: no new wait
    EXPECT_TRUE(throttle.begin("10.0.0.4", 123456789));
}

// The file of a server from before the schema had a version.
TEST(ServerStore, AnOlderDatabaseOpensWithItsAccountsAndANewerOneIsRefused) {
    const std::string dir = ::testing::TempDir() + "kl-store-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/server.db";
    const auto run = [&](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    run("CREATE TABLE accounts (number INTEGER PRIMARY KEY, password_hash TEXT NOT NULL, saved TEXT NOT NULL,"
        " updated INTEGER NOT NULL);"
        "CREATE TABLE looks (code INTEGER PRIMARY KEY, look TEXT NOT NULL, created INTEGER NOT NULL);"
        "INSERT INTO accounts VALUES (123456789, 'h1', 'a=1', 0);");
    {
        // Opening the file must add what is missing and keep the row: redeem works although the
        // SQL above created nothing for it.
        server::SqliteStore store(path);
        ASSERT_TRUE(store.account(123456789));
        EXPECT_EQ(store.account(123456789)->values, "a=1");
        EXPECT_EQ(store.redeem(9, 123456789), server::Write::Done);
    }
    {
        server::SqliteStore again(path);
        EXPECT_EQ(again.redeem(9, 123456789), server::Write::Conflict);
    }
    // One above the highest version this build knows. The temporary string lives until run
    // returns, so the pointer stays valid.
    run(("PRAGMA user_version = " + std::to_string(server::SqliteStore::schemaVersion() + 1)).c_str());
    // Braces are needed: with parentheses the statement would declare a variable called path.
    EXPECT_THROW(server::SqliteStore{path}, server::StoreError);
    std::filesystem::remove_all(dir);
}

// On a file, reads go through connections of their own: each must see every
// write already answered, from any thread.
TEST(ServerStore, ReadsOnAFileSeeEveryWriteAlreadyMade) {
    const std::string dir = ::testing::TempDir() + "kl-store-reads-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    {
        server::SqliteStore store(dir + "/server.db");
        std::atomic<int> stale{0};
        std::vector<std::thread> threads;
        // Every thread keeps to its own rows: thread 2 writes codes 2000 to 2049 and account 2. No
        // two threads write the same row, so any Conflict or old value counts as stale.
        for (int t = 0; t < 4; ++t) {
            // t is copied because the loop goes on changing it; the rest is taken by reference and
            // outlives the threads, which are joined below.
            threads.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i) {
                    const std::int64_t code = t * 1000 + i;
                    const std::string look = "l=" + std::to_string(code);
                    if (store.putLook(code, look) != server::Write::Done || store.look(code) != look) ++stale;
                    if (i == 0 ? store.createAccount(t, "h", "a=0") != server::Write::Done
                               : store.replaceAccount(t, "h", "a=" + std::to_string(i)) != server::Write::Done)
                        ++stale;
                    const auto account = store.account(t);
                    if (!account || account->values != "a=" + std::to_string(i)) ++stale;
                }
            });
        }
        for (auto& th : threads) th.join();
        EXPECT_EQ(stale, 0);
    }
    std::filesystem::remove_all(dir);
}

// Counts the reads of looks that reach the database.
struct CountingStore : server::SqliteStore {
    using SqliteStore::SqliteStore;
    std::optional<std::string> look(const std::int64_t code) override {
        ++looks;
        return SqliteStore::look(code);
    }
    int looks = 0;
};

TEST(ServiceImports, AFoundLookIsAnsweredFromMemoryAndAMissingOneIsAskedForAgain) {
    CountingStore store(":memory:");
    AccountService service(store, server::loadContent(KL_SERVER_DATA_DIR), {},
                           [] { return std::chrono::steady_clock::time_point{}; });
    const auto import = [&](const std::int64_t code) {
        const auto reply = service.handle(protocol::importPath, encodeForm(protocol::importForm(code)), "10.0.0.1");
        return reply ? reply->body : std::string();
    };
    EXPECT_EQ(protocol::resultOf(decodeUrlVars(import(555000111))), Result::Unknown);
    const auto exported = service.handle(protocol::exportPath, encodeForm(lookForm(555000111, "Mira")), "10.0.0.1");
    ASSERT_TRUE(exported);
    ASSERT_EQ(protocol::resultOf(decodeUrlVars(exported->body)), Result::Ok);
    const std::string first = import(555000111);
    EXPECT_EQ(protocol::resultOf(decodeUrlVars(first)), Result::Ok);
    EXPECT_EQ(import(555000111), first);
    // Three imports but two reads, so one was answered without the database; the first miss was
    // not remembered, or the import after the export would still say Unknown.
    EXPECT_EQ(store.looks, 2);
}

TEST(ServiceImports, TheLookCacheForgetsItsOldestPastItsBound) {
    server::LookCache cache(32);  // two a shard; codes 16 apart share one
    cache.put(0, "a");
    cache.put(16, "b");
    // Putting a code again keeps the first text and takes no second place, so the shard holds 0
    // and 16 until 32 pushes out 0, the oldest.
    cache.put(16, "again");
    cache.put(32, "c");
    EXPECT_FALSE(cache.find(0));
    EXPECT_EQ(cache.find(16), "b");
    EXPECT_EQ(cache.find(32), "c");
    EXPECT_FALSE(cache.find(1));
}

TEST(ServerContent, BrokenDataFilesStopTheServer) {
    EXPECT_THROW(server::loadContent("/nonexistent"), std::runtime_error);
    for (const char* name : {"a.png", "A_b-9.png"}) EXPECT_TRUE(server::isPictureName(name)) << name;
    // Refused are an empty stem, path separators, a space, an upper-case ending and a name whose
    // .png is not last.
    for (const char* name : {".png", "../a.png", "a/b.png", "a.PNG", "a.png.exe", "a b.png", ""})
        EXPECT_FALSE(server::isPictureName(name)) << name;
}

}  // namespace
}  // namespace kl::test
