#include "host/EngineGallery.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/nodes/ButtonGroup.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleEmitter.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/nodes/TmxMap.h"

namespace tarnwick {

namespace {

constexpr const char* kFont = "fonts/Lucida Bright.ttf";
constexpr const char* kSystemFont = "Arial";
constexpr const char* kHomeSheet = "load-home.plist";
constexpr const char* kInGameSheet = "in-game.plist";
// The pictures with words in them (the logo, the buttons) have a sheet of their own.
constexpr const char* kCaptionSheet = "captions.plist";
constexpr const char* kInGameTexture = "in-game.pvr.ccz";
constexpr const char* kLevelSheet = "level01/01_picture.plist";
constexpr const char* kLevelTexture = "level01/01_picture.pvr.ccz";
constexpr const char* kParticles = "particles/hint.plist";
constexpr const char* kMap = "home.tmx";

// The grid: 4 columns by 3 rows of cells under a title bar.
constexpr float kCellW = 250.f, kCellH = 230.f, kGap = 6.f, kTop = 50.f;
constexpr float kInnerW = kCellW - 20.f, kInnerH = kCellH - 44.f;

tw::Rect cellRect(int index) {
    const int column = index % 4, row = index / 4;
    const float x = kGap + column * (kCellW + kGap);
    const float top = EngineGallery::kDesignSize.height - kTop - row * (kCellH + kGap);
    return tw::Rect(x, top - kCellH, kCellW, kCellH);
}

// The part of a cell under its caption, where the sample goes.
tw::Rect innerRect(const tw::Rect& cell) {
    return tw::Rect(cell.getMinX() + 10.f, cell.getMinY() + 8.f, kInnerW, kInnerH);
}

// Scales a node of the given content size to fit the box and centres it there.
void fitInto(tw::Node* node, const tw::Rect& box, float maxScale = 1.f) {
    const tw::Size size = node->getContentSize();
    float scale = maxScale;
    if (size.width > 0.f && size.height > 0.f) {
        scale = std::min({maxScale, box.size.width / size.width, box.size.height / size.height});
    }
    node->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    node->setScale(scale);
    node->setPosition(box.getMidX(), box.getMidY());
}

tw::Label* caption(const std::string& text, float size = 17.f) {
    tw::Label* label = tw::Label::createWithSystemFont(text, kSystemFont, size);
    if (label) label->setTextColor(tw::Color4B{235, 235, 220, 255});
    return label;
}

class Gallery {
public:
    explicit Gallery(tw::Scene* scene) : scene_(scene) {}

    void build() {
        scene_->addChild(tw::ColorLayer::create(tw::Color4B{28, 32, 44, 255}), -10);
        if (tw::Label* title = caption("Tarnwick engine gallery", 26.f)) {
            title->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
            title->setPosition(EngineGallery::kDesignSize.width / 2.f, EngineGallery::kDesignSize.height - 25.f);
            scene_->addChild(title);
        }
        tw::SpriteFrameCache& frames = tw::SpriteFrameCache::instance();
        homeSheet_ = frames.addSpriteFramesWithFile(kHomeSheet) && frames.addSpriteFramesWithFile(kCaptionSheet);
        inGameSheet_ = frames.addSpriteFramesWithFile(kInGameSheet);
        levelSheet_ = frames.addSpriteFramesWithFile(kLevelSheet);

        cell("Sprite (sheet frame)", [&](const tw::Rect& box) { return sheetSprite(box); });
        cell("Sprite (.pvr.ccz texture)", [&](const tw::Rect& box) { return pvrSprite(box); });
        cell("SpriteBatch (one draw)", [&](const tw::Rect& box) { return batch(box); });
        cell("ColorLayer", [&](const tw::Rect& box) { return colourLayers(box); });
        cell("Label (two fonts)", [&](const tw::Rect& box) { return labels(box); });
        cell("ProgressBar", [&](const tw::Rect& box) { return progressBars(box); });
        cell("ScrollView (clipped)", [&](const tw::Rect& box) { return scrollView(box); });
        cell("ParticleEmitter", [&](const tw::Rect& box) { return particles(box); });
        cell("ButtonGroup", [&](const tw::Rect& box) { return buttons(box); });
        cell("TmxMap (objects marked)", [&](const tw::Rect& box) { return tmxMap(box); });
        cell("Node transforms", [&](const tw::Rect& box) { return transforms(box); });
        cell("Opacity cascade", [&](const tw::Rect& box) { return opacity(box); });
    }

private:
    // A cell: panel, caption, and the sample (or a note saying which asset is missing).
    void cell(const std::string& title, const std::function<std::string(const tw::Rect&)>& fill) {
        const tw::Rect rect = cellRect(index_++);
        tw::ColorLayer* panel = tw::ColorLayer::create(tw::Color4B{48, 56, 74, 255}, rect.size.width, rect.size.height);
        panel->setPosition(rect.origin);
        scene_->addChild(panel, -5);
        const std::string missing = fill(innerRect(rect));
        if (tw::Label* label = caption(missing.empty() ? title : title + ": " + missing + " missing")) {
            label->setAnchorPoint(tw::Vec2(0.f, 1.f));
            label->setPosition(rect.getMinX() + 10.f, rect.getMaxY() - 8.f);
            scene_->addChild(label, 5);
        }
    }

    tw::Sprite* frameSprite(const std::string& name) { return tw::Sprite::createWithSpriteFrameName(name); }

    std::string sheetSprite(const tw::Rect& box) {
        tw::Sprite* logo = homeSheet_ ? frameSprite("ui01_logo.png") : nullptr;
        if (!logo) return kHomeSheet;
        fitInto(logo, box);
        scene_->addChild(logo);
        return "";
    }

    std::string pvrSprite(const tw::Rect& box) {
        tw::Sprite* atlas = tw::Sprite::create(kInGameTexture);
        if (!atlas) return kInGameTexture;
        // A checker shows the atlas's transparent parts.
        for (int i = 0; i < 2; ++i) {
            auto* stripe = tw::ColorLayer::create(tw::Color4B{70, 78, 96, 255}, box.size.width / 2.f, box.size.height);
            stripe->setPosition(box.getMinX() + i * box.size.width / 2.f, box.getMinY());
            if (i == 1) stripe->setColor(tw::Color3B{90, 98, 118});
            scene_->addChild(stripe, -1);
        }
        fitInto(atlas, box);
        scene_->addChild(atlas);
        return "";
    }

    std::string batch(const tw::Rect& box) {
        if (!levelSheet_) return kLevelSheet;
        tw::SpriteBatch* batch = tw::SpriteBatch::create(kLevelTexture);
        auto xml = tw::FileUtils::instance().getStringFromFile(kLevelSheet);
        if (!batch || !xml) return kLevelTexture;
        auto sheet = tw::parseSpriteSheet(*xml, kLevelSheet);
        if (!sheet.ok()) return kLevelSheet;
        const auto& infos = sheet.value().frames;
        const int count = std::min<int>(12, int(infos.size()));
        const float cellSide = box.size.width / 4.f;
        for (int i = 0; i < count; ++i) {
            tw::Sprite* s = frameSprite(infos[size_t(i)].name);
            if (!s) continue;
            const tw::Rect slot(box.getMinX() + (i % 4) * cellSide,
                                box.getMaxY() - (i / 4 + 1) * (box.size.height / 3.f), cellSide, box.size.height / 3.f);
            fitInto(s, tw::Rect(slot.origin.x + 3, slot.origin.y + 3, slot.size.width - 6, slot.size.height - 6), 2.f);
            batch->addChild(s);
        }
        scene_->addChild(batch);
        return "";
    }

    std::string colourLayers(const tw::Rect& box) {
        const tw::Color4B colours[] = {{220, 60, 60, 255}, {60, 180, 90, 190}, {70, 110, 230, 150}};
        for (int i = 0; i < 3; ++i) {
            auto* layer = tw::ColorLayer::create(colours[i], 110.f, 90.f);
            layer->setPosition(box.getMinX() + 15.f + i * 50.f, box.getMinY() + 15.f + i * 35.f);
            scene_->addChild(layer);
        }
        return "";
    }

    std::string labels(const tw::Rect& box) {
        tw::Label* serif = tw::Label::createWithTTF("Lucida Bright: 0123\nThe quick brown fox", kFont, 20.f,
                                                    tw::Size(box.size.width, 0.f), tw::TextHAlignment::Center);
        tw::Label* sans = tw::Label::createWithSystemFont("Arial: jumps over\nthe lazy dog 01:59", kSystemFont, 20.f);
        if (!serif || !sans) return "fonts";
        serif->setTextColor(tw::Color4B{255, 220, 140, 255});
        serif->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
        serif->setPosition(box.getMidX(), box.getMinY() + box.size.height * 0.72f);
        sans->setTextColor(tw::Color4B{160, 220, 255, 255});
        sans->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
        sans->setPosition(box.getMidX(), box.getMinY() + box.size.height * 0.28f);
        scene_->addChild(serif);
        scene_->addChild(sans);
        return "";
    }

    std::string progressBars(const tw::Rect& box) {
        if (!homeSheet_) return kHomeSheet;
        const float percents[] = {25.f, 60.f, 100.f};
        for (int i = 0; i < 3; ++i) {
            tw::Sprite* back = frameSprite("ui09_bar_bg.png");
            tw::Sprite* fill = frameSprite("ui09_bar.png");
            if (!back || !fill) return "ui09_bar.png";
            tw::ProgressBar* bar = tw::ProgressBar::create(fill);
            bar->setPercentage(percents[i]);
            const tw::Rect slot(box.getMinX(), box.getMaxY() - (i + 1) * box.size.height / 3.f, box.size.width,
                                box.size.height / 3.f);
            fitInto(back, slot);
            fitInto(bar, slot);
            scene_->addChild(back);
            scene_->addChild(bar, 1);
        }
        return "";
    }

    std::string scrollView(const tw::Rect& box) {
        if (!levelSheet_) return kLevelSheet;
        auto xml = tw::FileUtils::instance().getStringFromFile(kLevelSheet);
        auto sheet = xml ? tw::parseSpriteSheet(*xml, kLevelSheet) : tw::parseSpriteSheet("", kLevelSheet);
        if (!sheet.ok()) return kLevelSheet;
        const tw::Size view(box.size.width - 40.f, box.size.height - 30.f);
        tw::ScrollView* scroll = tw::ScrollView::create(view);
        scroll->setDirection(tw::ScrollView::Direction::Horizontal);
        const auto& infos = sheet.value().frames;
        const int count = std::min<int>(10, int(infos.size()));
        const float step = view.height * 0.55f;
        scroll->setContentSize(tw::Size(step * float(count), view.height));
        auto* backdrop = tw::ColorLayer::create(tw::Color4B{240, 230, 200, 255}, step * float(count), view.height);
        scroll->addChild(backdrop, -1);
        for (int i = 0; i < count; ++i) {
            tw::Sprite* s = frameSprite(infos[size_t(20 + i) % infos.size()].name);
            if (!s) continue;
            fitInto(s, tw::Rect(i * step + 6.f, 6.f, step - 12.f, view.height - 12.f), 2.f);
            scroll->addChild(s);
        }
        // Scrolled part-way, so the clip shows on both sides.
        scroll->setContentOffset(tw::Vec2(-step * 1.5f, 0.f));
        scroll->setPosition(box.getMinX() + 20.f, box.getMinY() + 15.f);
        // A frame drawn around the view makes the clipping edge visible.
        auto* edge = tw::ColorLayer::create(tw::Color4B{250, 200, 60, 255}, view.width + 6.f, view.height + 6.f);
        edge->setPosition(box.getMinX() + 17.f, box.getMinY() + 12.f);
        scene_->addChild(edge);
        scene_->addChild(scroll, 1);
        return "";
    }

    std::string particles(const tw::Rect& box) {
        tw::ParticleEmitter* loaded = tw::ParticleEmitter::create(kParticles);
        if (!loaded) return kParticles;
        // The game's effects are short bursts; the gallery keeps this one going.
        tw::ParticleConfig config = loaded->getConfig();
        config.duration = -1.f;
        tw::ParticleEmitter* emitter = tw::ParticleEmitter::createWithConfig(config, loaded->getTexture());
        if (!emitter) return kParticles;
        // Particles live in the emitter's parent's space: a scaled holder keeps them in the cell.
        tw::Node* holder = tw::Node::create();
        holder->setPosition(box.getMidX(), box.getMidY());
        holder->setScale(0.45f);
        holder->addChild(emitter);
        scene_->addChild(holder, 1);
        return "";
    }

    std::string buttons(const tw::Rect& box) {
        if (!homeSheet_ || !inGameSheet_) return kInGameSheet;
        tw::Label* counter = caption("taps: 0", 18.f);
        counter->setName(EngineGallery::kTapCounterName);
        counter->setAnchorPoint(tw::Vec2(0.5f, 0.f));
        counter->setPosition(box.getMidX(), box.getMinY());
        scene_->addChild(counter, 2);
        auto taps = std::make_shared<int>(0);
        auto make = [&](const char* normal, const char* pressed) -> tw::PictureButton* {
            tw::Sprite* n = frameSprite(normal);
            tw::Sprite* p = frameSprite(pressed);
            if (!n || !p) return nullptr;
            return tw::PictureButton::create(
                n, p, nullptr, [counter, taps](tw::Ref*) { counter->setString("taps: " + std::to_string(++*taps)); });
        };
        tw::PictureButton* play = make("ui06_play.png", "ui06_play_h.png");
        tw::PictureButton* settings = make("ui06_settings.png", "ui06_settings_h.png");
        if (!play || !settings) return "ui06_play.png";
        tw::ButtonGroup* group = tw::ButtonGroup::createWithArray({play, settings});
        group->setPosition(tw::Vec2::ZERO);
        const tw::Rect top(box.getMinX(), box.getMinY() + 24.f, box.size.width / 2.f, box.size.height - 24.f);
        const tw::Rect right(box.getMidX(), box.getMinY() + 24.f, box.size.width / 2.f, box.size.height - 24.f);
        fitInto(play, top);
        fitInto(settings, right);
        // The second button shows its pressed picture, so both pictures of a button are seen.
        settings->selected();
        scene_->addChild(group, 1);
        return "";
    }

    std::string tmxMap(const tw::Rect& box) {
        tw::TmxMap* map = tw::TmxMap::create(kMap);
        if (!map) return kMap;
        auto* sky = tw::ColorLayer::create(tw::Color4B{90, 120, 160, 255}, map->getContentSize().width,
                                           map->getContentSize().height);
        map->addChild(sky, -1);
        // The layout maps hold named points and boxes; each is marked where it lies.
        const tw::Color4B marks[] = {{255, 210, 80, 110}, {120, 230, 140, 150}, {250, 120, 160, 150}};
        int markIndex = 0;
        for (const auto& group : map->getObjectGroups()) {
            for (const tw::Value& object : group->getObjects()) {
                const tw::ValueMap& o = object.asValueMap();
                auto number = [&](const char* key) {
                    auto it = o.find(key);
                    return it == o.end() ? 0.f : it->second.asFloat();
                };
                const float w = std::max(number("width"), 24.f), h = std::max(number("height"), 24.f);
                auto* mark = tw::ColorLayer::create(marks[markIndex++ % 3], w, h);
                mark->setPosition(number("x"), number("y"));
                map->addChild(mark, 1);
            }
        }
        fitInto(map, box);
        scene_->addChild(map);
        return "";
    }

    std::string transforms(const tw::Rect& box) {
        if (!inGameSheet_) return kInGameSheet;
        const float angles[] = {0.f, 30.f, -45.f, 90.f};
        const float scales[] = {1.f, 0.8f, 1.2f, 0.6f};
        for (int i = 0; i < 4; ++i) {
            tw::Sprite* s = frameSprite("ui04_hint.png");
            if (!s) return "ui04_hint.png";
            const tw::Rect slot(box.getMinX() + (i % 2) * box.size.width / 2.f,
                                box.getMinY() + (i / 2) * box.size.height / 2.f, box.size.width / 2.f,
                                box.size.height / 2.f);
            fitInto(s, slot);
            s->setScale(s->getScale() * scales[i]);
            s->setRotation(angles[i]);
            if (i == 3) s->setFlippedX(true);
            scene_->addChild(s);
        }
        return "";
    }

    std::string opacity(const tw::Rect& box) {
        if (!inGameSheet_) return kInGameSheet;
        const uint8_t levels[] = {255, 170, 85};
        for (int i = 0; i < 3; ++i) {
            tw::Node* holder = tw::Node::create();
            holder->setCascadeOpacityEnabled(true);
            holder->setOpacity(levels[i]);
            tw::Sprite* s = frameSprite("ui05_game_complete.png");
            if (!s) return "ui05_game_complete.png";
            const tw::Rect slot(box.getMinX(), box.getMaxY() - (i + 1) * box.size.height / 3.f, box.size.width,
                                box.size.height / 3.f);
            fitInto(s, slot);
            holder->addChild(s);
            scene_->addChild(holder);
        }
        return "";
    }

    tw::Scene* scene_;
    int index_ = 0;
    bool homeSheet_ = false, inGameSheet_ = false, levelSheet_ = false;
};

}  // namespace

tw::Scene* EngineGallery::createScene(std::string& error) {
    tw::Scene* scene = tw::Scene::create();
    if (!scene) {
        error = "cannot create the gallery scene";
        return nullptr;
    }
    // The pack keeps its screens and levels in these folders.
    tw::FileUtils::instance().setSearchPaths({"ui-1024X768", "ui-1024X768/maps", "ui-1024X768/tmx"});
    Gallery(scene).build();
    return scene;
}

}  // namespace tarnwick
