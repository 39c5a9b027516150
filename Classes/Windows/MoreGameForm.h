#pragma once
// The more-games window (id 18, above the other windows at z-order 20): one entry of
// the cached more-games list as a full-screen picture, landscape pictures
// turned upright. A tap on the picture opens the entry's link (after the
// grown-ups' gate) and closes the window; the close button appears after 2 s.
// Without an entry the layout's own card shows and only the close button acts.
#include <memory>

#include "Promotion/AdController.h"
#include "Windows/WindowBase.h"

class MoreGameForm : public WindowBase {
public:
    static constexpr const char* kLayoutFile = "UI/UI_MoreGame.json";
    static constexpr float kCloseButtonDelay = 2.0f;
    static constexpr float kReenableDelay = 0.5f;
    static constexpr float kCloseAfterPictureTap = 0.1f;
    static constexpr float kCloseAfterCloseTap = 0.2f;
    // The picture replaces the layout's card this long after opening, decoded meanwhile on a worker.
    static constexpr float kPictureDecodeAhead = 0.1f;

    // How a w x h picture fills a W x H screen: landscape pictures are turned by
    // 90 degrees, and either way the picture covers the whole screen.
    struct Fit {
        float scaleX = 1;
        float scaleY = 1;
        float rotation = 0;
    };
    static Fit fitToScreen(kiln::Size picture, kiln::Size screen);

    static MoreGameForm* create();
    bool init() override;
    kiln::RenderTexture* getPictureRender() override { return nullptr; }

    void imgMoreCallBack(kiln::ui::Widget::TouchEventType type);
    void btnCloseCallBack(kiln::ui::Widget::TouchEventType type);

    kiln::ui::Widget* getImgMore() const { return m_pImgMore; }
    kiln::ui::Button* getBtnClose() const { return m_pBtnClose; }
    // The entry shown, or null.
    const AdResource* getAdResource() const { return m_pAdResource.get(); }

private:
    void createUI();
    // Loads the entry's picture into "Img_More" and fits it; false leaves the layout's own card.
    bool showEntry(const AdResource& entry);
    void close(float delay);

    kiln::ui::Widget* m_pImgMore = nullptr;
    kiln::ui::Button* m_pBtnClose = nullptr;
    std::unique_ptr<AdResource> m_pAdResource;
    Fit m_fit;
};
