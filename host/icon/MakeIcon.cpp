// Build-time tool: writes the application icon at every size of the icon theme
// (usage: tarnwick_icon OUT_DIR [SIDE...], which receives NxN/tarnwick.png for each size; sides
// given after the folder replace the theme's, as the web page's home-screen icons need).
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/WindowIcon.h"

int main(int argc, char** argv) {
    std::vector<int> sides(std::begin(tarnwick::WindowIcon::kThemeSides), std::end(tarnwick::WindowIcon::kThemeSides));
    if (argc > 2) sides.clear();
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long side = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || side < 16 || side > 1024) {
            std::fprintf(stderr, "tarnwick_icon: bad side '%s': expected 16 to 1024 pixels\n", argv[i]);
            return 2;
        }
        sides.push_back(int(side));
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarnwick_icon OUT_DIR [SIDE...]\n");
        return 2;
    }
    for (int side : sides) {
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
