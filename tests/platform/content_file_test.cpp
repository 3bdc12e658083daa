/*
 * Checks that readContentFile returns a file's bytes unchanged, and that a failed read throws an
 * error whose text holds the path.
 */
#include "platform/base/content_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kl {
namespace {

namespace fs = std::filesystem;

TEST(ContentFile, ReadsTheWholeFileOrSaysWhichPathFailed) {
    const fs::path dir = fs::temp_directory_path() / "kl_content_file_test";
    fs::create_directories(dir);
    const fs::path file = dir / "pets.json";
    // The length is given because the text holds a NUL: 8 + 2 + 1 + 4 = 15 bytes.
    const std::string bytes = std::string("{\"a\": 1}\r\n\0tail", 15);
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(readContentFile(file.string()), bytes) << "byte for byte, a NUL and CR included";

    // A directory may open without error on Linux and fail only when read.
    for (const fs::path& bad : {dir / "missing.json", dir}) {
        try {
            readContentFile(bad.string());
            ADD_FAILURE() << bad << " read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kl
