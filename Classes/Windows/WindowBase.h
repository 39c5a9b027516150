#pragma once
// The base of every window (screen, menu bar, message box, logo, loading and
// title windows). It holds the window's id, its root layout, its next and
// return buttons and the back-key flag, and the effects several screens share.
//
// How a window is made (see WindowsManager for the catalogue):
//   static Foo* create();     // new, init(), autorelease; null (and freed) when init fails
//   bool init() override;     // WindowBase::init(), then initUI():
//       loadLayout(index)     // layout from WindowsPathTbl into m_pLayout, added as a child
//       stretchBackground()   // "bg" scaled by (SCALE_W, SCALE_H)
//       m_pBtnNext = findButton("Button_Next"); bindButton(m_pBtnNext, [this] { btnNextCallBack(); });
#include <functional>
#include <utility>
#include <string>

#include "Common/Kel_tpls/CreateFunc.h"
#include "Windows/SceneNavigator.h"
#include "Windows/WindowHost.h"
#include "Common/DesignSize.h"
#include "Windows/Scenery.h"
#include "kiln/core/scene.h"
#include "kiln/events/event_listener.h"
#include "kiln/render/render_texture.h"
#include "kiln/ui/button.h"
#include "kiln/ui/widget.h"

// The window ids; also each window's engine tag.
enum EWINDOW_TYPE : int {
    EWINDOW_NONE = -1,
    EWINDOW_LOADING = 0,
    EWINDOW_MAIN = 1,
    EWINDOW_SECOND_LOADING = 2,
    EWINDOW_DESK = 3,
    EWINDOW_SELECT_MATERIAL = 4,
    EWINDOW_CUT_FRUIT = 5,
    EWINDOW_STIR = 6,
    EWINDOW_SELECT_MOJU = 7,
    EWINDOW_KAOXIANG = 8,
    EWINDOW_SELECT_PANZI = 9,
    EWINDOW_ZHUANGSHI = 10,
    EWINDOW_SELECT_CANDLE = 11,
    EWINDOW_JIESUAN = 12,
    EWINDOW_EAT = 13,
    EWINDOW_MENU_CTRL = 14,
    EWINDOW_SHARE = 15,
    EWINDOW_MSG_BOX = 17,
    EWINDOW_MORE_GAME = 18,
};

class WindowBase : public kiln::Layer {
public:
    // The tag of the next button's sparkle.
    static constexpr int kSparkleTag = 10001;

    WindowBase();
    ~WindowBase() override;

    // The layer's own initialisation (size of the design area). Subclasses call it first.
    virtual bool init();

    virtual void reset() {}
    // Called every time the window is shown and from updateDataAllWindow.
    using kiln::Node::update;
    virtual void update() {}
    // An off-screen picture of the layout for the photo, or null (see renderLayoutPicture).
    virtual kiln::RenderTexture* getPictureRender() = 0;
    // What a photo of the screen must show whole, in design points (empty: nothing in particular).
    virtual kiln::Rect getPhotoSubject() { return kiln::Rect(); }
    // Hide / show the window's buttons while an animation runs.
    virtual void hideMenu() {}
    virtual void showMenu() {}
    virtual EWINDOW_TYPE getWindowType() const { return m_eWindowType; }
    virtual void setWindowType(EWINDOW_TYPE type) { m_eWindowType = type; }
    virtual kiln::ui::Widget* getMLayout() const { return m_pLayout; }
    virtual void setMLayout(kiln::ui::Widget* layout) { m_pLayout = layout; }

    // The entering transition's end is not passed on to the children.
    void onEnterTransitionDidFinish() override {}

    // Reveals the next button with a circling sparkle and the looping sweep sound (once).
    void addPartOnMenuNext();
    // A squash and stretch on a pressed button; nothing for null.
    void ButtonAction(kiln::Node* node);
    // Pop-in: wait `delay`, call `before` (if any), scale to 1.2 in `upTime`,
    // to 1.0 in `downTime`, wait `holdTime`, call `end` (if any).
    void scaleInToNodeAction(float delay, std::function<void()> before, float upTime, float downTime, float holdTime,
                             std::function<void()> end, kiln::Node* node);
    // Four firework bursts over the layout, one a second, each at least 100
    // points inside every edge. Does not change the scene.
    void playFireworksPartActionAndGoToNextScene();
    // Message 2 ("the picture was saved") in an OK box.
    void popupSavePictureSuccessMsgBox();

    // Whoever made the window (the registry) hands itself in; a window made
    // by hand has a host that logs what it is asked and does nothing.
    void setHost(WindowHost* host) { m_pHost = host; }
    WindowHost& host() const;
    // The scene sequence, through the host.
    SceneNavigator& scenes() const { return host().scenes(); }
    // A window with a drop-down list (the menu bar) folds it away or shows it again.
    virtual void setMenuListShown(bool) {}

    // The Android back key (Escape/Backspace on the desktop), on release.
    // The default does nothing; see backKeyReturn().
    virtual void onKeyReleased(kiln::KeyCode key, kiln::Event* event);

    kiln::ui::Button* getBtnNext() const { return m_pBtnNext; }
    kiln::ui::Button* getBtnReturn() const { return m_pBtnReturn; }
    bool getCanReturn() const { return m_bCanReturn; }

    // A button callback in the game's manner: the click sound when the touch
    // begins, `onEnded` when it ends inside the button. Nothing for null.
    static void bindButton(kiln::ui::Widget* button, std::function<void()> onEnded);

    // The return and next buttons of a making step: m_pBtnReturn and m_pBtnNext
    // from "Button_Return" and "Button_Next", touchable, each stopping the kept
    // sound effect and clicking as the touch begins and calling its action when
    // the touch ends inside it (see ButtonTouch::buttonReleased). The next
    // button starts hidden: the step shows it once it is done.
    void bindStepButtons(std::function<void()> onReturn, std::function<void()> onNext);

protected:
    // Loads the layout of `index` (WindowsPathTbl) into m_pLayout and adds it
    // as a child. False (logged with the path) when there is no row or no file.
    bool loadLayout(int index);
    // Loads a layout file by path (for windows whose layout is not in the table).
    bool loadLayoutFile(const std::string& path);
    // Fits the full-screen image `name` to the design area without stretching it
    // (see Scenery.h: bands drawn at SCALE_W, each anchored where the screen's
    // objects land) and multiplies its position by (SCALE_W, SCALE_H). A picture
    // the art build has no bands for is stretched by (SCALE_W, SCALE_H), logged.
    // Missing: logged and skipped.
    void stretchBackground(const std::string& name = "bg");
    // A picture laid over that backdrop (a door, a rim, a glow): cut by the same
    // bands, so it stays on its furniture; its position times (SCALE_W, SCALE_H).
    // Before a backdrop is fitted, or for one that is not an image: drawn at
    // SCALE_W and placed. Nothing for null.
    void fitLikeBackground(kiln::Node* node);
    // A node of the layout's root that stands on the backdrop's furniture (a tin on
    // the counter, a spot on the oven): moved to where that furniture is drawn
    // (x times SCALE_W; y through the band that holds its row, see Scenery.h).
    // Before a backdrop is fitted: its position times (SCALE_W, SCALE_H). Nothing for null.
    void placeOnBackdrop(kiln::Node* node) const;
    // Where a point designed at height `y` on the backdrop (root space) is drawn, by the same rule.
    float backdropY(float y) const;
    // Multiplies a widget's position by (SCALE_W, SCALE_H) (either factor may be skipped).
    void scalePosition(const std::string& name, bool byW = true, bool byH = true);
    // The same for a node in hand: its designed position times (SCALE_W, SCALE_H). Nothing for null.
    static void scaleDesignedPosition(kiln::Node* node, bool byW = true, bool byH = true);
    // A widget / button of the layout by name; null when missing (logged,
    // unless the window has no layout at all: that was logged when it failed to load).
    kiln::ui::Widget* findWidget(const std::string& name) const;
    kiln::ui::Button* findButton(const std::string& name) const;

    // The two buttons of a sound switch: the "on" one while sound is on, the other while it is off.
    static void showSoundButtons(bool on, kiln::ui::Widget* onButton, kiln::ui::Widget* offButton);
    // A tap on the switch: shows the button of the new state, then switches sound to it (and saves it).
    static void switchSound(bool on, kiln::ui::Widget* onButton, kiln::ui::Widget* offButton);

    // Hides (false) or shows again (true) the window's own buttons while its
    // picture is taken. The default handles the next, return and refresh buttons.
    virtual void photoSetting(bool show);
    // The picture convention: an RGBA render texture of `size` points (by
    // default the window's own size) at its centre, with m_pLayout drawn into it
    // without the buttons and hint hands. Autoreleased; null when the window has
    // no layout or no canvas can be made.
    kiln::RenderTexture* renderLayoutPicture(kiln::Size size = {});

    // The back key as the return button: acts once, only while m_bCanReturn
    // (and, if asked, while the return button is visible); then clears
    // m_bCanReturn, turns the return button's touch off and runs `action`.
    // True when it acted.
    bool backKeyReturn(const std::function<void()>& action, bool requireVisibleReturn = true);
    // The back key of a making step: as backKeyReturn, to the scene before,
    // with the looping sound stopped first (the next button's sweep, a
    // cutting, stirring or oven sound must not follow the player back).
    bool backKeyToPreviousScene(bool requireVisibleReturn = true);

    kiln::ui::Button* m_pBtnNext = nullptr;
    kiln::ui::Button* m_pBtnReturn = nullptr;
    kiln::ui::Button* m_pBtnRefresh = nullptr;
    bool m_bCanReturn = true;
    EWINDOW_TYPE m_eWindowType = EWINDOW_NONE;
    kiln::ui::Widget* m_pLayout = nullptr;

    // The layout file this window loaded ("" when none), for log lines.
    std::string m_strLayoutPath;

private:
    // The fitted backdrop's bands, and its top edge in design points (y up) as laid out.
    const SceneryPlan* m_pBackdrop = nullptr;
    float m_fBackdropTop = 0;
    WindowHost* m_pHost = nullptr;
    // The frame the window was made in: it does not answer the back key
    // before it has been on screen (a second press that arrives in the same
    // frame as the one that brought it up was meant for the window before it).
    unsigned long long m_uCreatedFrame = 0;
    bool m_bPhotoNextShown = false;
    bool m_bPhotoReturnShown = false;
    bool m_bPhotoRefreshShown = false;
};

// The catalogue's create(): new, init, autorelease; null when init fails.
template <class T, class... Args>
T* createWindow(Args&&... args) {
    return kel::createInited<T>(std::forward<Args>(args)...);
}
