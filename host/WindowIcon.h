#pragma once

#include <vector>

namespace tarnwick {

// The application's emblem: a magnifying glass over a small landscape on a rounded tile, bold
// enough to read at 16 pixels. Drawn by code, so that the window's icon and the installed
// icons of every size come from the same picture without a file to find at run time.
class WindowIcon {
public:
    WindowIcon() = delete;

    // The side of the picture set on the window.
    static constexpr int kWindowSide = 64;
    // The sides installed into the icon theme.
    static constexpr int kThemeSides[] = {16, 24, 32, 48, 64, 128, 256};

    // `side` x `side` pixels, rows top to bottom, 4 bytes each (R, G, B, A, not premultiplied).
    static std::vector<unsigned char> draw(int side);
};

}  // namespace tarnwick
