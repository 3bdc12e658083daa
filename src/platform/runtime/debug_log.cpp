#include "platform/runtime/debug_log.h"

#include <cstdio>

namespace kl {

void StderrLog::line(const std::string& text) {
    if (!enabled_) return;
    // One write per line so lines from a child process never interleave mid-line.
    std::string out = text;
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

bool RecordingLog::contains(std::string_view part) const {
    for (const auto& l : lines) {
        if (l.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string RecordingLog::all() const {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

}  // namespace kl
