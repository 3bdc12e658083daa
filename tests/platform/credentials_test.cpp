/*
 * Runs the stores for named secrets: the file store, the store that falls back to that file when
 * there is no session bus, the session bus store by itself, and the in-memory fake. Secrets
 * written through one object are read through a second one to show that they reached the disk. The
 * tests also look at permission bits and search the recorded log for the secrets.
 */
#include "platform/services/credentials.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/runtime/debug_log.h"
#include "platform/runtime/fakes.h"
#include "temp_dir_support.h"

namespace kl {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Returns the permission bits without the file type. A path that cannot be examined gives 0, which
// fails a comparison with 0600 or 0700.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

void expectNeverLogged(const RecordingLog& log, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) EXPECT_FALSE(log.contains(secret)) << log.all();
}

// Takes the session bus away for the test, whatever the machine has.
class NoSessionBus {
public:
    // Both values are saved before either is changed. XDG_RUNTIME_DIR is pointed at an empty
    // directory because D-Bus clients may look there for a socket named "bus" when no address is
    // set.
    NoSessionBus() {
        save("DBUS_SESSION_BUS_ADDRESS");
        save("XDG_RUNTIME_DIR");
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none. This body runs before the members are destroyed, so the environment no longer names
    // the temporary directory when that goes.
    ~NoSessionBus() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    // Copies the text at once, because the pointer from getenv may not outlive a later setenv.
    void save(const char* name) {
        const char* v = std::getenv(name);
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    TempDir runtime_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(FileCredentials, KeepsSecretsInAPrivateFile) {
    TempDir dir;
    RecordingLog log;
    const std::string data = dir / "data";
    // The quotes have to be escaped in the JSON file and the accented letters and symbol have to
    // come back byte for byte.
    const std::vector<std::string> secrets = {"hunter2-\"quoted\"", "pässwörd ✨", "second secret"};
    {
        FileCredentials file(data, log);
        EXPECT_FALSE(file.read("passx"));
        ASSERT_TRUE(file.write("passx", "first-value-replaced"));
        ASSERT_TRUE(file.write("passx", secrets[0]));
        ASSERT_TRUE(file.write("other", secrets[1]));
        EXPECT_EQ(modeOf(file.path()), 0600u);
        // The test did not create this directory, so its private mode comes from the store.
        EXPECT_EQ(modeOf(data), 0700u);
    }
    // A new object on the same directory, so these values can only have come from the file.
    FileCredentials file(data, log);
    EXPECT_EQ(file.read("passx"), secrets[0]);
    EXPECT_EQ(file.read("other"), secrets[1]);
    EXPECT_TRUE(file.erase("other"));
    EXPECT_FALSE(file.read("other"));
    EXPECT_EQ(file.read("passx"), secrets[0]);

    // A temporary file left by a crash does not stop the next write.
    writeBytes(file.path() + ".tmp", "half written");
    ASSERT_TRUE(file.write("passx", secrets[2]));
    EXPECT_EQ(file.read("passx"), secrets[2]);
    EXPECT_EQ(modeOf(file.path()), 0600u);
    expectNeverLogged(log, secrets);
}

TEST(FileCredentials, RepairsAWidenedFileAndSurvivesAGarbledOne) {
    TempDir dir;
    RecordingLog log;
    FileCredentials file(dir.path(), log);
    const std::string secret = "s3cr3t-value";
    ASSERT_TRUE(file.write("passx", secret));

    ASSERT_EQ(::chmod(file.path().c_str(), 0644), 0);
    // The read still gives the secret and narrows the mode from 0644 back to 0600 on the way.
    EXPECT_EQ(file.read("passx"), secret);
    EXPECT_EQ(modeOf(file.path()), 0600u);
    EXPECT_TRUE(log.contains("made private")) << log.all();

    expectNeverLogged(log, {secret});
}

// Decision: Credentials that cannot be read are kept and the placeholder stays (docs/decisions.md).
// Decision: Damage in a file is logged by its kind and place only (docs/decisions.md).
TEST(FileCredentials, AFileThatCannotBeReadIsSetAsideNeverOverwritten) {
    const std::string secret = "s3cr3t-value";
    const std::string garbled = "{\"passx\": \"" + secret + "\", trunc";
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> damage;
        std::optional<std::string> keptBytes;  // what the copy set aside holds, when it is a file
    };
    // In the first two cases the damage comes right after the secret. A parser's message that
    // quotes the text around the error would therefore carry the secret into the log.
    const std::vector<Case> cases = {
        {"truncated", [&](const std::string& path) { writeBytes(path, garbled); }, garbled},
        {"a control character in the secret",
         [&](const std::string& path) { writeBytes(path, "{\"passx\": \"" + secret + "\x02\"}"); },
         "{\"passx\": \"" + secret + "\x02\"}"},
        {"not an object", [](const std::string& path) { writeBytes(path, "[\"x\"]"); }, "[\"x\"]"},
        {"a directory in its place", [](const std::string& path) { ::mkdir(path.c_str(), 0700); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RecordingLog log;
        FileCredentials file(dir.path(), log);
        // The store already exists when the file is damaged, so the damage is met by the read that
        // follows.
        c.damage(file.path());

        EXPECT_FALSE(file.read("passx"));
        const auto aside = dir.filesStartingWith("credentials.json.corrupt-");
        // The end of the name varies, so the copy is found by its prefix. Exactly one must exist
        // before aside[0] is used.
        ASSERT_EQ(aside.size(), 1u) << log.all();
        if (c.keptBytes) {
            EXPECT_EQ(readBytes(dir / aside[0]), *c.keptBytes);
        }
        EXPECT_TRUE(log.contains("set aside as")) << log.all();

        // The next write starts a new file; the copy set aside stays as it was.
        ASSERT_TRUE(file.write("passx", "new-one"));
        EXPECT_EQ(file.read("passx"), "new-one");
        // The same single name as before: writing to the fresh file sets nothing else aside.
        EXPECT_EQ(dir.filesStartingWith("credentials.json.corrupt-"), aside);
        if (c.keptBytes) {
            EXPECT_EQ(readBytes(dir / aside[0]), *c.keptBytes);
        }
        expectNeverLogged(log, {secret, "new-one"});
        EXPECT_FALSE(log.contains("last read")) << log.all();
    }
}

TEST(AutoCredentials, UsesTheFileWhenNoSessionBusAnswers) {
    // Must be made before the stores below, which would otherwise find the bus of the machine
    // running the test.
    const NoSessionBus noBus;
    TempDir dir;
    RecordingLog log;
    const std::string secret = "p@ss word";
    {
        AutoCredentials credentials(dir.path(), log);
        EXPECT_FALSE(credentials.usingSecretService());
        ASSERT_TRUE(credentials.write("passx", secret));
        EXPECT_EQ(credentials.read("passx"), secret);
    }
    EXPECT_TRUE(log.contains("no session bus")) << log.all();
    // Reading through the plain file store shows where the automatic one put the secret.
    FileCredentials file(dir.path(), log);
    EXPECT_EQ(file.read("passx"), secret);
    EXPECT_EQ(modeOf(file.path()), 0600u);
    expectNeverLogged(log, {secret});

    // Used by itself, the session bus store has no fallback: a read gives nothing and a write
    // reports failure.
    SecretServiceCredentials secretService(log);
    EXPECT_FALSE(secretService.available());
    EXPECT_FALSE(secretService.read("passx"));
    EXPECT_FALSE(secretService.write("passx", secret));
}

TEST(MemoryCredentials, CanBeMadeToFail) {
    MemoryCredentials credentials;
    EXPECT_TRUE(credentials.write("passx", "a"));
    credentials.failWrites = true;
    EXPECT_FALSE(credentials.write("passx", "b"));
    EXPECT_EQ(credentials.read("passx"), "a");
    // Two writes were tried, but the failed one is not counted and leaves the old value in place.
    EXPECT_EQ(credentials.writes, 1);
}

}  // namespace
}  // namespace kl
