#pragma once
// The logo splash: the logo fades in, stays, fades down, and after 3 s the
// loading scene takes over. Made directly by the logo scene; no layout file.
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"

class LogoWin : public WindowBase {
public:
    static constexpr const char* kLogoImage = "UI/base/Logo.png";

    static LogoWin* create();

    bool init() override;
    kiln::RenderTexture* getPictureRender() override { return nullptr; }

    kiln::ui::ImageView* getImgLogo() const { return m_pImgLogo; }

private:
    void gotoLoginScene();

    kiln::ui::ImageView* m_pImgLogo = nullptr;
};
