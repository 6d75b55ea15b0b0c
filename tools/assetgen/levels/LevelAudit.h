#pragma once

// The fairness audit of a generated level: every target can be seen, told apart and tapped
// on a 4:3 or 5:4 screen at base scale without zooming. Rectangles are in design points,
// origin bottom-left, y up (the same space as trayBarDesignRect()).

#include <string>
#include <vector>

#include "tools/assetgen/AssetWriters.h"

namespace assetgen::levels {

struct AuditObject {
    std::string id;
    std::string name;
    std::string emoji;     // as authored; compared without variation selectors
    DesignRect rect;       // where the object's frame lies on the scene, in map order
    float contrast = 1.f;  // measureContrast() against the scene
    bool mayFloat = false;   // flies or hangs in the air, or floats under water or in space
    bool supported = true;   // rests on a surface of the scene or hangs in one of its hang zones
};

struct AuditLimits {
    int minObjects = 18;
    int maxObjects = 28;
    float minShorterSide = 36.f;
    float maxCoveredFraction = 1.f / 3.f;  // of an object's area, by objects drawn after it
    float contrastFloor = 0.16f;
    float sideMargin = 34.f;  // what a 5:4 screen crops on each side at base scale
    float sceneWidth = 1024.f;
    float sceneHeight = 768.f;
    DesignRect trayBar;       // no object may lie under it
    std::vector<std::string> sceneryEmoji;  // drawn into the picture; never a hidden object's
};

struct AuditReport {
    int objects = 0;
    float minShorterSide = 0;
    float minContrast = 0;
    int overlappingPairs = 0;
    float maxCoveredFraction = 0;
    int unsupported = 0;  // objects in mid-air that should rest on something or hang (a look, not a fault)
};

// true when the level keeps every rule; otherwise false with a message naming the level and
// the object. The report is filled either way, as far as the audit got.
bool auditLevel(const std::string& levelName, const std::vector<AuditObject>& objects, const AuditLimits& limits,
                AuditReport* report, std::string* error);

// A name shown in the word mode: letters, spaces and hyphens, 2-20 characters, no space at
// either end and no two spaces in a row.
bool isReadableName(const std::string& name);

// How well an object stands out from the picture around it: the mean colour distance (0-1)
// between the object's opaque pixels and the mean colour of a band of the scene `ringWidth`
// pixels wide around the object's frame at (left, top) (scene pixels, y down). Pixels count
// by their opacity, so a faded side counts less.
float measureContrast(const RgbaImage& object, const RgbaImage& scene, int left, int top, int ringWidth = 6);

}  // namespace assetgen::levels
