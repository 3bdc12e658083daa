/*
 * Picks the default data folder from XDG_DATA_HOME, then HOME, then the user's password entry; it
 * only builds the path and creates nothing.
 */
#include "platform/base/data_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kl {

std::string xdgDataDirectory() {
    const auto fromEnv = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    // The rules say relative paths are to be ignored.
    if (const std::string xdg = fromEnv("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return xdg + "/kiraloom";
    std::string home = fromEnv("HOME");
    if (home.empty()) {
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    // With no home at all the folder is relative, so it depends on the working directory.
    if (home.empty()) return "kiraloom-data";
    return home + "/.local/share/kiraloom";
}

}  // namespace kl
