#pragma once
// The pouring screen (scene 3): five ingredients stand round the mixing bowl
// and go in one at a time, flour, sugar, milk, water, egg. The player drags
// the current one onto the bowl, where it settles and bobs twice, then taps
// it to pour: its layer of the bowl's content fades in and it slides off the
// screen. The fifth pour reveals the next button.
#include <vector>

#include "Common/FingerDrag.h"
#include "Windows/MaterialScreen.h"
#include "Windows/WindowBase.h"

class SkHand;
class SktMaterialBase;

class SelectMaterial : public WindowBase {
public:
    static SelectMaterial* create();
    bool init() override;

    void update() override {}
    void hideMenu() override;
    void showMenu() override;
    kiln::RenderTexture* getPictureRender() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void btnReturnCallBack();
    void btnNextCallBack();

    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event);
    void onTouchMoved(kiln::Touch* touch, kiln::Event* event);
    void onTouchEnded(kiln::Touch* touch, kiln::Event* event);
    void onTouchCancelled(kiln::Touch* touch, kiln::Event* event);

    // The kind to pour next (0 once all are in).
    int getCurMaterialType() const { return m_vecMaterialOrder.empty() ? 0 : m_vecMaterialOrder.back(); }
    const std::vector<int>& getMaterialOrder() const { return m_vecMaterialOrder; }
    bool getIsMoving() const { return m_bIsMoving; }
    SkHand* getSkHand() const { return m_pSkHand; }
    SktMaterialBase* getCurMaterial() const { return m_pCurMaterial; }
    kiln::Vec2 getCollisionPos() const { return m_collisionPos; }
    kiln::Size getCollisionSize() const { return m_collisionSize; }
    // The bowl image a kind's pour fades in, or null.
    kiln::ui::Widget* getDropImageByType(int type) const;
    // Seconds the bowl image of a kind takes to fade in (0 for kinds without one).
    static float getDropFadeTimeByType(int type);

protected:
    void photoSetting(bool show) override;

private:
    void initUI();
    void initSkMaterial();
    void initSkMaterialOrder();
    void remindMoveSkMaterial();
    void initSkHand();
    void addTouchListenerWithSelf();
    void playReminderMoveMaterial();
    void checkSkCollision();
    void fadeInMaterialByCurType(int type);
    // The pour's end: the actor slides off and leaves; the next kind is reminded.
    void moveSkMaterialEnd(SktMaterialBase* material);

    bool m_bIsMoving = false;
    kiln::Vec2 m_collisionPos;
    kiln::Size m_collisionSize;
    std::vector<int> m_vecMaterialOrder;
    SktMaterialBase* m_pCurMaterial = nullptr;
    FingerDrag m_drag;
    SkHand* m_pSkHand = nullptr;
    MaterialScreen::ReturnButtonPhoto m_photoReturn;
};
