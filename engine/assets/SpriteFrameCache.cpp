#include "engine/assets/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/DataCodec.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "SpriteFrameCache";
constexpr size_t kMaxFrames = 16384;
constexpr size_t kMaxFrameNameLength = 1024;
constexpr float kMaxCoordinate = 1 << 20;
// Packers round trimmed positions to whole pixels, so offsets and rectangles may disagree by
// up to this much.
constexpr float kTrimTolerance = 1.f;

using SheetResult = Result<SpriteSheetInfo>;

// ---- geometry strings: "{a,b}" and "{{x,y},{w,h}}", spaces allowed anywhere ----

class GeometryParser {
public:
    // Whitespace is dropped first so that the matching below need not allow for it. at_ only moves
    // forward, so one parser serves one call of pair() or rect().
    explicit GeometryParser(const std::string& text) {
        for (char c : text) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact_ += c;
        }
    }
    std::optional<std::pair<float, float>> pair() {
        float a, b;
        if (!pairAt(a, b) || at_ != compact_.size()) return std::nullopt;
        return std::make_pair(a, b);
    }
    // For {{2,3},{10,20}} expect takes the outer brace, pairAt reads 2 and 3, then come the comma,
    // 10 and 20, and the last brace, which must end the text.
    std::optional<Rect> rect() {
        float x, y, w, h;
        if (!expect('{') || !pairAt(x, y) || !expect(',') || !pairAt(w, h) || !expect('}')) return std::nullopt;
        if (at_ != compact_.size()) return std::nullopt;
        return Rect(x, y, w, h);
    }

private:
    bool expect(char c) {
        if (at_ >= compact_.size() || compact_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Reads up to the next comma or closing brace and leaves at_ on it, for expect to check. In
    // {12,5} it starts at 1, finds the comma at 3 and parses 12.
    bool number(float& out) {
        size_t end = compact_.find_first_of(",}", at_);
        if (end == std::string::npos) return false;
        auto value = codec::parseDouble(std::string_view(compact_).substr(at_, end - at_));
        if (!value || std::fabs(*value) > kMaxCoordinate) return false;
        out = static_cast<float>(*value);
        at_ = end;
        return true;
    }
    bool pairAt(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }

    std::string compact_;
    size_t at_ = 0;
};

std::optional<double> numberOf(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Int:
            return value.asInt();
        case Value::Type::Float:
            return std::isfinite(value.asFloat()) ? std::optional<double>(value.asFloat()) : std::nullopt;
        case Value::Type::String:
            return codec::parseDouble(value.asString());
        default:
            return std::nullopt;
    }
}

// Takes the integers 0 and 1 as well as real booleans. Other integers, and strings such as "true",
// give no value.
std::optional<bool> boolOf(const Value& value) {
    if (value.getType() == Value::Type::Bool) return value.asBool();
    if (value.getType() == Value::Type::Int && (value.asInt() == 0 || value.asInt() == 1)) return value.asInt() == 1;
    return std::nullopt;
}

// Reads one frame's dict. Its helpers return false through fail(), which keeps the first reason
// along with the sheet's and frame's names, so error is set whenever read returns false. An absent
// optional key is no failure and leaves the output at the caller's start value.
struct FrameReader {
    const std::string& sheetName;
    const std::string& frameName;
    std::string error;

    bool fail(const std::string& reason) {
        if (error.empty()) error = sheetName + ": frame \"" + frameName.substr(0, 80) + "\": " + reason;
        return false;
    }
    bool has(const ValueMap& dict, const char* key) { return dict.count(key) != 0; }
    bool pair(const ValueMap& dict, const char* key, float& a, float& b) {
        const Value& value = valueForKey(dict, key);
        if (value.getType() != Value::Type::String)
            return fail(std::string("\"") + key + "\" is missing or not a string");
        auto parsed = GeometryParser(value.asString()).pair();
        if (!parsed) return fail(std::string("\"") + key + "\" is not a {a,b} pair");
        a = parsed->first;
        b = parsed->second;
        return true;
    }
    bool rect(const ValueMap& dict, const char* key, Rect& out) {
        const Value& value = valueForKey(dict, key);
        if (value.getType() != Value::Type::String)
            return fail(std::string("\"") + key + "\" is missing or not a string");
        auto parsed = GeometryParser(value.asString()).rect();
        if (!parsed) return fail(std::string("\"") + key + "\" is not a {{x,y},{w,h}} rectangle");
        out = *parsed;
        return true;
    }
    bool number(const ValueMap& dict, const char* key, float& out, bool required) {
        if (!has(dict, key)) return required ? fail(std::string("\"") + key + "\" is missing") : true;
        auto parsed = numberOf(valueForKey(dict, key));
        if (!parsed || std::fabs(*parsed) > kMaxCoordinate) return fail(std::string("\"") + key + "\" is not a number");
        out = static_cast<float>(*parsed);
        return true;
    }
    bool flag(const ValueMap& dict, const char* key, bool& out) {
        if (!has(dict, key)) return true;
        auto parsed = boolOf(valueForKey(dict, key));
        if (!parsed) return fail(std::string("\"") + key + "\" is not a boolean");
        out = *parsed;
        return true;
    }

    // Offset (y up) that places a trimmed rectangle at (left, top) of its canvas.
    static Vec2 offsetFromTrim(float left, float top, float w, float h, float sw, float sh) {
        // Centre of the trimmed picture minus centre of the canvas, with y negated because top
        // counts downwards. A 40x20 picture at (5,10) in a 100x60 canvas gives x = 5 + 20 - 50 =
        // -25 and y = -(10 + 10 - 30) = 10.
        return {left + w / 2 - sw / 2, -(top + h / 2 - sh / 2)};
    }

    // Collects rectangle, offset and source size from the keys of the given format, then applies
    // the same checks to all formats. The size in area is the one before rotation.
    bool read(int format, const ValueMap& dict, SpriteSheetFrameInfo& frame) {
        Rect area;
        Vec2 offset;
        float sourceW = 0, sourceH = 0;
        bool haveSource = false;
        switch (format) {
            case 0: {
                if (!number(dict, "x", area.origin.x, true) || !number(dict, "y", area.origin.y, true) ||
                    !number(dict, "width", area.size.width, true) || !number(dict, "height", area.size.height, true) ||
                    !number(dict, "offsetX", offset.x, false) || !number(dict, "offsetY", offset.y, false) ||
                    !number(dict, "originalWidth", sourceW, false) || !number(dict, "originalHeight", sourceH, false)) {
                    return false;
                }
                // One of the two without the other does not count as a source size; both then fall
                // back to the frame's own size.
                haveSource = has(dict, "originalWidth") && has(dict, "originalHeight");
                break;
            }
            case 1:
            case 2: {
                if (!rect(dict, "frame", area)) return false;
                // Format 1 does not look at rotated or sourceColorRect, even if they are present.
                if (format == 2 && !flag(dict, "rotated", frame.rotated)) return false;
                if (has(dict, "sourceSize")) {
                    if (!pair(dict, "sourceSize", sourceW, sourceH)) return false;
                    haveSource = true;
                }
                // Needed before sourceColorRect is handled, since offsetFromTrim measures from the
                // canvas centre.
                if (!haveSource) sourceW = area.size.width, sourceH = area.size.height;
                bool haveOffset = has(dict, "offset");
                if (haveOffset && !pair(dict, "offset", offset.x, offset.y)) return false;
                if (format == 2 && has(dict, "sourceColorRect")) {
                    Rect colorRect;
                    if (!rect(dict, "sourceColorRect", colorRect)) return false;
                    Vec2 fromRect = offsetFromTrim(colorRect.origin.x, colorRect.origin.y, area.size.width,
                                                   area.size.height, sourceW, sourceH);
                    if (haveOffset && !offset.fuzzyEquals(fromRect, kTrimTolerance)) {
                        TW_LOGW(kTag, "%s: frame \"%s\": offset and sourceColorRect disagree; using sourceColorRect",
                                sheetName.c_str(), frameName.c_str());
                    }
                    // A written offset that agrees within kTrimTolerance is kept; a missing one,
                    // or one further off, is replaced by the one computed from sourceColorRect.
                    if (!haveOffset || !offset.fuzzyEquals(fromRect, kTrimTolerance)) offset = fromRect;
                }
                break;
            }
            case 3: {
                if (!rect(dict, "textureRect", area) || !flag(dict, "textureRotated", frame.rotated)) return false;
                if (has(dict, "spriteOffset") && !pair(dict, "spriteOffset", offset.x, offset.y)) return false;
                if (has(dict, "spriteSourceSize")) {
                    if (!pair(dict, "spriteSourceSize", sourceW, sourceH)) return false;
                    haveSource = true;
                }
                if (has(dict, "spriteSize")) {
                    float w, h;
                    if (!pair(dict, "spriteSize", w, h)) return false;
                    // textureRect already gives the size before rotation, so spriteSize has to
                    // repeat it; it is compared and not stored.
                    if (std::fabs(w - area.size.width) > kTrimTolerance ||
                        std::fabs(h - area.size.height) > kTrimTolerance) {
                        return fail("spriteSize differs from textureRect's size");
                    }
                }
                break;
            }
            default:
                return fail("unknown format");
        }
        // No source size means an untrimmed frame. The canvas is then the frame itself, so the fit
        // check below allows an offset of at most one pixel each way.
        if (!haveSource) sourceW = area.size.width, sourceH = area.size.height;
        // Written as a negation so that a NaN, which is never greater than 0, is refused as well.
        if (!(area.size.width > 0 && area.size.height > 0)) return fail("size is zero or negative");
        if (area.origin.x < 0 || area.origin.y < 0) return fail("position is negative");
        if (!(sourceW > 0 && sourceH > 0)) return fail("source size is zero or negative");
        // The trimmed picture must lie inside its untrimmed canvas.
        float left = (sourceW - area.size.width) / 2 + offset.x;
        float top = (sourceH - area.size.height) / 2 - offset.y;
        // left and top undo offsetFromTrim: for a 40x20 picture in a 100x60 canvas with offset
        // (-25,10), left = 30 - 25 = 5 and top = 20 - 10 = 10. The far edges, 45 and 30, lie
        // within 100 and 60, so it fits.
        if (left < -kTrimTolerance || top < -kTrimTolerance || left + area.size.width > sourceW + kTrimTolerance ||
            top + area.size.height > sourceH + kTrimTolerance) {
            return fail("trimmed rectangle does not fit inside the source size");
        }
        frame.name = frameName;
        frame.x = area.origin.x;
        frame.y = area.origin.y;
        frame.width = area.size.width;
        frame.height = area.size.height;
        frame.offsetX = offset.x;
        frame.offsetY = offset.y;
        frame.originalWidth = sourceW;
        frame.originalHeight = sourceH;
        return true;
    }
};

// Judges by the first frame alone, and the order of the tests matters: formats 1 and 2 share the
// frame key, so the keys that mark format 2 are looked for first. An empty dict has no frame to
// look at and gives 2; -1 means that no layout matched.
int sniffFormat(const ValueMap& frames) {
    if (frames.empty()) return 2;
    const ValueMap& first = frames.begin()->second.asValueMap();
    if (first.count("textureRect")) return 3;
    if (first.count("rotated") || first.count("sourceColorRect")) return 2;
    if (first.count("frame")) return 1;
    if (first.count("x") && first.count("width")) return 0;
    return -1;
}

// Width and height of the texture region a frame covers.
void regionSize(const SpriteSheetFrameInfo& frame, float& w, float& h) {
    // A 30x10 frame stored rotated takes up 10 across and 30 down.
    w = frame.rotated ? frame.height : frame.width;
    h = frame.rotated ? frame.width : frame.height;
}

bool fitsTexture(const SpriteSheetFrameInfo& frame, const Size& texture) {
    float w, h;
    regionSize(frame, w, h);
    // Only the right and bottom edges are tested, as read has already refused negative positions.
    // Touching the edge is allowed: x 54 and width 10 fit a width of 64.
    return frame.x + w <= texture.width && frame.y + h <= texture.height;
}

std::string withoutPlistExtension(const std::string& name) {
    const std::string extension = ".plist";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        return name.substr(0, name.size() - extension.size());
    }
    return name;
}

}  // namespace

// Works on text alone, and one bad frame fails the whole sheet. Format and texture size are
// settled before the loop because reading a frame depends on the first and checking its region on
// the second.
SheetResult parseSpriteSheet(const std::string& xml, const std::string& name) {
    auto plist = parsePlist(xml, name);
    if (!plist) return SheetResult::failure(plist.error());
    if (plist->getType() != Value::Type::Map) return SheetResult::failure(name + ": the sheet's root is not a dict");
    const ValueMap& root = plist->asValueMap();
    const Value& framesValue = valueForKey(root, "frames");
    if (framesValue.getType() != Value::Type::Map) return SheetResult::failure(name + ": no \"frames\" dict");
    const ValueMap& frames = framesValue.asValueMap();
    if (frames.size() > kMaxFrames) {
        return SheetResult::failure(name + ": more than " + std::to_string(kMaxFrames) + " frames");
    }
    const ValueMap& metadata = valueForKey(root, "metadata").asValueMap();

    SpriteSheetInfo sheet;
    // A declared format is binding and a bad one is an error; guessing happens only when the key
    // is absent.
    if (metadata.count("format")) {
        const Value& format = valueForKey(metadata, "format");
        if (format.getType() != Value::Type::Int || format.asInt() < 0 || format.asInt() > 3) {
            return SheetResult::failure(name + ": metadata format \"" + format.asString() + "\" is not 0, 1, 2 or 3");
        }
        sheet.format = format.asInt();
    } else {
        sheet.format = sniffFormat(frames);
        if (sheet.format < 0) return SheetResult::failure(name + ": cannot tell the sheet's format");
    }
    sheet.textureFileName = valueForKey(metadata, "textureFileName").asString();
    sheet.realTextureFileName = valueForKey(metadata, "realTextureFileName").asString();
    if (metadata.count("size")) {
        auto size = GeometryParser(valueForKey(metadata, "size").asString()).pair();
        if (!size || size->first <= 0 || size->second <= 0) {
            return SheetResult::failure(name + ": metadata size is not a {w,h} pair");
        }
        sheet.textureSize = Size(size->first, size->second);
    } else if (sheet.format == 0) {
        // Format 0 can give the size in a texture dict instead. Unusable numbers are ignored here,
        // unlike a malformed metadata size, which fails the sheet.
        const ValueMap& texture = valueForKey(root, "texture").asValueMap();
        auto w = numberOf(valueForKey(texture, "width")), h = numberOf(valueForKey(texture, "height"));
        if (w && h && *w > 0 && *h > 0) sheet.textureSize = Size(float(*w), float(*h));
    }

    for (const auto& [frameName, frameValue] : frames) {
        FrameReader reader{name, frameName, {}};
        if (frameName.empty() || frameName.size() > kMaxFrameNameLength) {
            return SheetResult::failure(name + ": frame name empty or longer than " +
                                        std::to_string(kMaxFrameNameLength) + " bytes");
        }
        if (frameValue.getType() != Value::Type::Map) {
            reader.fail("not a dict");
            return SheetResult::failure(reader.error);
        }
        SpriteSheetFrameInfo frame;
        if (!reader.read(sheet.format, frameValue.asValueMap(), frame)) return SheetResult::failure(reader.error);
        // A zero textureSize means that the sheet did not state one; addSpriteFramesWithFile
        // checks against the loaded texture in any case.
        if (!sheet.textureSize.isZero() && !fitsTexture(frame, sheet.textureSize)) {
            reader.fail("region lies outside the texture");
            return SheetResult::failure(reader.error);
        }
        sheet.frames.push_back(frame);
        // Aliases are further names for the same picture, so each accepted one becomes a full copy
        // under its own name. Empty or overlong aliases are skipped, not treated as errors.
        if (sheet.format == 3) {
            for (const Value& alias : valueForKey(frameValue.asValueMap(), "aliases").asValueVector()) {
                std::string aliasName = alias.asString();
                if (aliasName.empty() || aliasName.size() > kMaxFrameNameLength) continue;
                // The earlier check counted dict entries only, and aliases make the list longer.
                if (sheet.frames.size() >= kMaxFrames) {
                    return SheetResult::failure(name + ": more than " + std::to_string(kMaxFrames) + " frames");
                }
                SpriteSheetFrameInfo copy = frame;
                copy.name = aliasName;
                sheet.frames.push_back(copy);
            }
        }
    }
    return sheet;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    if (auto loaded = sheets_.find(plistName); loaded != sheets_.end()) {
        loaded->second.order = ++nextOrder_;
        return true;
    }
    FileUtils& files = FileUtils::instance();
    auto text = files.getStringFromFile(plistName);
    if (!text) {
        TW_LOGE(kTag, "sprite sheet \"%s\" cannot be read", plistName.c_str());
        return false;
    }
    auto sheet = parseSpriteSheet(*text, plistName);
    if (!sheet) {
        TW_LOGE(kTag, "%s", sheet.error().c_str());
        return false;
    }

    // The texture name stays relative to the search paths, so that anyone else asking the
    // texture cache for the same file name gets the very same texture.
    std::string folder = FileUtils::directoryOf(plistName);
    std::vector<std::string> candidates;
    for (const std::string& named : {sheet->textureFileName, sheet->realTextureFileName}) {
        if (named.empty()) continue;
        auto joined = codec::joinContentPath(folder, named);
        if (!joined) {
            TW_LOGE(kTag, "%s: texture name \"%s\" leaves the asset folder", plistName.c_str(), named.c_str());
            return false;
        }
        candidates.push_back(*joined);
    }
    std::string base = withoutPlistExtension(plistName);
    candidates.push_back(base + ".png");
    candidates.push_back(base + ".pvr.ccz");
    std::string textureName;
    for (const std::string& candidate : candidates) {
        if (files.isFileExist(candidate)) {
            textureName = candidate;
            break;
        }
    }
    if (textureName.empty()) {
        TW_LOGE(kTag, "%s: texture \"%s\" not found", plistName.c_str(), candidates.front().c_str());
        return false;
    }
    if (textureName != candidates.front()) {
        TW_LOGW(kTag, "%s: texture \"%s\" not found, using \"%s\"", plistName.c_str(), candidates.front().c_str(),
                textureName.c_str());
    }
    Texture2D* texture = TextureCache::instance().addImage(textureName);
    if (!texture) {
        TW_LOGE(kTag, "%s: texture \"%s\" cannot be loaded", plistName.c_str(), textureName.c_str());
        return false;
    }
    Size textureSize = texture->getContentSize();
    if (!sheet->textureSize.isZero() && sheet->textureSize != textureSize) {
        TW_LOGW(kTag, "%s: texture \"%s\" is %gx%g, the sheet says %gx%g", plistName.c_str(), textureName.c_str(),
                textureSize.width, textureSize.height, sheet->textureSize.width, sheet->textureSize.height);
    }
    for (const SpriteSheetFrameInfo& frame : sheet->frames) {
        if (!fitsTexture(frame, textureSize)) {
            TW_LOGE(kTag, "%s: frame \"%s\" lies outside its %gx%g texture", plistName.c_str(), frame.name.c_str(),
                    textureSize.width, textureSize.height);
            return false;
        }
    }

    Sheet& loaded = sheets_[plistName];
    loaded.order = ++nextOrder_;
    for (const SpriteSheetFrameInfo& frame : sheet->frames) {
        SpriteFrame* spriteFrame =
            SpriteFrame::create(texture, Rect(frame.x, frame.y, frame.width, frame.height), frame.rotated,
                                Vec2(frame.offsetX, frame.offsetY), Size(frame.originalWidth, frame.originalHeight));
        loaded.frames[frame.name] = spriteFrame;
        sheetsOfName_[frame.name].insert(plistName);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistName) const {
    return sheets_.count(plistName) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    looseFrames_[name] = LooseFrame{frame, ++nextOrder_};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* found = nullptr;
    uint64_t foundOrder = 0;
    if (auto loose = looseFrames_.find(name); loose != looseFrames_.end()) {
        found = loose->second.frame.get();
        foundOrder = loose->second.order;
    }
    if (auto holders = sheetsOfName_.find(name); holders != sheetsOfName_.end()) {
        for (const std::string& plistName : holders->second) {
            const Sheet& sheet = sheets_.at(plistName);
            if (found && sheet.order < foundOrder) continue;
            found = sheet.frames.at(name).get();
            foundOrder = sheet.order;
        }
    }
    return found;
}

SpriteFrame* SpriteFrameCache::getSheetFrame(const std::string& plistName, const std::string& name) const {
    auto sheet = sheets_.find(plistName);
    if (sheet == sheets_.end()) return nullptr;
    auto frame = sheet->second.frames.find(name);
    return frame != sheet->second.frames.end() ? frame->second.get() : nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
    auto sheet = sheets_.find(plistName);
    if (sheet == sheets_.end()) return;
    for (const auto& entry : sheet->second.frames) {
        auto holders = sheetsOfName_.find(entry.first);
        holders->second.erase(plistName);
        if (holders->second.empty()) sheetsOfName_.erase(holders);
    }
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    looseFrames_.erase(name);
    auto holders = sheetsOfName_.find(name);
    if (holders == sheetsOfName_.end()) return;
    for (const std::string& plistName : holders->second) sheets_.at(plistName).frames.erase(name);
    sheetsOfName_.erase(holders);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    sheets_.clear();
    looseFrames_.clear();
    sheetsOfName_.clear();
}

size_t SpriteFrameCache::getFrameCount() const {
    size_t count = looseFrames_.size();
    for (const auto& entry : sheets_) count += entry.second.frames.size();
    return count;
}

}  // namespace tw
