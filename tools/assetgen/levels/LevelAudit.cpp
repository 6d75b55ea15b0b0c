#include "tools/assetgen/levels/LevelAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {
namespace {

float intersectionArea(const DesignRect& a, const DesignRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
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

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// Distance of two sRGB colours weighted by the eye's sensitivity ("redmean"), scaled to 0-1.
float colourDistance(float r1, float g1, float b1, float r2, float g2, float b2) {
    const float rm = (r1 + r2) * 0.5f;
    const float dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    const float d2 = (2.f + rm) * dr * dr + 4.f * dg * dg + (3.f - rm) * db * db;
    return std::sqrt(d2 / 9.f);
}

}  // namespace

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

float measureContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth) {
    if (object.width <= 0 || object.height <= 0 || scene.width <= 0 || scene.height <= 0) return 0.f;
    // Mean colour of the band around the frame, clipped to the scene.
    double sr = 0, sg = 0, sb = 0;
    long count = 0;
    const int x0 = std::max(0, left - ringWidth), x1 = std::min(scene.width, left + object.width + ringWidth);
    const int y0 = std::max(0, top - ringWidth), y1 = std::min(scene.height, top + object.height + ringWidth);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const bool inside = x >= left && x < left + object.width && y >= top && y < top + object.height;
            if (inside) continue;
            const uint8_t* p = &scene.rgba[(static_cast<size_t>(y) * scene.width + x) * 4];
            sr += p[0];
            sg += p[1];
            sb += p[2];
            ++count;
        }
    }
    if (count == 0) return 0.f;
    const float rr = static_cast<float>(sr / count / 255.0), rg = static_cast<float>(sg / count / 255.0),
                rb = static_cast<float>(sb / count / 255.0);
    double sum = 0, weight = 0;
    for (size_t i = 0; i + 3 < object.rgba.size(); i += 4) {
        const float a = object.rgba[i + 3] / 255.f;
        if (a < 0.25f) continue;
        sum += a * colourDistance(object.rgba[i] / 255.f, object.rgba[i + 1] / 255.f, object.rgba[i + 2] / 255.f, rr,
                                  rg, rb);
        weight += a;
    }
    return weight > 0 ? static_cast<float>(sum / weight) : 0.f;
}

bool namesCollide(const std::string& a, const std::string& b) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
        return s;
    };
    const std::string x = lower(a), y = lower(b);
    return x.find(y) != std::string::npos || y.find(x) != std::string::npos;
}

ShapeMask shapeOf(const RgbaImage& image) {
    ShapeMask mask;
    mask.width = image.width;
    mask.height = image.height;
    mask.on.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < mask.on.size(); ++i) mask.on[i] = image.rgba[i * 4 + 3] >= 128 ? 1 : 0;
    return mask;
}

float shapeSolidity(const ShapeMask& mask) {
    // The hull of the pixels' corners (monotone chain), against the count of pixels.
    struct P {
        long x, y;
    };
    std::vector<P> points;
    long area = 0;
    for (int y = 0; y < mask.height; ++y) {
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
    if (area == 0) return 0.f;
    std::sort(points.begin(), points.end(),
              [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const P& o, const P& a, const P& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<P> hull(points.size() * 2);
    size_t k = 0;
    for (const P& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    double twice = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const P& a = hull[i];
        const P& b = hull[(i + 1) % hull.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    const double hullArea = std::abs(twice) / 2;
    return hullArea > 0 ? static_cast<float>(std::min(1.0, area / hullArea)) : 0.f;
}

float shapePlainness(const ShapeMask& mask) {
    long area = 0;
    double sx = 0, sy = 0;
    int minX = mask.width, minY = mask.height, maxX = -1, maxY = -1;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.on[static_cast<size_t>(y) * mask.width + x]) continue;
            ++area;
            sx += x;
            sy += y;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (area == 0) return 0.f;
    const double mx = sx / area, my = sy / area;
    double cxx = 0, cyy = 0, cxy = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (!mask.on[static_cast<size_t>(y) * mask.width + x]) continue;
            cxx += (x - mx) * (x - mx), cyy += (y - my) * (y - my), cxy += (x - mx) * (y - my);
        }
    }
    cxx /= area, cyy /= area, cxy /= area;
    // The ellipse with the same second moments; a filled ellipse's covariance is a quarter of its axes squared.
    const double det = cxx * cyy - cxy * cxy;
    long inEllipse = 0, both = 0;
    if (det > 0) {
        const double ixx = cyy / det, iyy = cxx / det, ixy = -cxy / det;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                const double dx = x - mx, dy = y - my;
                const bool inside = (ixx * dx * dx + 2 * ixy * dx * dy + iyy * dy * dy) <= 4.0;
                inEllipse += inside;
                both += inside && mask.on[static_cast<size_t>(y) * mask.width + x];
            }
        }
    }
    const double ellipse = static_cast<double>(both) / std::max(1L, area + inEllipse - both);
    const double box = static_cast<double>(area) / ((maxX - minX + 1) * (maxY - minY + 1));
    return static_cast<float>(std::max(ellipse, box));
}

float shapeLikeness(const ShapeMask& a, const ShapeMask& b) {
    if (a.width != b.width || a.height != b.height || a.on.empty()) return 0.f;
    long both = 0, either = 0;
    for (size_t i = 0; i < a.on.size(); ++i) {
        both += a.on[i] && b.on[i];
        either += a.on[i] || b.on[i];
    }
    return either > 0 ? static_cast<float>(both) / either : 0.f;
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
        if (o.findability < limits.findabilityFloor) {
            fail(who + ": findability " + number(o.findability) + ", below the floor " +
                 number(limits.findabilityFloor));
            continue;
        }
        if (!o.silhouette.on.empty()) {
            const float solidity = shapeSolidity(o.silhouette), plainness = shapePlainness(o.silhouette);
            if (solidity > limits.maxBlobSolidity && plainness > limits.maxPlainness) {
                fail(who + ": its silhouette is a plain blob, disc or box (solidity " + number(solidity) +
                     ", fit to an ellipse or box " + number(plainness) + ")");
                continue;
            }
            for (size_t j = 0; j < i; ++j) {
                const float like = shapeLikeness(o.silhouette, objects[j].silhouette);
                if (like > limits.maxLikeness) {
                    fail(who + ": its silhouette looks like that of \"" + objects[j].id + "\" (likeness " +
                         number(like) + ")");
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

bool auditPack(const std::vector<PackLevel>& levels, std::string* error) {
    std::map<std::string, std::vector<std::string>> uses;
    for (const PackLevel& level : levels) {
        std::set<std::string> seen;
        for (const std::string& e : level.objectEmoji) {
            const std::string n = normalizedEmoji(e);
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
    if (levels.size() >= 3) {
        const size_t third = levels.size() / 3;
        auto mean = [&](size_t from, size_t to) {
            double sum = 0;
            for (size_t i = from; i < to; ++i) sum += levels[i].meanFindability;
            return sum / static_cast<double>(to - from);
        };
        const double first = mean(0, third), middle = mean(third, levels.size() - third),
                     last = mean(levels.size() - third, levels.size());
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
