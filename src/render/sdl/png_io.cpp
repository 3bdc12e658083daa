#include "render/sdl/png_io.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kl::render {

// A small file that claims a huge picture, or a chunk running past the end
// (the decoder would read on through it), is refused before anything is
// allocated.
bool pngIsWholeAndWithin(const std::string_view bytes, const int most) {
    constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || !bytes.starts_with(signature) || bytes.substr(12, 4) != "IHDR") return false;
    const auto word = [bytes](const size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = word(16), h = word(20);
    const auto limit = static_cast<std::uint32_t>(most);
    if (w < 1 || h < 1 || w > limit || h > limit) return false;
    // Each chunk: length, type, data, checksum.
    for (size_t at = signature.size(); bytes.size() - at >= 12;) {
        const size_t length = word(at);
        if (length > bytes.size() - at - 12) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return false;
}

SurfacePtr decodePicture(const std::string& bytes, const int most) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX) || !pngIsWholeAndWithin(bytes, most)) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) return nullptr;
    SurfacePtr picture{IMG_LoadPNG_RW(in)};
    SDL_RWclose(in);
    if (picture && (picture->w > most || picture->h > most)) return nullptr;
    return picture;
}

namespace {

struct PngFailure {
    char message[160] = "out of memory";
};

void onPngError(png_structp png, const png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Written for speed rather than size: a run may take many shots, and a
// debugging picture of a few MB is fine. Stored deflate blocks and no row
// filter leave libpng little to do but checksums. libpng reports errors by
// longjmp, so nothing here has a destructor.
bool encodePng(FILE* file, const SDL_Surface* surface, Uint8* const* rows, PngFailure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 0);
    png_set_compression_buffer_size(png, 1 << 17);
    png_write_info(png, info);
    // ARGB8888 words hold B, G, R, A in memory on little-endian machines. The
    // window shows the frame opaque; its alpha byte only holds blending's
    // rounding, so it is left out.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const SDL_Surface* picture, Uint8* const* rows, std::string* error) {
    // Written over an earlier shot of the same name rather than truncated
    // first: emptying a file makes the file system free its pages and flush
    // the new ones on close, which costs more than encoding the picture.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    struct stat fileInfo {};
    FILE* file = fd >= 0 && ::fstat(fd, &fileInfo) == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) {
        const int why = errno;
        if (fd >= 0) ::close(fd);
        if (error) *error = "cannot write " + path + ": " + std::strerror(why);
        return false;
    }
    // Only a regular file has a length to cut; a pipe or a device is just written.
    const bool regular = S_ISREG(fileInfo.st_mode);
    PngFailure failure;
    const bool encoded = encodePng(file, picture, rows, &failure);
    const long length = encoded && std::fflush(file) == 0 ? std::ftell(file) : -1;
    const bool cut = encoded && (!regular || (length >= 0 && ::ftruncate(fd, length) == 0));
    const int why = errno;
    const bool closed = std::fclose(file) == 0;
    if (encoded && cut && closed) return true;
    // A torn picture would look like a real one to whoever opens it.
    if (regular) std::remove(path.c_str());
    if (error) *error = "cannot write " + path + ": " + (encoded ? std::strerror(cut ? errno : why) : failure.message);
    return false;
}

}  // namespace kl::render
