/*
 * Reads, replaces and moves whole files through POSIX calls, reporting failure by return value
 * plus an error text. A replacement runs in a fixed order: replaceFile has writeNewFile stage and
 * sync the bytes in a ".tmp" file, lets keepBackup save the current generation, renames the staged
 * file into place and syncs the directory. Reading goes through one open descriptor and is bounded
 * by the caller's limit. DirectoryLock stands apart from these steps: a caller that wants
 * exclusion has to acquire it first and keep the object alive.
 */
#include "platform/services/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace kl::durable {
namespace {

// "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".". Since "/" and "." are their own
// parents, makeDirectories can use that to end its recursion.
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes on every path out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number a second time, perhaps after it was given to
    // another file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports a failed close, which can be a late write error.
    bool close() {
        // fd_ is cleared before the close, so the destructor does not close the number again even
        // when this close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write may take fewer bytes than offered, so the rest is offered again: if 4096 of 10000 bytes go
// out, the next round starts with 5904. On false, errno still holds the cause for the caller's
// message.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A renamed file's new name is stored in its directory, so syncing the file alone does not make
// the rename last through a crash.
bool syncDirectory(const std::string& dir, std::string& error) {
    const Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = errnoText("opening directory " + dir);
        return false;
    }
    if (::fsync(fd.get()) != 0) {
        error = errnoText("syncing directory " + dir);
        return false;
    }
    return true;
}

// Writes a new synced file at `path`, which must not exist yet.
bool writeNewFile(const std::string& path, std::string_view bytes, mode_t mode, std::string& error) {
    // O_EXCL together with O_NOFOLLOW means the bytes go into a file created here, not into an
    // existing file or through a link.
    int raw = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (raw < 0 && errno == EEXIST) {
        // Left by a run that stopped half way; nothing refers to it.
        ::unlink(path.c_str());
        raw = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    }
    Fd fd(raw);
    if (fd.get() < 0) {
        error = errnoText("creating " + path);
        return false;
    }
    // The umask may have taken bits away, never added any; set exactly.
    const bool ok = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // The steps above stop at the first failure, and its errno is turned into text here, before
    // close and unlink can change it.
    if (!ok) error = errnoText("writing " + path);
    // The close runs in either case, but its failure is reported only when nothing failed earlier,
    // so the first cause is the one kept.
    if (!fd.close() && ok) {
        error = errnoText("closing " + path);
        ::unlink(path.c_str());
        return false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// Makes `backup` hold what `path` holds now. A hard link costs nothing and
// keeps the old inode once the new file is renamed over `path`; a copy
// serves where links are not supported.
void keepBackup(const std::string& path, const std::string& backup) {
    // link refuses a name that exists, so the new backup is built under a staging name and renamed
    // over the old one. Until that rename the older backup stays in place. Nothing is returned:
    // replaceFile goes on without a new backup if this fails.
    const std::string staging = backup + ".tmp";
    ::unlink(staging.c_str());
    if (::link(path.c_str(), staging.c_str()) != 0) {
        if (errno == ENOENT) return;  // nothing to keep yet
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return;
        // The limit is the size just seen plus one, so a file that has grown by more than that
        // fails to read and the older backup is kept.
        const ReadResult current = readFile(path, static_cast<std::size_t>(st.st_size) + 1);
        std::string ignored;
        if (current.status != ReadStatus::Ok || !writeNewFile(staging, current.bytes, st.st_mode & 07777, ignored)) {
            return;
        }
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) ::unlink(staging.c_str());
}

}  // namespace

// Only the error's kind and position go into the text: id 101 at offset 17 gives "JSON syntax
// error at byte 17".
std::string jsonDamageText(const int parserErrorId, const std::size_t byteOffset) {
    // The parser's own messages quote the token it was reading.
    const char* kind = "damaged JSON";
    switch (parserErrorId) {
        case 101:
            kind = "JSON syntax error";
            break;
        case 102:
        case 103:
            kind = "bad escape in a JSON text";
            break;
        case 406:
            kind = "number out of range";
            break;
        default:
            break;
    }
    return std::string(kind) + " at byte " + std::to_string(byteOffset);
}

// Call it straight after the failed call, as any later system call may overwrite errno.
std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Works from the top down by recursion: for "/a/b/c" with only "/a" present, the calls go up to
// "/a", then make "/a/b" and last "/a/b/c".
bool makeDirectories(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no directory given";
        return false;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = dir + " exists and is not a directory";
        return false;
    }
    const std::string parent = parentOf(dir);
    if (parent != dir && !makeDirectories(parent, error)) return false;
    // EEXIST counts as success because another program may have made the directory since the stat
    // above.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errnoText("creating directory " + dir);
        return false;
    }
    return true;
}

// The status starts as Failed, so the early returns need to set just the error, and bytes are
// empty unless the status is Ok.
ReadResult readFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking so that a FIFO put in its place cannot hang the game.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = errnoText("opening " + path);
        return result;
    }
    // fstat looks at the descriptor already opened, so the checks hold for the very file that is
    // read, even if the path is renamed meanwhile.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.error = errnoText("reading " + path);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = path + " is not a regular file";
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result.error = path + " is too large (" + std::to_string(st.st_size) + " bytes)";
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // One byte beyond the limit is allowed into the buffer to tell a full file from one too large.
    // With maxBytes 10 and a 10-byte file, the buffer grows to 11, the next read returns 0 and the
    // result is Ok; an eleventh byte would make it fail below.
    while (true) {
        if (done == result.bytes.size()) {
            // The file may have grown since fstat; read on, within the limit.
            if (result.bytes.size() >= maxBytes + 1) break;
            result.bytes.resize(std::min(maxBytes + 1, result.bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errnoText("reading " + path);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    if (done > maxBytes) {
        result.error = path + " is too large";
        result.bytes.clear();
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool replaceFile(const std::string& path, std::string_view bytes, mode_t mode, const std::string* backupPath,
                 std::string& error) {
    // The temporary file sits beside the target because rename works only within one file system.
    const std::string temp = path + ".tmp";
    if (!writeNewFile(temp, bytes, mode, error)) return false;
    // The backup is taken before the rename, which is what removes the old contents from `path`.
    if (backupPath) keepBackup(path, *backupPath);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errnoText("renaming " + temp + " to " + path);
        ::unlink(temp.c_str());
        return false;
    }
    // False from here means the new contents are already under `path`, but the rename may not
    // outlast a crash.
    return syncDirectory(parentOf(path), error);
}

// With suffix ".old", "save.json" is tried as "save.json.old", then "save.json.old-2", and so on
// up to "-1000".
std::string moveAside(const std::string& path, const std::string& suffix, std::string& error) {
    for (int n = 1; n <= 1000; ++n) {
        std::string target = path;
        target += suffix;
        if (n > 1) {
            target += '-';
            target += std::to_string(n);
        }
        // RENAME_NOREPLACE makes the check for a taken name and the rename one step, so a file
        // appearing in between is not lost.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            std::string ignored;
            syncDirectory(parentOf(path), ignored);
            return target;
        }
        if (errno == EEXIST) continue;
        // EINVAL and ENOSYS mean that this kind of rename is unsupported here; other errors would
        // not be cured by the fallback.
        if (errno != EINVAL && errno != ENOSYS) {
            error = errnoText("moving " + path + " aside");
            return {};
        }
        // The file system cannot rename without replacing: link, then unlink.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            std::string ignored;
            syncDirectory(parentOf(path), ignored);
            return target;
        }
        if (errno == EEXIST) continue;
        error = errnoText("moving " + path + " aside");
        return {};
    }
    error = "no free name to move " + path + " aside";
    return {};
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

DirectoryLock::Result DirectoryLock::acquire(const std::string& dir, const std::string& fileName, std::string& error) {
    // An object that already holds a lock answers Held without looking at the arguments.
    if (fd_ >= 0) return Result::Held;
    if (!makeDirectories(dir, error)) return Result::Failed;
    const std::string path = dir + "/" + fileName;
    // Close-on-exec: a program the game starts must not keep the lock after it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errnoText("opening " + path);
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool busy = errno == EWOULDBLOCK;
        error = busy ? path + " is locked by another program" : errnoText("locking " + path);
        ::close(fd);
        return busy ? Result::Busy : Result::Failed;
    }
    // The descriptor is stored only once the lock is taken, so held() does not report true for a
    // file that was merely opened.
    fd_ = fd;
    return Result::Held;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    // The stamp takes 16 characters and a terminator. It counts whole seconds, so two calls within
    // one second give the same text.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace kl::durable
