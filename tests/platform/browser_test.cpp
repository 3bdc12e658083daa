/*
 * Checks which addresses are let through to the desktop's opener and in what form they reach it.
 * The first test runs the address check alone over a table. The second has XdgBrowser start a
 * script that comes first in PATH, then reads back what that script received.
 */
#include "platform/services/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/runtime/debug_log.h"
#include "temp_dir_support.h"

namespace kl {
namespace {

TEST(XdgBrowser, AcceptsOnlyPlainWebAddresses) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme is matched without regard to case. A leading dash would reach the opener as an
    // option, and a space or a newline refuses the whole address.
    const Case cases[] = {
        {"https://kiraloom.example/", true},
        {"http://kiraloom.example/a?b=c&d=e", true},
        {"HTTPS://KIRALOOM.EXAMPLE/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://x/ --new-window", false},
        {"https://x/\n", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWebUrl(c.url), c.accepted) << c.url;
}

// A stand-in xdg-open first in PATH writes down the arguments it was given.
TEST(XdgBrowser, PassesTheAddressAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    const std::string record = dir / "args";
    // The script writes under another name and renames at the end, because the wait below looks
    // only for the file's existence and could otherwise read half an address.
    test::writeBytes(dir / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + record +
                                           ".part && mv " + record + ".part " + record + "\n");
    // Without the execute bit the PATH search would pass this file over.
    ASSERT_EQ(::chmod((dir / "xdg-open").c_str(), 0755), 0);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);

    RecordingLog log;
    {
        XdgBrowser browser(log);
        browser.open("file:///etc/passwd");
        // Through a shell, this would run touch.
        const std::string url = "https://kiraloom.example/?a=1;touch${IFS}" + dir.path() + "/pwned;b=`id`";
        browser.open(url);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::setenv("PATH", saved.c_str(), 1);
        EXPECT_EQ(test::readBytes(record), url + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_TRUE(log.contains("refused")) << log.all();
}

}  // namespace
}  // namespace kl
