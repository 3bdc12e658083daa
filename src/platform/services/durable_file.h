#pragma once
// Small POSIX file helpers for data that must survive a crash: whole-file
// reads with a size limit, atomic replacement with a kept previous
// generation, and moving a bad file aside without overwriting anything.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kl::durable {

// Creates `dir` and any missing parents with mode 0700.
bool makeDirectories(const std::string& dir, std::string& error);

enum class ReadStatus { Ok, Missing, Failed };
struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    std::string error;  // why it failed
};
// Reads a whole regular file of at most `maxBytes`.
ReadResult readFile(const std::string& path, std::size_t maxBytes);

// Replaces `path` by `bytes` so that a crash at any moment leaves either the
// old or the new contents under `path`, never a mix and never nothing: a
// temporary file beside it is written and synced, then renamed over it, then
// the directory is synced. The new file gets `mode`. With a `backupPath`, the
// contents replaced (if any) stay there.
bool replaceFile(const std::string& path, std::string_view bytes, mode_t mode, const std::string* backupPath,
                 std::string& error);

// Renames `path` to `path` + `suffix` (with a counter added if that name is
// taken); never replaces an existing file. Returns the new path, or "" on
// failure with `error` set.
std::string moveAside(const std::string& path, const std::string& suffix, std::string& error);

// An advisory lock on a file in a directory, held while the object lives,
// so that two programs never write the same data at once. The lock file
// stays; only the lock goes with the process, however it ends.
class DirectoryLock {
public:
    enum class Result { Held, Busy, Failed };

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock on `dir`/`fileName` without waiting, making the
    // directory when it is missing. Busy when another holds it.
    Result acquire(const std::string& dir, const std::string& fileName, std::string& error);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// "20240131T235959Z", for names of files set aside.
std::string utcStamp();

// How a damaged JSON file is reported in the log: the kind of the parser's
// error and the byte where it stopped, never the text around it, which may
// be a password or a player's name.
std::string jsonDamageText(int parserErrorId, std::size_t byteOffset);

// The text of errno, prefixed by what was being done.
std::string errnoText(const std::string& what);

}  // namespace kl::durable
