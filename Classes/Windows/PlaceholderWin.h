#pragma once
// A stand-in for a screen not built yet: its layout (background, "Button_Next",
// "Button_Return") so the sequence can be walked. Next goes on, return and the
// back key go back as the real screen will (see SceneManager).
#include "Windows/WindowBase.h"

class PlaceholderWin : public WindowBase {
public:
    // The window of catalogue id `type`, with the layout of `index`.
    static PlaceholderWin* create(EWINDOW_TYPE type, int index, bool givesPicture);

    kiln::RenderTexture* getPictureRender() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void btnNextCallBack();
    void btnReturnCallBack();

    PlaceholderWin(EWINDOW_TYPE type, int index, bool givesPicture)
        : m_eTargetType(type), m_nLayoutIndex(index), m_bGivesPicture(givesPicture) {}
    bool init() override;

private:
    void initUI();

    EWINDOW_TYPE m_eTargetType;
    int m_nLayoutIndex;
    bool m_bGivesPicture;
};
