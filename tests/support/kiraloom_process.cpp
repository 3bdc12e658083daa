#include "kiraloom_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kl {

namespace fs = std::filesystem;

std::vector<std::string> ProcessRun::lines() const {
    std::vector<std::string> out_lines;
    std::istringstream s(out);
    for (std::string line; std::getline(s, line);) out_lines.push_back(line);
    return out_lines;
}

ProcessRun runKiraloom(const std::string& script, const std::string& dataDir, const std::string& flags) {
    static std::atomic<int> runs{0};
    const fs::path dir =
        fs::temp_directory_path() / ("kl-process-" + std::to_string(::getpid()) + "-" + std::to_string(runs++));
    fs::create_directories(dir);
    const fs::path in = dir / "script.txt", err = dir / "err.txt";
    std::ofstream(in) << script;
    const std::string cmd = std::string(KL_BINARY) + " --headless --script - --data-dir '" + dataDir + "' " + flags +
                            " < '" + in.string() + "' 2> '" + err.string() + "'";
    ProcessRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    char buf[4096];
    while (const size_t n = std::fread(buf, 1, sizeof buf, pipe)) run.out.append(buf, n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream e(err);
    run.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    return run;
}

}  // namespace kl
