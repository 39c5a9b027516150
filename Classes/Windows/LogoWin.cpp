#include "Windows/LogoWin.h"

#include "kiln/actions/actions.h"
#include "kiln/core/director.h"
#include "kiln/render/layer_color.h"

LogoWin* LogoWin::create(std::function<void()> whenDone) { return createWindow<LogoWin>(std::move(whenDone)); }

bool LogoWin::init() {
    if (!WindowBase::init()) return false;

    kiln::Size size = getContentSize();
    // A plain cream card behind the logo.
    auto* card = kiln::LayerColor::create(kiln::Color4B(255, 248, 236, 255), size.width, size.height);
    card->setName("Layer_LogoBg");
    addChild(card, 0);

    m_pImgLogo = kiln::ui::ImageView::create(kLogoImage);
    m_pImgLogo->setName("Image_Logo");
    m_pImgLogo->setPosition(kiln::Vec2(size.width / 2, size.height / 2));
    m_pImgLogo->setScale(0.6f);
    m_pImgLogo->setOpacity(0);
    addChild(m_pImgLogo, 1);

    // In 1 s, stay 1 s, down to a faint logo in 1 s: then what comes next.
    m_pImgLogo->runAction(kiln::Sequence::create({
        kiln::FadeIn::create(1.0f),
        kiln::DelayTime::create(1.0f),
        kiln::FadeTo::create(1.0f, 50),
        kiln::CallFunc::create([this] {
            if (m_fnWhenDone) m_fnWhenDone();
        }),
    }));
    return true;
}
