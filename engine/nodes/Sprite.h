#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace tw {

class SpriteFrame;
class Texture2D;

// A textured quad showing a whole texture, part of it, or a sprite frame (rotated and trimmed
// frames are drawn upright and in place). Its content size is the frame's original size.
// Sprites inside a SpriteBatch are drawn by the batch in one call.
class Sprite : public Node {
public:
    static Sprite* create();
    // nullptr (logged, naming the file) when the file is missing or cannot be decoded.
    static Sprite* create(const std::string& imageName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // nullptr when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // The frame of that name in that loaded sheet only (whatever other sheets hold under the
    // same name); nullptr when that sheet does not hold it.
    static Sprite* createWithSheetFrame(const std::string& plistName, const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& imageName);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSheetFrame(const std::string& plistName, const std::string& frameName);
    ~Sprite() override;

    // Shows another frame in place: position, anchor and scale stay.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Does nothing (logged) when the cache has no such frame.
    virtual void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The name the frame was set by ("" when set by texture or file).
    const std::string& getSpriteFrameName() const { return frameName_; }
    Texture2D* getTexture() const;
    // The file the texture came from ("" when unknown).
    std::string getTextureName() const;
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);

    void setFlippedX(bool flipped) {
        flippedX_ = flipped;
        markDrawingChanged();
    }
    void setFlippedY(bool flipped) {
        flippedY_ = flipped;
        markDrawingChanged();
    }
    void setBlendMode(BlendMode mode) {
        blend_ = mode;
        markDrawingChanged();
    }
    BlendMode getBlendMode() const { return blend_; }

    // The quad in world points, ready for a renderer (4 vertices: bl, br, tl, tr).
    void buildQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const;
    // Adds the quad to the renderer's waiting call, drawn from `texture` (the frame's, or a
    // batch's that holds the same pixels), through a node-to-pixel transform.
    void appendQuad(Renderer& renderer, Texture2D* texture, BlendMode blend, const AffineTransform& nodeToPixel) const;
    // Writes the quad through a node-to-pixel transform into room a renderer made (four vertices
    // and six indices counted from `base`) and says whether it is turned (Renderer::commitQuad).
    // The sprite must have a frame.
    bool writeQuad(const AffineTransform& nodeToPixel, Vertex* out, int* indices, int base) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getTypeName() const override { return "Sprite"; }
    Sprite* asSprite() override { return this; }

protected:
    // What drawing reads comes first, next to the node's transform, so that a sprite drawn
    // costs as few cache lines as it can.
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;

private:
    // The quad in the sprite's own points and its texture coordinates, worked out again only
    // when the frame or a flip differs from the one they were worked out for (the frame is
    // held, so that another one cannot take its place unseen).
    void updateQuadShape() const;
    mutable RefPtr<SpriteFrame> quadFrame_;
    mutable bool quadFlippedX_ = false, quadFlippedY_ = false;
    mutable float quadLeft_ = 0.f, quadBottom_ = 0.f, quadWidth_ = 0.f, quadHeight_ = 0.f;
    mutable Vec2 quadUv_[4];

protected:
    std::string frameName_;
};

}  // namespace tw
