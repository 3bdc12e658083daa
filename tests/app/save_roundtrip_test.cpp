// A saved game across two runs of the real executable on one data
// directory, and what the files on disk hold afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "build_settings.h"
#include "platform/runtime/debug_log.h"
#include "platform/services/file_save_store.h"
#include "support/kiraloom_process.h"

namespace {

namespace fs = std::filesystem;

// Tests share one directory name within a process, so it is emptied before and after each of them.
// `data` is left uncreated: either the game makes it, or a test that plants files beforehand does.
class SaveRoundTrip : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("kl-save-roundtrip-" + std::to_string(::getpid()));
    // Built from `dir`, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    fs::path data = dir / "data";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The seed is passed on each run, so a test can give two runs different seeds and see which
    // values come from disk and not from chance.
    kl::ProcessRun run(const std::string& script, const int seed) {
        return kl::runKiraloom(script, data.string(), "--seed " + std::to_string(seed));
    }

    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, which the wait for the first save in the two-games test relies on.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before a game is started on them. The folder has to exist already.
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    fs::path storePath() const { return data / "kiraloomsave.json"; }
    fs::path credentialsPath() const { return data / "credentials.json"; }

    // Every file of the data directory, by name, with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        // Looks at the top level only, and throws if the data directory is not there. A
        // subdirectory is not opened but still gets an entry, so two snapshots differ when one
        // appears or goes.
        for (const auto& entry : fs::directory_iterator(data)) {
            out[entry.path().filename().string()] = entry.is_regular_file() ? read(entry.path()) : "(not a file)";
        }
        return out;
    }
    // The names come out sorted, as `files()` returns a map. An empty result means that no name
    // begins with the prefix.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : files()) {
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }

    // A finished tutorial and a saved game with that password.
    void saveAGame(const std::string& password) {
        // `savegame` is set to 2 as the request, and reads 1 again once the game has dealt with
        // it. The `expect` turns a request that was not taken into status 1.
        const kl::ProcessRun r = run("tick 150\nset tutorial 22\nset o1 1234\nset passx " + password +
                                         "\nset savegame 2\ntick 2\nexpect savegame 1\nquit\n",
                                     3);
        // ASSERT_ leaves the function it stands in, which is why this helper returns void. The
        // calling test goes on after it.
        ASSERT_EQ(r.status, 0) << r.err;
    }
};

// The first run saves and quits, and the second reads the values back in a new process. Then the
// files themselves are searched, because a password that loads correctly could still lie readable
// in the store.
TEST_F(SaveRoundTrip, ASavedGameIsThereOnTheNextRunWithoutThePasswordInTheStore) {
    // Past the splash to the title, through the tutorial, a change, a request.
    const kl::ProcessRun first =
        run("tick 150\n"
            "expect mapx 2\n"
            "set tutorial 22\n"
            "set o1 1234\n"
            "set passx secret1\n"
            "set savegame 2\n"
            "tick 2\n"
            "expect savegame 1\n"
            "get accountx\n"
            "quit\n",
            3);
    ASSERT_EQ(first.status, 0) << first.err;

    const kl::ProcessRun second =
        run("tick 150\n"
            "get o1\n"
            "get passx\n"
            "get tutorial\n"
            "get firsttime\n"
            "get accountx\n"
            "quit\n",
            4);  // another seed, so the account number can only come from the store
    ASSERT_EQ(second.status, 0) << second.err;
    // `get accountx` is the only line of the first script that prints, so the whole output can be
    // appended to what the second run should say.
    const std::string account = first.out;  // "accountx=N\n"
    // `firsttime` is not set by the first script; the 2 was written by the game itself.
    EXPECT_EQ(second.out, "o1=1234\npassx=secret1\ntutorial=22\nfirsttime=2\n" + account);

    kl::RecordingLog log;
    const kl::FileSaveStore saves(data.string(), log);
    const fs::path store = saves.pathFor("kiraloomsave");
    ASSERT_TRUE(fs::exists(store));
    EXPECT_NE(read(store).find("\"o1\""), std::string::npos);
    // Looks through whatever the game left here and not just the store, so a backup or temporary
    // file holding the password fails as well. Only the credentials file may contain it.
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename() == "credentials.json") continue;
        EXPECT_EQ(read(entry.path()).find("secret1"), std::string::npos) << entry.path();
    }
}

// Decision: A number beyond a real spoils only its key (docs/decisions.md).
// Decision: Damage in a file is logged by its kind and place only (docs/decisions.md).
TEST_F(SaveRoundTrip, ANumberBeyondARealSpoilsOneKeyAndTheDebugLogQuotesNoStoredText) {
    const std::string password = "plain-Pw-5309";
    fs::create_directories(data);
    // A double ends near 1.8e308. 1e400 is past that, and so is a minus sign with 400 sevens,
    // about -7.8e399. `o2` stands between the two to show that a sound neighbour keeps its 77.
    write(storePath(), "{\"firsttime\": 2, \"tutorial\": 22, \"passx\": \"" + password +
                           "\", \"o1\": 1e400, \"o2\": 77, \"xp\": -" + std::string(400, '7') + "}");
    const kl::ProcessRun loaded =
        kl::runKiraloom("tick 150\nget o1\nget o2\nget xp\nget passx\nquit\n", data.string(), "--debug");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, "o1=0\no2=77\nxp=0\npassx=" + password + "\n");
    // The log names the two spoiled keys but must not show the password, which stands in the same
    // file. The file still counts as readable, so no copy is set aside.
    EXPECT_NE(loaded.err.find("o1, xp"), std::string::npos) << loaded.err;
    EXPECT_EQ(loaded.err.find(password), std::string::npos) << loaded.err;
    EXPECT_TRUE(filesStartingWith("kiraloomsave.json.corrupt").empty());

    // Damage right after a plain password: the game starts anew, the file is
    // kept aside as it was, and the log still quotes nothing of it.
    const std::string damaged = "{\"firsttime\": 2, \"passx\": \"" + password + "\x01\x02 and so on";
    // The string is never closed and holds raw control bytes, so the whole text fails to parse.
    // This replaces whatever the first run left in the store.
    write(storePath(), damaged);
    const kl::ProcessRun fresh = kl::runKiraloom("tick 150\nget passx\nquit\n", data.string(), "--debug");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.out, std::string("passx=") + kl::settings::passwordPlaceholder + "\n");
    EXPECT_NE(fresh.err.find("JSON syntax error at byte"), std::string::npos) << fresh.err;
    EXPECT_EQ(fresh.err.find(password), std::string::npos) << fresh.err;
    // Whatever follows the dash in the name is left open. Exactly one copy is expected, with the
    // damaged bytes unchanged.
    const auto aside = filesStartingWith("kiraloomsave.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read(data / aside[0]), damaged);
}

// Decision: Credentials that cannot be read are kept and the placeholder stays (docs/decisions.md).
TEST_F(SaveRoundTrip, CredentialsThatCannotBeReadAreKeptAndNoEmptyPasswordIsWritten) {
    // It fails as JSON at its first byte, yet contains the real password as text, so a loader that
    // merely searched the file would be caught.
    const std::string garbage = "\x7f{ not json \"secret1\"";
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "garbage");
        // Both rounds start from an empty folder and a fresh save, so a copy set aside in the
        // garbage round cannot be counted in the other.
        fs::remove_all(data);
        saveAGame("secret1");
        if (missing) {
            fs::remove(credentialsPath());
        } else {
            write(credentialsPath(), garbage);
        }

        const kl::ProcessRun next =
            run("tick 150\nget passx\nget o1\nset savegame 2\ntick 2\nexpect savegame 1\nquit\n", 4);
        ASSERT_EQ(next.status, 0) << next.err;
        // Losing the credentials costs the password alone: `o1` still comes back as 1234 from the
        // store.
        EXPECT_EQ(next.out, std::string("passx=") + kl::settings::passwordPlaceholder + "\no1=1234\n");

        // The next save wrote the placeholder, never an empty password.
        const std::string written = read(credentialsPath());
        // The quotes are part of the search, so the placeholder has to be a complete JSON string.
        // The next check looks for two quotes in a row, which is how an empty string would appear.
        EXPECT_NE(written.find(std::string("\"") + kl::settings::passwordPlaceholder + "\""), std::string::npos)
            << written;
        EXPECT_EQ(written.find("\"\""), std::string::npos) << written;
        const auto aside = filesStartingWith("credentials.json.corrupt-");
        if (missing) {
            EXPECT_TRUE(aside.empty());
        } else {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(read(data / aside[0]), garbage);
        }
    }
}

// Decision: A password moved out of the store leaves no clear copy (docs/decisions.md).
TEST_F(SaveRoundTrip, AfterMovingAPlainPasswordOutNeitherTheStoreNorItsBackupHoldsIt) {
    const std::string password = "old-Plain-Pw-88";
    fs::create_directories(data);
    // A store that still carries its password in the clear. The same text goes into the backup,
    // because both places have to be free of it after a single save.
    const std::string old = "{\"firsttime\": 2, \"tutorial\": 22, \"passx\": \"" + password + "\", \"o1\": 5}";
    write(storePath(), old);
    write(data / "kiraloomsave.json.bak", old);

    const kl::ProcessRun r = run("tick 150\nget passx\nset savegame 2\ntick 2\nexpect savegame 1\nquit\n", 3);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "passx=" + password + "\n");
    // Without this the loop below would also pass if the backup had simply disappeared.
    ASSERT_TRUE(fs::exists(data / "kiraloomsave.json.bak"));
    for (const auto& [name, bytes] : files()) {
        if (name == "credentials.json") continue;
        EXPECT_EQ(bytes.find(password), std::string::npos) << name;
    }
    // The other half of the move: the password has to arrive in the credentials, not just vanish
    // from the rest.
    EXPECT_NE(read(credentialsPath()).find(password), std::string::npos);
}

// Decision: One game at a time on a data folder (docs/decisions.md).
TEST_F(SaveRoundTrip, ASecondGameOnTheSameDataQuitsAndTouchesNothing) {
    // A child process is needed here, as `run` returns only when its game has ended. The script
    // has no `quit` yet, so the first game keeps its hold on the folder while the second starts.
    kl::KiraloomChild first({"--headless", "--script", "-", "--data-dir", data.string(), "--seed", "3"});
    first.send("tick 150\nset tutorial 22\nset o1 4321\nset savegame 2\ntick 2\nexpect savegame 1\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits until the saved value itself is on disk, checking every 20 milliseconds. A store that
    // is not there yet reads as empty and the loop goes round again. The steady clock keeps the
    // one-minute limit independent of changes to the system time.
    while (read(storePath()).find("\"o1\": 4321") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first game never saved";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Taken only after the save was seen, so that the first game's own writing is not mistaken for
    // the second's.
    const auto before = files();

    // Asks for a save with `o1` at 1, so had the second game written the store it would differ
    // from the snapshot with its 4321.
    const kl::ProcessRun second = run("set tutorial 22\nset o1 1\nset savegame 2\ntick 2\nquit\n", 4);
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("already running with the data in " + data.string()), std::string::npos) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(files(), before) << "the second game changed the data";

    first.send("quit\n");
    const kl::ProcessRun ended = first.finish();
    EXPECT_EQ(ended.status, 0) << ended.err;
    // With the first game gone the same folder opens again, and the value is still the first
    // game's.
    const kl::ProcessRun third = run("tick 150\nget o1\nquit\n", 5);
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.out, "o1=4321\n");
}

}  // namespace
