#include "game/widgets/ControlsLegend.h"

#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/DataManager.h"
#include "game/helper/ControlHelper.h"

namespace tarnwick {

ControlsLegend* ControlsLegend::create(std::vector<Entry> entries) {
    return tw::autoreleaseAfterInit(new ControlsLegend(), &ControlsLegend::initWithEntries, std::move(entries));
}

bool ControlsLegend::initWithEntries(std::vector<Entry> entries) {
    if (!tw::Node::init()) return false;
    setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    entries_ = std::move(entries);
    tw::NotificationCenter::instance().addObserver(this, FocusNavigator::kDeviceNotification,
                                                   [this](tw::Ref*) { refresh(); });
    refresh();
    return true;
}

ControlsLegend::~ControlsLegend() { tw::NotificationCenter::instance().removeAllObservers(this); }

void ControlsLegend::setEntries(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    refresh();
}

void ControlsLegend::refresh() {
    removeAllChildrenWithCleanup(true);
    shown_ = FocusNavigator::currentDevice();
    setVisible(shown_ != FocusNavigator::Device::Pointer);
    setContentSize(tw::Size::ZERO);
    if (shown_ == FocusNavigator::Device::Pointer) return;
    const bool pad = shown_ == FocusNavigator::Device::Controller;
    FocusNavigator::loadControlsSheet();
    TextTable& messages = DataManager::getInstance()->getMessages();

    // The pictures and words first, to measure the row.
    struct Item {
        tw::Sprite* glyph;
        tw::Label* words;
    };
    std::vector<Item> items;
    float width = 0.f, height = kGlyphHeight;
    for (const Entry& entry : entries_) {
        const char* frame = pad ? entry.padFrame : entry.keyFrame;
        if (!frame) continue;
        tw::Sprite* glyph = tw::SpriteFrameCache::instance().getSpriteFrameByName(frame)
                                ? tw::Sprite::createWithSpriteFrameName(frame)
                                : nullptr;
        tw::Label* words = ControlHelper::getLabel(kFont, messages[entry.messageId], kFontSize);
        if (!glyph && !words) continue;
        if (glyph && glyph->getContentSize().height > 0.f)
            glyph->setScale(kGlyphHeight / glyph->getContentSize().height);
        if (!items.empty()) width += kSpacing;
        if (glyph) width += glyph->getContentSize().width * glyph->getScale();
        if (glyph && words) width += kGap;
        if (words) {
            width += words->getContentSize().width;
            height = std::max(height, words->getContentSize().height);
        }
        items.push_back({glyph, words});
    }
    if (items.empty()) return;
    const tw::Size size(width + 2.f * kPadding, height + 2.f * kPadding);
    setContentSize(size);
    // A row longer than the screen is wide (some languages say it in more letters) is drawn smaller.
    const float room = tw::Engine::instance()->getVisibleSize().width - 2.f * kScreenMargin;
    setScale(size.width > room && size.width > 0.f ? room / size.width : 1.f);
    if (tw::ColorLayer* strip = tw::ColorLayer::create(tw::Color4B{8, 14, 20, 255}, size.width, size.height))
        addChild(strip, -1);
    float x = kPadding;
    const float y = size.height / 2.f;
    for (const Item& item : items) {
        if (x > kPadding) x += kSpacing;
        if (item.glyph) {
            const float w = item.glyph->getContentSize().width * item.glyph->getScale();
            addChild(item.glyph);
            item.glyph->setPosition(x + w / 2.f, y);
            x += w;
            if (item.words) x += kGap;
        }
        if (item.words) {
            const float w = item.words->getContentSize().width;
            addChild(item.words);
            item.words->setPosition(x + w / 2.f, y);
            x += w;
        }
    }
}

}  // namespace tarnwick
