#include "engine/nodes/Label.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/nodes/TextRasterizer.h"
#include "engine/render/Renderer.h"

namespace tw {

namespace {
constexpr const char* kTag = "Label";
constexpr const char* kInterfaceFamily = "DejaVu Sans";  // the face the interface art is drawn in

// Shared by all labels. A change affects only labels created afterwards, as each keeps the path it
// found at init.
bool systemFontLookup = true;

// The worker that readies fontconfig (see prepareFontLookup); only the main thread touches it.
struct FontLookupWarmUp {
    std::thread thread;
    bool started = false;
    ~FontLookupWarmUp() {
        if (thread.joinable()) thread.join();
    }
};
FontLookupWarmUp& fontLookupWarmUp() {
    static FontLookupWarmUp warmUp;
    return warmUp;
}
void waitForFontLookup() {
    FontLookupWarmUp& warmUp = fontLookupWarmUp();
    if (warmUp.thread.joinable()) warmUp.thread.join();
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // std::tolower needs a non-negative value, hence the casts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool endsWithIgnoreCase(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && equalsIgnoreCase(s.substr(s.size() - suffix.size()), suffix);
}

bool namesAFile(const std::string& name) {
    return name.find('/') != std::string::npos || endsWithIgnoreCase(name, ".ttf") ||
           endsWithIgnoreCase(name, ".otf") || endsWithIgnoreCase(name, ".ttc");
}

// The font file fontconfig holds for a family; "" when it only offers a substitute (generic
// families such as "serif" accept whatever fontconfig chooses).
std::string fontconfigFile(const std::string& family, bool acceptSubstitute, bool bold = false) {
    waitForFontLookup();
    if (!FcInit()) return {};
    std::string result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &status);
    if (match) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        bool familyOk = acceptSubstitute;
        for (int i = 0; !familyOk && FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
            familyOk = equalsIgnoreCase(reinterpret_cast<const char*>(matchedFamily), family);
        }
        if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            result = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

// Resolves a font name to a file: a file name through the asset lookup first; otherwise every
// name the game asks for is drawn in the one sans family the interface art uses, so that labels
// and pictures match: the display face (a font file, or a name saying bold) in its bold, the
// system faces in its regular weight, each through fontconfig with free sans fallbacks.
std::string resolveFontPath(const std::string& name) {
    static std::map<std::string, std::string> cache;
    // Failures are cached too. The extra byte gives names looked up with system fonts off a key of
    // their own, so a miss there does not hide a font once the lookup is on again.
    const std::string key = systemFontLookup ? name : name + '\x01';
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::string path;
    if (namesAFile(name)) path = FileUtils::instance().fullPathForFilename(name);
    const bool bold =
        namesAFile(name) || name.find("Bold") != std::string::npos || name.find("bold") != std::string::npos;
    // Tried in order. Only the last accepts a substitute, so a missing named family leads on to
    // the next entry.
    const std::pair<const char*, bool> candidates[] = {// family, accept substitute
                                                       {kInterfaceFamily, false},
                                                       {"Liberation Sans", false},
                                                       {"sans-serif", true}};
    if (path.empty() && systemFontLookup) {
        for (const auto& [family, acceptSubstitute] : candidates) {
            path = fontconfigFile(family, acceptSubstitute, bold);
            if (!path.empty()) break;
        }
    }
    if (path.empty()) {
        // Logged once per name: every later label of this font measures silently.
        TW_LOGE(kTag, "no font found for \"%s\"; its labels draw nothing", name.c_str());
    }
    cache[key] = path;
    return path;
}

TextRasterizer::Font openFont(const std::string& path, int size) { return textRasterizer().openFont(path, size); }

// Rounds to whole pixels within 1 to 1000: 12.4 gives 12 and 0.3 gives 1.
int pixelSize(float fontSize) { return std::clamp(int(std::lround(fontSize)), 1, 1000); }

// widths[i] is the measured width of lines[i], and textWidth is the largest of them.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> widths;
    float lineHeight = 0.f;
    float textWidth = 0.f;
};

// Returns the start of the next UTF-8 character by skipping continuation bytes (10xxxxxx). It
// moves at least one byte, so loops built on it end.
size_t utf8Next(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Splits at newlines, then fills lines word by word when maxWidth is positive. With one unit per
// character and maxWidth 5, "ab cd ef" becomes "ab cd" and "ef". Empty text gives no lines, but an
// empty paragraph gives one empty line.
TextLayout layoutText(const std::string& text, float maxWidth, float lineHeight,
                      const std::function<float(const std::string&)>& measure) {
    TextLayout layout;
    layout.lineHeight = lineHeight;
    if (text.empty()) return layout;
    auto push = [&](const std::string& line) {
        layout.lines.push_back(line);
        layout.widths.push_back(measure(line));
    };
    size_t start = 0;
    // The <= lets a trailing newline add an empty last line: for "a\n" start reaches 2, the size
    // of the text, and one more paragraph is taken.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (maxWidth <= 0.f) {
            push(paragraph);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= paragraph.size()) {
                size_t space = paragraph.find(' ', pos);
                if (space == std::string::npos) space = paragraph.size();
                std::string word = paragraph.substr(pos, space - pos);
                std::string tried = line.empty() ? word : line + " " + word;
                // An empty line takes any word, however wide, and the loop below breaks it. Spaces
                // at the start of a line vanish here, as they yield empty words.
                if (line.empty() || measure(tried) <= maxWidth) {
                    line = tried;
                } else {
                    push(line);
                    line = word;
                }
                // A word wider than the box is broken between characters.
                while (measure(line) > maxWidth && line.size() > 1) {
                    // cut ends at the longest prefix that fits. With one unit per character and
                    // maxWidth 3, "abcdefgh" is pushed as "abc" and "def", and "gh" stays open for
                    // the next word.
                    size_t cut = 0, next = utf8Next(line, 0);
                    while (next < line.size() && measure(line.substr(0, next)) <= maxWidth) {
                        cut = next;
                        next = utf8Next(line, next);
                    }
                    // If not even the first character fits, it gets a line of its own, so each
                    // round shortens the rest. A single multi-byte character has nothing left to
                    // split, and the next check ends the loop for it.
                    if (cut == 0) cut = utf8Next(line, 0);
                    if (cut >= line.size()) break;
                    push(line.substr(0, cut));
                    line = line.substr(cut);
                }
                pos = space + 1;
            }
            push(line);
        }
        start = end + 1;
    }
    for (float w : layout.widths) layout.textWidth = std::max(layout.textWidth, w);
    return layout;
}

// How a text is measured at a size: with the font when there is one; without it, a typical
// average advance and line height of a text face.
struct Metrics {
    float lineHeight = 0.f;
    std::function<float(const std::string&)> measure;
};

Metrics metricsFor(const std::string& resolvedFont, float fontSize) {
    TextRasterizer::Font font = resolvedFont.empty() ? nullptr : openFont(resolvedFont, pixelSize(fontSize));
    if (font) {
        return {float(textRasterizer().lineSkip(font)),
                [font](const std::string& s) { return float(textRasterizer().lineWidth(font, s)); }};
    }
    const float advance = fontSize * 0.55f;
    return {std::ceil(fontSize * 1.2f), [advance](const std::string& s) {
                size_t count = 0;
                for (size_t i = 0; i < s.size(); i = utf8Next(s, i)) ++count;
                return advance * float(count);
            }};
}

}  // namespace

void Label::setSystemFontLookupEnabled(bool enabled) { systemFontLookup = enabled; }

void Label::prepareFontLookup() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    FontLookupWarmUp& warmUp = fontLookupWarmUp();
    if (warmUp.started || !systemFontLookup) return;
    warmUp.started = true;
    warmUp.thread = std::thread([] { FcInit(); });
#endif
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return autoreleaseAfterInit(new Label(), &Label::initWithFont, text, fontFile, fontSize, dimensions, hAlign,
                                vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

Label::~Label() = default;

bool Label::initWithFont(const std::string& text, const std::string& font, float size, const Size& dimensions,
                         TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    fontName_ = font;
    // A size of zero or less becomes 12. Negative dimensions become 0, which lets the text decide
    // that side.
    fontSize_ = size > 0.f ? size : 12.f;
    dimensions_ = Size(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
    hAlign_ = h;
    vAlign_ = v;
    resolvedFont_ = resolveFontPath(font);
    updateContentSize();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
    updateContentSize();
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::setDimensions(float width, float height) {
    Size dimensions(std::max(0.f, width), std::max(0.f, height));
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    dirty_ = true;
    updateContentSize();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    // Alignment only moves lines within the box, so the content size need not be measured again.
    dirty_ = true;
}

void Label::setFit(const TextFitRule& rule) {
    const TextFitRule& r = fitRule_;
    if (rule.maxWidth == r.maxWidth && rule.maxHeight == r.maxHeight && rule.minScale == r.minScale &&
        rule.maxLines == r.maxLines)
        return;
    fitRule_ = rule;
    dirty_ = true;
    updateContentSize();
}

float Label::getRenderedFontSize() const { return fitting() ? float(fit_.pixelSize) : fontSize_; }

void Label::updateContentSize() {
    if (fitting()) {
        const TextWidthAt widthAt = [this](int size, const std::string& line) {
            return metricsFor(resolvedFont_, float(size)).measure(line);
        };
        const LineHeightAt lineHeightAt = [this](int size) {
            return metricsFor(resolvedFont_, float(size)).lineHeight;
        };
        fit_ = fitText(text_, pixelSize(fontSize_), fitRule_, widthAt, lineHeightAt);
        fittedText_.clear();
        for (const std::string& line : fit_.lines) fittedText_ += (fittedText_.empty() ? "" : "\n") + line;
    } else {
        fit_ = TextFit{};
        fit_.pixelSize = pixelSize(fontSize_);
        if (!text_.empty()) fit_.lines = {text_};
        fittedText_.clear();
    }
    const Metrics metrics = metricsFor(resolvedFont_, getRenderedFontSize());
    TextLayout layout =
        layoutText(laidOutText(), fitting() ? 0.f : dimensions_.width, metrics.lineHeight, metrics.measure);
    float width = dimensions_.width > 0.f ? dimensions_.width : std::ceil(layout.textWidth);
    float height = dimensions_.height > 0.f ? dimensions_.height : layout.lineHeight * float(layout.lines.size());
    setContentSize(Size(width, height));
}

void Label::rebuildIfNeeded() const {
    if (!dirty_) return;
    dirty_ = false;
    texture_ = nullptr;
    Image image;
    if (!renderPicture(image)) return;
    texture_ = Texture2D::createWithImage(std::move(image), "");
    textureRect_ = Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
}

bool Label::renderPicture(Image& image) const {
    TextRasterizer::Font font =
        resolvedFont_.empty() ? nullptr : openFont(resolvedFont_, pixelSize(getRenderedFontSize()));
    const Size& box = getContentSize();
    if (!font || text_.empty() || box.width < 1.f || box.height < 1.f) return false;

    TextRasterizer& rasterizer = textRasterizer();
    auto measure = [&rasterizer, font](const std::string& s) { return float(rasterizer.lineWidth(font, s)); };
    TextLayout layout =
        layoutText(laidOutText(), fitting() ? 0.f : dimensions_.width, float(rasterizer.lineSkip(font)), measure);

    image.width = std::min(int(std::ceil(box.width)), 8192);
    image.height = std::min(int(std::ceil(box.height)), 8192);
    image.rgba.assign(size_t(image.width) * image.height * 4, 0);
    // White text: the label's colour is applied through the vertex colour, so recolouring
    // needs no new texture.
    for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;

    const float textHeight = layout.lineHeight * float(layout.lines.size());
    float top = 0.f;
    if (vAlign_ == TextVAlignment::Center) top = (float(image.height) - textHeight) * 0.5f;
    if (vAlign_ == TextVAlignment::Bottom) top = float(image.height) - textHeight;

    for (size_t n = 0; n < layout.lines.size(); ++n) {
        const std::string& line = layout.lines[n];
        if (line.empty()) continue;
        Image rendered;
        if (!rasterizer.renderLine(font, line, rendered)) continue;
        float left = 0.f;
        if (hAlign_ == TextHAlignment::Center) left = (float(image.width) - float(rendered.width)) * 0.5f;
        if (hAlign_ == TextHAlignment::Right) left = float(image.width) - float(rendered.width);
        const int x0 = int(std::floor(left));
        const int y0 = int(std::floor(top + layout.lineHeight * float(n)));
        for (int y = 0; y < rendered.height; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= image.height) continue;
            const uint8_t* row = rendered.rgba.data() + size_t(y) * rendered.width * 4;
            for (int x = 0; x < rendered.width; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= image.width) continue;
                uint8_t& alpha = image.rgba[(size_t(ty) * image.width + tx) * 4 + 3];
                alpha = std::max(alpha, row[x * 4 + 3]);
            }
        }
    }
    ++rebuilds_;
    return true;
}

bool Label::showSharedPicture(Texture2D* texture, const Rect& texels) {
    if (!texture || texels.size.width < 1.f || texels.size.height < 1.f) return false;
    texture_ = texture;
    textureRect_ = texels;
    dirty_ = false;
    return true;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    rebuildIfNeeded();
    if (!texture_) return;
    const float w = textureRect_.size.width, h = textureRect_.size.height;
    const float top = getContentSize().height;
    const Vec2 corners[4] = {{0, top - h}, {w, top - h}, {0, top}, {w, top}};
    const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    const float u0 = textureRect_.getMinX() / tw, u1 = textureRect_.getMaxX() / tw;
    const float v0 = textureRect_.getMinY() / th, v1 = textureRect_.getMaxY() / th;
    const float uv[4][2] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    const Color3B& c = getDisplayedColor();
    const Color4B color{uint8_t(textColor_.r * c.r / 255), uint8_t(textColor_.g * c.g / 255),
                        uint8_t(textColor_.b * c.b / 255), uint8_t(textColor_.a * getDisplayedOpacity() / 255)};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i].position = nodeToWorld.apply(corners[i]);
        quad[i].color = color;
        quad[i].u = uv[i][0];
        quad[i].v = uv[i][1];
    }
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(texture_.get(), quad, 4, indices, 6, BlendMode::Alpha);
}

}  // namespace tw
