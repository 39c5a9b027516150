#pragma once
// The logo splash: the logo fades in, stays, fades down, and after 3 s calls
// what it was given (the logo scene hands in the switch to the loading
// scene). Made directly by the logo scene; no layout file.
#include <functional>

#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"

class LogoWin : public WindowBase {
public:
    static constexpr const char* kLogoImage = "UI/base/Logo.png";

    static LogoWin* create(std::function<void()> whenDone);
    explicit LogoWin(std::function<void()> whenDone) : m_fnWhenDone(std::move(whenDone)) {}

    bool init() override;
    kiln::RenderTexture* getPictureRender() override { return nullptr; }

    kiln::ui::ImageView* getImgLogo() const { return m_pImgLogo; }

private:
    std::function<void()> m_fnWhenDone;
    kiln::ui::ImageView* m_pImgLogo = nullptr;
};
