#include "platform/services/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

extern char** environ;

namespace kl {

bool isWebUrl(const std::string& url) {
    std::string lower;
    for (const char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool clean = std::none_of(url.begin(), url.end(), [](const char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return web && clean;
}

XdgBrowser::~XdgBrowser() { reap(); }

void XdgBrowser::reap() {
    // xdg-open exits as soon as it has handed the address on; collect it
    // without ever waiting.
    std::erase_if(children_, [](const pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

void XdgBrowser::open(const std::string& url) {
    reap();
    if (!isWebUrl(url)) {
        log_.line("browser: refused to open a non-web address");
        return;
    }
    // An argument vector, never a shell: the address is one argument as it is.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (err != 0) {
        log_.line(std::string("browser: cannot run xdg-open: ") + std::strerror(err));
        return;
    }
    children_.push_back(pid);
}

}  // namespace kl
