#pragma once

// The fairness audit of a generated level: every object can be seen at base scale on every
// screen shape, is big enough to tap, shows the same colours in the scene and in the tray,
// is hidden but never more than half hidden, stands out from its surroundings enough to be
// found, has a word-mode name that is its own and a silhouette unlike a plain blob and unlike
// its neighbours in the list. Rectangles are in design points, origin bottom-left, y up (the
// same space as trayBarDesignRect()).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/DesignGeometry.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/levels/KindCatalogue.h"

namespace assetgen::levels {

// The opaque pixels of a silhouette picture: 1 where its shape is; and where it draws lines
// inside the shape (0-1 per pixel; empty: none).
struct ShapeMask {
    int width = 0, height = 0;
    std::vector<uint8_t> on;
    std::vector<float> lines;
};

// Whose eyes a colour is seen with: normal vision, or a red (protanopia) or green (deuteranopia)
// cone missing.
enum class ColourVision { Normal, Protanopia, Deuteranopia };

struct AuditObject {
    std::string id;
    std::string name;
    std::string emoji;                 // as authored; compared without variation selectors
    DesignRect rect;                   // where the object's frame lies on the scene
    float contrast = 1.f;              // measureContrast() of its visible pixels against the scene
    float contrastProtanopia = 1.f;    // the same, both seen as with protanopia
    float contrastDeuteranopia = 1.f;  // and as with deuteranopia
    float visibleFraction = 1.f;       // share of its own opacity not hidden by scenery in front of it
    float colourDifference = 0;        // largest channel difference (0-255) between scene and tray means
    int lookalikes = 0;                // painted items and other objects of its size close to it
    float findability = 1.f;           // findability() of the above
    bool mayFloat = false;             // flies or hangs in the air, or floats under water or in space
    bool supported = true;             // rests on a surface of the scene or hangs in one of its hang zones
    float rotation = 0;                // degrees it is turned from upright, clockwise (-180..180)
    int copies = 0;                    // other things of its kind in the scene, painted or tappable
    std::string support;  // what holds it ("a shelf", "the floor", "in a basket", "floats"); empty: nothing
    // Whether it can be panned wholly above the tray at base scale, per supported screen shape.
    std::vector<std::pair<std::string, bool>> reachable;
    ShapeMask silhouette;   // empty: the silhouette checks are skipped
    std::string kind;       // its kind in the catalogue (kinds.csv), empty when it has no row
    bool inPlaces = false;  // one of its kind's places is one of the level's
};

struct AuditLimits {
    int minObjects = 40;
    int maxObjects = 48;
    float minShorterSide = 20.f;  // design points at base scale; twice that at full zoom
    float maxShorterSide = 64.f;
    float minVisibleFraction = 0.4f;
    // The level's medians, where set (0: no rule): how large its objects are drawn, how much of
    // them shows, and the share turned by at least `turnedAngle` degrees.
    float medianShorterSideMin = 0.f;
    float medianShorterSideMax = 0.f;
    float medianVisibleMax = 0.f;
    float turnedShareFloor = 0.f;
    float turnedAngle = 15.f;
    float maxColourDifference = 12.f;
    float contrastFloor = 0.12f;
    float colourVisionFloor = 0.f;    // the floor under protanopia and deuteranopia too (0: not asked)
    float findabilityFloor = 0.002f;  // the lowest first-glance chance an object may have
    int minClutter = 100;
    // From some level on, this share of the objects must be hidden by the scenery in front
    // of them by at least `occludedMin` of their area (0: no such rule).
    float occludedShareFloor = 0.f;
    float occludedMin = 0.1f;
    // A silhouette above both, with fewer inner lines than minBlobDetail, reads as a plain disc,
    // ellipse, bar or box: it has nothing to recognise.
    float maxBlobSolidity = 0.86f;
    float maxPlainness = 0.85f;
    float minBlobDetail = 0.1f;
    // Two silhouettes of one level read as the same shape above maxLikeness, or when one is the
    // other turned or mirrored: above maxTurnedLikeness with moments closer than minMomentDistance.
    float maxLikeness = 0.88f;
    float maxTurnedLikeness = 0.9f;
    float minMomentDistance = 0.5f;
    std::vector<std::string> sceneryEmoji;  // drawn into the picture; never a hidden object's
};

struct AuditReport {
    int objects = 0;
    int clutter = 0;
    float minShorterSide = 0;
    float minContrast = 0;
    float minVisibleFraction = 1;
    float maxColourDifference = 0;
    float occludedShare = 0;  // of the objects hidden by at least occludedMin
    float meanFindability = 0;
    int unsupported = 0;  // objects in mid-air that should rest on something or hang
    float medianShorterSide = 0;
    float medianVisibleFraction = 1;
    float turnedShare = 0;  // of the objects turned by the limits' turnedAngle or more
};

// true when the level keeps every rule; otherwise false with a message naming the level and
// the object. The report is filled either way, as far as the audit got.
bool auditLevel(const std::string& levelName, const std::vector<AuditObject>& objects, int clutterCount,
                const AuditLimits& limits, AuditReport* report, std::string* error);

// A name shown in the word mode: letters, spaces and hyphens, 2-20 characters, no space at
// either end and no two spaces in a row.
bool isReadableName(const std::string& name);

// Two names a player could mix up in the word mode: equal, or one inside the other, ignoring case.
bool namesCollide(const std::string& a, const std::string& b);

// How well an object stands out from the picture around it: the mean colour distance (0-1)
// between the object's opaque pixels and the mean colour of a band of the scene `ringWidth`
// pixels wide around the object's frame at (left, top) (scene pixels, y down). Pixels count
// by their opacity, so a faded side counts less.
// With another `vision`, both are first seen as with it (simulateColourVision).
float measureContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth = 6,
                      ColourVision vision = ColourVision::Normal);
// The lower of measureContrast() as seen with protanopia and with deuteranopia.
float colourVisionContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth);
// The lowest of measureContrast() with normal vision and, when `colourVision` is set, with
// protanopia and with deuteranopia.
float worstContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth,
                    bool colourVision);
// A scene's colours summed over any box in constant time (summed-area tables, one per way of
// seeing it), for measuring many frames against one scene: placing an object tries hundreds of
// spots on the same painted scene. The scene must outlive it.
class ContrastGround {
public:
    // With `colourVision`, the scene is also summed as seen with protanopia and deuteranopia.
    ContrastGround(const RgbaImage& scene, bool colourVision);
    const RgbaImage& scene() const { return scene_; }
    // The colour sums of the box [x0, x1) x [y0, y1) of the scene as seen with `vision`; false
    // when that vision was not summed.
    bool boxSums(ColourVision vision, int x0, int y0, int x1, int y1, double sums[3]) const;

private:
    const RgbaImage& scene_;
    std::vector<uint32_t> tables_[3];  // per vision: (width + 1) x (height + 1) entries of three sums
};
// measureContrast() and colourVisionContrast() against the ground's scene: the same figures.
float measureContrast(const RgbaImage& object, const ContrastGround& ground, int left, int top, int ringWidth = 6,
                      ColourVision vision = ColourVision::Normal);
float colourVisionContrast(const RgbaImage& object, const ContrastGround& ground, int left, int top, int ringWidth);
// An sRGB colour as a person with that vision sees it: Machado, Oliveira and Fernandes (2009)
// at full severity, applied in linear RGB.
void simulateColourVision(ColourVision vision, uint8_t rgb[3]);

// The shape's area over the area of its convex hull (1 for a disc or a box, low for a key).
float shapeSolidity(const ShapeMask& mask);
// How closely the shape fills the ellipse or the box of its own spread, along its main axis
// (1: exactly; a bar at a slant is as plain as an upright one).
float shapePlainness(const ShapeMask& mask);
// Overlap of two shapes over their union once both are centred and scaled to the same spread,
// upright as the tray shows them (1: the same shape, whatever its size).
float shapeLikeness(const ShapeMask& a, const ShapeMask& b);
// The same, with both laid along their main axes and the second one also turned half round and
// mirrored, the best of these: a shape that is another one turned or mirrored.
float shapeTurnedLikeness(const ShapeMask& a, const ShapeMask& b);
// The distance of two shapes' moment invariants (Hu's first four, log scale; 0: alike), which
// no move, scale, turn or mirror changes.
float shapeMomentDistance(const ShapeMask& a, const ShapeMask& b);

// The opaque pixels (alpha at least half) of a picture.
ShapeMask shapeOf(const RgbaImage& image);
// How much the lines inside the shape tell beyond its outline: their length over the outline's
// (0: a bare shape; a ball with its seams drawn about 0.5).
float shapeDetail(const ShapeMask& mask);

// What an object shows a searching eye, for findability().
struct SearchCues {
    float contrast = 1.f;         // measureContrast() against the scene around it
    int lookalikes = 0;           // things of its size close by
    float visibleFraction = 1.f;  // share of it in view
    float shorterSide = 40.f;     // design points at base scale
    float rotation = 0.f;         // degrees from upright, either way
    bool inStartView = true;      // within what a 16:9 screen shows at the start, above the tray
};

// The chance (0-1) that a player who has learnt the targets from the tray sees this one at the
// first glance at the start view. Fitted (logistic) to 288 targets of 18 levels in blind
// first-glance tests: what shows of it and its size count most, then how far it is turned,
// whether the start view holds it at all, the look-alikes beside it and, least, its contrast.
float findability(const SearchCues& cues);

// One level's figures, for the checks that span the pack.
struct PackLevel {
    std::string resid;
    std::vector<std::string> objectEmoji;
    float meanFindability = 0;
};
// No emoji is an object in more than two levels, and levels grow harder in catalogue order:
// the mean findability of each third of the pack is below that of the third before it.
bool auditPack(const std::vector<PackLevel>& levels, std::string* error);

// One level's objects and what its scene shows besides them, for the rules on kinds.
struct KindLevel {
    std::string resid, title;
    std::vector<std::string> places;  // the level's place tags
    struct Object {
        std::string id, name, emoji;
    };
    std::vector<Object> objects;
    std::vector<std::string> clutterEmoji;  // the look-alikes its theme names
    std::vector<std::string> sceneryEmoji;  // emoji stamped into the picture
    std::vector<std::string> paintedKinds;  // kinds the painter draws with cairo
};

// At least this share of a level's objects belongs to one of its places.
constexpr float kMinPlaceShare = 0.8f;
// No kind is an object in more levels than this.
constexpr int kMaxLevelsPerKind = 2;

// The rules on kinds over the given levels: every emoji used (object, look-alike, scenery) has
// a catalogue row and every painted kind is one the catalogue knows; at least kMinPlaceShare
// of each level's objects belong to its places; no two objects of a level share a kind; no
// object's kind is strewn, stamped or painted in its scene; no kind is an object in more than
// kMaxLevelsPerKind levels. false with every fault, one a line, each naming the level, the
// object and the rule.
bool auditKinds(const KindCatalogue& kinds, const std::vector<KindLevel>& levels, std::string* error);

}  // namespace assetgen::levels
