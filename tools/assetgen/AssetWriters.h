#pragma once

// Writers and helpers shared by every part of the asset generator. Every writer reports
// failure through its return value and `error` (naming the file); none throws.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace assetgen {

// Pixels: RGBA, 8 bits per channel, straight alpha, rows top down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Copies a cairo ARGB32 image surface (premultiplied) into straight-alpha RGBA.
RgbaImage imageFromCairo(cairo_surface_t* surface);
// A cairo image surface (ARGB32) holding the image, for drawing on it; caller destroys it.
cairo_surface_t* cairoFromImage(const RgbaImage& image);

bool writePng(const std::string& path, const RgbaImage& image, std::string* error);
bool writeJpeg(const std::string& path, const RgbaImage& image, int quality, std::string* error);
// A .pvr.ccz texture: CCZ (zlib) around a PVR v3 RGBA8888 texture.
bool writePvrCcz(const std::string& path, const RgbaImage& image, std::string* error);

struct SheetFrame {
    std::string name;  // frame name, e.g. "ui04_frame.png"
    RgbaImage image;
    bool allowRotate = true;  // the packer may store it turned 90 degrees
    bool allowTrim = true;    // transparent borders may be cut (offset recorded)
};
// Packs the frames into one texture (power-of-two not required), writes
// <directory>/<baseName>.pvr.ccz and <directory>/<baseName>.plist (sprite-sheet format 2,
// metadata textureFileName = "<baseName>.pvr.ccz"). Deterministic for the same input.
bool writeSpriteSheet(const std::string& directory, const std::string& baseName, const std::vector<SheetFrame>& frames,
                      std::string* error);

// One rectangle object of a TMX object group. x, y are Tiled's (top-left origin, y down).
struct TmxObject {
    int id = 0;
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    // Custom properties: name, Tiled type ("string", "int", "float", "bool"), value text.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> properties;
};
struct TmxGroup {
    std::string name;
    std::vector<TmxObject> objects;
};
// A picture shown under everything in Tiled, so that a designer sees the scene beneath the
// object rectangles; the game's reader skips image layers.
struct TmxImageLayer {
    std::string name;
    std::string source;  // relative to the map file
    int width = 0, height = 0;
};
// An orthogonal map of width x height tiles of tileWidth x tileHeight pixels, no tile layer
// content beyond one empty CSV layer, the given object groups in order, and the image layer
// under them all when given.
bool writeTmx(const std::string& path, int width, int height, int tileWidth, int tileHeight,
              const std::vector<TmxGroup>& groups, std::string* error, const TmxImageLayer* image = nullptr);

// Comma-separated rows, "\n" line ends, cells quoted when they hold a comma or a quote.
bool writeCsv(const std::string& path, const std::vector<std::vector<std::string>>& rows, std::string* error);

// A colour emoji (UTF-8 text of one emoji) rendered through FreeType from Noto Color Emoji,
// scaled to fit `pixelSize` x `pixelSize`, transparent around it. Empty image on failure.
RgbaImage renderEmoji(const std::string& utf8, int pixelSize);

// Creates the directory and its parents.
bool makeDirectories(const std::string& path, std::string* error);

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

// What every generation step gets.
struct GenContext {
    std::string contentDir;  // authored inputs (content/)
    std::string outRoot;     // the asset pack's root
    unsigned seed = 1;
    bool verbose = false;
};

// The level pack: every level's folder, files and "Description.csv" rows; runs the fairness
// audit and prints its report. false (with `error`) when a level breaks a rule.
bool generateLevels(const GenContext& context, std::string* error);

}  // namespace assetgen
