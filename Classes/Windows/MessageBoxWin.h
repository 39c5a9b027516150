#pragma once
// The modal message box: a text from the message table and one of three
// button sets (OK; yes and no; a close cross). It dims the screen behind it,
// swallows every touch, answers the back key and removes itself when closed.
// Reached only through WindowsManager::showMsgBox, never cached.
#include <functional>
#include <string>

#include "Windows/WindowBase.h"
#include "kiln/ui/layout.h"
#include "kiln/ui/text.h"

// The button sets of a box.
enum EMSG_BOX_TYPE {
    EMSG_BOX_OK = 0,       // "Button_Ok" only
    EMSG_BOX_YES_NO = 1,   // "Button_Yes" and "Button_No"
    EMSG_BOX_CLOSE = 2,    // "Button_Close" only
    EMSG_BOX_CLOSE_2 = 3,  // the same as EMSG_BOX_CLOSE
};

class MessageBoxWin : public WindowBase {
public:
    // Pop-in and pop-out times of "Image_Back".
    static constexpr float kPopUpTime = 0.2f;
    static constexpr float kPopDownTime = 0.1f;
    static constexpr uint8_t kMaskOpacity = 150;

    static MessageBoxWin* create();

    bool init() override;
    void update() override {}
    // The box is never part of the photo.
    kiln::RenderTexture* getPictureRender() override { return nullptr; }

    // Fills the box and pops it in; its buttons take touches 0.3 s later.
    // A type outside EMSG_BOX_TYPE is shown as an OK box (logged).
    void showMsg(const std::string& text, EMSG_BOX_TYPE type);
    // Starts closing (once): the mask goes at once, the box shrinks away and
    // the window removes itself 0.3 s later.
    void hideMsg();
    void setMsgBtnYesCallBack(std::function<void()> callback) { m_funcYes = std::move(callback); }
    void setMsgBtnNoCallBack(std::function<void()> callback) { m_funcNo = std::move(callback); }
    // Touch on the yes, no and OK buttons (the close cross always takes touches).
    void setBtnTouchEnable(bool enable);
    void showBtnWithType(EMSG_BOX_TYPE type);

    // The back key closes only the box; the windows below never hear it.
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void btnYesCallBack();
    void btnNoCallBack();
    void btnOkCallBack();
    void btnCloseCallBack();

    kiln::ui::Button* getBtnYes() const { return m_pBtnYes; }
    kiln::ui::Button* getBtnNo() const { return m_pBtnNo; }
    kiln::ui::Button* getBtnOk() const { return m_pBtnOk; }
    kiln::ui::Button* getBtnClose() const { return m_pBtnClose; }
    kiln::ui::Text* getTextMsg() const { return m_pTextMsg; }
    kiln::ui::Widget* getImgBack() const { return m_pImgBack; }
    kiln::ui::Layout* getMaskLayout() const { return m_pMaskLayout; }
    bool isClosing() const { return !m_bCanReturn; }

private:
    // False when the layout cannot be loaded.
    bool initUI();

    kiln::ui::Button* m_pBtnYes = nullptr;
    kiln::ui::Button* m_pBtnNo = nullptr;
    kiln::ui::Button* m_pBtnOk = nullptr;
    kiln::ui::Button* m_pBtnClose = nullptr;
    kiln::ui::Text* m_pTextMsg = nullptr;
    kiln::ui::Widget* m_pImgBack = nullptr;
    kiln::ui::Layout* m_pMaskLayout = nullptr;
    std::function<void()> m_funcYes;
    std::function<void()> m_funcNo;
};
