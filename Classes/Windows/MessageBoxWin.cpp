#include "Windows/MessageBoxWin.h"

#include "Common/Kel_tpls/KelAssert.h"
#include "SoundManager/SoundManage.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"

using kiln::ui::Button;
using kiln::ui::Widget;

MessageBoxWin* MessageBoxWin::create() { return createWindow<MessageBoxWin>(); }

bool MessageBoxWin::init() {
    if (!WindowBase::init()) return false;
    return initUI();
}

bool MessageBoxWin::initUI() {
    // Without its layout the box would dim the screen and swallow every touch
    // with nothing to close it by: no box at all then (the caller skips it).
    if (!loadLayout(EWINDOW_INDEX_MSG_BOX)) return false;

    // The dimming mask: the whole window, below the box, taking every touch
    // that misses the box's buttons.
    kiln::Size size = getContentSize();
    m_pMaskLayout = kiln::ui::Layout::create();
    m_pMaskLayout->setContentSize(size);
    m_pMaskLayout->setPosition(kiln::Vec2(0, 0));
    m_pMaskLayout->setBackGroundColor(kiln::Color3B(0, 0, 0));
    m_pMaskLayout->setBackGroundColorOpacity(255);
    m_pMaskLayout->setOpacity(kMaskOpacity);
    m_pMaskLayout->setTouchEnabled(true);
    m_pMaskLayout->setSwallowTouches(true);
    m_pMaskLayout->setName("Panel_Mask");
    addChild(m_pMaskLayout, -1);

    m_pBtnYes = findButton("Button_Yes");
    m_pBtnNo = findButton("Button_No");
    m_pBtnOk = findButton("Button_Ok");
    m_pBtnClose = findButton("Button_Close");
    if (Widget* text = findWidget("Label_Text")) {
        m_pTextMsg = dynamic_cast<kiln::ui::Text*>(text);
        if (!m_pTextMsg) kiln::logError("MessageBoxWin: \"Label_Text\" is not a text widget; the message is not shown");
    }
    m_pImgBack = findWidget("Image_Back");
    scaleDesignedPosition(m_pImgBack, false, true);

    bindButton(m_pBtnNo, [this] { btnNoCallBack(); });
    bindButton(m_pBtnYes, [this] { btnYesCallBack(); });
    bindButton(m_pBtnOk, [this] { btnOkCallBack(); });
    bindButton(m_pBtnClose, [this] { btnCloseCallBack(); });
    return true;
}

void MessageBoxWin::showMsg(const std::string& text, EMSG_BOX_TYPE type) {
    if (type < EMSG_BOX_OK || type > EMSG_BOX_CLOSE_2) {
        // A box without any button could only be left with the back key.
        kiln::logWarning("MessageBoxWin::showMsg unknown box type %d; showing an OK box", static_cast<int>(type));
        type = EMSG_BOX_OK;
    }
    if (m_pTextMsg) m_pTextMsg->setString(text);
    if (m_pImgBack) m_pImgBack->setScale(0.2f);
    showBtnWithType(type);
    setBtnTouchEnable(false);
    if (m_pImgBack) {
        scaleInToNodeAction(0, nullptr, kPopUpTime, kPopDownTime, 0, [this] { setBtnTouchEnable(true); }, m_pImgBack);
    } else {
        setBtnTouchEnable(true);
    }
    m_pMaskLayout->stopAllActions();
    m_pMaskLayout->setVisible(true);
    m_pMaskLayout->setOpacity(0);
    m_pMaskLayout->runAction(kiln::FadeTo::create(0.2f, kMaskOpacity));
}

void MessageBoxWin::hideMsg() {
    if (!m_bCanReturn) return;
    m_bCanReturn = false;
    m_pMaskLayout->stopAllActions();
    m_pMaskLayout->setVisible(false);
    if (!m_pImgBack) {
        // Nothing to shrink: leave at the next frame, as the animation would end.
        runAction(kiln::RemoveSelf::create());
        return;
    }
    m_pImgBack->stopAllActions();
    // The action runs on a child of the box, so the box outlives it; the box
    // must not be kept by the call itself (it would then be freed when the
    // finished action is dropped, outside the frame's action step).
    m_pImgBack->runAction(kiln::Sequence::create({
        kiln::ScaleTo::create(kPopDownTime, 1.2f),
        kiln::ScaleTo::create(kPopUpTime, 0.0f),
        kiln::CallFunc::create([this] { removeFromParentAndCleanup(true); }),
    }));
}

void MessageBoxWin::setBtnTouchEnable(bool enable) {
    for (Button* button : {m_pBtnYes, m_pBtnNo, m_pBtnOk})
        if (button) button->setTouchEnabled(enable);
}

void MessageBoxWin::showBtnWithType(EMSG_BOX_TYPE type) {
    bool ok = type == EMSG_BOX_OK;
    bool yesNo = type == EMSG_BOX_YES_NO;
    bool close = type == EMSG_BOX_CLOSE || type == EMSG_BOX_CLOSE_2;
    if (m_pBtnOk) m_pBtnOk->setVisible(ok);
    if (m_pBtnYes) m_pBtnYes->setVisible(yesNo);
    if (m_pBtnNo) m_pBtnNo->setVisible(yesNo);
    if (m_pBtnClose) m_pBtnClose->setVisible(close);
}

void MessageBoxWin::onKeyReleased(kiln::KeyCode key, kiln::Event* event) {
    if (key != kiln::KeyCode::Back) return;
    if (event) event->stopPropagation();
    hideMsg();
}

void MessageBoxWin::btnYesCallBack() {
    // Keep the box alive while the callback runs: it may change the scene.
    kiln::RefPtr<MessageBoxWin> self(this);
    if (m_bCanReturn && m_funcYes) m_funcYes();
    hideMsg();
}

void MessageBoxWin::btnNoCallBack() {
    kiln::RefPtr<MessageBoxWin> self(this);
    if (m_bCanReturn && m_funcNo) m_funcNo();
    hideMsg();
}

void MessageBoxWin::btnOkCallBack() { hideMsg(); }

void MessageBoxWin::btnCloseCallBack() { hideMsg(); }
