/*
 * Turns a word into a label and sizes the node to match it, so the entry can be measured by its
 * content size.
 */
#include "game/play/MapTile.h"

#include "engine/nodes/Label.h"
#include "game/helper/ControlHelper.h"

namespace tarnwick {

MapTile* MapTile::create() { return tw::autoreleaseAfterInit(new MapTile(), &MapTile::init); }

bool MapTile::init() { return tw::Node::init(); }

void MapTile::display() {
    if (gameMode_ != GAME_MODE_WORD) return;
    setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    // A repeated call replaces the old label; if no new one can be made, the node keeps its
    // previous size.
    if (label_) label_->removeFromParentAndCleanup(true);
    label_ = ControlHelper::getLabel2(kFontFile, displayName_, kFontSize);
    if (!label_) return;
    const tw::Size size = label_->getContentSize();
    setContentSize(size);
    addChild(label_);
    label_->setPosition(size.width / 2.f, size.height / 2.f);
}

void MapTile::removeSelf() { removeFromParentAndCleanup(true); }

}  // namespace tarnwick
