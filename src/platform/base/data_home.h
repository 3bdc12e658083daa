#pragma once
// Where the game and its server keep their files by default, by the XDG base
// directory rules: $XDG_DATA_HOME/kiraloom, else ~/.local/share/kiraloom.
#include <string>

namespace kl {

std::string xdgDataDirectory();

}  // namespace kl
