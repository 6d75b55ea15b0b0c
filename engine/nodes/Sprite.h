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

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // The quad in world points, ready for a renderer (4 vertices: bl, br, tl, tr).
    void buildQuad(const AffineTransform& nodeToWorld, Vertex out[4]) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getTypeName() const override { return "Sprite"; }

protected:
    RefPtr<SpriteFrame> frame_;
    std::string frameName_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace tw
