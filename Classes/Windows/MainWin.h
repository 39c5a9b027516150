#pragma once
// The title screen (window 1): kitchen backdrop, bunting, table and cake, the
// mascot, the animated cake logo, the start button, the sound switch and the
// promotion icon slot (filled 1 s after the window is made, when the feed has
// an icon entry: the picture fitted into the slot, under the title's buttons).
#include <memory>

#include "Promotion/AdController.h"
#include "Windows/WindowBase.h"

class MainWin : public WindowBase {
public:
    // From the tap on start to the next scene.
    static constexpr float kStartDelay = 0.6f;
    static constexpr float kIconAdDelay = 1.0f;
    // Of that, the time the icon's picture has to decode on a worker before it shows.
    static constexpr float kIconAdDecodeAhead = 0.25f;

    static MainWin* create();
    ~MainWin() override;
    // The size a picture is drawn at in a slot: as large as fits, its shape kept.
    static kiln::Size fitIntoSlot(kiln::Size picture, kiln::Size slot);

    bool init() override;
    kiln::RenderTexture* getPictureRender() override { return nullptr; }
    // The back key on the title is logged and does nothing.
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void btnStartCallBack();
    void btnSoundOnCallBack();
    void btnSoundOffCallBack();
    void imgIconAdCallBack(kiln::ui::Widget::TouchEventType type);

    kiln::ui::Button* getBtnSoundOn() const { return m_pBtnSoundOn; }
    kiln::ui::Button* getBtnSoundOff() const { return m_pBtnSoundOff; }
    kiln::ui::Widget* getPanelStart() const { return m_pPanelStart; }
    kiln::ui::Widget* getImgIconAd() const { return m_pImgIconAd; }
    // The skeletons (plain nodes; see WindowSkeletons.h), or null.
    kiln::Node* getAniTovrelin() const { return m_pAniTovrelin; }
    kiln::Node* getSkStart() const { return m_pSkStart; }
    kiln::Node* getAniLogo() const { return m_pAniLogo; }
    // The promotion entry shown in the icon slot, or null.
    const AdResource* getIconAd() const { return m_pIconAd.get(); }

private:
    void initUI();
    void addAniTovrelin();
    void addSkStart();
    void addAniLogo();
    void pickIconAd();
    void showIconAd();
    void openIconAd();

    kiln::ui::Button* m_pBtnSoundOn = nullptr;
    kiln::ui::Button* m_pBtnSoundOff = nullptr;
    kiln::ui::Widget* m_pPanelStart = nullptr;
    kiln::ui::Widget* m_pImgIconAd = nullptr;
    kiln::Node* m_pAniTovrelin = nullptr;
    kiln::Node* m_pSkStart = nullptr;
    kiln::Node* m_pAniLogo = nullptr;
    // A copy: the feed keeps its own entry only until its next query.
    std::unique_ptr<AdResource> m_pIconAd;
    std::unique_ptr<AdResource> m_pPickedIconAd;
    kiln::Size m_sizeIconSlot;
    bool m_bIconAdDue = false;
};
