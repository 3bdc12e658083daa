#include "platform/base/content_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kl {

std::string readContentFile(const std::string& path) {
    // A folder opens as a stream on some systems and reads as nothing.
    if (std::filesystem::is_directory(path)) throw std::runtime_error("cannot read " + path + ": a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return text;
}

}  // namespace kl
