// PNG files of screenshots: written, read back, and clear errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "render/Screenshot.h"

namespace {
namespace fs = std::filesystem;

TEST(Screenshot, PngRoundTripKeepsEveryPixel) {
    // Three pixels by two at three bytes each make the 18 values; all six pixels differ and width
    // is not height, so swapped channels, rows or sides would show.
    render::RgbImage image{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
    // The process id keeps test processes running at the same time off each other's file.
    const fs::path file = fs::temp_directory_path() / ("dragonbow-shot-" + std::to_string(::getpid()) + ".png");
    // Both calls return an error text, so the empty string means success; a failure here ends the
    // test before the file is removed.
    ASSERT_EQ(render::WritePng(file, image), "");
    render::RgbImage back;
    ASSERT_EQ(render::ReadPng(file, back), "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, image.pixels);
    fs::remove(file);
}

TEST(Screenshot, ErrorsNameTheFileAndTheReason) {
    const render::RgbImage image{1, 1, {1, 2, 3}};
    const std::string missing = render::WritePng("/nonexistent-dir/shot.png", image);
    EXPECT_NE(missing.find("/nonexistent-dir/shot.png"), std::string::npos) << missing;
    // The system's own reason for the missing folder must reach the message, not just the path.
    EXPECT_NE(missing.find("No such file"), std::string::npos) << missing;
    EXPECT_NE(render::WritePng("x.png", render::RgbImage{}).find("empty"), std::string::npos);
    render::RgbImage out;
    EXPECT_NE(render::ReadPng("/nonexistent-dir/shot.png", out).find("cannot read"), std::string::npos);
}

}  // namespace
