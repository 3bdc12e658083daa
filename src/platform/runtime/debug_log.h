#pragma once
// The debug log: stderr on the desktop (only with --debug), a list in tests.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/services.h"

namespace kl {

class StderrLog : public DebugLog {
public:
    explicit StderrLog(bool enabled = false) : enabled_(enabled) {}
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void line(const std::string& text) override;

private:
    bool enabled_;
};

class RecordingLog : public DebugLog {
public:
    void line(const std::string& text) override { lines.push_back(text); }
    // True when some line contains `part`.
    bool contains(std::string_view part) const;
    // The lines, joined with newlines, for failure messages.
    std::string all() const;

    std::vector<std::string> lines;
};

}  // namespace kl
