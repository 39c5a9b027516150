#pragma once
// The scene-graph node: a transform, children ordered by z-order then arrival,
// actions and schedules, and the hooks that subclasses draw and react with.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"

namespace kiln {

class Action;
class Renderer;
class Scene;

constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    Node();
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // `cleanup` also stops the child's actions and schedules.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true) { removeFromParentAndCleanup(cleanup); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children sorted by (z-order, arrival); sorting happens lazily before use.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node excluded).
    Node* findDescendantByName(const std::string& name) const;
    void reorderChild(Node* child, int localZOrder);
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- transform ---
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Normalised (0..1) within the content size; (0.5, 0.5) is the centre.
    virtual void setAnchorPoint(Vec2 anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
    // When set, the position places the node's origin rather than its anchor (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Node space -> parent space.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(Vec2 p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(Vec2 p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    // A child that covers everything drawn before it, such as an opaque still
    // of the screen under a pop-up: the children before it, and this node's
    // own drawing when it comes before it, are not drawn (they still run).
    // Null, the default, draws everything; a child that leaves resets it.
    void setCoveringChild(Node* child) { coveringChild_ = child; }
    Node* getCoveringChild() const { return coveringChild_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Whether this node passes its displayed opacity / colour down (on by default).
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExit();
    // Stops actions and schedules here and in the whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- schedules (run only while the node is running and not paused) ---
    // update(dt) once per frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    using Callback = std::function<void(float)>;
    // Calls every `interval` seconds (0 = every frame), `repeat` extra times
    // (-1 = forever) after an initial `delay`.
    void schedule(Callback callback, float interval, int repeat, float delay, const std::string& key);
    void schedule(Callback callback, float interval, const std::string& key) { schedule(std::move(callback), interval, -1, 0, key); }
    void scheduleOnce(Callback callback, float delay, const std::string& key) { schedule(std::move(callback), 0, 0, delay, key); }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    virtual void update(float dt) { (void)dt; }

    // Pauses this node's actions, schedules and touch listeners (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- drawing ---
    virtual void visit(Renderer* renderer, const AffineTransform& parentWorld);
    // Draws this node only; `world` maps node space to design space.
    virtual void draw(Renderer* renderer, const AffineTransform& world) { (void)renderer; (void)world; }
    // Order of this node in the last drawn frame (higher = in front); used for touch priority.
    uint32_t getDrawOrder() const { return drawOrder_; }
    void setDrawOrder(uint32_t order) { drawOrder_ = order; }

    // Called by a parent after its displayed opacity / colour changed.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

protected:
    virtual void onDisplayedColorChanged() {}
    void sortChildrenIfNeeded() const;
    void markTransformDirty() { transformDirty_ = true; }

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSort_ = false;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, size_t index, bool cleanup);
    int findChildIndex(const Node* child) const;
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    int localZOrder_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    Node* coveringChild_ = nullptr;  // one of children_, or null
    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = true;

    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    uint32_t drawOrder_ = 0;
};

}  // namespace kiln
