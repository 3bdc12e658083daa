// kiraloom: the game in a window, or headless with --headless --script FILE.
#include <SDL2/SDL_messagebox.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/desktop.h"
#include "app/headless_runner.h"
#include "app/host.h"
#include "composition/game_installs.h"

namespace {

constexpr const char* usageText =
    "usage: kiraloom [--data-dir DIR] [--debug]\n"
    "       kiraloom --headless --script FILE|- [--seed N] [--platform android|ios|desktop]\n"
    "                [--data-dir DIR] [--debug]\n";

// A bad command line: what is wrong with it, then the usage.
int usage(const std::string& problem) {
    std::fprintf(stderr, "kiraloom: %s\n%s", problem.c_str(), usageText);
    return 2;
}

bool readSeed(const std::string& text, std::uint32_t& seed) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), seed);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Why the script at `path` cannot be read, or "" when it can be opened.
std::string scriptProblem(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a directory";
    in.open(path);
    if (!in) return std::strerror(errno);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    kl::HostOptions options;
    options.headless = false;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--debug") {
            options.debug = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(usageText, stdout);
            return 0;
        }
        const bool takesValue =
            arg == "--script" || arg == "--seed" || arg == "--platform" || arg == "--data-dir" || arg == "--assets";
        if (!takesValue) return usage("unknown option '" + arg + "'");
        if (i + 1 >= argc) return usage(arg + " needs a value");
        const std::string value = argv[++i];
        // An empty directory would quietly mean the player's own data.
        if (value.empty()) return usage(arg + " needs a value, not an empty one");
        if (arg == "--script") {
            script = value;
        } else if (arg == "--seed") {
            if (!readSeed(value, options.seed))
                return usage("--seed needs a whole number from 0 to 4294967295, not '" + value + "'");
        } else if (arg == "--platform") {
            if (value == "android")
                options.os = kl::OsKind::Android;
            else if (value == "ios")
                options.os = kl::OsKind::Ios;
            else if (value == "desktop")
                options.os = kl::OsKind::Desktop;
            else
                return usage("--platform is android, ios or desktop, not '" + value + "'");
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else {
            options.assetsDir = value;
        }
    }
    if (options.headless && script.empty()) return usage("--headless needs --script FILE or --script -");
    if (options.seed == 0 && options.headless) options.seed = 1;  // headless runs repeat exactly

    // The script is checked before the game takes the data directory.
    std::ifstream in;
    if (options.headless && script != "-") {
        if (const std::string problem = scriptProblem(script, in); !problem.empty()) {
            std::fprintf(stderr, "kiraloom: cannot read the script %s: %s\n", script.c_str(), problem.c_str());
            return 2;
        }
    }

    try {
        kl::Host host(options);
        if (!options.headless) return kl::runDesktop(host);
        host.game().start(kl::gameInstalls());
        if (script == "-") return kl::runHeadlessScript(host, std::cin, "standard input", std::cout, std::cerr);
        return kl::runHeadlessScript(host, in, script, std::cout, std::cerr);
    } catch (const kl::DataDirectoryInUse& e) {
        const std::string message = "Kiraloom is already running with the data in " + e.directory +
                                    ". Close that game first; this one quits without touching it.";
        std::fprintf(stderr, "kiraloom: %s\n", message.c_str());
        if (!options.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kiraloom", message.c_str(), nullptr);
        return options.headless ? 2 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiraloom: %s\n", e.what());
        return 2;
    }
}
