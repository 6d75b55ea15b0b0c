#include "tools/assetgen/levels/ObjectAuditFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/levels/ObjectArt.h"
#include "tools/assetgen/levels/SceneLight.h"

namespace assetgen::levels {
namespace {

// Mean colour of the picture in a band around a box, scene pixels.
void ringColour(const RgbaImage& picture, const Box& b, int width, double out[3]) {
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = std::max(0, b.y - width); y < std::min(picture.height, b.bottom() + width); ++y) {
        for (int x = std::max(0, b.x - width); x < std::min(picture.width, b.right() + width); ++x) {
            if (x >= b.x && x < b.right() && y >= b.y && y < b.bottom()) continue;
            const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            ++count;
        }
    }
    for (int k = 0; k < 3; ++k) out[k] = count ? sum[k] / count : 128;
}

double largestChannelGap(const double a[3], const double b[3]) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

}  // namespace

ObjectLooks objectLooksOf(const EmojiArt& art) {
    return {fitted(art, kTrayCanvas, kPictureFit), silhouetteShapeOf(art)};
}

void cutAndMeasureObjects(const LevelLayout& layout, const RgbaImage& background, const Difficulty& difficulty,
                          const std::function<std::string(const std::string&)>& kindOfEmoji,
                          const std::vector<ObjectLooks>* looks, std::vector<Piece>* cutObjects,
                          std::vector<RgbaImage>* trays, std::vector<AuditObject>* figures) {
    const FrontCover& cover = *layout.cover;
    for (size_t index = 0; index < layout.objects.size(); ++index) {
        const PlacedObject& o = layout.objects[index];
        const ObjectLooks* made = looks && index < looks->size() ? &(*looks)[index] : nullptr;
        Piece cut;
        cut.image = o.frame;
        cut.left = o.left;
        cut.top = o.top;
        const size_t pixels = static_cast<size_t>(o.frame.width) * o.frame.height;
        std::vector<float> visible(pixels, 1.f);
        for (int y = 0; y < o.frame.height; ++y) {
            for (int x = 0; x < o.frame.width; ++x)
                visible[static_cast<size_t>(y) * o.frame.width + x] = 1.f - cover.at(o.left + x, o.top + y);
        }
        double ring[3];
        ringColour(background, o.frameBox(), 10, ring);
        double before[3] = {0, 0, 0};
        meanColour(o.frame, visible, before);
        // Mild enough that the tray's picture still shows the same colours.
        const double pull = largestChannelGap(ring, before);
        const double amount = std::min(difficulty.light, pull > 0 ? 8.0 / pull : difficulty.light);
        castLight(cut.image, ring, amount);
        double after[3] = {0, 0, 0};
        meanColour(cut.image, visible, after);
        for (size_t i = 0; i < pixels; ++i) {
            uint8_t& a = cut.image.rgba[i * 4 + 3];
            a = static_cast<uint8_t>(std::lround(a * visible[i]));
        }
        // The tray's picture in the light of the spot where the object lies, so that tray and
        // scene agree in colour.
        RgbaImage tray = made ? made->tray : fitted(*o.art, kTrayCanvas, kPictureFit);
        applyLightAt(layout.scene.light, tray, o.left + o.frame.width / 2.0, o.top + o.frame.height / 2.0);
        double whole[3] = {0, 0, 0}, trayMean[3] = {0, 0, 0};
        meanColour(o.frame, {}, whole);
        meanColour(tray, {}, trayMean);

        AuditObject a;
        a.id = o.definition->id;
        a.name = o.definition->name;
        a.emoji = o.definition->emoji;
        a.rect = {static_cast<float>(o.left), static_cast<float>(kSceneHeight - o.top - o.frame.height),
                  static_cast<float>(o.frame.width), static_cast<float>(o.frame.height)};
        a.visibleFraction = 1.f - cover.hidden(o.frame, o.left, o.top);
        a.colourDifference = static_cast<float>(largestChannelGap(before, after) + largestChannelGap(whole, trayMean));
        a.contrast = measureContrast(cut.image, background, o.left, o.top, 8);
        a.contrastProtanopia = measureContrast(cut.image, background, o.left, o.top, 8, ColourVision::Protanopia);
        a.contrastDeuteranopia = measureContrast(cut.image, background, o.left, o.top, 8, ColourVision::Deuteranopia);
        const double reach = 2.5 * std::max(o.frame.width, o.frame.height);
        auto near = [&](const Box& b) {
            const double dx = (b.x + b.w / 2.0) - (o.left + o.frame.width / 2.0);
            const double dy = (b.y + b.h / 2.0) - (o.top + o.frame.height / 2.0);
            const double ratio = static_cast<double>(b.w * b.h) / std::max(1, o.frame.width * o.frame.height);
            return dx * dx + dy * dy < reach * reach && ratio > 0.4 && ratio < 2.5;
        };
        for (const Piece& p : layout.backClutter) a.lookalikes += near(p.box());
        for (const Piece& p : layout.frontClutter) a.lookalikes += near(p.box());
        for (const PlacedObject& other : layout.objects) {
            if (&other != &o) a.lookalikes += near(other.frameBox());
        }
        const Box start = startViewOf16By9();
        const bool inStart = o.left >= start.x && o.top >= start.y && o.left + o.frame.width <= start.right() &&
                             o.top + o.frame.height <= start.bottom();
        a.findability = findability({a.contrast, a.lookalikes, a.visibleFraction, std::min(a.rect.width, a.rect.height),
                                     static_cast<float>(o.angle), inStart});
        a.mayFloat = o.mayFloat;
        a.supported = o.supported;
        a.rotation = static_cast<float>(o.angle);
        a.support = o.support;
        a.reachable = reachableOnShapes(o.frameBox());
        // Things of its kind elsewhere in the scene: other objects, look-alikes and the scenery's own emoji.
        const std::string own = normalizedEmoji(o.definition->emoji);
        auto sameKind = [&](const std::string& emoji, const std::string& kind) {
            return (!o.definition->kind.empty() && kind == o.definition->kind) || normalizedEmoji(emoji) == own;
        };
        for (const PlacedObject& other : layout.objects)
            if (&other != &o && sameKind(other.definition->emoji, other.definition->kind)) ++a.copies;
        for (const std::vector<Piece>* pieces : {&layout.backClutter, &layout.frontClutter})
            for (const Piece& p : *pieces)
                if (!p.emoji.empty() && sameKind(p.emoji, kindOfEmoji ? kindOfEmoji(p.emoji) : std::string()))
                    ++a.copies;
        for (const std::string& e : layout.scene.sceneryEmoji)
            if (sameKind(e, kindOfEmoji ? kindOfEmoji(e) : std::string())) ++a.copies;
        trays->push_back(std::move(tray));
        a.silhouette = made ? made->silhouette : silhouetteShapeOf(*o.art);
        figures->push_back(std::move(a));
        cutObjects->push_back(std::move(cut));
    }
}

}  // namespace assetgen::levels
