#pragma once

// One layout of a level: its hidden objects drawn and placed over the painted scene, the
// look-alikes strewn among them, composited and audited, from one seed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/levels/EmojiCache.h"
#include "tools/assetgen/levels/FrontCover.h"
#include "tools/assetgen/levels/KindCatalogue.h"
#include "tools/assetgen/levels/LayoutGeometry.h"
#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/LevelGenerator.h"
#include "tools/assetgen/levels/ScenePainter.h"

namespace assetgen::levels {

// A picture laid on the scene: a hidden object's frame, or a painted look-alike behind or in front.
struct Piece {
    RgbaImage image;
    int left = 0, top = 0;
    bool rests = false;  // stands on a surface, so it gets a contact shadow
    std::string emoji;   // the look-alike's emoji; empty for a prop or an object
    Box box() const { return {left, top, image.width, image.height}; }
};

// A hidden object as the layout draws and places it.
struct PlacedObject {
    const ObjectDefinition* definition = nullptr;
    const EmojiArt* art = nullptr;
    RgbaImage frame;   // as drawn in the scene, before the cover is cut out
    double angle = 0;  // degrees clockwise
    double box = 0;    // the square the emoji is drawn in, scene pixels
    int left = 0, top = 0;
    bool placed = false;
    bool mayFloat = false;   // hangs in the air by design (high zone, or a floating scene)
    bool supported = false;  // placed on a surface or in a hang zone
    bool hide = false;       // chosen to be tucked behind the scenery
    std::string support;     // what holds it, as the audit names it; empty: nothing
    Box frameBox() const { return {left, top, frame.width, frame.height}; }
};

// What no layout changes about a hidden object: its upright tray picture and its silhouette's
// shape, as the audit measures it.
struct ObjectLooks {
    RgbaImage tray;
    ShapeMask silhouette;
};

// What is laid over one painted scene; the scene and its back-with-front are shared by every
// layout of the level.
struct LevelLayout {
    const SceneArt& scene;
    const RgbaImage& withFront;    // the painted back and front, what an object's surroundings will mostly be
    const ContrastGround& ground;  // withFront summed, to measure a spot's contrast quickly
    std::vector<PlacedObject> objects;
    std::vector<Piece> backClutter, frontClutter;
    FrontCover* cover = nullptr;  // the front and the look-alikes laid in front so far
};

// A level and its place in the catalogue, which sets how hard it is made.
struct CatalogueEntry {
    const LevelDefinition* level = nullptr;
    size_t index = 0, count = 1;
};

// What a layout is asked for.
struct LayoutRequest {
    CatalogueEntry entry;
    const SceneArt* scene = nullptr;
    const RgbaImage* withFront = nullptr;  // the scene's back with its front laid over it
    // withFront summed (with the colour vision sums where the level keeps those floors), shared
    // by the level's layouts; when unset, each layout sums it again.
    const ContrastGround* ground = nullptr;
    // The looks of the level's objects, in order, made once for all its layouts; when unset, each
    // layout makes them again.
    const std::vector<ObjectLooks>* looks = nullptr;
    uint32_t seed = 0;  // the layout's random source; a layout depends on it alone
    // The kind of a look-alike's or the scenery's emoji (empty when unknown), to count copies of
    // an object's kind; unset: only the same emoji counts.
    std::function<std::string(const std::string&)> kindOfEmoji;
    const KindCatalogue* kinds = nullptr;  // when set, no look-alike is of an object's kind
    // 0-1: how far this layout eases the level's difficulty (easedBy), for a scene whose later
    // tries found no fair layout at full difficulty.
    double ease = 0;
    // Whether a layout that can no longer be fair stops there (unfair, with that fault, not
    // audited) rather than being finished and audited in full.
    bool stopWhenDoomed = false;
};

// One hidden object as the level's files hold it.
struct ObjectFile {
    const ObjectDefinition* definition = nullptr;
    const EmojiArt* art = nullptr;
    Piece cut;              // the frame as the scene shows it: cut where the front covers it, in the scene's light
    RgbaImage trayPicture;  // upright, in the light of the spot where the object lies
};

// The pictures a level's files are written from.
struct LevelPictures {
    RgbaImage background;  // as shipped: the scene without the objects
    RgbaImage played;      // the scene as the player sees it, objects in place
    std::vector<ObjectFile> objects;
};

struct LayoutResult {
    bool ok = false;
    // When not ok: the layout breaks an audit rule (another seed may pass), rather than the
    // inputs being at fault.
    bool unfair = false;
    std::string error;
    bool audited = false;  // the summary holds the audit's figures (also when unfair)
    LevelSummary summary;
    LevelPictures pictures;
};

LayoutResult layOutLevel(const LayoutRequest& request, EmojiCache& cache);

// The audit's rules for a level at its place in the catalogue.
AuditLimits auditLimitsFor(const CatalogueEntry& entry, const SceneArt& scene);

}  // namespace assetgen::levels
