#include "tools/assetgen/levels/LevelAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "tools/assetgen/levels/LevelDefinition.h"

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

bool auditLevel(const std::string& levelName, const std::vector<AuditObject>& objects, const AuditLimits& limits,
                AuditReport* report, std::string* error) {
    AuditReport local;
    AuditReport& r = report ? *report : local;
    r = AuditReport{};
    r.objects = static_cast<int>(objects.size());
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };

    if (r.objects < limits.minObjects || r.objects > limits.maxObjects) {
        return fail("level " + levelName + ": " + std::to_string(r.objects) + " objects, wanted " +
                    std::to_string(limits.minObjects) + " to " + std::to_string(limits.maxObjects));
    }

    std::set<std::string> scenery;
    for (const std::string& e : limits.sceneryEmoji) scenery.insert(normalizedEmoji(e));
    std::set<std::string> ids, names, emoji;
    r.minShorterSide = objects.empty() ? 0.f : 1e9f;
    r.minContrast = objects.empty() ? 0.f : 1e9f;
    for (const AuditObject& o : objects) {
        const std::string who = describe(levelName, o);
        if (!ids.insert(o.id).second) return fail(who + ": the ID is used twice");
        if (!isReadableName(o.name))
            return fail(who + ": the name must be 2-20 letters, spaces or hyphens");
        std::string lower;
        for (char c : o.name) lower += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
        if (!names.insert(lower).second) return fail(who + ": another object has the same name");
        const std::string e = normalizedEmoji(o.emoji);
        if (!emoji.insert(e).second) return fail(who + ": another object shows the same emoji");
        if (scenery.count(e)) return fail(who + ": the scenery draws the same emoji");

        const float shorter = std::min(o.rect.width, o.rect.height);
        r.minShorterSide = std::min(r.minShorterSide, shorter);
        if (shorter < limits.minShorterSide)
            return fail(who + ": " + number(shorter) + " points on its shorter side, below " + number(limits.minShorterSide));

        const float left = limits.sideMargin, right = limits.sceneWidth - limits.sideMargin;
        if (o.rect.x < left || o.rect.x + o.rect.width > right || o.rect.y < 0 ||
            o.rect.y + o.rect.height > limits.sceneHeight)
            return fail(who + ": lies outside the part of the picture every screen shows");
        if (intersectionArea(o.rect, limits.trayBar) > 0) return fail(who + ": lies under the tray bar");

        if (!o.mayFloat && !o.supported) ++r.unsupported;
        r.minContrast = std::min(r.minContrast, o.contrast);
        if (o.contrast < limits.contrastFloor)
            return fail(who + ": contrast " + number(o.contrast) + " against the scene, below the floor " +
                        number(limits.contrastFloor));
    }

    // Later objects are drawn over earlier ones.
    for (size_t i = 0; i < objects.size(); ++i) {
        const float area = objects[i].rect.width * objects[i].rect.height;
        float covered = 0;
        for (size_t j = 0; j < objects.size(); ++j) {
            if (j == i) continue;
            const float overlap = intersectionArea(objects[i].rect, objects[j].rect);
            if (overlap <= 0) continue;
            if (j > i) {
                covered += overlap;
                ++r.overlappingPairs;
            }
        }
        const float fraction = area > 0 ? std::min(1.f, covered / area) : 1.f;
        r.maxCoveredFraction = std::max(r.maxCoveredFraction, fraction);
        if (fraction > limits.maxCoveredFraction)
            return fail(describe(levelName, objects[i]) + ": " + number(fraction * 100.f) +
                        "% of it is covered by other objects");
    }
    return true;
}

}  // namespace assetgen::levels
