#pragma once

// Where things lie on the 1024 x 768 design, as the interface layouts place them.

namespace assetgen {

// Design-space rectangle: origin bottom-left, y up, in design points (1024 x 768 screen).
struct DesignRect {
    float x = 0, y = 0, width = 0, height = 0;
};
// Where the play screen's tray bar lies on the 1024 x 768 design (from the in-game layout).
DesignRect trayBarDesignRect();

// Pixel size of a level's thumbnail picture: the window of the chooser's level box frame.
// A larger thumbnail is clipped by the frame's rim (it is drawn beneath the frame).
struct PixelSize {
    int width = 0, height = 0;
};
PixelSize levelThumbnailSize();

}  // namespace assetgen
