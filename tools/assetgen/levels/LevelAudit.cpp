#include "tools/assetgen/levels/LevelAudit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/Rounding.h"

namespace assetgen::levels {
namespace {

float intersectionArea(const DesignRect& a, const DesignRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides are tested because two negative ones would multiply to a positive area:
    // rectangles 2 apart on each axis give -2 * -2 = 4. Rectangles that only touch have a side of
    // 0 and count as apart.
    return (w > 0 && h > 0) ? w * h : 0.f;
}

std::string describe(const std::string& level, const AuditObject& o) {
    return "level " + level + ", object \"" + o.id + "\" (" + o.name + ")";
}

float median(std::vector<float> values) {
    if (values.empty()) return 0.f;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.f;
}

// Three significant digits keep messages short: 0.12345 becomes "0.123". From 1000 up the format
// turns to an exponent, such as "1.23e+03".
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// Distance of two sRGB colours weighted by the eye's sensitivity ("redmean"), scaled to 0-1.
float colourDistance(float r1, float g1, float b1, float r2, float g2, float b2) {
    const float rm = (r1 + r2) * 0.5f;
    const float dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    // The three weights add up to 9 whatever the mean red is, hence the division by 9: black
    // against white gives (2.5 + 4 + 2.5) / 9 = 1.
    const float d2 = (2.f + rm) * dr * dr + 4.f * dg * dg + (3.f - rm) * db * db;
    return std::sqrt(d2 / 9.f);
}

// sRGB (0-255) to linear light, and back from linear light (0-1) through a fine table.
const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}
constexpr int kGammaSteps = 4096;
const std::array<uint8_t, kGammaSteps + 1>& gammaTable() {
    static const std::array<uint8_t, kGammaSteps + 1> table = [] {
        std::array<uint8_t, kGammaSteps + 1> t{};
        for (int i = 0; i <= kGammaSteps; ++i) {
            const double l = static_cast<double>(i) / kGammaSteps;
            const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
            t[i] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
        }
        return t;
    }();
    return table;
}

}  // namespace

void simulateColourVision(ColourVision vision, uint8_t rgb[3]) {
    if (vision == ColourVision::Normal) return;
    // Machado et al. 2009, severity 1.
    static const float protanopia[9] = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                                        0.099216f, -0.003882f, -0.048116f, 1.051998f};
    static const float deuteranopia[9] = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                                          0.047413f, -0.011820f, 0.042940f,  0.968881f};
    const float* m = vision == ColourVision::Protanopia ? protanopia : deuteranopia;
    const auto& lin = linearTable();
    const auto& gamma = gammaTable();
    const float r = lin[rgb[0]], g = lin[rgb[1]], b = lin[rgb[2]];
    for (int k = 0; k < 3; ++k) {
        const float l = std::clamp(m[k * 3] * r + m[k * 3 + 1] * g + m[k * 3 + 2] * b, 0.f, 1.f);
        rgb[k] = gamma[static_cast<size_t>(roundNonNegative(l * kGammaSteps))];
    }
}

namespace {

// simulateColourVision with the last colour remembered: painted scenes and emoji are mostly
// runs of one colour.
class VisionFilter {
public:
    explicit VisionFilter(ColourVision vision) : vision_(vision) {}
    void apply(uint8_t rgb[3]) {
        if (vision_ == ColourVision::Normal) return;
        const uint32_t key = rgb[0] | (uint32_t{rgb[1]} << 8) | (uint32_t{rgb[2]} << 16);
        if (key != last_) {
            last_ = key;
            std::copy(rgb, rgb + 3, seen_);
            simulateColourVision(vision_, seen_);
        }
        std::copy(seen_, seen_ + 3, rgb);
    }

private:
    ColourVision vision_;
    uint32_t last_ = 0xFFFFFFFFu;
    uint8_t seen_[3] = {0, 0, 0};
};

}  // namespace

// Works on bytes, so an accented letter in UTF-8 fails the letter test and the length limits count
// plain ASCII characters. A hyphen is refused at either end as a space is, but two hyphens in a
// row pass.
bool isReadableName(const std::string& name) {
    if (name.size() < 2 || name.size() > 20) return false;
    if (name.front() == ' ' || name.back() == ' ' || name.front() == '-' || name.back() == '-') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && c != ' ' && c != '-') return false;
        if (c == ' ' && i > 0 && name[i - 1] == ' ') return false;
    }
    return true;
}

namespace {

// The band `ringWidth` pixels wide around the object's frame at (left, top), clipped to a scene
// of width x height: the outer box and, inside it, the frame's part that it leaves out.
struct Ring {
    int x0, y0, x1, y1;      // outer box
    int ix0, iy0, ix1, iy1;  // the frame within it (empty when ix0 >= ix1 or iy0 >= iy1)
    long count() const {
        if (x1 <= x0 || y1 <= y0) return 0;
        const long inner = ix1 > ix0 && iy1 > iy0 ? static_cast<long>(ix1 - ix0) * (iy1 - iy0) : 0;
        return static_cast<long>(x1 - x0) * (y1 - y0) - inner;
    }
};

Ring ringAround(const RgbaImage& object, int sceneWidth, int sceneHeight, int left, int top, int ringWidth) {
    Ring r;
    r.x0 = std::max(0, left - ringWidth), r.x1 = std::min(sceneWidth, left + object.width + ringWidth);
    r.y0 = std::max(0, top - ringWidth), r.y1 = std::min(sceneHeight, top + object.height + ringWidth);
    r.ix0 = std::max(r.x0, left), r.ix1 = std::min(r.x1, left + object.width);
    r.iy0 = std::max(r.y0, top), r.iy1 = std::min(r.y1, top + object.height);
    return r;
}

// The ring's colour sums pixel by pixel, as seen through `filter`.
void ringSums(const RgbaImage& scene, const Ring& ring, VisionFilter& filter, double sums[3]) {
    double sr = 0, sg = 0, sb = 0;
    for (int y = ring.y0; y < ring.y1; ++y) {
        for (int x = ring.x0; x < ring.x1; ++x) {
            const bool inside = x >= ring.ix0 && x < ring.ix1 && y >= ring.iy0 && y < ring.iy1;
            if (inside) continue;
            uint8_t p[3] = {scene.rgba[(static_cast<size_t>(y) * scene.width + x) * 4],
                            scene.rgba[(static_cast<size_t>(y) * scene.width + x) * 4 + 1],
                            scene.rgba[(static_cast<size_t>(y) * scene.width + x) * 4 + 2]};
            filter.apply(p);
            sr += p[0];
            sg += p[1];
            sb += p[2];
        }
    }
    sums[0] = sr, sums[1] = sg, sums[2] = sb;
}

// The mean colour distance of the object's opaque pixels, seen through `filter`, from the ring's
// mean colour (sums over count pixels).
float contrastToRing(const RgbaImage& object, VisionFilter& filter, const double sums[3], long count) {
    if (count == 0) return 0.f;
    const float rr = static_cast<float>(sums[0] / count / 255.0), rg = static_cast<float>(sums[1] / count / 255.0),
                rb = static_cast<float>(sums[2] / count / 255.0);
    double sum = 0, weight = 0;
    // The distance of the last colour is remembered: objects are mostly runs of one colour.
    uint32_t lastColour = 0xFFFFFFFFu;
    float lastDistance = 0;
    for (size_t i = 0; i + 3 < object.rgba.size(); i += 4) {
        const float a = object.rgba[i + 3] / 255.f;
        if (a < 0.25f) continue;
        const uint32_t colour =
            object.rgba[i] | (uint32_t{object.rgba[i + 1]} << 8) | (uint32_t{object.rgba[i + 2]} << 16);
        if (colour != lastColour) {
            uint8_t p[3] = {object.rgba[i], object.rgba[i + 1], object.rgba[i + 2]};
            filter.apply(p);
            lastDistance = colourDistance(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, rr, rg, rb);
            lastColour = colour;
        }
        sum += a * lastDistance;
        weight += a;
    }
    return weight > 0 ? static_cast<float>(sum / weight) : 0.f;
}

size_t visionIndex(ColourVision vision) {
    return vision == ColourVision::Protanopia ? 1 : vision == ColourVision::Deuteranopia ? 2 : 0;
}

}  // namespace

float measureContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth,
                      ColourVision vision) {
    if (object.width <= 0 || object.height <= 0 || scene.width <= 0 || scene.height <= 0) return 0.f;
    VisionFilter filter(vision);
    const Ring ring = ringAround(object, scene.width, scene.height, left, top, ringWidth);
    double sums[3];
    ringSums(scene, ring, filter, sums);
    return contrastToRing(object, filter, sums, ring.count());
}

float colourVisionContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth) {
    return std::min(measureContrast(object, scene, left, top, ringWidth, ColourVision::Protanopia),
                    measureContrast(object, scene, left, top, ringWidth, ColourVision::Deuteranopia));
}

float worstContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth,
                    bool colourVision) {
    const float normal = measureContrast(object, scene, left, top, ringWidth);
    return colourVision ? std::min(normal, colourVisionContrast(object, scene, left, top, ringWidth)) : normal;
}

ContrastGround::ContrastGround(const RgbaImage& scene, bool colourVision) : scene_(scene) {
    const int w = scene.width, h = scene.height;
    if (w <= 0 || h <= 0) return;
    const size_t stride = static_cast<size_t>(w) + 1;
    for (ColourVision vision : {ColourVision::Normal, ColourVision::Protanopia, ColourVision::Deuteranopia}) {
        if (vision != ColourVision::Normal && !colourVision) continue;
        VisionFilter filter(vision);
        // Each entry holds the sums of the pixels above and to the left of it; a channel of the
        // whole scene stays below 2^32 (255 x 1024 x 768 is about 2^27.6) for any scene this size.
        std::vector<uint32_t>& table = tables_[visionIndex(vision)];
        table.assign(stride * (static_cast<size_t>(h) + 1) * 3, 0);
        for (int y = 0; y < h; ++y) {
            uint32_t row[3] = {0, 0, 0};
            for (int x = 0; x < w; ++x) {
                const uint8_t* q = &scene.rgba[(static_cast<size_t>(y) * w + x) * 4];
                uint8_t p[3] = {q[0], q[1], q[2]};
                filter.apply(p);
                const size_t at = ((static_cast<size_t>(y) + 1) * stride + x + 1) * 3;
                const size_t above = (static_cast<size_t>(y) * stride + x + 1) * 3;
                for (int k = 0; k < 3; ++k) {
                    row[k] += p[k];
                    table[at + k] = table[above + k] + row[k];
                }
            }
        }
    }
}

bool ContrastGround::boxSums(ColourVision vision, int x0, int y0, int x1, int y1, double sums[3]) const {
    const std::vector<uint32_t>& table = tables_[visionIndex(vision)];
    if (table.empty()) return false;
    const size_t stride = static_cast<size_t>(scene_.width) + 1;
    auto at = [&](int x, int y) { return &table[(static_cast<size_t>(y) * stride + x) * 3]; };
    const uint32_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
    // Unsigned arithmetic wraps, and the true sum fits, so the wrapped result is exact.
    for (int k = 0; k < 3; ++k) sums[k] = static_cast<double>(static_cast<uint32_t>(d[k] - b[k] - c[k] + a[k]));
    return true;
}

float measureContrast(const RgbaImage& object, const ContrastGround& ground, int left, int top, int ringWidth,
                      ColourVision vision) {
    const RgbaImage& scene = ground.scene();
    if (object.width <= 0 || object.height <= 0 || scene.width <= 0 || scene.height <= 0) return 0.f;
    VisionFilter filter(vision);
    const Ring ring = ringAround(object, scene.width, scene.height, left, top, ringWidth);
    const long count = ring.count();
    double sums[3] = {0, 0, 0};
    if (count > 0) {
        double inner[3] = {0, 0, 0};
        if (!ground.boxSums(vision, ring.x0, ring.y0, ring.x1, ring.y1, sums)) {
            ringSums(scene, ring, filter, sums);
        } else if (ring.ix1 > ring.ix0 && ring.iy1 > ring.iy0) {
            ground.boxSums(vision, ring.ix0, ring.iy0, ring.ix1, ring.iy1, inner);
            for (int k = 0; k < 3; ++k) sums[k] -= inner[k];
        }
    }
    return contrastToRing(object, filter, sums, count);
}

float colourVisionContrast(const RgbaImage& object, const ContrastGround& ground, int left, int top, int ringWidth) {
    return std::min(measureContrast(object, ground, left, top, ringWidth, ColourVision::Protanopia),
                    measureContrast(object, ground, left, top, ringWidth, ColourVision::Deuteranopia));
}

// Searches both ways, since either name may be the longer: "Ant" collides with "Lantern" in
// whichever order they come. The match ignores word borders, and an empty name is found in every
// other.
bool namesCollide(const std::string& a, const std::string& b) {
    auto lower = [](std::string s) {
        // Only A-Z is folded, by hand, so the result doesn't depend on the locale.
        for (char& c : s) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
        return s;
    };
    const std::string x = lower(a), y = lower(b);
    return x.find(y) != std::string::npos || y.find(x) != std::string::npos;
}

// The picture must hold four bytes for each of its width * height pixels, as alpha is read at i *
// 4 + 3 without a check of the buffer's length.
ShapeMask shapeOf(const RgbaImage& image) {
    ShapeMask mask;
    mask.width = image.width;
    mask.height = image.height;
    mask.on.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < mask.on.size(); ++i) mask.on[i] = image.rgba[i * 4 + 3] >= 128 ? 1 : 0;
    return mask;
}

float shapeDetail(const ShapeMask& mask) {
    long outline = 0;
    double lines = 0;
    auto on = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.width && y < mask.height &&
               mask.on[static_cast<size_t>(y) * mask.width + x];
    };
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!on(x, y)) continue;
            outline += !on(x - 1, y) || !on(x + 1, y) || !on(x, y - 1) || !on(x, y + 1);
            const size_t i = static_cast<size_t>(y) * mask.width + x;
            if (i < mask.lines.size()) lines += mask.lines[i];
        }
    }
    return outline > 0 ? static_cast<float>(lines / outline) : 0.f;
}

float shapeSolidity(const ShapeMask& mask) {
    // The hull of the pixels' corners (monotone chain), against the count of pixels.
    struct P {
        long x, y;
    };
    std::vector<P> points;
    long area = 0;
    for (int y = 0; y < mask.height; ++y) {
        // Between a row's first and last pixel nothing can lie on the hull, so each row adds at
        // most four points. Pixels count as unit squares, hence last + 1 and y + 1: a single pixel
        // then has a hull of area 1, not 0.
        int first = -1, last = -1;
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.on[static_cast<size_t>(y) * mask.width + x]) continue;
            ++area;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        points.push_back({first, y});
        points.push_back({first, y + 1});
        points.push_back({last + 1, y});
        points.push_back({last + 1, y + 1});
    }
    // An empty mask has no points, and the second hull pass below starts from points.size() - 1,
    // which would wrap round.
    if (area == 0) return 0.f;
    std::sort(points.begin(), points.end(),
              [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Positive when o, a, b turn left. The passes drop the middle point at 0 or less, which
    // removes points on a straight line and also the duplicates that neighbouring rows leave at
    // shared corners.
    auto cross = [](const P& o, const P& a, const P& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Each pass stores a point at most once, so twice the number of points is room enough.
    std::vector<P> hull(points.size() * 2);
    size_t k = 0;
    for (const P& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The second pass goes back from the last point but one to the first. The bound t keeps it
    // from popping the chain the first pass finished, and relies on the points being sorted.
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point, which is already hull[0], so the repeat is
    // dropped.
    hull.resize(k > 0 ? k - 1 : 0);
    // Shoelace formula, giving twice the signed area. Three pixels in an L have a hull of 3.5, so
    // their solidity is 3 / 3.5, about 0.86.
    double twice = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const P& a = hull[i];
        const P& b = hull[(i + 1) % hull.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    const double hullArea = std::abs(twice) / 2;
    return hullArea > 0 ? static_cast<float>(std::min(1.0, area / hullArea)) : 0.f;
}

namespace {

// A shape's centroid and second moments, with its main axis.
struct Spread {
    long area = 0;
    double cx = 0, cy = 0, cxx = 0, cyy = 0, cxy = 0;
    double angle = 0;             // of the main axis, radians from x
    double major = 0, minor = 0;  // standard deviations along and across it
};

Spread spreadOf(const ShapeMask& mask) {
    Spread s;
    double sx = 0, sy = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.on[static_cast<size_t>(y) * mask.width + x]) continue;
            ++s.area;
            sx += x;
            sy += y;
        }
    }
    if (s.area == 0) return s;
    s.cx = sx / s.area, s.cy = sy / s.area;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.on[static_cast<size_t>(y) * mask.width + x]) continue;
            const double dx = x - s.cx, dy = y - s.cy;
            s.cxx += dx * dx, s.cyy += dy * dy, s.cxy += dx * dy;
        }
    }
    // A pixel is a unit square, not a point: each adds 1/12 to its own spread.
    s.cxx = s.cxx / s.area + 1.0 / 12, s.cyy = s.cyy / s.area + 1.0 / 12, s.cxy /= s.area;
    s.angle = 0.5 * std::atan2(2 * s.cxy, s.cxx - s.cyy);
    const double mean = (s.cxx + s.cyy) / 2, half = std::sqrt((s.cxx - s.cyy) * (s.cxx - s.cyy) / 4 + s.cxy * s.cxy);
    s.major = std::sqrt(std::max(0.0, mean + half));
    s.minor = std::sqrt(std::max(0.0, mean - half));
    return s;
}

constexpr int kNormalSide = 96;
constexpr size_t kNormalWords = (static_cast<size_t>(kNormalSide) * kNormalSide + 63) / 64;

// A shape on the kNormalSide square, one bit a pixel, so that two of them are compared a word
// at a time.
using NormalShape = std::array<uint64_t, kNormalWords>;

// The shape on a kNormalSide square: its centroid in the middle, scaled so that its spread (the
// root of the mean squared distance from the centroid) is a fixed share of the square, turned
// by `turn` radians and mirrored left to right when asked. Shapes of any size and place meet.
NormalShape normalised(const ShapeMask& mask, const Spread& s, double turn, bool mirror) {
    NormalShape out{};
    const double spread = std::sqrt(s.cxx + s.cyy);
    if (s.area == 0 || spread <= 0) return out;
    const double scale = spread / (0.22 * kNormalSide);  // source pixels per normalised pixel
    const double c = std::cos(turn), sn = std::sin(turn), mid = kNormalSide / 2.0;
    for (int v = 0; v < kNormalSide; ++v) {
        for (int u = 0; u < kNormalSide; ++u) {
            double x = (u + 0.5 - mid) * scale, y = (v + 0.5 - mid) * scale;
            if (mirror) x = -x;
            // Turning the picture by `turn` is sampling it turned back.
            const double sx = s.cx + 0.5 + c * x + sn * y, sy = s.cy + 0.5 - sn * x + c * y;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            if (ix < 0 || iy < 0 || ix >= mask.width || iy >= mask.height) continue;
            if (mask.on[static_cast<size_t>(iy) * mask.width + ix]) {
                const size_t bit = static_cast<size_t>(v) * kNormalSide + u;
                out[bit / 64] |= uint64_t{1} << (bit % 64);
            }
        }
    }
    return out;
}

float overlap(const NormalShape& a, const NormalShape& b) {
    long both = 0, either = 0;
    for (size_t i = 0; i < kNormalWords; ++i) {
        both += std::popcount(a[i] & b[i]);
        either += std::popcount(a[i] | b[i]);
    }
    return either > 0 ? static_cast<float>(both) / either : 0.f;
}

// A shape as the likeness checks compare it: upright, and laid along its main axis as it is,
// turned half round, mirrored, and both (the first of these is also how the other side of a
// comparison lies). Made once per shape, so that comparing every pair of a level's silhouettes
// does not normalise each shape again for every other one.
struct ShapeViews {
    bool empty = true;
    NormalShape upright{};
    std::array<NormalShape, 4> alongAxis{};
};

ShapeViews viewsOf(const ShapeMask& mask, bool turnedToo) {
    ShapeViews views;
    const Spread s = spreadOf(mask);
    if (s.area == 0) return views;
    views.empty = false;
    views.upright = normalised(mask, s, 0, false);
    if (!turnedToo) return views;
    // The axis has two ends and two sides, so the shape is also turned half round and mirrored.
    for (int k = 0; k < 4; ++k)
        views.alongAxis[k] = normalised(mask, s, -s.angle + (k & 1 ? std::acos(-1.0) : 0.0), (k & 2) != 0);
    return views;
}

float likenessOf(const ShapeViews& a, const ShapeViews& b) {
    return a.empty || b.empty ? 0.f : overlap(a.upright, b.upright);
}

float turnedLikenessOf(const ShapeViews& a, const ShapeViews& b) {
    if (a.empty || b.empty) return 0.f;
    float best = 0.f;
    for (const NormalShape& turned : b.alongAxis) best = std::max(best, overlap(a.alongAxis[0], turned));
    return best;
}

}  // namespace

float shapePlainness(const ShapeMask& mask) {
    const Spread s = spreadOf(mask);
    if (s.area == 0) return 0.f;
    // The ellipse with the same second moments (a filled ellipse's variance along an axis is a
    // quarter of that half-axis squared), and the box along the main axes with the same spread
    // (a filled box's variance is a third of its half-side squared).
    const double ca = std::cos(s.angle), sa = std::sin(s.angle);
    const double ea = 2 * s.major, eb = 2 * s.minor, ba = std::sqrt(3.0) * s.major, bb = std::sqrt(3.0) * s.minor;
    long inEllipse = 0, bothEllipse = 0, inBox = 0, bothBox = 0;
    const int reach = static_cast<int>(std::ceil(2 * s.major)) + 2;
    for (int y = static_cast<int>(s.cy) - reach; y <= static_cast<int>(s.cy) + reach; ++y) {
        for (int x = static_cast<int>(s.cx) - reach; x <= static_cast<int>(s.cx) + reach; ++x) {
            const double dx = x - s.cx, dy = y - s.cy;
            const double along = ca * dx + sa * dy, across = -sa * dx + ca * dy;
            const bool on = x >= 0 && y >= 0 && x < mask.width && y < mask.height &&
                            mask.on[static_cast<size_t>(y) * mask.width + x];
            const bool ellipse = eb > 0 && (along * along) / (ea * ea) + (across * across) / (eb * eb) <= 1.0;
            const bool box = std::abs(along) <= ba && std::abs(across) <= bb;
            inEllipse += ellipse, bothEllipse += ellipse && on;
            inBox += box, bothBox += box && on;
        }
    }
    const double ellipse = static_cast<double>(bothEllipse) / std::max(1L, s.area + inEllipse - bothEllipse);
    const double box = static_cast<double>(bothBox) / std::max(1L, s.area + inBox - bothBox);
    return static_cast<float>(std::max(ellipse, box));
}

float shapeLikeness(const ShapeMask& a, const ShapeMask& b) { return likenessOf(viewsOf(a, false), viewsOf(b, false)); }

float shapeTurnedLikeness(const ShapeMask& a, const ShapeMask& b) {
    return turnedLikenessOf(viewsOf(a, true), viewsOf(b, true));
}

float shapeMomentDistance(const ShapeMask& a, const ShapeMask& b) {
    // Hu's seven moment invariants (unchanged by moving, scaling, turning and, up to the last
    // one's sign, mirroring), compared on a log scale as is usual for them.
    auto hu = [](const ShapeMask& m, double out[7]) {
        const Spread s = spreadOf(m);
        double mu[4][4] = {};
        for (int y = 0; y < m.height; ++y) {
            for (int x = 0; x < m.width; ++x) {
                if (!m.on[static_cast<size_t>(y) * m.width + x]) continue;
                const double dx = x - s.cx, dy = y - s.cy;
                double px = 1;
                for (int p = 0; p < 4; ++p, px *= dx) {
                    double py = 1;
                    for (int q = 0; p + q < 4; ++q, py *= dy) mu[p][q] += px * py;
                }
            }
        }
        auto n = [&](int p, int q) { return mu[p][q] / std::pow(static_cast<double>(s.area), 1 + (p + q) / 2.0); };
        const double n20 = n(2, 0), n02 = n(0, 2), n11 = n(1, 1), n30 = n(3, 0), n03 = n(0, 3), n21 = n(2, 1),
                     n12 = n(1, 2);
        const double a1 = n30 + n12, a2 = n21 + n03, b1 = n30 - 3 * n12, b2 = 3 * n21 - n03;
        out[0] = n20 + n02;
        out[1] = (n20 - n02) * (n20 - n02) + 4 * n11 * n11;
        out[2] = b1 * b1 + b2 * b2;
        out[3] = a1 * a1 + a2 * a2;
        out[4] = b1 * a1 * (a1 * a1 - 3 * a2 * a2) + b2 * a2 * (3 * a1 * a1 - a2 * a2);
        out[5] = (n20 - n02) * (a1 * a1 - a2 * a2) + 4 * n11 * a1 * a2;
        out[6] = b2 * a1 * (a1 * a1 - 3 * a2 * a2) - b1 * a2 * (3 * a1 * a1 - a2 * a2);
        return s.area > 0;
    };
    double ha[7], hb[7];
    if (!hu(a, ha) || !hu(b, hb)) return 1e9f;
    double d = 0;
    // The first four: the higher ones are tiny and noisy on small pictures.
    for (int i = 0; i < 4; ++i) {
        const double la = std::log10(std::max(1e-30, std::abs(ha[i]))),
                     lb = std::log10(std::max(1e-30, std::abs(hb[i])));
        d += std::abs(la - lb);
    }
    return static_cast<float>(d);
}

float findability(const SearchCues& c) {
    // Upside down reads a little harder than on its side, and no harder the further it goes.
    const float turned = std::min(std::abs(c.rotation), 135.f) / 90.f;
    const float logit = -3.76f + 0.14f * c.contrast - 0.27f * std::min(c.lookalikes, 30) / 10.f +
                        2.56f * std::clamp(c.visibleFraction, 0.f, 1.f) + 1.52f * c.shorterSide / 40.f -
                        1.89f * turned + (c.inStartView ? 1.42f : 0.f);
    return 1.f / (1.f + std::exp(-logit));
}

bool auditLevel(const std::string& levelName, const std::vector<AuditObject>& objects, int clutterCount,
                const AuditLimits& limits, AuditReport* report, std::string* error) {
    AuditReport local;
    AuditReport& r = report ? *report : local;
    r = AuditReport{};
    r.objects = static_cast<int>(objects.size());
    r.clutter = clutterCount;
    // Every broken rule is told, so that one run of the generator shows all there is to mend.
    std::vector<std::string> faults;
    auto fail = [&](const std::string& message) {
        faults.push_back(message);
        return false;
    };

    // Figures first, so that the report is complete whichever rule fails.
    int occluded = 0;
    double findabilitySum = 0;
    r.minShorterSide = objects.empty() ? 0.f : 1e9f;
    r.minContrast = objects.empty() ? 0.f : 1e9f;
    for (const AuditObject& o : objects) {
        r.minShorterSide = std::min(r.minShorterSide, std::min(o.rect.width, o.rect.height));
        r.minContrast = std::min(r.minContrast, o.contrast);
        r.minVisibleFraction = std::min(r.minVisibleFraction, o.visibleFraction);
        r.maxColourDifference = std::max(r.maxColourDifference, o.colourDifference);
        if (1.f - o.visibleFraction >= limits.occludedMin) ++occluded;
        findabilitySum += o.findability;
        if (!o.mayFloat && !o.supported) ++r.unsupported;
    }
    r.occludedShare = objects.empty() ? 0.f : static_cast<float>(occluded) / objects.size();
    {
        std::vector<float> sides, visible;
        int turned = 0;
        for (const AuditObject& o : objects) {
            sides.push_back(std::min(o.rect.width, o.rect.height));
            visible.push_back(o.visibleFraction);
            if (std::abs(o.rotation) >= limits.turnedAngle) ++turned;
        }
        r.medianShorterSide = median(sides);
        r.medianVisibleFraction = visible.empty() ? 1.f : median(visible);
        r.turnedShare = objects.empty() ? 0.f : static_cast<float>(turned) / objects.size();
    }
    r.meanFindability = objects.empty() ? 0.f : static_cast<float>(findabilitySum / objects.size());

    if (r.objects < limits.minObjects || r.objects > limits.maxObjects) {
        fail("level " + levelName + ": " + std::to_string(r.objects) + " objects, wanted " +
             std::to_string(limits.minObjects) + " to " + std::to_string(limits.maxObjects));
    }
    if (clutterCount < limits.minClutter) {
        fail("level " + levelName + ": " + std::to_string(clutterCount) + " painted look-alikes, wanted at least " +
             std::to_string(limits.minClutter));
    }

    // Each silhouette normalised once, for its comparisons with all the others.
    std::vector<std::unique_ptr<ShapeViews>> views(objects.size());
    auto viewsAt = [&](size_t i) -> const ShapeViews& {
        if (!views[i]) views[i] = std::make_unique<ShapeViews>(viewsOf(objects[i].silhouette, true));
        return *views[i];
    };

    std::set<std::string> scenery;
    for (const std::string& e : limits.sceneryEmoji) scenery.insert(normalizedEmoji(e));
    std::set<std::string> ids, emoji;
    for (size_t i = 0; i < objects.size(); ++i) {
        const AuditObject& o = objects[i];
        const std::string who = describe(levelName, o);
        if (!ids.insert(o.id).second) {
            fail(who + ": the ID is used twice");
            continue;
        }
        if (!isReadableName(o.name)) {
            fail(who + ": the name must be 2-20 letters, spaces or hyphens");
            continue;
        }
        for (size_t j = 0; j < i; ++j) {
            if (namesCollide(o.name, objects[j].name)) {
                fail(who + ": the name is too close to \"" + objects[j].name + "\" (one holds the other)");
            }
        }
        const std::string e = normalizedEmoji(o.emoji);
        if (!emoji.insert(e).second) {
            fail(who + ": another object shows the same emoji");
            continue;
        }
        if (scenery.count(e)) {
            fail(who + ": the scenery draws the same emoji");
            continue;
        }

        const float shorter = std::min(o.rect.width, o.rect.height);
        if (shorter < limits.minShorterSide || shorter > limits.maxShorterSide) {
            fail(who + ": " + number(shorter) + " points on its shorter side, outside " +
                 number(limits.minShorterSide) + "-" + number(limits.maxShorterSide));
            continue;
        }
        std::string unreachable;
        for (const auto& [shape, reached] : o.reachable)
            if (!reached) unreachable += (unreachable.empty() ? "" : ", ") + shape;
        if (!unreachable.empty()) {
            fail(who + ": cannot be panned wholly above the tray at base scale on " + unreachable);
            continue;
        }
        if (o.support.empty()) {
            fail(who + ": nothing holds it (no surface, hook or container, and it does not float)");
            continue;
        }
        if (o.copies > 0) {
            fail(who + ": the scene shows " + std::to_string(o.copies) +
                 " more of its kind, so finding it is a gamble");
            continue;
        }
        if (o.visibleFraction < limits.minVisibleFraction) {
            fail(who + ": only " + number(o.visibleFraction * 100.f) + "% of it can be seen, below " +
                 number(limits.minVisibleFraction * 100.f) + "%");
            continue;
        }
        if (o.colourDifference > limits.maxColourDifference) {
            fail(who + ": its colours in the scene differ from the tray's by " + number(o.colourDifference) +
                 "/255, above " + number(limits.maxColourDifference));
            continue;
        }
        if (o.contrast < limits.contrastFloor) {
            fail(who + ": contrast " + number(o.contrast) + " against the scene, below the floor " +
                 number(limits.contrastFloor));
            continue;
        }
        if (limits.colourVisionFloor > 0.f) {
            const bool protanopia = o.contrastProtanopia <= o.contrastDeuteranopia;
            const float seen = std::min(o.contrastProtanopia, o.contrastDeuteranopia);
            if (seen < limits.colourVisionFloor) {
                fail(who + ": contrast " + number(seen) + " against the scene as seen with " +
                     (protanopia ? "protanopia" : "deuteranopia") + ", below the floor " +
                     number(limits.colourVisionFloor));
                continue;
            }
        }
        if (o.findability < limits.findabilityFloor) {
            fail(who + ": findability " + number(o.findability) + ", below the floor " +
                 number(limits.findabilityFloor));
            continue;
        }
        if (!o.silhouette.on.empty()) {
            const float solidity = shapeSolidity(o.silhouette), plainness = shapePlainness(o.silhouette),
                        detail = shapeDetail(o.silhouette);
            if (solidity > limits.maxBlobSolidity && plainness > limits.maxPlainness && detail < limits.minBlobDetail) {
                fail(who + ": its silhouette is a plain blob, disc, bar or box (solidity " + number(solidity) +
                     ", fit to an ellipse or box " + number(plainness) + ", inner lines " + number(detail) + ")");
                continue;
            }
            for (size_t j = 0; j < i; ++j) {
                const ShapeMask& other = objects[j].silhouette;
                if (other.on.empty()) continue;
                const float like = likenessOf(viewsAt(i), viewsAt(j));
                if (like > limits.maxLikeness) {
                    fail(who + ": its silhouette looks like that of \"" + objects[j].id + "\" (likeness " +
                         number(like) + ")");
                    continue;
                }
                const float turned = turnedLikenessOf(viewsAt(i), viewsAt(j));
                const float moments =
                    turned > limits.maxTurnedLikeness ? shapeMomentDistance(o.silhouette, other) : 1e9f;
                if (moments < limits.minMomentDistance) {
                    fail(who + ": its silhouette is that of \"" + objects[j].id + "\" turned or mirrored (likeness " +
                         number(turned) + ", moment distance " + number(moments) + ")");
                }
            }
        }
        for (size_t j = 0; j < i; ++j) {
            if (intersectionArea(o.rect, objects[j].rect) > 0) {
                fail(who + ": overlaps \"" + objects[j].id + "\", so a tap could find the wrong one");
                continue;
            }
        }
    }
    if (limits.medianShorterSideMin > 0 && r.medianShorterSide < limits.medianShorterSideMin) {
        fail("level " + levelName + ": objects are " + number(r.medianShorterSide) +
             " points on their shorter side (median), below " + number(limits.medianShorterSideMin));
    }
    if (limits.medianShorterSideMax > 0 && r.medianShorterSide > limits.medianShorterSideMax) {
        fail("level " + levelName + ": objects are " + number(r.medianShorterSide) +
             " points on their shorter side (median), above " + number(limits.medianShorterSideMax));
    }
    if (limits.medianVisibleMax > 0 && r.medianVisibleFraction > limits.medianVisibleMax) {
        fail("level " + levelName + ": " + number(r.medianVisibleFraction * 100.f) +
             "% of an object shows (median), above " + number(limits.medianVisibleMax * 100.f) + "%");
    }
    if (r.turnedShare < limits.turnedShareFloor) {
        fail("level " + levelName + ": " + number(r.turnedShare * 100.f) + "% of the objects are turned by " +
             number(limits.turnedAngle) + " degrees or more, below " + number(limits.turnedShareFloor * 100.f) + "%");
    }
    if (r.occludedShare < limits.occludedShareFloor) {
        fail("level " + levelName + ": " + number(r.occludedShare * 100.f) + "% of the objects are hidden by " +
             number(limits.occludedMin * 100.f) + "% or more, below " + number(limits.occludedShareFloor * 100.f) +
             "%");
    }
    if (faults.empty()) return true;
    if (error) {
        error->clear();
        for (const std::string& f : faults) *error += (error->empty() ? "" : "\n") + f;
    }
    return false;
}

// Unlike auditLevel(), stops at the first fault. The levels must come in catalogue order, because
// the thirds are cut by position.
bool auditPack(const std::vector<PackLevel>& levels, std::string* error) {
    std::map<std::string, std::vector<std::string>> uses;
    for (const PackLevel& level : levels) {
        std::set<std::string> seen;
        for (const std::string& e : level.objectEmoji) {
            const std::string n = normalizedEmoji(e);
            // Counts a level once per emoji, even if its list repeats one or holds it with and
            // without a variation selector.
            if (seen.insert(n).second) uses[n].push_back(level.resid);
        }
    }
    for (const auto& [emoji, where] : uses) {
        if (where.size() > 2) {
            std::string list;
            for (const std::string& resid : where) list += (list.empty() ? "" : ", ") + resid;
            if (error)
                *error = "the emoji \"" + emoji + "\" is an object in " + std::to_string(where.size()) + " levels (" +
                         list + "); at most two may share one";
            return false;
        }
    }
    // With fewer than three levels a third would be empty and its mean a division by zero.
    if (levels.size() >= 3) {
        const size_t third = levels.size() / 3;
        auto mean = [&](size_t from, size_t to) {
            double sum = 0;
            for (size_t i = from; i < to; ++i) sum += levels[i].meanFindability;
            return sum / static_cast<double>(to - from);
        };
        // The outer thirds get the rounded-down size and the middle takes the remainder: 8 levels
        // split into 2, 4 and 2.
        const double first = mean(0, third), middle = mean(third, levels.size() - third),
                     last = mean(levels.size() - third, levels.size());
        // Equal means fail too, since the order is strict. Writing the test as a negation also
        // makes a NaN mean fail.
        if (!(first > middle && middle > last)) {
            if (error)
                *error = "the levels do not grow harder in catalogue order: mean findability " + number(first) + ", " +
                         number(middle) + ", " + number(last) + " by thirds";
            return false;
        }
    }
    return true;
}

}  // namespace assetgen::levels

namespace assetgen::levels {
namespace {

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

}  // namespace

bool auditKinds(const KindCatalogue& kinds, const std::vector<KindLevel>& levels, std::string* error) {
    std::vector<std::string> faults;
    // kind -> the levels (and the object there) that hide one
    std::map<std::string, std::vector<std::string>> levelsOfKind;
    for (const KindLevel& level : levels) {
        const std::string name = "level " + level.resid + " (" + level.title + ")";
        // What the scene shows besides the objects, by kind, with the rule a clash breaks.
        std::map<std::string, std::string> shown;
        auto show = [&](const std::vector<std::string>& emoji, const std::string& how) {
            for (const std::string& e : emoji) {
                const KindEntry* entry = kinds.find(e);
                if (!entry) {
                    faults.push_back(name + ": the " + how + " \"" + e + "\" has no row in kinds.csv");
                    continue;
                }
                shown.emplace(entry->kind, "the scene " + how + " \"" + e + "\" is of its kind");
            }
        };
        show(level.clutterEmoji, "look-alike");
        show(level.sceneryEmoji, "scenery emoji");
        for (const std::string& k : level.paintedKinds) {
            if (!kinds.hasKind(k))
                faults.push_back(name + ": the painter names the kind \"" + k + "\", which no row of kinds.csv has");
            shown.emplace(k, "the scene paints a " + k);
        }

        std::map<std::string, std::string> kindOwner;  // kind -> object id in this level
        std::vector<std::string> astray;
        int inPlaces = 0;
        for (const KindLevel::Object& o : level.objects) {
            const std::string who = name + ", object \"" + o.id + "\" (" + o.name + ")";
            const KindEntry* entry = kinds.find(o.emoji);
            if (!entry) {
                faults.push_back(who + ": the emoji \"" + o.emoji + "\" has no row in kinds.csv");
                astray.push_back(o.id);
                continue;
            }
            const bool belongs = std::any_of(entry->places.begin(), entry->places.end(), [&](const std::string& tag) {
                return std::find(level.places.begin(), level.places.end(), tag) != level.places.end();
            });
            if (belongs) ++inPlaces;
            else astray.push_back(o.id);
            const auto [owner, fresh] = kindOwner.emplace(entry->kind, o.id);
            if (!fresh) {
                faults.push_back(who + ": its kind \"" + entry->kind + "\" is also that of \"" + owner->second +
                                 "\"; no two objects of a level share a kind");
            } else {
                levelsOfKind[entry->kind].push_back(level.resid + " \"" + o.id + "\"");
            }
            const auto clash = shown.find(entry->kind);
            if (clash != shown.end())
                faults.push_back(who + ": its kind \"" + entry->kind + "\" shows elsewhere in its scene (" +
                                 clash->second + "); the scene must hold no copy of a target's kind");
        }
        const size_t count = level.objects.size();
        if (count > 0 && static_cast<float>(inPlaces) < kMinPlaceShare * static_cast<float>(count)) {
            faults.push_back(name + ": " + std::to_string(inPlaces) + " of " + std::to_string(count) +
                             " objects belong to its places (" + joined(level.places, " ") + "), wanted at least " +
                             number(kMinPlaceShare * 100.f) + "%; the others: " + joined(astray, ", "));
        }
    }
    for (const auto& [kind, where] : levelsOfKind) {
        if (static_cast<int>(where.size()) > kMaxLevelsPerKind) {
            faults.push_back("the kind \"" + kind + "\" is an object in " + std::to_string(where.size()) + " levels (" +
                             joined(where, ", ") + "); at most " + std::to_string(kMaxLevelsPerKind) +
                             " may share one");
        }
    }
    if (faults.empty()) return true;
    if (error) *error = joined(faults, "\n");
    return false;
}

}  // namespace assetgen::levels
