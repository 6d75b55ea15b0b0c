#pragma once

#include <string>

#include "engine/assets/Image.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/TextFit.h"

namespace tw {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text drawn with a TrueType font by the TextRasterizer in use (SDL_ttf's unless another is
// installed). A font named by file ("fonts/x.ttf") is looked up
// through FileUtils first and through fontconfig by its family next; a family name ("Arial")
// through fontconfig. With zero dimensions the label is one line as wide as its text;
// otherwise the text wraps within the width and is aligned in the box. The content size is
// the text's size (or the dimensions when given), updated at once by every setter. The texture
// is rebuilt only when text or style changes. A fit rule (setFit) instead shrinks the text and
// wraps it at spaces so that it keeps within a box (see fitText); it takes the place of the
// wrapping within the dimensions' width.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::Center,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // Fits the text into the rule's box from now on; a rule without a width ends fitting.
    void setFit(const TextFitRule& rule);
    const TextFitRule& getFit() const { return fitRule_; }
    // What the fit chose for the current text (the font size on one line without a rule).
    const TextFit& getTextFit() const { return fit_; }
    // The font size the text is drawn at: the font size, or the size the fit chose.
    float getRenderedFontSize() const;
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    // The font file actually used ("" when no font could be found: the label then draws
    // nothing but still measures its text approximately).
    const std::string& getResolvedFontPath() const { return resolvedFont_; }
    // How often the text texture was rebuilt.
    int getRebuildCount() const { return rebuilds_; }
    // Whether fonts not found through FileUtils are looked for with fontconfig (on by default;
    // tests switch it off to see the no-font path). Resolved names are remembered.
    static void setSystemFontLookupEnabled(bool enabled);
    // Readies the system's font lookup on a worker thread (fontconfig reads its configuration
    // and its lists of fonts, which takes some milliseconds), so that the first label of a font
    // not in the assets does not wait for it; a label that needs the lookup before it is ready
    // waits. Once per process; a browser build without threads readies it when first needed.
    static void prepareFontLookup();

    // The picture the label draws: its text laid out in its box, white, the glyphs' coverage as
    // alpha, one texel per point. False (the image untouched) when it draws nothing.
    bool renderPicture(Image& image) const;
    // Draws from that part (texels) of a shared texture, which holds renderPicture's image,
    // until the text or the style changes; false when the part is empty. See TextAtlas.
    bool showSharedPicture(Texture2D* texture, const Rect& texels);
    // The texture the label draws from (its own or a shared one); nullptr before it is drawn.
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getTypeName() const override { return "Label"; }

private:
    Label() = default;
    bool initWithFont(const std::string& text, const std::string& font, float size, const Size& dimensions,
                      TextHAlignment h, TextVAlignment v);
    void rebuildIfNeeded() const;
    void updateContentSize();
    bool fitting() const { return fitRule_.maxWidth > 0.f; }
    // The text as it is laid out: fitted into lines, or as given.
    const std::string& laidOutText() const { return fitting() ? fittedText_ : text_; }

    std::string text_, fontName_, resolvedFont_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextFitRule fitRule_;
    TextFit fit_;
    std::string fittedText_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_ = Color4B::WHITE;
    mutable RefPtr<Texture2D> texture_;
    mutable Rect textureRect_;  // the part of texture_ that holds the picture
    mutable bool dirty_ = true;
    mutable int rebuilds_ = 0;
};

}  // namespace tw
