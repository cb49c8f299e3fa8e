/*
 * Encodes the pixels as PNG wholly in memory, then writes the bytes to disk in one go. Bad
 * dimensions or a failed encoding therefore return before any file is touched. Each failing step
 * puts its reason in the error string and returns false.
 */
#include "platform/sdl/sdl_render_png.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

// The library's own code is not held to our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    // Appends rather than assigns, so the encoder may deliver its output in several pieces.
    bytes->insert(bytes->end(), begin, begin + size);
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes out buffered bytes now, so a failed write shows before the rename can
        // replace the earlier file.
        if (!out.flush()) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            out.close();
            std::error_code ignored;
            // The error_code overload does not throw, and its result is dropped to keep the write
            // error as the one reported.
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        error = "cannot move " + temporary + " to " + path + ": " + renameError.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

bool SavePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height,
             std::string& error) {
    // Widened to size_t before multiplying, so large dimensions do not overflow int. A 2 by 3
    // picture needs 24 bytes; a longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the picture is empty";
        return false;
    }
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot encode the picture as PNG";
        return false;
    }
    return WriteFile(path, png, error);
}

}  // namespace engine
