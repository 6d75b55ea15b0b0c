#include "tools/assetgen/SpriteSheetWriter.h"

#include <map>
#include <cstring>
#include <algorithm>
#include <sstream>

#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

// Points into the caller's frame list rather than copying images, so that list must stay unchanged
// while the sheet is written.
struct Trimmed {
    const SheetFrame* frame = nullptr;
    int left = 0, top = 0, width = 0, height = 0;  // inside the original canvas
    int x = 0, y = 0;                              // placement in the texture
};

// Finds the smallest box around the pixels with non-zero alpha. `frame` must be set before the
// call.
void trimFrame(Trimmed& t) {
    const RgbaImage& img = t.frame->image;
    t.left = 0;
    t.top = 0;
    t.width = img.width;
    t.height = img.height;
    if (!t.frame->allowTrim) return;
    // The minimums start past the image and the maximums at -1, so the first visible pixel
    // replaces all four; a maxX still at -1 means there was none.
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        // Fully transparent: keep one pixel so the frame still has a size.
        t.left = img.width / 2;
        // The middle pixel keeps the offset within half a pixel of zero. A size of 0 would also
        // give std::clamp an upper bound below its lower one when the pixels are copied.
        t.top = img.height / 2;
        t.width = 1;
        t.height = 1;
        return;
    }
    t.left = minX;
    t.top = minY;
    // Both bounds are inclusive: columns 3 to 10 make a width of 8.
    t.width = maxX - minX + 1;
    t.height = maxY - minY + 1;
}

// Shelf packing: tallest first, left to right, new shelf when a row is full. Padding lies
// between frames only, so a frame as wide as the texture still fits.
int packShelves(std::vector<Trimmed*>& order, int textureWidth, int padding) {
    int x = 0, y = 0, shelfHeight = 0;
    for (Trimmed* t : order) {
        // No shelf can hold this frame, so the caller must skip this width; some positions may
        // already have been changed.
        if (t->width > textureWidth) return -1;
        // x already includes the padding. At texture width 64, a 30-wide frame puts x at 32: a
        // 32-wide frame still fits, a 33-wide one starts a new shelf.
        if (x > 0 && x + t->width > textureWidth) {
            x = 0;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        t->x = x;
        t->y = y;
        x += t->width + padding;
        shelfHeight = std::max(shelfHeight, t->height);
    }
    // The height used, without padding below the last shelf.
    return y + shelfHeight;
}

std::string rectString(double x, double y, double w, double h) {
    return "{{" + formatNumber(x) + "," + formatNumber(y) + "},{" + formatNumber(w) + "," + formatNumber(h) + "}}";
}
// GCC 12 at -O3 sees an overlap in "{" + a temporary string that cannot happen (a false
// -Wrestrict inside std::string's insert).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
std::string pairString(double a, double b) { return "{" + formatNumber(a) + "," + formatNumber(b) + "}"; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace

bool writeSpriteSheet(const std::string& directory, const std::string& baseName, const std::vector<SheetFrame>& frames,
                      std::string* error) {
    const std::string plistPath = directory + "/" + baseName + ".plist";
    if (frames.empty()) return fail(error, plistPath + ": a sheet needs at least one frame");
    std::map<std::string, int> seen;
    for (const SheetFrame& f : frames) {
        // The exact byte count matters: trimming and copying index the pixels with no further
        // checks.
        if (f.image.width <= 0 || f.image.height <= 0 ||
            f.image.rgba.size() != size_t(f.image.width) * f.image.height * 4) {
            return fail(error, plistPath + ": frame \"" + f.name + "\" has no pixels");
        }
        // The counter is 0 on the first sight of a name. A repeat would put the same key into the
        // plist twice.
        if (seen[f.name]++) return fail(error, plistPath + ": frame \"" + f.name + "\" appears twice");
    }

    // Sized once and never grown, so the pointers collected in `order` and `byName` stay valid.
    std::vector<Trimmed> trimmed(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        trimmed[i].frame = &frames[i];
        trimFrame(trimmed[i]);
    }
    std::vector<Trimmed*> order;
    for (Trimmed& t : trimmed) order.push_back(&t);
    // Names are unique, so the final tie-break settles every pair and the layout does not depend
    // on the order in which frames were passed.
    std::stable_sort(order.begin(), order.end(), [](const Trimmed* a, const Trimmed* b) {
        if (a->height != b->height) return a->height > b->height;
        if (a->width != b->width) return a->width > b->width;
        return a->frame->name < b->frame->name;
    });

    // Two pixels between frames; one of them repeats the frame's edge so filtering never
    // pulls in a neighbour.
    const int padding = 2;
    int bestWidth = 0, bestHeight = 0;
    long long bestArea = -1;
    // Tries the seven powers of two from 64 to 4096.
    for (int width = 64; width <= 4096; width *= 2) {
        const int height = packShelves(order, width, padding);
        if (height < 0 || height > 4096) continue;
        // Rounds up to a multiple of 4: 130 becomes 132, while 4096 stays within the limit.
        const int roundedHeight = (height + 3) / 4 * 4;
        const long long area = static_cast<long long>(width) * roundedHeight;
        // The strict comparison keeps the narrower texture when two areas are equal.
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestWidth = width;
            bestHeight = roundedHeight;
        }
    }
    if (bestArea < 0) return fail(error, plistPath + ": the frames do not fit a 4096 x 4096 texture");
    // The loop left the positions of its last try, width 4096, so the winner has to be packed
    // again.
    packShelves(order, bestWidth, padding);

    RgbaImage texture;
    texture.width = bestWidth;
    texture.height = bestHeight;
    // Zero bytes make the gaps between frames fully transparent.
    texture.rgba.assign(size_t(bestWidth) * bestHeight * 4, 0);
    for (const Trimmed& t : trimmed) {
        const RgbaImage& src = t.frame->image;
        // Copy with a one-pixel extruded border (clamped edge).
        for (int dy = -1; dy <= t.height; ++dy) {
            // Row -1 repeats the first row and row `height` the last. The source is clamped to the
            // trimmed box, not to the whole image.
            const int sy = std::clamp(t.top + dy, t.top, t.top + t.height - 1);
            const int ty = t.y + dy;
            // A frame at the texture's edge has no room for its border there, so that part is left
            // out.
            if (ty < 0 || ty >= bestHeight) continue;
            for (int dx = -1; dx <= t.width; ++dx) {
                const int sx = std::clamp(t.left + dx, t.left, t.left + t.width - 1);
                const int tx = t.x + dx;
                if (tx < 0 || tx >= bestWidth) continue;
                std::memcpy(&texture.rgba[(size_t(ty) * bestWidth + tx) * 4],
                            &src.rgba[(size_t(sy) * src.width + sx) * 4], 4);
            }
        }
    }

    if (!writePvrCcz(directory + "/" + baseName + ".pvr.ccz", texture, error)) return false;

    std::vector<const Trimmed*> byName;
    for (const Trimmed& t : trimmed) byName.push_back(&t);
    // Sorted by name, so the plist's order does not change with the layout.
    std::sort(byName.begin(), byName.end(),
              [](const Trimmed* a, const Trimmed* b) { return a->frame->name < b->frame->name; });

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const Trimmed* t : byName) {
        const double sw = t->frame->image.width, sh = t->frame->image.height;
        // Distance from the canvas centre to the centre of the trimmed box. On a 100 x 100 canvas,
        // a box at left 10, top 20, sized 40 x 50, gives x = 10 + 20 - 50 = -20.
        const double ox = t->left + t->width / 2.0 - sw / 2.0;
        // Negated because image rows count downwards while the offset counts upwards: the same box
        // gives -(20 + 25 - 50) = 5.
        const double oy = -(t->top + t->height / 2.0 - sh / 2.0);
        // `frame` is the place in the texture, `sourceColorRect` the place on the original canvas;
        // both have the same size, as packing never rotates or scales.
        xml << "\t\t<key>" << xmlEscape(t->frame->name, false) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>" << rectString(t->x, t->y, t->width, t->height) << "</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>" << pairString(ox, oy) << "</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" << rectString(t->left, t->top, t->width, t->height)
            << "</string>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" << pairString(sw, sh) << "</string>\n"
            << "\t\t</dict>\n";
    }
    // Holds the file name without its directory, matching the texture written next to the plist.
    const std::string textureName = xmlEscape(baseName + ".pvr.ccz", false);
    xml << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
        << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << textureName << "</string>\n"
        << "\t\t<key>size</key>\n\t\t<string>" << pairString(bestWidth, bestHeight) << "</string>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << textureName << "</string>\n"
        << "\t</dict>\n</dict>\n</plist>\n";
    // The plist comes last, so a failed texture write returns before a plist naming it is written.
    return writeText(plistPath, xml.str(), error);
}

}  // namespace assetgen
