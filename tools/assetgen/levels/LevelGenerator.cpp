#include "tools/assetgen/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <atomic>
#include <random>
#include <thread>

#include <cairo.h>

#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/levels/ScenePainter.h"

namespace assetgen {
namespace levels {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTrayCanvas = 88;       // picture and silhouette frames sit in the ~100 pt tray frame
constexpr int kPictureFit = 84;
constexpr int kSilhouetteFit = 78;
constexpr int kOutline = 3;
constexpr float kTargetShorterSide = 40.f;  // what the placer aims for; the audit's floor is lower
constexpr int kEdgeGap = 6;                 // between an object and the visible edge or the tray bar
constexpr int kObjectGap = 4;               // between two objects

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    double u() { return engine_() / 4294967296.0; }
    double range(double a, double b) { return a + (b - a) * u(); }
    bool chance(double p) { return u() < p; }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<uint32_t>(n)); }

private:
    std::mt19937 engine_;
};

uint32_t levelSeed(unsigned seed, const std::string& resid) {
    uint32_t h = 2166136261u ^ seed;
    for (unsigned char c : resid) h = (h ^ c) * 16777619u;
    return h;
}

// Cuts the transparent border away (keeping one clear pixel), so the frame is the object's box.
RgbaImage trimmed(const RgbaImage& image) {
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 12) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) return {};
    minX = std::max(0, minX - 1);
    minY = std::max(0, minY - 1);
    maxX = std::min(image.width - 1, maxX + 1);
    maxY = std::min(image.height - 1, maxY + 1);
    RgbaImage out;
    out.width = maxX - minX + 1;
    out.height = maxY - minY + 1;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        std::copy_n(&image.rgba[(static_cast<size_t>(y + minY) * image.width + minX) * 4], out.width * 4,
                    &out.rgba[static_cast<size_t>(y) * out.width * 4]);
    }
    return out;
}

// The emoji scaled so that its visible box fits `fit` x `fit`, centred on a canvas.
RgbaImage fitted(const EmojiArt& art, int canvas, int fit) {
    const double scale = fit / static_cast<double>(std::max(art.width, art.height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, canvas, canvas);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, canvas / 2.0, canvas / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, art.surface, -(art.left + art.width / 2.0), -(art.top + art.height / 2.0));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

RgbaImage silhouetteOf(const EmojiArt& art) {
    const RgbaImage shape = fitted(art, kTrayCanvas, kSilhouetteFit);
    RgbaImage out;
    out.width = shape.width;
    out.height = shape.height;
    out.rgba.assign(shape.rgba.size(), 0);
    // The shape in one dark colour over a light rim (the shape grown by kOutline pixels).
    const uint8_t dark[3] = {0x33, 0x2C, 0x4A}, light[3] = {0xFF, 0xF6, 0xE0};
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int grown = 0;
            for (int dy = -kOutline; dy <= kOutline; ++dy) {
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    if (dx * dx + dy * dy > kOutline * kOutline + 1) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= out.width || sy >= out.height) continue;
                    grown = std::max<int>(grown, shape.rgba[(static_cast<size_t>(sy) * out.width + sx) * 4 + 3]);
                }
            }
            const int a = shape.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3];
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            // dark over light, straight alpha
            const double fa = a / 255.0, ga = grown / 255.0;
            const double oa = fa + ga * (1 - fa);
            for (int k = 0; k < 3; ++k) {
                p[k] = oa > 0 ? static_cast<uint8_t>(std::lround((dark[k] * fa + light[k] * ga * (1 - fa)) / oa)) : 0;
            }
            p[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
    return out;
}

enum class Tuck { None, FadeLeft, FadeRight, FadeTop, FadeBottom, CutLeft, CutRight, CutBottom };

struct Variant {
    double box = 64;     // the emoji's square, in scene pixels
    double angle = 0;    // degrees, clockwise
    double tint = 0;     // 0 none .. 1 full
    double tintR = 1, tintG = 1, tintB = 1;
    Tuck tuck = Tuck::None;
};

// The object as it appears in the scene: scaled, maybe turned, tinted and faded or cut at one side.
RgbaImage drawInScene(const EmojiArt& art, const Variant& v) {
    const int side = static_cast<int>(std::ceil(v.box * 1.5)) + 4;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, side / 2.0, side / 2.0);
    cairo_rotate(cr, v.angle * kPi / 180);
    cairo_scale(cr, v.box / EmojiCache::kBaseSize, v.box / EmojiCache::kBaseSize);
    cairo_set_source_surface(cr, art.surface, -(art.left + art.width / 2.0), -(art.top + art.height / 2.0));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage image = trimmed(imageFromCairo(surface));
    cairo_surface_destroy(surface);
    if (image.width == 0) return image;

    const int w = image.width, h = image.height;
    if (v.tint > 0) {
        for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            const double t[3] = {v.tintR, v.tintG, v.tintB};
            for (int k = 0; k < 3; ++k) {
                const double c = image.rgba[i + k];
                image.rgba[i + k] = static_cast<uint8_t>(std::lround(c * (1 - v.tint) + c * t[k] * v.tint));
            }
        }
    }
    auto fade = [&](auto along) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double f = along(x, y);  // 0 at the faded edge, 1 inside
                const double m = f >= 1 ? 1 : 0.3 + 0.7 * f;
                uint8_t& a = image.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
                a = static_cast<uint8_t>(std::lround(a * m));
            }
        }
    };
    const double band = 0.35;
    switch (v.tuck) {
        case Tuck::FadeLeft: fade([&](int x, int) { return x / (w * band); }); break;
        case Tuck::FadeRight: fade([&](int x, int) { return (w - 1 - x) / (w * band); }); break;
        case Tuck::FadeTop: fade([&](int, int y) { return y / (h * band); }); break;
        case Tuck::FadeBottom: fade([&](int, int y) { return (h - 1 - y) / (h * band); }); break;
        case Tuck::CutLeft:
        case Tuck::CutRight:
        case Tuck::CutBottom: {
            // Cut away a slice, as if the object stood behind the picture's edge of something.
            RgbaImage cut;
            const bool horizontal = v.tuck != Tuck::CutBottom;
            const int slice = static_cast<int>((horizontal ? w : h) * 0.16);
            cut.width = horizontal ? w - slice : w;
            cut.height = horizontal ? h : h - slice;
            cut.rgba.resize(static_cast<size_t>(cut.width) * cut.height * 4);
            const int x0 = v.tuck == Tuck::CutLeft ? slice : 0;
            for (int y = 0; y < cut.height; ++y)
                std::copy_n(&image.rgba[(static_cast<size_t>(y) * w + x0) * 4], cut.width * 4,
                            &cut.rgba[static_cast<size_t>(y) * cut.width * 4]);
            image = trimmed(cut);
            break;
        }
        case Tuck::None: break;
    }
    return image;
}

struct Placed {
    const ObjectDefinition* definition = nullptr;
    RgbaImage word;
    int left = 0, top = 0;
    float contrast = 0;
    bool placed = false;
    bool mayFloat = false;   // flies or hangs in the air ("high"), or floats under water or in space
    bool supported = false;  // set down on a surface the scene drew, or hung in one of its hang zones
};

struct SceneRect {
    int x, y, w, h;
};

bool intersects(const SceneRect& a, const SceneRect& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

// Where an object may go: set down on one of the scene's surfaces, hung in one of its hang
// zones, or (for what flies, and when nothing else fits) anywhere in its zone.
class Spots {
public:
    Spots(const SceneArt& scene, const Placed& o) {
        const Zone zone = o.definition->zone;
        const int w = o.word.width, h = o.word.height;
        if (o.mayFloat) return;
        for (const RestSurface& s : scene.surfaces) {
            if (zone == Zone::Low && !s.ground) continue;
            if (s.x1 - s.x0 < w * 0.7) continue;  // the object's middle must lie over the surface
            add((s.x1 - s.x0) * (1 + (s.bottom - s.top) / 100.0), &s, nullptr);
        }
        if (zone != Zone::Any) return;
        for (const HangZone& z : scene.hangZones) {
            if (z.w < w || z.h < h) continue;
            add(z.w * z.h / 200.0, nullptr, &z);
        }
    }

    bool empty() const { return spots_.empty(); }

    // The top-left corner of a w x h object at a random spot.
    void pick(Rng& rng, int w, int h, int* x, int* y) const {
        double r = rng.u() * total_;
        size_t i = 0;
        while (i + 1 < spots_.size() && r >= spots_[i].weight) r -= spots_[i++].weight;
        const Spot& spot = spots_[i];
        if (spot.surface) {
            const RestSurface& s = *spot.surface;
            // The middle over the surface, the bottom on it, a little into it so that the object
            // looks set down rather than floating above it.
            const double middle = rng.range(s.x0 + w * 0.35, std::max(s.x0 + w * 0.35, s.x1 - w * 0.35));
            const double bottom = rng.range(s.top, s.bottom) + rng.range(0, 0.15) * h;
            *x = static_cast<int>(std::lround(middle - w / 2.0));
            *y = static_cast<int>(std::lround(bottom)) - h;
        } else {
            const HangZone& z = *spot.hang;
            *x = static_cast<int>(z.x) + rng.below(static_cast<int>(z.w) - w + 1);
            *y = static_cast<int>(z.y) + rng.below(static_cast<int>(z.h) - h + 1);
        }
    }

private:
    struct Spot {
        double weight;
        const RestSurface* surface;
        const HangZone* hang;
    };
    void add(double weight, const RestSurface* surface, const HangZone* hang) {
        spots_.push_back({weight, surface, hang});
        total_ += weight;
    }
    std::vector<Spot> spots_;
    double total_ = 0;
};

// Rejection sampling with a best-candidate pick, so that objects spread over the whole picture.
bool placeObjects(const LevelDefinition& level, const SceneArt& scene, const SceneRect& allowed,
                  const SceneRect& trayBar, std::vector<Placed>& objects, Rng& rng, std::string* error) {
    std::vector<size_t> order(objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return objects[a].word.width * objects[a].word.height > objects[b].word.width * objects[b].word.height;
    });
    std::vector<SceneRect> taken;
    for (size_t index : order) {
        Placed& o = objects[index];
        const int w = o.word.width, h = o.word.height;
        struct Candidate {
            int x, y;
            float contrast;
            double spread;
        };
        std::vector<Candidate> good, fallback;
        // Tries a spot; false when it is outside the allowed part, under the bar or on another object.
        auto consider = [&](int x, int y) {
            const SceneRect r{x, y, w, h};
            if (x < allowed.x || y < allowed.y || x + w > allowed.x + allowed.w || y + h > allowed.y + allowed.h)
                return;
            if (intersects(r, trayBar, kEdgeGap - 1)) return;
            for (const SceneRect& t : taken)
                if (intersects(r, t, kObjectGap)) return;
            double spread = 1e9;
            for (const SceneRect& t : taken) {
                const double dx = (t.x + t.w / 2.0) - (x + w / 2.0), dy = (t.y + t.h / 2.0) - (y + h / 2.0);
                spread = std::min(spread, std::sqrt(dx * dx + dy * dy) - (t.w + t.h + w + h) / 4.0);
            }
            const float contrast = measureContrast(o.word, scene.picture, x, y);
            (contrast >= kContrastFloor + 0.06f ? good : fallback).push_back({x, y, contrast, spread});
        };
        auto choose = [&]() -> const Candidate* {
            const Candidate* best = nullptr;
            for (const Candidate& c : good)
                if (!best || c.spread > best->spread) best = &c;
            if (!best) {
                for (const Candidate& c : fallback)
                    if (!best || c.contrast > best->contrast) best = &c;
            }
            return best;
        };

        const Spots spots(scene, o);
        if (!spots.empty()) {
            for (int attempt = 0; attempt < 900 && good.size() < 14; ++attempt) {
                int x = 0, y = 0;
                spots.pick(rng, w, h, &x, &y);
                consider(x, y);
            }
        }
        const Candidate* best = choose();
        o.supported = best && best->contrast >= kContrastFloor;
        if (!o.supported) {
            // In the air of its zone, as a last resort for what should stand on something.
            for (int attempt = 0; attempt < 900 && good.size() < 14; ++attempt) {
                const bool relaxZone = attempt >= 600;
                const int x = allowed.x + rng.below(std::max(1, allowed.w - w));
                const int y = allowed.y + rng.below(std::max(1, allowed.h - h));
                const double cy = y + h / 2.0;
                const Zone zone = o.definition->zone;
                if (!relaxZone && ((zone == Zone::High && cy > scene.horizon) || (zone == Zone::Low && cy < scene.horizon)))
                    continue;
                consider(x, y);
            }
            best = choose();
            o.supported = false;
        }
        if (!best) {
            return fail(error, "level " + level.resid + ", object \"" + o.definition->id +
                                   "\": no free place in the picture (too many or too large objects)");
        }
        o.left = best->x;
        o.top = best->y;
        o.contrast = best->contrast;
        o.placed = true;
        taken.push_back({o.left, o.top, w, h});
    }
    return true;
}

RgbaImage composite(const RgbaImage& background, const std::vector<Placed>& objects) {
    cairo_surface_t* surface = cairoFromImage(background);
    cairo_t* cr = cairo_create(surface);
    for (const Placed& o : objects) {
        cairo_surface_t* s = cairoFromImage(o.word);
        cairo_set_source_surface(cr, s, o.left, o.top);
        cairo_paint(cr);
        cairo_surface_destroy(s);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

// Scaled to cover the thumbnail box, centred, the overflow cut.
RgbaImage thumbnailOf(const RgbaImage& picture, PixelSize size) {
    cairo_surface_t* source = cairoFromImage(picture);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    cairo_t* cr = cairo_create(surface);
    const double scale = std::max(size.width / double(picture.width), size.height / double(picture.height));
    cairo_translate(cr, size.width / 2.0, size.height / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, -picture.width / 2.0, -picture.height / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(source);
    return out;
}

Variant chooseVariant(const ObjectDefinition& object, const EmojiArt& art, Rng& rng, const std::string& theme) {
    Variant v;
    double lo = 48, hi = 90;
    switch (object.size) {
        case SizeHint::Small: lo = 46, hi = 60; break;
        case SizeHint::Medium: lo = 58, hi = 76; break;
        case SizeHint::Large: lo = 74, hi = 94; break;
        case SizeHint::Any: break;
    }
    v.box = rng.range(lo, hi);
    // A long thin emoji needs a larger square to keep its short side tappable.
    const double shortFraction = std::min(art.width, art.height) / static_cast<double>(EmojiCache::kBaseSize);
    v.box = std::max(v.box, (kTargetShorterSide + 4) / shortFraction);
    if (rng.chance(0.45)) v.angle = (rng.chance(0.5) ? -1 : 1) * rng.range(6, 20);
    if (rng.chance(0.25)) {
        v.tint = rng.range(0.25, 0.45);
        // The scene's light: cool under water and in space, warm indoors.
        if (theme == "under-sea" || theme == "winter-village" || theme == "space") {
            v.tintR = 0.7, v.tintG = 0.9, v.tintB = 1.1;
        } else {
            v.tintR = 1.1, v.tintG = 0.92, v.tintB = 0.72;
        }
    }
    const double t = rng.u();
    if (t < 0.12) v.tuck = static_cast<Tuck>(1 + rng.below(4));
    else if (t < 0.2) v.tuck = static_cast<Tuck>(5 + rng.below(3));
    return v;
}

bool buildLevel(const GenContext& context, const LevelDefinition& level, const LevelPackOptions& options,
                EmojiCache& cache, LevelSummary* summary, std::vector<std::string>* descriptionRow, std::string* error) {
    const std::string where = "level " + level.resid + " (" + level.title + ")";
    Rng rng(levelSeed(context.seed, level.resid));

    SceneArt scene;
    if (!paintScene(level.theme, levelSeed(context.seed + 7919u, level.resid), cache, &scene, error)) {
        *error = where + ": " + *error;
        return false;
    }

    std::vector<Placed> objects;
    for (const ObjectDefinition& definition : level.objects) {
        const EmojiArt* art = cache.get(definition.emoji);
        if (!art) return fail(error, where + ", object \"" + definition.id + "\": the emoji font has no glyph for \"" +
                                         definition.emoji + "\"");
        Placed p;
        p.definition = &definition;
        p.mayFloat = definition.zone == Zone::High || (scene.floating && definition.zone == Zone::Any);
        Variant v = chooseVariant(definition, *art, rng, level.theme);
        for (int round = 0; round < 4; ++round) {
            p.word = drawInScene(*art, v);
            const int shorter = std::min(p.word.width, p.word.height);
            if (shorter >= kTargetShorterSide) break;
            v.box *= (kTargetShorterSide + 2) / std::max(1, shorter);
        }
        objects.push_back(std::move(p));
    }

    const DesignRect bar = trayBarDesignRect();
    const SceneRect trayBar{static_cast<int>(std::floor(bar.x)),
                            static_cast<int>(std::floor(kSceneHeight - bar.y - bar.height)),
                            static_cast<int>(std::ceil(bar.width)), static_cast<int>(std::ceil(bar.height))};
    const int margin = 34 + kEdgeGap;
    const SceneRect allowed{margin, kEdgeGap, kSceneWidth - 2 * margin, kSceneHeight - 2 * kEdgeGap};
    if (!placeObjects(level, scene, allowed, trayBar, objects, rng, error)) return false;

    // The audit sees what the game will see: frames in map order, in design points, y up.
    AuditLimits limits;
    limits.contrastFloor = kContrastFloor;
    limits.trayBar = bar;
    limits.sceneryEmoji = scene.sceneryEmoji;
    std::vector<AuditObject> audited;
    for (const Placed& o : objects) {
        AuditObject a;
        a.id = o.definition->id;
        a.name = o.definition->name;
        a.emoji = o.definition->emoji;
        a.rect = {static_cast<float>(o.left), static_cast<float>(kSceneHeight - o.top - o.word.height),
                  static_cast<float>(o.word.width), static_cast<float>(o.word.height)};
        a.contrast = o.contrast;
        a.mayFloat = o.mayFloat;
        a.supported = o.supported;
        audited.push_back(a);
    }
    summary->resid = level.resid;
    summary->title = level.title;
    if (!auditLevel(level.resid + " (" + level.title + ")", audited, limits, &summary->audit, error)) return false;

    // Files.
    const std::string folder = context.outRoot + "/ui-1024X768/maps/" + level.folderid;
    if (!makeDirectories(folder, error)) return false;
    if (!writeJpeg(folder + "/" + level.background + ".jpg", scene.picture, 88, error)) return false;

    std::vector<TmxGroup> groups(2);
    groups[0].name = "BGObject";
    TmxObject bgObject;
    bgObject.id = 1;
    bgObject.name = "background";
    bgObject.width = kSceneWidth;
    bgObject.height = kSceneHeight;
    bgObject.properties.push_back({"Name", {"string", level.background}});
    groups[0].objects.push_back(bgObject);
    groups[1].name = "Objects";
    std::vector<SheetFrame> word, picture, silhouette;
    std::vector<std::vector<std::string>> names = {{"id", "Name"}};
    int nextId = 2;
    for (const Placed& o : objects) {
        TmxObject t;
        t.id = nextId++;
        t.name = o.definition->id;
        t.x = static_cast<float>(o.left);
        t.y = static_cast<float>(o.top);
        t.width = static_cast<float>(o.word.width);
        t.height = static_cast<float>(o.word.height);
        t.properties.push_back({"ID", {"string", o.definition->id}});
        groups[1].objects.push_back(std::move(t));

        const EmojiArt* art = cache.get(o.definition->emoji);
        word.push_back({o.definition->id + "_w.png", o.word});
        picture.push_back({o.definition->id + "_p.png", fitted(*art, kTrayCanvas, kPictureFit)});
        silhouette.push_back({o.definition->id + "_s.png", silhouetteOf(*art)});
        names.push_back({o.definition->id, o.definition->name});
    }
    if (!writeTmx(folder + "/" + level.resid + ".tmx", kSceneWidth / 32, kSceneHeight / 32, 32, 32, groups, error))
        return false;
    if (!writeSpriteSheet(folder, level.resid + "_word", word, error)) return false;
    if (!writeSpriteSheet(folder, level.resid + "_picture", picture, error)) return false;
    if (!writeSpriteSheet(folder, level.resid + "_silhouette", silhouette, error)) return false;
    if (!writeCsv(folder + "/DisplayName.csv", names, error)) return false;

    const RgbaImage played = composite(scene.picture, objects);
    if (!writePng(folder + "/" + level.thumbnail, thumbnailOf(played, levelThumbnailSize()), error)) return false;
    if (!options.previewDirectory.empty()) {
        if (!makeDirectories(options.previewDirectory, error) ||
            !writePng(options.previewDirectory + "/" + level.resid + "_preview.png", played, error))
            return false;
    }
    *descriptionRow = {level.resid, level.thumbnail, level.background + ".jpg", level.folderid};
    return true;
}

}  // namespace

bool generateLevelPack(const GenContext& context, const LevelPackOptions& options, std::vector<LevelSummary>* summary,
                       std::string* error) {
    std::vector<LevelDefinition> definitions;
    if (!loadLevelDefinitions(context.contentDir + "/levels", &definitions, error)) return false;
    std::vector<const LevelDefinition*> chosen;
    for (const LevelDefinition& level : definitions) {
        if (options.onlyLevels.empty() ||
            std::find(options.onlyLevels.begin(), options.onlyLevels.end(), level.resid) != options.onlyLevels.end())
            chosen.push_back(&level);
    }

    // Levels are independent (each has its own seeded random source), so they are built side
    // by side; the results are gathered in catalogue order.
    struct Outcome {
        bool ok = false;
        LevelSummary summary;
        std::vector<std::string> row;
        std::string error;
    };
    std::vector<Outcome> outcomes(chosen.size());
    EmojiCache cache;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < chosen.size(); i = next++) {
            Outcome& o = outcomes[i];
            o.ok = buildLevel(context, *chosen[i], options, cache, &o.summary, &o.row, &o.error);
        }
    };
    const size_t threads = std::max<size_t>(1, std::min<size_t>(chosen.size(), std::max(1u, std::thread::hardware_concurrency())));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::vector<std::vector<std::string>> description = {{"resid", "thumbnail", "background", "folderid"}};
    std::vector<LevelSummary> done;
    for (Outcome& o : outcomes) {
        if (!o.ok) return fail(error, o.error);
        description.push_back(std::move(o.row));
        const LevelSummary& s = o.summary;
        if (options.printReport) {
            std::printf("level %s %-15s %2d objects, min side %3.0f pt, min contrast %.3f (floor %.2f), %d overlaps, "
                        "%d in mid-air that should stand or hang\n",
                        s.resid.c_str(), s.title.c_str(), s.audit.objects, s.audit.minShorterSide, s.audit.minContrast,
                        kContrastFloor, s.audit.overlappingPairs, s.audit.unsupported);
        }
        done.push_back(std::move(o.summary));
    }
    if (!writeCsv(context.outRoot + "/Description.csv", description, error)) return false;
    if (summary) *summary = std::move(done);
    return true;
}

}  // namespace levels

bool generateLevels(const GenContext& context, std::string* error) {
    return levels::generateLevelPack(context, levels::LevelPackOptions{}, nullptr, error);
}

}  // namespace assetgen
