#pragma once

// Each hidden object as the scene finally shows it, and the audit's figures of it: how much of
// it shows, how it stands out from the scene around it, how far its colours moved from the
// tray picture's, and how many look-alikes of its size lie near it.

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/LevelLayout.h"

namespace assetgen::levels {

// The looks of the object the emoji shows.
ObjectLooks objectLooksOf(const EmojiArt& art);

// For every object of the layout, in order: its frame cut where the front covers it and cast in
// the light around it on `background` (into `cut`), its tray picture in the light where it lies
// (into `trays`), and its figures (into `figures`). `kindOfEmoji`, when set, tells the kind of a
// look-alike's or the scenery's emoji, so that copies of an object's kind are counted. `looks`,
// when set, holds the objects' looks in the same order (objectLooksOf), made beforehand.
void cutAndMeasureObjects(const LevelLayout& layout, const RgbaImage& background, const Difficulty& difficulty,
                          const std::function<std::string(const std::string&)>& kindOfEmoji,
                          const std::vector<ObjectLooks>* looks, std::vector<Piece>* cut, std::vector<RgbaImage>* trays,
                          std::vector<AuditObject>* figures);

}  // namespace assetgen::levels
