// Build-time tool: writes the application icon at every size of the icon theme
// (usage: tarnwick_icon OUT_DIR, which receives NxN/tarnwick.png for each size).
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "desktop/WindowIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnwick_icon OUT_DIR\n");
        return 2;
    }
    for (int side : tarnwick::WindowIcon::kThemeSides) {
        const std::filesystem::path dir =
            std::filesystem::path(argv[1]) / (std::to_string(side) + "x" + std::to_string(side));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string path = (dir / "tarnwick.png").string();
        const std::vector<unsigned char> pixels = tarnwick::WindowIcon::draw(side);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(side);
        image.height = png_uint_32(side);
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), side * 4, nullptr)) {
            std::fprintf(stderr, "tarnwick_icon: cannot write %s: %s\n", path.c_str(), image.message);
            return 1;
        }
    }
    return 0;
}
