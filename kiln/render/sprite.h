#pragma once
// A textured rectangle node: a whole texture, a rectangle of it or a sprite
// frame; flips, colour and opacity (from the node's displayed colour and
// opacity, premultiplied into the vertices), a blend pair and a program.
#include <string>

#include "kiln/core/node.h"
#include "kiln/render/blend_func.h"
#include "kiln/render/renderer.h"
#include "kiln/render/shader_program.h"
#include "kiln/render/sprite_frame.h"
#include "kiln/render/texture2d.h"

namespace kiln {

class Sprite : public Node {
public:
    // An empty sprite (draws nothing; a holder for children).
    static Sprite* create();
    // From a picture file through the TextureCache; null when it cannot be loaded (logged).
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rectPixels);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectPixels, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the SpriteFrameCache; null when the name is unknown (logged).
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rectPixels, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Keeps the texture rectangle; a sprite without one gets the whole texture.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return texture_.get(); }

    // Pixels of the texture, y from its top. Sets the content size to the rectangle's.
    void setTextureRect(const Rect& rectPixels);
    void setTextureRect(const Rect& rectPixels, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A new (autoreleased) frame describing what the sprite shows.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    // Null or an unlinked program means the default program.
    void setShaderProgram(ShaderProgram* program) { program_ = program; }
    ShaderProgram* getShaderProgram() const { return program_.get(); }

    void draw(Renderer* renderer, const AffineTransform& world) override;

    // The four corners (BL, BR, TL, TR) in node space with their texture coordinates.
    void computeQuad(Vertex quad[4]) const;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<ShaderProgram> program_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace kiln
