#pragma once

// The look-alikes a layout strews: which emoji may be drawn (the scene's own, topped up with
// general ones, never a hidden object's), each a few times at most, so that no one of them
// turns into a pattern the eye learns to skip.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/Difficulty.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/KindCatalogue.h"
#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/levels/ScenePainter.h"

namespace assetgen::levels {

// The scene's look-alike emoji less the level's objects, topped up from `fallback` for scenes
// that name too few. With a catalogue, no look-alike is of an object's kind either (an emoji
// without a row is compared as itself).
std::vector<std::string> clutterPool(const SceneArt& scene, const LevelDefinition& level,
                                     const std::vector<std::string>& fallback, const KindCatalogue* kinds = nullptr);

// General look-alikes that fit any scene.
const std::vector<std::string>& fallbackClutter();

class ClutterBag {
public:
    // `sizeFactor`, when given, holds per pool emoji how much larger or smaller than an everyday
    // thing it is drawn (its real size; 1 for each when empty), and `rests` how it can be set in
    // a scene, as the kind catalogue writes it (empty: anyhow).
    ClutterBag(std::vector<std::string> pool, int wanted, std::vector<double> sizeFactor = {},
               std::vector<std::string> rests = {});

    bool empty() const { return pool_.empty(); }

    // A look-alike at its real size beside the objects (times `scale`); false when the bag is
    // spent or the emoji cannot be drawn. `which` names the emoji for use().
    bool draw(EmojiCache& cache, const Difficulty& difficulty, Rng& rng, RgbaImage* image, size_t* which,
              double scale = 1.0);
    // As draw(), but of the few emoji tried the one whose mean colour lies closest to `colour`
    // (0-255 per channel): a confuser for an object of that colour.
    bool drawLike(EmojiCache& cache, const double colour[3], const Difficulty& difficulty, Rng& rng, RgbaImage* image,
                  size_t* which, double scale = 1.0);
    // Counts a drawn look-alike as strewn.
    void use(size_t which) { ++uses_[which]; }
    const std::string& emoji(size_t which) const { return pool_[which]; }
    // Whether the emoji may hang in a hang zone, and whether it may be in the air.
    bool mayHang(size_t which) const {
        return rests_[which].empty() || rests_[which].find("hang") != std::string::npos;
    }
    bool mayFly(size_t which) const {
        return rests_[which].find("fly") != std::string::npos || rests_[which].find("float") != std::string::npos;
    }

private:
    bool drawEmoji(EmojiCache& cache, size_t which, const Difficulty& difficulty, Rng& rng, RgbaImage* image,
                   double scale);
    std::vector<size_t> open() const;
    // The emoji's mean colour, worked out the first time it is asked for; nullptr when it cannot
    // be drawn.
    const double* meanOf(EmojiCache& cache, size_t which);

    struct Mean {
        bool known = false, drawable = false;
        double rgb[3] = {0, 0, 0};
    };

    std::vector<std::string> pool_;
    std::vector<int> uses_;
    std::vector<double> sizeFactor_;
    std::vector<std::string> rests_;
    std::vector<Mean> means_;
    int cap_;
};

}  // namespace assetgen::levels
