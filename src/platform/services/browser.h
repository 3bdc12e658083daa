#pragma once
// Opening web pages: the desktop's handler through xdg-open, or a list in tests.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/runtime/services.h"

namespace kl {

// Only http and https addresses without spaces or control characters.
bool isWebUrl(const std::string& url);

class XdgBrowser : public Browser {
public:
    explicit XdgBrowser(DebugLog& log) : log_(log) {}
    ~XdgBrowser() override;
    void open(const std::string& url) override;

private:
    void reap();

    DebugLog& log_;
    std::vector<pid_t> children_;
};

class RecordingBrowser : public Browser {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace kl
