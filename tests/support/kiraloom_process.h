#pragma once
// Runs the real kiraloom executable headless on a script, as a player's
// script or a bug report would.
#include <string>
#include <vector>

namespace kl {

struct ProcessRun {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
    std::vector<std::string> lines() const;  // `out`, a line each
};

// `flags` are added to the command line as they stand (`--seed 3 --platform android`).
ProcessRun runKiraloom(const std::string& script, const std::string& dataDir, const std::string& flags = "");

}  // namespace kl
