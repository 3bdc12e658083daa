/*
 * Exercises saving to disk by writing through one store object and then opening a second one on
 * the same directory, so that what is compared came from the file and not from memory. Damaged
 * files, blocked writes and a process killed in mid-save are staged with plain POSIX calls, and
 * the log is checked along with the values. The document parser, the directory lock, the choice of
 * data directory and the in-memory store are tested directly. File tests work in a temporary
 * directory and need a log that outlives the stores using it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "platform/runtime/debug_log.h"
#include "platform/runtime/memory_save_store.h"
#include "platform/services/durable_file.h"
#include "platform/services/file_save_store.h"
#include "temp_dir_support.h"

namespace kl {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

struct Entry {
    std::string key;
    Value value;
};

// Walks the keys in the store's own order, so comparing two results checks order as well as
// values. The result of get() is dereferenced unchecked, which relies on every key from keys()
// having a value.
std::vector<std::pair<std::string, Value>> contents(const KeyValueStore& store) {
    std::vector<std::pair<std::string, Value>> out;
    for (const auto& key : store.keys()) out.emplace_back(key, *store.get(key));
    return out;
}

// Names the type as well as the text, because a mismatch may lie in the type alone: the number 42
// prints as int 42 and the string as text "42".
std::string describe(const Value& v) {
    if (v.isInt()) return "int " + v.asText();
    if (v.isReal()) return "real " + v.asText();
    if (v.isText()) return "text \"" + v.text() + "\"";
    return "nothing";
}

TEST(FileSaveStore, NumbersAndTextsComeBackWithTheirTypesAndKeyOrder) {
    const std::vector<Entry> table = {
        {"zero", 0},
        {"firsttime", 2},
        {"negative", -1},
        {"minusbig", std::numeric_limits<std::int64_t>::min()},
        {"plusbig", std::numeric_limits<std::int64_t>::max()},
        {"pastdouble", std::int64_t{9007199254740993}},  // not exact as a double
        {"half", 0.5},
        {"wholereal", 3.0},  // stays a real
        {"negreal", -2.25},
        {"tenth", 0.1},
        {"tiny", 1e-300},
        {"maxreal", std::numeric_limits<double>::max()},
        {"empty", ""},
        {"quotes", "say \"hi\" and 'bye'"},
        {"lines", "line1\nline2\r\n\ttabbed"},
        {"backslash", "C:\\path\\"},
        {"control", "\x01\x1f\x7f"},
        {"unicode", "héllo ✨ 日本語 😀"},
        {"jsonish", "{\"a\": [1, 2]}"},
        {"numberish", "42"},  // a text that looks like a number stays a text
        {"key with spaces / and \"quotes\"", 1},
        {"ключ", "значение"},
    };

    TempDir dir;
    RecordingLog log;
    {
        FileSaveStore saves(dir.path(), log);
        KeyValueStore& store = saves.open("kiraloomsave");
        // The table holds 2 for firsttime, so the extra sets of 1 and then 2 below end on the
        // expected value. If a repeated set moved the key to the end, the index-by-index
        // comparison would fail from the second entry on.
        for (const auto& e : table) store.set(e.key, e.value);
        store.set("firsttime", 1);  // a second set keeps the key's place
        store.set("firsttime", 2);
        ASSERT_TRUE(store.flush()) << log.all();
        // Reopening by name within a run gives the same store.
        EXPECT_EQ(&saves.open("kiraloomsave"), &store);
    }

    FileSaveStore again(dir.path(), log);
    const auto loaded = contents(again.open("kiraloomsave"));
    // This has to stop the test on a mismatch, since the loop below indexes loaded by the table's
    // positions.
    ASSERT_EQ(loaded.size(), table.size()) << log.all();
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(loaded[i].first, table[i].key);
        EXPECT_EQ(loaded[i].second, table[i].value)
            << table[i].key << ": " << describe(loaded[i].second) << " instead of " << describe(table[i].value);
    }
}

TEST(FileSaveStore, FilesAreForTheUserOnly) {
    TempDir dir;
    RecordingLog log;
    // None of these three directory levels exists yet, so the store has to create them itself by
    // the time the flush returns.
    const std::string data = dir / "deep/er/data";
    FileSaveStore saves(data, log);
    KeyValueStore& store = saves.open("kiraloomsave");
    store.set("xp", 5);
    ASSERT_TRUE(store.flush());
    struct stat st {};
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    // The mask drops the file type bits that stat() puts into the same field and leaves the nine
    // permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(saves.pathFor("kiraloomsave").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileSaveStore, StoreNamesStayInsideTheDataDirectory) {
    TempDir dir;
    RecordingLog log;
    FileSaveStore saves(dir / "data", log);
    for (const std::string name : {"../escape", "/etc/passwd", "a/b", ".", ""}) {
        const std::string path = saves.pathFor(name);
        // rfind with position 0 can match only at the very start, so this is a starts-with test.
        // The next check then finds no further slash, which puts the file directly in the data
        // directory and not in a subdirectory.
        EXPECT_EQ(path.rfind(dir / "data/", 0), 0u) << path;
        EXPECT_EQ(path.find('/', (dir / "data/").size()), std::string::npos) << path;
    }
    // Different names must not share a file. If only the slash were escaped, to %2F, both names
    // here would end up the same, so the percent sign has to be escaped as well.
    EXPECT_NE(saves.pathFor("a/b"), saves.pathFor("a%2Fb"));
}

TEST(FileSaveStore, KeepsThePreviousGenerationAsBackup) {
    TempDir dir;
    RecordingLog log;
    FileSaveStore saves(dir.path(), log);
    KeyValueStore& store = saves.open("kiraloomsave");
    // Three flushes are needed to tell the previous generation from the first: afterwards the
    // store file holds 3, the backup holds 2, and 1 is gone.
    store.set("xp", 1);
    ASSERT_TRUE(store.flush());
    store.set("xp", 2);
    ASSERT_TRUE(store.flush());
    store.set("xp", 3);
    ASSERT_TRUE(store.flush());

    {
        FileSaveStore current(dir.path(), log);
        EXPECT_EQ(current.open("kiraloomsave").get("xp"), Value(3));
    }
    // With the store gone, the backup holds the generation before the last.
    ASSERT_EQ(::unlink(saves.pathFor("kiraloomsave").c_str()), 0);
    // Earlier messages are dropped so that the search for "backup" sees only what the next open
    // logs.
    log.lines.clear();
    FileSaveStore fromBackup(dir.path(), log);
    EXPECT_EQ(fromBackup.open("kiraloomsave").get("xp"), Value(2));
    EXPECT_TRUE(log.contains("backup")) << log.all();
    // A store file that is missing is not a damaged one, so nothing may be set aside.
    EXPECT_TRUE(dir.filesStartingWith("kiraloomsave.json.corrupt").empty());
}

TEST(FileSaveStore, AFailedFlushKeepsEverythingInMemoryAndTheOldFile) {
    TempDir dir;
    RecordingLog log;
    FileSaveStore saves(dir.path(), log);
    KeyValueStore& store = saves.open("kiraloomsave");
    store.set("xp", 1);
    ASSERT_TRUE(store.flush());

    // A directory where the temporary file must go makes the write fail,
    // whoever runs the test.
    const std::string blocker = saves.pathFor("kiraloomsave") + ".tmp";
    // This relies on the store writing to its file name plus .tmp before replacing the file. If
    // that name changes, the flush will succeed and the test must block the new name instead.
    ASSERT_EQ(::mkdir(blocker.c_str(), 0700), 0);
    store.set("xp", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("flush failed")) << log.all();
    // Failing again and again is said once, and so is the end of it.
    const std::size_t linesAfterFirstFailure = log.lines.size();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines.size(), linesAfterFirstFailure) << log.all();
    EXPECT_EQ(store.get("xp"), Value(2));
    {
        // A second store object reads the file afresh and still finds 1, while the first one
        // answers 2 from memory.
        FileSaveStore onDisk(dir.path(), log);
        EXPECT_EQ(onDisk.open("kiraloomsave").get("xp"), Value(1));
    }

    ASSERT_EQ(::rmdir(blocker.c_str()), 0);
    // There is no set() between the failures and this flush, so the store must still regard its
    // values as unsaved after a failed attempt. Clearing that state too early would skip this
    // write and leave 1 on disk.
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(log.contains("flush works again")) << log.all();
    FileSaveStore onDisk(dir.path(), log);
    EXPECT_EQ(onDisk.open("kiraloomsave").get("xp"), Value(2));
}

TEST(FileSaveStore, InvalidUtf8TextIsSavedWithoutLosingTheRest) {
    TempDir dir;
    RecordingLog log;
    {
        FileSaveStore saves(dir.path(), log);
        KeyValueStore& store = saves.open("kiraloomsave");
        // The bytes 0xff and 0xfe never occur in valid UTF-8. One such text must not make the
        // whole flush fail, and only the valid start "ok" is checked, which leaves open what
        // stands in for the bad bytes.
        store.set("bad", std::string("ok\xff\xfe!"));
        store.set("xp", 7);
        ASSERT_TRUE(store.flush());
    }
    FileSaveStore saves(dir.path(), log);
    KeyValueStore& store = saves.open("kiraloomsave");
    ASSERT_TRUE(store.get("bad") && store.get("bad")->isText());
    EXPECT_EQ(store.get("bad")->text().substr(0, 2), "ok");
    EXPECT_EQ(store.get("xp"), Value(7));
}

TEST(FileSaveStore, NonFiniteRealsAndEmptyValuesAreNotWritten) {
    TempDir dir;
    RecordingLog log;
    {
        FileSaveStore saves(dir.path(), log);
        KeyValueStore& store = saves.open("s");
        // JSON has no notation for NaN or infinity. The flush must still succeed and leave out
        // just these keys, so that xp is the only one after reloading.
        store.set("nan", std::numeric_limits<double>::quiet_NaN());
        store.set("inf", std::numeric_limits<double>::infinity());
        store.set("nothing", Value());
        store.set("xp", 1);
        ASSERT_TRUE(store.flush());
    }
    FileSaveStore saves(dir.path(), log);
    EXPECT_EQ(saves.open("s").keys(), std::vector<std::string>{"xp"});
}

// ---- Bad files on disk.

struct BadFileCase {
    // Shown as the trace of a failing case.
    const char* what;
    // An empty string differs from nothing here: it creates a file of zero bytes, which counts as
    // unreadable, while nothing leaves the file missing.
    std::optional<std::string> main;    // nothing: no store file
    std::optional<std::string> backup;  // nothing: no backup file
    // True when the bytes of the store file cannot be used as a whole. Dropping single keys does
    // not count, and such a file stays in place.
    bool mainSetAside;
    bool backupSetAside;
    // Expected keys and values in file order, whichever of the two files they come from.
    std::vector<std::pair<std::string, Value>> loaded;
    // A part of the log text that tells which path the loading took.
    const char* logged;
};

TEST(FileSaveStore, BadFilesLoadWhatCanBeReadAndAreKeptAside) {
    // The length is passed explicitly because the bytes include zeros, at which a string built
    // from a plain literal would end.
    const std::string garbage("\x89PNG\r\n\x1a\n\x00\x00\xff\xfe{\"a\":1}", 17);
    // In "values of other kinds", a, c, d and e are neither numbers nor texts, hence "dropped 4"
    // with b and f left. Where 1e400 appears, the backup holds n as 4 and the store file as 5.
    // Loading 5 shows that one number out of range does not send the store to its backup.
    const std::vector<BadFileCase> cases = {
        {"empty file", "", {}, true, false, {}, "cannot read"},
        {"truncated", "{\"firsttime\": 2, \"xp\": ", {}, true, false, {}, "cannot read"},
        {"garbage bytes", garbage, {}, true, false, {}, "cannot read"},
        {"array at the top", "[1, 2, 3]", {}, true, false, {}, "not a JSON object"},
        {"text at the top", "\"firsttime\"", {}, true, false, {}, "not a JSON object"},
        {"two documents", "{\"a\": 1} {\"b\": 2}", {}, true, false, {}, "cannot read"},
        {"values of other kinds",
         R"({"a": true, "b": 2, "c": null, "d": [1, {"x": 2}], "e": {"y": [3]}, "f": "ok"})",
         {},
         false,
         false,
         {{"b", 2}, {"f", "ok"}},
         "dropped 4"},
        {"whole numbers too big for 64 bits",
         R"({"huge": 99999999999999999999999, "unsigned": 18446744073709551615, "n": 5})",
         {},
         false,
         false,
         {{"huge", 1e23}, {"unsigned", 18446744073709551615.0}, {"n", 5}},
         "loaded 3 keys"},
        {"a number beyond any real spoils only its key",
         R"({"a": 1e400, "n": 5})",
         R"({"n": 4})",
         false,
         false,
         {{"n", 5}},
         "beyond the range of a real: a"},
        {"unknown keys are kept",
         R"({"whatever": 3, "firsttime": 2, "zz": "x"})",
         {},
         false,
         false,
         {{"whatever", 3}, {"firsttime", 2}, {"zz", "x"}},
         "loaded 3 keys"},
        {"corrupt store, good backup",
         "{",
         R"({"firsttime": 2, "xp": 10})",
         true,
         false,
         {{"firsttime", 2}, {"xp", 10}},
         "using the backup"},
        {"both corrupt", "{", "[", true, true, {}, "nothing readable"},
        {"store missing, backup there", {}, R"({"a": 1})", false, false, {{"a", 1}}, "missing"},
        {"nothing at all", {}, {}, false, false, {}, "starting empty"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RecordingLog log;
        FileSaveStore saves(dir.path(), log);
        const std::string path = saves.pathFor("kiraloomsave");
        // The files are put in place before open(), which is the call that loads them.
        if (c.main) writeBytes(path, *c.main);
        if (c.backup) writeBytes(saves.backupPathFor("kiraloomsave"), *c.backup);

        KeyValueStore& store = saves.open("kiraloomsave");
        EXPECT_EQ(contents(store), c.loaded) << log.all();
        EXPECT_TRUE(log.contains(c.logged)) << log.all();

        const auto mainAside = dir.filesStartingWith("kiraloomsave.json.corrupt-");
        // The prefix ends in "corrupt-" directly after ".json.", so a backup that was set aside,
        // with ".bak" in between, is not counted here. The assertion must stop the test, as the
        // first element is used below.
        ASSERT_EQ(mainAside.size(), c.mainSetAside ? 1u : 0u) << log.all();
        if (c.mainSetAside) {
            EXPECT_EQ(readBytes(dir / mainAside[0]), *c.main);
            // Setting aside has to move the file, not copy it, so its old name is free again.
            EXPECT_FALSE(std::filesystem::exists(path));
        }
        const auto backupAside = dir.filesStartingWith("kiraloomsave.json.bak.corrupt-");
        ASSERT_EQ(backupAside.size(), c.backupSetAside ? 1u : 0u);
        if (c.backupSetAside) {
            EXPECT_EQ(readBytes(dir / backupAside[0]), *c.backup);
        }

        // Whatever was found, the store saves and reads back.
        store.set("after", 1);
        ASSERT_TRUE(store.flush()) << log.all();
        FileSaveStore again(dir.path(), log);
        EXPECT_EQ(again.open("kiraloomsave").get("after"), Value(1));
    }
}

// Decision: A number beyond a real spoils only its key (docs/decisions.md).
TEST(StoreDocument, ANumberBeyondARealLeavesOutOnlyItsKey) {
    // Its size is about 1e400 but it is written without an exponent, so looking for large
    // exponents alone would miss it.
    const std::string hundredsOfDigits = "-" + std::string(400, '9');
    struct Case {
        std::string doc;
        std::vector<std::pair<std::string, Value>> values;
        // Top-level keys whose own number is too large for a double, in file order.
        std::vector<std::string> outOfRange;
        // Top-level keys whose value is of a kind the store cannot hold. A number out of range
        // inside an array or object counts here under the outer key, as n and m show.
        std::vector<std::string> dropped;
    };
    // Neither the digits nor the exponent decides alone: 0.000e999 is still zero. Text that looks
    // like a number, in a value or in a key such as k1e400, has to pass through unchanged.
    const std::vector<Case> cases = {
        {R"({"firsttime": 2, "o1": 1e400, "o2": 5})", {{"firsttime", 2}, {"o2", 5}}, {"o1"}, {}},
        {R"({"o1": -2.5E+999, "o2": "x"})", {{"o2", "x"}}, {"o1"}, {}},
        {R"({"xp": )" + hundredsOfDigits + R"(, "o3": 1})", {{"o3", 1}}, {"xp"}, {}},
        // Nulls of the file and masked numbers are told apart by their order.
        {R"({"a": null, "b": 1e400, "c": null, "d": 1e999})", {}, {"b", "d"}, {"a", "c"}},
        {R"({"n": [1e400, null], "m": {"k": 1e400}, "t": 1})", {{"t", 1}}, {}, {"n", "m"}},
        // Too small is not too large: it reads as nothing much.
        {R"({"tiny": 1e-400, "also": 0.000e999})", {{"tiny", 0.0}, {"also", 0.0}}, {}, {}},
        {R"({"s": "1e400", "k1e400": 2})", {{"s", "1e400"}, {"k1e400", 2}}, {}, {}},
        {R"({"max": 1.7976931348623157e308})", {{"max", std::numeric_limits<double>::max()}}, {}, {}},
    };
    for (const auto& c : cases) {
        // Shortened because one of the documents contains a number of 400 digits.
        SCOPED_TRACE(c.doc.substr(0, 80));
        ParsedStore parsed;
        ASSERT_TRUE(parseStoreDocument(c.doc, parsed)) << parsed.error;
        EXPECT_EQ(parsed.values.entries(), c.values);
        EXPECT_EQ(parsed.outOfRange, c.outOfRange);
        EXPECT_EQ(parsed.dropped, c.dropped);
    }

    // What stays invalid stays invalid, with the masking in place.
    for (const std::string bad : {"{\"a\": 1e400", "1e400", "{\"a\": 01e400}", "{\"a\": 1e400 1}", "[1e400]"}) {
        SCOPED_TRACE(bad);
        ParsedStore parsed;
        // A number out of range is forgiven only as a value inside an otherwise valid object. A
        // missing brace, a leading zero, a stray token or a top level that is not an object must
        // still fail, and with an error text.
        EXPECT_FALSE(parseStoreDocument(bad, parsed));
        EXPECT_FALSE(parsed.error.empty());
    }
}

// Decision: Damage in a file is logged by its kind and place only (docs/decisions.md).
TEST(FileSaveStore, DamageIsLoggedByKindAndOffsetWithoutTheTextAroundIt) {
    const std::string password = "pw-Secret-77";
    const std::string name = "Zed-the-Hero";
    // With the bytes the parser had read when it stopped.
    const std::vector<std::pair<std::string, std::size_t>> damaged = {
        // A control character inside the password: the parser's own message
        // would quote everything read of it.
        {"{\"firsttime\": 2, \"passx\": \"" + password + "\x01rest\", \"o1\": 5}", 40},
        {"{\"namex1\": \"" + name + "\" oops}", 27},
        {"{\"passx\": \"" + password + "\", \"o1\": 1e400 trunc", 42},
        {"{\"passx\": " + password + "}", 11},
    };
    // Offsets count the file's bytes from 1 up to and including the one that stopped the parser.
    // In the third document 1e400 ends at byte 37, and "tru" at 39 to 41 still fits the word true,
    // so the parser stops at the n, byte 42. Handling 1e400 must therefore not shift the bytes
    // after it.
    for (const auto& [bytes, offset] : damaged) {
        SCOPED_TRACE(bytes);
        TempDir dir;
        RecordingLog log;
        FileSaveStore saves(dir.path(), log);
        writeBytes(saves.pathFor("kiraloomsave"), bytes);
        EXPECT_TRUE(saves.open("kiraloomsave").keys().empty());
        EXPECT_TRUE(log.contains("at byte " + std::to_string(offset))) << log.all();
        EXPECT_FALSE(log.contains(password)) << log.all();
        EXPECT_FALSE(log.contains(name)) << log.all();
        EXPECT_FALSE(log.contains("last read")) << log.all();
    }

    // One number beyond range: the rest loads, the log names the key only.
    TempDir dir;
    RecordingLog log;
    FileSaveStore saves(dir.path(), log);
    writeBytes(saves.pathFor("kiraloomsave"), "{\"passx\": \"" + password + "\", \"o1\": 1e400, \"o2\": 3}");
    KeyValueStore& store = saves.open("kiraloomsave");
    // Only o1 is missing, and the other keys keep their order.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"passx", "o2"}));
    EXPECT_TRUE(log.contains("beyond the range of a real: o1")) << log.all();
    EXPECT_FALSE(log.contains(password)) << log.all();
    // The document as a whole was valid, so the file stays where it is.
    EXPECT_TRUE(dir.filesStartingWith("kiraloomsave.json.corrupt").empty());
}

TEST(FileSaveStore, AFileSetAsideIsNeverOverwritten) {
    TempDir dir;
    RecordingLog log;
    // Used only to learn the path; this store object is gone before the loop begins.
    const std::string path = FileSaveStore(dir.path(), log).pathFor("s");
    // Within the same second, so the stamps in the names collide.
    for (const std::string bytes : {"first bad", "second bad", "third bad"}) {
        // The path is free in each round because the open() of the round before moved the bad file
        // away. A name that is already taken must lead to another one, or fewer than three files
        // would be left.
        writeBytes(path, bytes);
        FileSaveStore(dir.path(), log).open("s");
    }
    std::vector<std::string> kept;
    for (const auto& name : dir.filesStartingWith("s.json.corrupt-")) kept.push_back(readBytes(dir / name));
    // Sorted because the order of the listing is not what is being tested.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

TEST(FileSaveStore, LargeTextsLoadAndOversizedFilesAreSetAside) {
    TempDir dir;
    RecordingLog log;
    // 10 << 20 is 10,485,760 bytes, which a store must both write and load again.
    const std::string big(10u << 20, 'x');
    {
        FileSaveStore saves(dir.path(), log);
        KeyValueStore& store = saves.open("s");
        store.set("big", big);
        ASSERT_TRUE(store.flush());
    }
    {
        FileSaveStore saves(dir.path(), log);
        const auto value = saves.open("s").get("big");
        ASSERT_TRUE(value && value->isText());
        EXPECT_EQ(value->text().size(), big.size());
    }

    // Sparse, so the test writes nothing like 65 MB.
    const std::string path = dir / "huge.json";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // One byte above the limit is the smallest size that has to be refused.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(FileSaveStore::maxFileBytes) + 1), 0);
    ::close(fd);
    log.lines.clear();
    FileSaveStore saves(dir.path(), log);
    EXPECT_TRUE(saves.open("huge").keys().empty());
    EXPECT_TRUE(log.contains("too large")) << log.all();
    EXPECT_EQ(dir.filesStartingWith("huge.json.corrupt-").size(), 1u);
}

// ---- Crash safety: a saving process killed at random moments.

constexpr int crashKeys = 400;

// Runs in the forked child and never returns, because returning would let the child carry on with
// the parent's test. It leaves through _exit so that exit handlers and buffered output inherited
// from the parent do not run a second time. The codes 3 and 4 show up in the parent's failure
// message.
[[noreturn]] void saveForever(const std::string& dir, const int firstFlushDone) {
    RecordingLog log;
    FileSaveStore saves(dir, log);
    KeyValueStore& store = saves.open("crash");
    // Continues from what the last killed child left: if k0 is 57 on disk, this child starts with
    // 58. Starting again at 1 would break the parent's check that generations never go back.
    std::int64_t generation = store.get("k0") ? store.get("k0")->asInt() + 1 : 1;
    bool told = false;
    for (;;) {
        // All keys get the same number, so a file mixing two saves gives itself away by unequal
        // values.
        for (int i = 0; i < crashKeys; ++i) store.set("k" + std::to_string(i), generation);
        if (!store.flush()) ::_exit(3);
        if (!told) {
            const char byte = 1;
            // Sent once per child, though the parent reads only the first child's byte. The rest
            // stay in the pipe, at most one per kill, so they cannot fill it and block a child.
            if (::write(firstFlushDone, &byte, 1) != 1) ::_exit(4);
            told = true;
        }
        ++generation;
    }
}

// Empty when `doc` is one whole generation, else what is wrong with it.
std::string wholeGenerationProblem(const OrderedValues& doc) {
    // Checked first, since the next line reads entry 0 and would have nothing to read in an empty
    // document.
    if (doc.size() != crashKeys) return "holds " + std::to_string(doc.size()) + " keys";
    const Value first = doc.entries()[0].second;
    if (!first.isInt()) return "k0 is not a whole number";
    for (const auto& [key, value] : doc.entries()) {
        if (value != first) return key + " is " + value.asText() + ", k0 is " + first.asText();
    }
    return {};
}

TEST(FileSaveStore, AKilledSaveAlwaysLeavesAWholeGeneration) {
    TempDir dir;
    int signal[2];
    ASSERT_EQ(::pipe(signal), 0);
    // The fixed seed repeats the sequence of random draws, while the point in a save where a kill
    // lands still varies with the machine's timing.
    std::mt19937 random(12345);
    // Kills land anywhere in a child's life; on a slow machine (or under a
    // sanitizer) the child takes longer to start and save, so the window grows.
    std::uniform_int_distribution<int> delayUs(0, 4000);
    const auto start = std::chrono::steady_clock::now();
    int kills = 0;
    std::int64_t lastGeneration = 0;

    // Ends after 200 kills or 20 seconds, whichever comes first, so a slow machine does fewer
    // rounds.
    while (kills < 200 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(dir.path(), signal[1]);

        if (kills == 0) {
            // The first kill waits for a complete first save.
            const auto forked = std::chrono::steady_clock::now();
            pollfd p{signal[0], POLLIN, 0};
            // Waits at most 10 seconds. Without a complete first save there might be no store file
            // yet, and the reads below insist on one after every kill.
            ASSERT_EQ(::poll(&p, 1, 10000), 1) << "the child never saved";
            char byte;
            ASSERT_EQ(::read(signal[0], &byte, 1), 1);
            const auto firstSave =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - forked)
                    .count();
            // The window is three times the first save, with a floor of 4000 microseconds: a first
            // save of 1000 keeps 4000, one of 2000 gives 6000. Starting the child is part of the
            // measured time, so later kills can land before, during and after a save.
            delayUs = std::uniform_int_distribution<int>(0, std::max(4000, static_cast<int>(3 * firstSave)));
        } else {
            ::usleep(static_cast<useconds_t>(delayUs(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone ensures that nothing writes to the files while they are
        // examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must have died from the signal; an exit of its own means that a flush or the
        // write to the pipe failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        ++kills;

        RecordingLog log;
        FileSaveStore saves(dir.path(), log);
        const std::string path = saves.pathFor("crash");
        // Reads the file directly before any open(), because open() could fall back to the backup
        // and hide a damaged store file. Missing is not accepted either: at no moment of a save
        // may the name be without a file.
        const auto read = durable::readFile(path, FileSaveStore::maxFileBytes);
        ASSERT_EQ(read.status, durable::ReadStatus::Ok) << "after kill " << kills << ": " << read.error;
        ParsedStore doc;
        ASSERT_TRUE(parseStoreDocument(read.bytes, doc)) << "after kill " << kills << ": " << doc.error;
        ASSERT_EQ(wholeGenerationProblem(doc.values), "") << "after kill " << kills;
        const std::int64_t generation = doc.values.entries()[0].second.asInt();
        // Equal is allowed, since a child killed before finishing its first save leaves the
        // previous generation in place.
        ASSERT_GE(generation, lastGeneration) << "an older generation came back";
        lastGeneration = generation;

        // The backup, when there is one, is a whole generation too.
        const auto backup = durable::readFile(saves.backupPathFor("crash"), FileSaveStore::maxFileBytes);
        // The backup may be missing, for example while only one save has ever been completed.
        if (backup.status != durable::ReadStatus::Missing) {
            ParsedStore previous;
            ASSERT_TRUE(parseStoreDocument(backup.bytes, previous)) << previous.error;
            ASSERT_EQ(wholeGenerationProblem(previous.values), "") << "backup after kill " << kills;
        }

        // And the store itself opens without setting anything aside.
        KeyValueStore& store = saves.open("crash");
        ASSERT_EQ(store.keys().size(), static_cast<std::size_t>(crashKeys)) << log.all();
        ASSERT_FALSE(log.contains("cannot read")) << log.all();
    }
    ::close(signal[0]);
    ::close(signal[1]);
    // Guards against a run so slow that the time limit leaves too few kills to mean anything.
    EXPECT_GE(kills, 20);
    EXPECT_GT(lastGeneration, 1) << "no save was ever interrupted after the first";
}

// ---- One program per data directory.

// Decision: One game at a time on a data folder (docs/decisions.md).
TEST(DirectoryLock, OneHolderAtATimeUntilItGoes) {
    TempDir dir;
    // Neither directory exists beforehand, so taking the lock has to create them.
    const std::string data = dir / "new/data";
    std::string error;
    // Held through a pointer so that reset() can destroy the holder at a chosen point; the
    // destructor is what gives up the lock.
    auto first = std::make_unique<durable::DirectoryLock>();
    ASSERT_EQ(first->acquire(data, "game.lock", error), durable::DirectoryLock::Result::Held) << error;
    EXPECT_TRUE(first->held());

    // Both holders live in one process, so the lock must tell them apart there too. POSIX record
    // locks taken with fcntl belong to the process and would not conflict here.
    durable::DirectoryLock second;
    EXPECT_EQ(second.acquire(data, "game.lock", error), durable::DirectoryLock::Result::Busy);
    EXPECT_FALSE(second.held());
    EXPECT_NE(error.find("locked by another program"), std::string::npos) << error;

    first.reset();
    // The object that was refused can try again, without being built anew.
    EXPECT_EQ(second.acquire(data, "game.lock", error), durable::DirectoryLock::Result::Held) << error;

    // A lock file that cannot be made is a failure, not a lock held by another.
    durable::DirectoryLock third;
    // A plain file stands where a directory is needed, so no lock file can be created below it.
    writeBytes(dir / "plainfile", "x");
    EXPECT_EQ(third.acquire(dir / "plainfile", "game.lock", error), durable::DirectoryLock::Result::Failed);
}

// ---- Where the data lives.

class EnvOverride {
public:
    // Keeps the name as a pointer, so it must outlive the object, as a string literal does. The
    // old value is copied because later setenv calls may invalidate what getenv returned.
    explicit EnvOverride(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
    }
    // A variable that was not set before is removed again, not left as an empty string. This also
    // happens when a test stops early on a failed assertion.
    ~EnvOverride() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Null removes the variable, while an empty string sets it to empty; the cases below need
    // both.
    void set(const char* value) {
        if (value) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Nothing means that the variable was not set at all.
    std::optional<std::string> saved_;
};

TEST(DefaultDataDirectory, OverrideThenXdgThenHome) {
    struct Case {
        const char* override;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty override counts as not given, so the third row falls through to /xdg. A relative
    // XDG path is ignored, and the last row ends up below the home directory.
    const Case cases[] = {
        {"/data/kl", "/xdg", "/home/u", "/data/kl"},
        {nullptr, "/xdg", "/home/u", "/xdg/kiraloom"},
        {"", "/xdg", "/home/u", "/xdg/kiraloom"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/kiraloom"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/kiraloom"},
    };
    EnvOverride overrideDir("KIRALOOM_DATA_DIR");
    EnvOverride xdg("XDG_DATA_HOME");
    EnvOverride home("HOME");
    for (const auto& c : cases) {
        overrideDir.set(c.override);
        xdg.set(c.xdg);
        home.set(c.home);
        // The environment changes from case to case, so the function has to read it on each call;
        // a remembered first answer would fail from the second row on.
        EXPECT_EQ(defaultDataDirectory(), c.expected);
    }
}

// ---- The memory store used by the game's tests.

TEST(MemorySaveStore, CountsFlushesFailsOnRequestAndForgetsUnflushedChangesOnRestart) {
    MemorySaveStore saves;
    KeyValueStore& store = saves.open("kiraloomsave");
    EXPECT_EQ(&saves.open("kiraloomsave"), &store);
    store.set("xp", 1);
    EXPECT_TRUE(store.flush());
    // From here on flushes fail, which leaves xp = 1 as the last saved state. The failed flush
    // raises only failedFlushes and keeps 2 in memory.
    saves.failFlushes = true;
    store.set("xp", 2);
    store.set("new", "text");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(saves.flushes, 1);
    EXPECT_EQ(saves.failedFlushes, 1);
    EXPECT_EQ(store.get("xp"), Value(2));

    saves.restart();
    // The reference obtained before the restart must stay valid. The store goes back to the last
    // successful flush, so xp returns to 1 and the key added since then disappears.
    EXPECT_EQ(store.get("xp"), Value(1));
    EXPECT_FALSE(store.get("new"));
    EXPECT_EQ(store.keys(), std::vector<std::string>{"xp"});
}

}  // namespace
}  // namespace kl
