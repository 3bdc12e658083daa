/*
 * Spawns the server binary as a child process on port 0 and learns the real port from the first
 * line it prints. The constructor blocks until that line, end of output or a timeout, and a failed
 * start leaves the port at -1 instead of throwing, so check running() before using url(). The
 * destructor stops and reaps the child before deleting the folder that holds its stderr and, by
 * default, its database.
 */
#include "account_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#ifndef KL_SERVER_BINARY
#error "KL_SERVER_BINARY names the kiraloom-server to start"
#endif

extern char** environ;

namespace kl::test {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

// The first line the server prints, within the timeout.
std::string readFirstLine(const int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // Waits in slices of 100 ms so the deadline is checked again while the server is silent.
        // End of output or a timeout drops a partial line and gives an empty string.
        if (::poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

}  // namespace

AccountServer::AccountServer() : AccountServer(Options{}) {}

AccountServer::AccountServer(Options options, const std::vector<std::string>& extra) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kl-server-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    db_ = options.db.empty() ? dir_ + "/server.db" : options.db;

    std::vector<std::string> args = {KL_SERVER_BINARY, "--port", "0", "--bind", "127.0.0.1", "--db", db_};
    if (options.fastHash) args.emplace_back("--fast-hash");
    args.insert(args.end(), extra.begin(), extra.end());
    if (!options.fault.empty()) {
        args.emplace_back("--fault");
        args.push_back(options.fault);
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec leaves the child only its copy on descriptor 1. With the parent's write end
    // closed too, a server that dies early ends the read at once.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string errPath = dir_ + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        pid_ = -1;
        return;
    }
    const std::string line = readFirstLine(out[0]);
    ::close(out[0]);
    const auto colon = line.rfind(':');
    // Takes the digits after the last colon: a line ending in ":41234" gives 41234. Without a
    // colon the port stays -1.
    if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 1);
}

AccountServer::~AccountServer() {
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string AccountServer::url(const std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string AccountServer::errors() const {
    std::ifstream in(dir_ + "/stderr", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool AccountServer::stop() {
    // Makes a second call harmless, and keeps -1 away from kill, which would signal every process
    // it may reach.
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool clean = done == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Still running after ten seconds: kill it and wait, so no zombie remains. The result is
    // already false.
    if (done == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    port_ = -1;
    return clean;
}

}  // namespace kl::test
