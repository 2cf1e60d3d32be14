#pragma once
// Screenshots: the current framebuffer (the back buffer just drawn) read
// back and written as PNG (stb_image_write). Errors name the file and why.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGB, top row first
};

// Reads the framebuffer of the current context (needs one).
RgbImage ReadFramebuffer(int width, int height);
// "" on success, else the reason.
std::string WritePng(const std::filesystem::path& file, const RgbImage& image);
// Reads a PNG back (for checks of screenshots); "" on success.
std::string ReadPng(const std::filesystem::path& file, RgbImage& image);

}  // namespace render
