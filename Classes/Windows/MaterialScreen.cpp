#include "Windows/MaterialScreen.h"

#include "Actors/SkHand.h"
#include "Common/DesignSize.h"
#include "SkMaterial/SktMaterialManager.h"
#include "Windows/WindowsManager.h"

namespace MaterialScreen {

// The placeholder is moved even when its kind has no actor, and a second call on the same
// placeholder would stretch it again. It needs a parent, which is used for the conversion below.
SktMaterialBase* placeMaterial(kiln::Node* placeholder, kiln::Node* layout) {
    placeholder->setPosition(placeholder->getPositionX() * SCALE_W, placeholder->getPositionY() * SCALE_H);
    SktMaterialBase* material = SktMaterialManager::getInstance()->getMaterial(placeholder->getTag());
    if (!material) return nullptr;
    kiln::Vec2 home = placeholder->getParent()->convertToWorldSpace(placeholder->getPosition());
    if (material->getParent() != layout) {
        // An actor still held by a screen that is on its way out moves over.
        material->removeFromParent();
        layout->addChild(material, 0);
    }
    // The world point is used unchanged as a position inside the layout, which therefore has to
    // share the world's origin and scale.
    material->setPosition(home);
    material->setInitPos(home);
    material->setTag(placeholder->getTag());
    material->setScale(placeholder->getScaleX(), placeholder->getScaleY());
    return material;
}

void showReturnAndMenuList(kiln::ui::Widget* returnButton, bool show) {
    if (returnButton) returnButton->setVisible(show);
    if (show) WindowsManager::getInstance()->showMenuCtrlMenuList();
    else WindowsManager::getInstance()->hideMenuCtrlMenuList();
}

// The positions are passed as they stand, so both markers must lie in the same parent space as the
// hand.
void playEndlessDragHint(SkHand* hand, kiln::ui::Widget* from, kiln::ui::Widget* to) {
    if (!hand || !from || !to) return;
    hand->playReminderMoveAniFromBeginToEnd(from->getPosition(), to->getPosition(), -2, 0);
}

// Calls come in pairs, hide then show. A second hide in a row would record the button as hidden,
// and the show after it would leave it so.
void ReturnButtonPhoto::photoSetting(kiln::ui::Widget* returnButton, bool show) {
    if (!returnButton) return;
    if (!show) {
        m_bReturnShown = returnButton->isVisible();
        returnButton->setVisible(false);
    } else {
        returnButton->setVisible(m_bReturnShown);
    }
}

}  // namespace MaterialScreen
