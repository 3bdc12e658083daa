#pragma once
// Runs the real kiraloom executable headless on a script, as a player's
// script or a bug report would.
#include <sys/types.h>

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

// The executable with exactly these arguments, `input` on its standard input.
ProcessRun runKiraloomWith(const std::vector<std::string>& args, const std::string& input);

// A run that goes on while the test feeds it lines on its standard input.
class KiraloomChild {
public:
    explicit KiraloomChild(const std::vector<std::string>& args);
    ~KiraloomChild();  // a run still going is killed
    KiraloomChild(const KiraloomChild&) = delete;
    KiraloomChild& operator=(const KiraloomChild&) = delete;

    void send(const std::string& text);
    // Closes its input and waits for it to end.
    ProcessRun finish();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    std::string dir_;
};

}  // namespace kl
