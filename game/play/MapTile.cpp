#include "game/play/MapTile.h"

#include <algorithm>

#include "engine/nodes/Label.h"
#include "game/helper/ControlHelper.h"

namespace tarnwick {

MapTile* MapTile::create() { return tw::autoreleaseAfterInit(new MapTile(), &MapTile::init); }

bool MapTile::init() { return tw::Node::init(); }

void MapTile::display() {
    if (gameMode_ != GAME_MODE_WORD) return;
    setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    if (label_) label_->removeFromParentAndCleanup(true);
    label_ = nullptr;
    const int fontSize = ControlHelper::readableFontSize(kFontSize);
    label_ = ControlHelper::getLabel2(kFontFile, displayName_, fontSize);
    if (!label_) return;
    if (cellSize_.width > 0.f) {
        tw::TextFitRule fit;
        fit.maxWidth = std::max(1.f, cellSize_.width - 2.f * kCellMargin);
        fit.maxHeight = std::max(1.f, cellSize_.height - 2.f * kCellMarginAbove);
        // The floor is the same pixel size whatever the size it starts from.
        fit.minScale = kMinFontScale * float(kFontSize) / float(fontSize);
        fit.maxLines = 2;
        label_->setFit(fit);
    }
    const tw::Size size = label_->getContentSize();
    setContentSize(size);
    addChild(label_);
    label_->setPosition(size.width / 2.f, size.height / 2.f);
}

void MapTile::removeSelf() { removeFromParentAndCleanup(true); }

}  // namespace tarnwick
