// kiraloom: the game in a window, or headless with --headless --script FILE.
#include <SDL2/SDL_messagebox.h>

#include <algorithm>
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

// What the command line has set so far; each option's setter writes into it.
struct Settings {
    kl::HostOptions host;
    std::string script;
};

// A value an option refuses: the problem, said after the option's name.
using Setter = std::string (*)(Settings&, const std::string& value);

// One row drives both the parsing in main and the usage text. A null value marks a switch, which
// makes main leave the next argument alone and pass the setter an empty string.
struct Option {
    const char* name;
    const char* value;  // as the usage shows it; null for a switch
    const char* does;
    Setter set;
};

// Ties the word on the command line to the system the game is told it runs on. The refusal message
// lists these names, so a new row shows up there by itself.
struct Platform {
    const char* name;
    kl::OsKind os;
};
constexpr Platform platforms[] = {
    {"android", kl::OsKind::Android}, {"ios", kl::OsKind::Ios}, {"desktop", kl::OsKind::Desktop}};

// Listed in the usage in this order. Setters return an empty string when they accept the value.
const Option options[] = {
    {"--headless", nullptr, "run with no window, on the script given by --script",
     [](Settings& s, const std::string&) {
         s.host.headless = true;
         return std::string();
     }},
    {"--script", "FILE|-", "the headless script (- reads standard input)",
     [](Settings& s, const std::string& v) {
         s.script = v;
         return std::string();
     }},
    {"--seed", "N", "the random seed of a headless run (1 when not given)",
     [](Settings& s, const std::string& v) {
         // Parses straight into the 32-bit unsigned seed, so the type sets the range: "-1" and
         // "4294967296" both fail. The pointer check refuses trailing text such as "12x".
         const auto r = std::from_chars(v.data(), v.data() + v.size(), s.host.seed);
         if (r.ec == std::errc() && r.ptr == v.data() + v.size()) return std::string();
         return "needs a whole number from 0 to 4294967295, not '" + v + "'";
     }},
    {"--platform", "android|ios|desktop", "the device a headless run plays on",
     [](Settings& s, const std::string& v) {
         for (const Platform& p : platforms)
             if (v == p.name) {
                 s.host.os = p.os;
                 return std::string();
             }
         // choices turns the table into "android, ios or desktop".
         return "is " + kl::choices(platforms) + ", not '" + v + "'";
     }},
    {"--data-dir", "DIR", "the folder of the saves (default: the user's data folder)",
     [](Settings& s, const std::string& v) {
         s.host.dataDir = v;
         return std::string();
     }},
    {"--assets", "DIR", "the game's assets (default: found beside the program)",
     [](Settings& s, const std::string& v) {
         s.host.assetsDir = v;
         return std::string();
     }},
    {"--debug", nullptr, "write the debug log to standard error",
     [](Settings& s, const std::string&) {
         s.host.debug = true;
         return std::string();
     }},
};

std::string usageText() {
    std::string out =
        "usage: kiraloom [--data-dir DIR] [--debug]\n"
        "       kiraloom --headless --script FILE|- [--seed N] [--platform android|ios|desktop]\n"
        "                [--data-dir DIR] [--debug]\n"
        "options:\n";
    for (const Option& o : options) {
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        // Pads the left column to 32 characters so the descriptions line up: "--seed N" has 8 and
        // gains 24 spaces. A longer entry still gets one space.
        left.resize(std::max<size_t>(left.size() + 1, 32), ' ');
        out += "  " + left + o.does + "\n";
    }
    // Written by hand because main answers --help itself and it has no row in the table.
    out += "  --help                          this text and the script's lines\n";
    return out;
}

// A bad command line: what is wrong with it, then the usage.
int usage(const std::string& problem) {
    // Goes to standard error, while --help prints to standard output as a requested result.
    std::fprintf(stderr, "kiraloom: %s\n%s", problem.c_str(), usageText().c_str());
    return 2;
}

// Why the script at `path` cannot be read, or "" when it can be opened.
std::string scriptProblem(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    // Tested first because opening a directory for reading can succeed on some systems and fail
    // only at the first read. The error_code form does not throw; a missing path is simply no
    // directory, and the open below reports why it fails.
    if (std::filesystem::is_directory(path, ec)) return "it is a directory";
    in.open(path);
    if (!in) return std::strerror(errno);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    // HostOptions starts out headless, so the window has to be chosen here before the options are
    // read.
    settings.host.headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Answered as soon as it is reached: options before it have been checked by then, those
        // after it are not looked at.
        if (arg == "--help" || arg == "-h") {
            std::fputs((usageText() + "script lines:\n" + kl::scriptCommands()).c_str(), stdout);
            return 0;
        }
        const Option* option = nullptr;
        for (const Option& o : options)
            if (arg == o.name) option = &o;
        if (!option) return usage("unknown option '" + arg + "'");
        std::string value;
        if (option->value) {
            if (i + 1 >= argc) return usage(arg + " needs a value");
            // Takes the next argument whatever it looks like, even one starting with dashes, and
            // moves i past it so it is not read as an option.
            value = argv[++i];
            // An empty directory would quietly mean the player's own data.
            if (value.empty()) return usage(arg + " needs a value, not an empty one");
        }
        if (const std::string problem = option->set(settings, value); !problem.empty())
            return usage(arg + " " + problem);
    }
    kl::HostOptions& host = settings.host;
    const std::string& script = settings.script;
    if (host.headless && script.empty()) return usage("--headless needs --script FILE or --script -");
    // A seed of 0 counts as not given, so a headless run gets 1.
    if (host.seed == 0 && host.headless) host.seed = 1;  // headless runs repeat exactly

    // The script is checked before the game takes the data directory.
    std::ifstream in;
    // `in` stays open from this check until the run reads it, so it is declared outside the try
    // block.
    if (host.headless && script != "-") {
        if (const std::string problem = scriptProblem(script, in); !problem.empty()) {
            std::fprintf(stderr, "kiraloom: cannot read the script %s: %s\n", script.c_str(), problem.c_str());
            return 2;
        }
    }

    try {
        // Built inside the try because the constructor throws when the directory is taken. It
        // lives until the front end returns, and so does the lock.
        kl::Host game(host);
        if (!host.headless) return kl::runDesktop(game);
        // Only the headless path starts the game here, since runHeadlessScript expects a game
        // already started.
        game.game().start(kl::gameInstalls());
        if (script == "-") return kl::runHeadlessScript(game, std::cin, "standard input", std::cout, std::cerr);
        return kl::runHeadlessScript(game, in, script, std::cout, std::cerr);
    } catch (const kl::DataDirectoryInUse& e) {
        // This type derives from std::exception, so its handler must stand before the general one.
        const std::string message = "Kiraloom is already running with the data in " + e.directory +
                                    ". Close that game first; this one quits without touching it.";
        std::fprintf(stderr, "kiraloom: %s\n", message.c_str());
        // A player who started the game from the desktop may see no terminal, so the message is
        // also shown in a box. A headless run must not wait for a click.
        if (!host.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kiraloom", message.c_str(), nullptr);
        return host.headless ? 2 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kiraloom: %s\n", e.what());
        return 2;
    }
}
