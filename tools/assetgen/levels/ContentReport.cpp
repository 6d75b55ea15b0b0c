#include "tools/assetgen/levels/ContentReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <cairo.h>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

bool writeAuditReport(const std::string& path, const std::vector<LevelSummary>& levels, const std::string& failure,
                      std::string* error) {
    std::ostringstream json;
    json << "{\n  \"ok\": " << (failure.empty() ? "true" : "false") << ",\n  \"failure\": " << quoted(failure)
         << ",\n  \"levels\": [";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSummary& l = levels[i];
        const AuditReport& r = l.audit;
        json << (i ? "," : "") << "\n    {\"resid\": " << quoted(l.resid) << ", \"title\": " << quoted(l.title)
             << ", \"failure\": " << quoted(l.failure) << ", \"places\": [";
        for (size_t p = 0; p < l.places.size(); ++p) json << (p ? ", " : "") << quoted(l.places[p]);
        json << "], \"objects\": " << r.objects << ", \"decoys\": " << std::max(0, r.objects - 16)
             << ", \"clutter\": " << r.clutter << ", \"occludedShare\": " << num(r.occludedShare)
             << ", \"meanFindability\": " << num(r.meanFindability)
             << ", \"medianShorterSide\": " << num(r.medianShorterSide)
             << ", \"medianVisibleFraction\": " << num(r.medianVisibleFraction)
             << ", \"turnedShare\": " << num(r.turnedShare) << ",\n     \"targets\": [";
        for (size_t j = 0; j < l.objects.size(); ++j) {
            const AuditObject& o = l.objects[j];
            json << (j ? "," : "") << "\n      {\"id\": " << quoted(o.id) << ", \"name\": " << quoted(o.name)
                 << ", \"width\": " << num(o.rect.width) << ", \"height\": " << num(o.rect.height)
                 << ", \"visibleFraction\": " << num(o.visibleFraction)
                 << ", \"colourDifference\": " << num(o.colourDifference) << ", \"contrast\": " << num(o.contrast)
                 << ", \"contrastProtanopia\": " << num(o.contrastProtanopia)
                 << ", \"contrastDeuteranopia\": " << num(o.contrastDeuteranopia)
                 << ", \"lookalikes\": " << o.lookalikes << ", \"findability\": " << num(o.findability)
                 << ", \"x\": " << num(o.rect.x) << ", \"y\": " << num(o.rect.y)
                 << ", \"shorterSide\": " << num(std::min(o.rect.width, o.rect.height))
                 << ", \"rotation\": " << num(o.rotation) << ", \"copies\": " << o.copies
                 << ", \"support\": " << quoted(o.support) << ", \"reachable\": {";
            for (size_t k = 0; k < o.reachable.size(); ++k)
                json << (k ? ", " : "") << quoted(o.reachable[k].first) << ": "
                     << (o.reachable[k].second ? "true" : "false");
            json << "}, \"loose\": " << (!o.supported && !o.mayFloat ? "true" : "false")
                 << ", \"kind\": " << quoted(o.kind) << ", \"places\": " << (o.inPlaces ? "true" : "false") << "}";
        }
        json << "]}";
    }
    json << "\n  ]\n}\n";
    std::ofstream out(path, std::ios::binary);
    out << json.str();
    if (!out) {
        if (error) *error = path + ": cannot write the content audit";
        return false;
    }
    return true;
}

bool writeContactSheet(const std::string& path, const std::vector<LevelSummary>& levels, std::string* error) {
    const int columns = 6, cellW = 256, cellH = 192, caption = 26, gap = 8;
    // Rounds up: 7 levels need (7 + 5) / 6 = 2 rows. The canvas takes at least one row, so an
    // empty list still has a valid picture size.
    const int rows = static_cast<int>((levels.size() + columns - 1) / columns);
    Canvas canvas(columns * (cellW + gap) + gap, std::max(1, rows) * (cellH + caption + gap) + gap);
    cairo_t* cr = canvas.cr();
    setColor(cr, hex(0x2B2233));
    cairo_paint(cr);
    for (size_t i = 0; i < levels.size(); ++i) {
        // Cells fill row by row. Index 7 is column 1, row 1, so x = 8 + 264 = 272 and y = 8 + 226
        // = 234.
        const int x = gap + static_cast<int>(i % columns) * (cellW + gap);
        const int y = gap + static_cast<int>(i / columns) * (cellH + caption + gap);
        // A level without a thumbnail shows the background in its cell but still gets its caption.
        if (levels[i].contactThumb.width > 0) paste(cr, levels[i].contactThumb, x + cellW / 2.0, y + cellH / 2.0);
        // Cutting the text to four characters truncates instead of rounding: 0.879 shows as 0.87.
        const std::string label =
            levels[i].resid + " " + levels[i].title + "  F " + num(levels[i].audit.meanFindability).substr(0, 4);
        drawCaption(cr, label, x + cellW / 2.0, y + cellH + caption / 2.0, 15, cellW - 8, hex(0xFFFFFF), hex(0x000000),
                    0, false);
    }
    return writePng(path, canvas.image(), error);
}

void printLevelReport(const LevelSummary& s) {
    std::printf(
        "level %s %-15s %2d objects, %3d look-alikes, side >= %2.0f pt, contrast >= %.2f, visible >= %3.0f%%, "
        "%3.0f%% tucked, colour gap <= %4.1f, findability %.2f, %d loose\n",
        s.resid.c_str(), s.title.c_str(), s.audit.objects, s.audit.clutter, s.audit.minShorterSide, s.audit.minContrast,
        s.audit.minVisibleFraction * 100, s.audit.occludedShare * 100, s.audit.maxColourDifference,
        s.audit.meanFindability, s.audit.unsupported);
}

}  // namespace assetgen::levels
