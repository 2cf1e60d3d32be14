/*
 * Moves 8-bit RGB images between the framebuffer, memory and PNG files. Framebuffer reads are
 * reordered to put the top row first, the layout that the PNG writer expects and the PNG reader
 * returns, so a drawn image and a loaded one can be compared byte for byte. Both stb
 * implementations are compiled into this translation unit, with two warnings silenced around them
 * only.
 */
#include "render/Screenshot.h"

#include <cerrno>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "render/Gl.h"

namespace render {

RgbImage ReadFramebuffer(int width, int height) {
    RgbImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // RGBA reads are what every implementation must support (ES included).
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows are packed without padding, as the index arithmetic below assumes. The setting stays in
    // the context after this call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first, so rows are flipped here: with height 4, output row
        // 0 comes from source row 3.
        const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
        std::uint8_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return image;
}

std::string WritePng(const std::filesystem::path& file, const RgbImage& image) {
    // The encoder gets no buffer length, so a pixel vector of the wrong size must be refused
    // before it reads past the end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
        return "cannot write " + file.string() + ": the image is empty";
    // Cleared so that a failure below cannot report an error left by an earlier call.
    errno = 0;
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3)) {
        const int e = errno;
        return "cannot write " + file.string() + (e ? std::string(": ") + std::strerror(e) : std::string());
    }
    return "";
}

std::string ReadPng(const std::filesystem::path& file, RgbImage& image) {
    int w = 0, h = 0, channels = 0;
    // Asking for 3 channels makes the decoder convert grey or alpha images to RGB; `channels`
    // receives the file's own count. On failure `image` keeps its former contents.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    if (!data) return "cannot read " + file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    stbi_image_free(data);
    return "";
}

}  // namespace render
