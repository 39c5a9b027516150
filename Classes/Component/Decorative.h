#pragma once
// One decoration piece on the decorating screen: a cream flower, a fruit or an
// ornament that the player drags about on the cake. Its handle, a ring drawn
// beneath the picture, scales and turns it about its centre; a pinch or a
// twist of two fingers (the mouse wheel on the desktop) does the same within
// the same limits. A piece dragged off the cake's surface falls away.
//
// The piece lives in the cake picture's space (it is a child of the cake);
// touch points arrive in world space and are turned into that space first, so
// the handle arithmetic holds however the cake is placed or scaled.
#include <string>
#include <vector>

#include "Common/FingerDrag.h"
#include "Component/DecorativeRegistry.h"
#include "Config/DecorativeInfo.h"
#include "kiln/render/sprite.h"
#include "kiln/ui/image_view.h"

class Decorative : public kiln::Sprite {
public:
    static constexpr const char* kHandleIdle = "UI/dt_zhuangshi/ani_zhuangshi_btn_1.png";
    static constexpr const char* kHandleHeld = "UI/dt_zhuangshi/ani_zhuangshi_btn_2.png";
    static constexpr const char* kFallNotification = "WindowDecCardFallDown";
    static constexpr float kMaxScale = 2.0f;
    // A piece never shrinks to nothing: a third of its drawn size is the least.
    static constexpr float kMinScale = 0.35f;
    // Handle moves closer to the centre than this (points) are skipped: the
    // ratio of distances is meaningless there.
    static constexpr float kMinHandleDistance = 4.0f;
    static constexpr float kHandleIdleSeconds = 2.0f;
    static constexpr float kFallSeconds = 0.6f;
    static constexpr float kFallDistance = 800.0f;

    // Null when the type is not a piece type (5..7). The piece reports itself to `registry`.
    static Decorative* create(const std::string& fileName, EDECORATIVE_TYPE type, DecorativeRegistry& registry);
    Decorative(std::string fileName, EDECORATIVE_TYPE type) : m_strFileName(std::move(fileName)), m_eDecorativeType(type) {}
    ~Decorative() override;
    virtual bool init();

    virtual const std::string& getStrFileName() const { return m_strFileName; }
    virtual void setStrFileName(const std::string& name) { m_strFileName = name; }
    virtual kiln::ui::ImageView* getImgDec() const { return m_pImgDec; }
    virtual void setImgDec(kiln::ui::ImageView* img) { m_pImgDec = img; }
    virtual std::vector<kiln::Rect> getVecRectCheckCollision() const { return m_vecRectCheckCollision; }
    virtual void setVecRectCheckCollision(const std::vector<kiln::Rect>& rects) { m_vecRectCheckCollision = rects; }
    virtual EDECORATIVE_TYPE getDecorativeType() const { return m_eDecorativeType; }
    virtual bool getIsTouching() const { return m_bIsTouching; }
    virtual int getColorTag() const { return m_nColorTag; }
    virtual void setColorTag(int tag) { m_nColorTag = tag; }

    void showImgChange();
    void hideImgChange();
    void runImgChangeAction();
    void hideImgChangeWhenOverIdleTime(float dt);
    // P in the piece's parent space.
    void setScaleWithPos(kiln::Vec2 pos);
    void setRotateWithPos(kiln::Vec2 began, kiln::Vec2 pos);
    void checkGestureType(kiln::Vec2 d);
    void checkQuadrant(kiln::Vec2 b);
    void checkRotateDirection(kiln::Vec2 d);
    void checkCollision();
    void fallDown();

    // Two fingers (or the wheel): the scale times `factor` and the turn by
    // `degrees` clockwise, within the handle's scale limits. Non-finite or
    // non-positive factors are ignored.
    void applyPinch(float factor, float degrees);

    void imgDecCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void imgChangeCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    // For tests and the autoplayer.
    kiln::ui::ImageView* getImgChange() const { return m_pImgChange; }
    kiln::ui::ImageView* getImgChangeTouch() const { return m_pImgChangeTouch; }
    bool isFalling() const { return m_bFalling; }
    float getRadius() const { return m_fRadius; }
    int getGestureType() const { return m_nGestureType; }
    int getQuadrant() const { return m_nQuadrant; }
    int getRotateDirection() const { return m_nRotateDirection; }
    // The rectangle the surface test uses, in the parent's space.
    kiln::Rect getCheckRect() const;
    // The handle point, in world space, at `angleDegrees` clockwise from straight up.
    kiln::Vec2 getHandlePointInWorld(float angleDegrees) const;

private:
    kiln::Vec2 toParentSpace(kiln::Vec2 world) const;
    void scheduleIdleTimer();
    void unscheduleIdleTimer();

    std::string m_strFileName;
    DecorativeRegistry* m_pRegistry = nullptr;
    kiln::ui::ImageView* m_pImgDec = nullptr;
    kiln::ui::ImageView* m_pImgChange = nullptr;
    kiln::ui::ImageView* m_pImgChangeTouch = nullptr;
    std::vector<kiln::Rect> m_vecRectCheckCollision;
    EDECORATIVE_TYPE m_eDecorativeType;
    bool m_bIsTouching = false;
    int m_nColorTag = 0;
    bool m_bCanTouch = true;
    bool m_bFalling = false;
    float m_fIdleTime = 0;
    float m_fRadius = 0;
    FingerDrag m_drag;
    kiln::Vec2 m_posLastMove;
    bool m_bHasLastMove = false;
    int m_nGestureType = 0;
    int m_nQuadrant = 0;
    int m_nRotateDirection = 0;
};
