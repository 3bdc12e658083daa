// kiraloom: the game in a window, or headless with --headless --script FILE.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "desktop.h"
#include "headless_runner.h"
#include "host.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: kiraloom [--data-dir DIR] [--debug]\n"
                 "       kiraloom --headless --script FILE|- [--seed N] [--platform android|ios|desktop]\n"
                 "                [--data-dir DIR] [--debug]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kl::HostOptions options;
    options.headless = false;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script" && hasValue) {
            script = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            try {
                options.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
            } catch (...) {
                return usage();
            }
        } else if (arg == "--platform" && hasValue) {
            const std::string p = argv[++i];
            if (p == "android")
                options.os = kl::OsKind::Android;
            else if (p == "ios")
                options.os = kl::OsKind::Ios;
            else if (p == "desktop")
                options.os = kl::OsKind::Desktop;
            else
                return usage();
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            options.assetsDir = argv[++i];
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            return usage();
        }
    }
    if (options.headless && script.empty()) return usage();
    if (options.seed == 0 && options.headless) options.seed = 1;  // headless runs repeat exactly

    try {
        kl::Host host(options);
        if (!options.headless) return kl::runDesktop(host);
        host.game().start();
        if (script == "-") return kl::runHeadlessScript(host, std::cin, std::cout, std::cerr);
        std::ifstream in(script);
        if (!in) {
            std::fprintf(stderr, "kiraloom: cannot read %s\n", script.c_str());
            return 2;
        }
        return kl::runHeadlessScript(host, in, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiraloom: %s\n", e.what());
        return 2;
    }
}
