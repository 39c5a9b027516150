#pragma once
// The finished-cake screen (scene 11): the plate, the cake with its shadow,
// every decoration where it was put, the chosen candle burning and the girl
// drooling beside it. From here the player takes photos (the photo window
// opens over this screen after a white flash), goes on to eat the cake,
// goes back to the candle, or starts a new cake (the decorations are dropped).
// After the first photo window closes, the camera button wiggles every two
// seconds until it is tapped again.
#include "Windows/WindowBase.h"

namespace kiln {
class LayerColor;
}
class SkGirl;

class JiesuanWin : public WindowBase {
public:
    static constexpr const char* kShareClosed = "WindowShareClose";
    static constexpr int kFlashZOrder = 100;

    static JiesuanWin* create();
    JiesuanWin();
    ~JiesuanWin() override;
    bool init() override;

    kiln::RenderTexture* getPictureRender() override;
    // The cake (saucer to candle) and the girl's face, which a photo of this screen shows whole.
    kiln::Rect getPhotoSubject() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    // The four buttons shown (true) or hidden for the picture.
    void photoSetting(bool show) override;
    void setBtnEnable(bool enable);
    void startShakeCameraBtn(kiln::Ref* object);
    void startShakeCameraBtn();
    void stopCameraAction();

    void btnReturnCallBack();
    void btnNextCallBack();
    void btnEatCallBack();
    void btnCameraCallBack();

    // For tests and the autoplayer.
    SkGirl* getSkGirl() const { return m_pSkGirl; }
    kiln::LayerColor* getFlashLayer() const { return m_pFlashLayer; }
    kiln::ui::Widget* getImgCake() const { return m_pImgCake; }
    kiln::ui::Widget* getImgCandle() const { return m_pImgCandle; }
    kiln::ui::Button* getBtnEat() const { return m_pBtnEat; }
    kiln::ui::Button* getBtnCamera() const { return m_pBtnCamera; }

private:
    void initUI();
    void initSkGirl();
    void initDecorative();
    void addPart();

    kiln::ui::Widget* m_pImgBg = nullptr;
    kiln::ui::Widget* m_pImgCake = nullptr;
    kiln::ui::Widget* m_pImgCandle = nullptr;
    kiln::ui::Button* m_pBtnEat = nullptr;
    kiln::ui::Button* m_pBtnCamera = nullptr;
    SkGirl* m_pSkGirl = nullptr;
    kiln::LayerColor* m_pFlashLayer = nullptr;
};
