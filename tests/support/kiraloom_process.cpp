/*
 * Starts the executable as a child with a pipe on its standard input and files for its output and
 * errors. The constructor forks, send writes to the pipe, and finish closes it, waits and reads
 * the files back. The destructor kills a child that finish has not waited for and removes the
 * folder, so results must be collected before then.
 */
#include "kiraloom_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace kl {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::string> ProcessRun::lines() const {
    std::vector<std::string> out_lines;
    std::istringstream s(out);
    for (std::string line; std::getline(s, line);) out_lines.push_back(line);
    return out_lines;
}

KiraloomChild::KiraloomChild(const std::vector<std::string>& args) {
    static std::atomic<int> runs{0};
    // The process id separates test programs running at once; the counter separates runs within
    // one.
    dir_ = (fs::temp_directory_path() / ("kl-process-" + std::to_string(::getpid()) + "-" + std::to_string(runs++)))
               .string();
    fs::create_directories(dir_);
    const std::string out = dir_ + "/out.txt", err = dir_ + "/err.txt";
    std::vector<std::string> argv{KL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // raw points into the strings of argv, which must not change before execv.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    // A run that ends early must not take the test down with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int pipeFds[2];
    // Without O_CLOEXEC the child would keep its copy of the write end across execv and never see
    // its own input end.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || ::dup2(pipeFds[0], 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(pipeFds[0]);
    in_ = pipeFds[1];
}

KiraloomChild::~KiraloomChild() {
    if (in_ >= 0) ::close(in_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void KiraloomChild::send(const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(in_, rest.data(), rest.size());
        if (n <= 0) return;  // it ended; finish() tells how
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

ProcessRun KiraloomChild::finish() {
    ProcessRun run;
    // Closed before the wait, since a child reading to the end of its input would otherwise never
    // exit.
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    int raw = 0;
    // Exit code 3 gives status 3; death by a signal gives -1.
    if (pid_ > 0 && ::waitpid(pid_, &raw, 0) == pid_) run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    pid_ = -1;
    run.out = readAll(dir_ + "/out.txt");
    run.err = readAll(dir_ + "/err.txt");
    return run;
}

ProcessRun runKiraloomWith(const std::vector<std::string>& args, const std::string& input) {
    KiraloomChild child(args);
    // The child's output goes to files, so it can't block on a full output pipe while this is
    // still writing.
    child.send(input);
    return child.finish();
}

ProcessRun runKiraloom(const std::string& script, const std::string& dataDir, const std::string& flags) {
    std::vector<std::string> args{"--headless", "--script", "-", "--data-dir", dataDir};
    std::istringstream words(flags);
    // Splits at whitespace with no quoting: "--seed 3" adds two arguments.
    for (std::string word; words >> word;) args.push_back(word);
    return runKiraloomWith(args, script);
}

}  // namespace kl
