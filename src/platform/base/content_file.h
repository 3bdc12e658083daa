#pragma once
// Reading the game's content files (the catalogue, the pets, the default
// characters) from the assets folder.
#include <string>

namespace kl {

// The whole file as text; throws std::runtime_error naming the path when it
// cannot be opened or read.
std::string readContentFile(const std::string& path);

}  // namespace kl
