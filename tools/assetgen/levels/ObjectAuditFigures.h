#pragma once

// Each hidden object as the scene finally shows it, and the audit's figures of it: how much of
// it shows, how it stands out from the scene around it, how far its colours moved from the
// tray picture's, and how many look-alikes of its size lie near it.

#include <vector>

#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/LevelLayout.h"

namespace assetgen::levels {

// For every object of the layout, in order: its frame cut where the front covers it and cast in
// the light around it on `background` (into `cut`), and its figures (into `figures`).
void cutAndMeasureObjects(const LevelLayout& layout, const RgbaImage& background, const Difficulty& difficulty,
                          std::vector<Piece>* cut, std::vector<AuditObject>* figures);

}  // namespace assetgen::levels
