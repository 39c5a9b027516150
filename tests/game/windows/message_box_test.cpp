// The message box: when its buttons take touches, what each button does,
// that it closes once, that it keeps touches and the back key from the
// screen below, and its texts.
#include <string>

#include "Config/MessageTbl.h"
#include "Json/JsonReader.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/files/file_utils.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/WindowsManager.h"
#include "game/probe_screen.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/ui/layout.h"
#include "support/game_harness.h"

namespace {

using kiln::ui::Widget;

// The base fixture supplies probe_, whose touches and backs counters show whether input got past
// the box to the screen below.
class MessageBoxTest : public probe_test::ProbedSceneTest {
protected:
    // Goes through the manager, as the game does, and may give null: NoBoxWithoutItsLayout relies
    // on that.
    MessageBoxWin* open(EMSG_BOX_TYPE type, const std::string& text = "Hello") {
        return WindowsManager::getInstance()->showMsgBox(text, type);
    }
    // The box is still in the scene (showMsgBox tags it with its window id).
    static bool boxOnScreen() { return scene()->getChildByTag(EWINDOW_MSG_BOX) != nullptr; }
};

// Samples the box at 0.1 s and 0.4 s, either side of the 0.3 s pop-in.
TEST_F(MessageBoxTest, ButtonsWaitForThePopInButCloseDoesNot) {
    int yes = 0;
    MessageBoxWin* box = open(EMSG_BOX_YES_NO);
    ASSERT_NE(box, nullptr);
    box->setMsgBtnYesCallBack([&yes] { ++yes; });
    advance(0.1);
    tap(centreOf(box->getBtnYes()));
    EXPECT_EQ(yes, 0) << "yes answered during the pop-in";
    EXPECT_FALSE(box->isClosing());
    EXPECT_EQ(probe_->touches, 0) << "a tap on a sleeping button fell through to the screen";

    // Now 0.1 + 0.3 = 0.4 s after opening, so the same tap that was swallowed before has to
    // answer.
    advance(0.3);
    tap(centreOf(box->getBtnYes()));
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(box->isClosing());

    // The first box is still closing here; the new one has its own pop-in, and 0.1 s falls inside
    // it.
    MessageBoxWin* cross = open(EMSG_BOX_CLOSE);
    advance(0.1);
    tap(centreOf(cross->getBtnClose()));
    EXPECT_TRUE(cross->isClosing()) << "the close cross must work during the pop-in";
}

// The scale overshoots: 0.2 at the start, about 1.2 at 0.2 s, back to 1.0 at 0.3 s. The mask is
// already at full opacity when the overshoot peaks.
TEST_F(MessageBoxTest, PopsInOverThreeTenthsAndLeavesThreeTenthsAfterTheTap) {
    MessageBoxWin* box = open(EMSG_BOX_OK);
    Widget* back = box->getImgBack();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getScale(), 0.2f);
    EXPECT_EQ(box->getMaskLayout()->getOpacity(), 0);
    advance(0.2);
    EXPECT_NEAR(back->getScale(), 1.2f, 0.02f);
    EXPECT_EQ(box->getMaskLayout()->getOpacity(), MessageBoxWin::kMaskOpacity);
    advance(0.1);
    EXPECT_NEAR(back->getScale(), 1.0f, 0.02f);
    EXPECT_TRUE(box->getBtnOk()->isTouchEnabled());

    tap(centreOf(box->getBtnOk()));  // the box starts closing as the finger lifts
    EXPECT_FALSE(box->getMaskLayout()->isVisible()) << "the mask goes at once";
    // The two waits bracket the 0.3 s exit: still in the scene at 0.2 s, gone at 0.35 s.
    advance(0.2);
    EXPECT_TRUE(boxOnScreen());
    advance(0.15);
    EXPECT_FALSE(boxOnScreen());
}

TEST_F(MessageBoxTest, TwoQuickTapsCloseOnceAndAnswerOnce) {
    int yes = 0;
    MessageBoxWin* box = open(EMSG_BOX_YES_NO);
    box->setMsgBtnYesCallBack([&yes] { ++yes; });
    advance(0.4);
    // The point is taken once, before the first tap, so that both taps land on the same spot of
    // the screen even though the box has begun to shrink.
    kiln::Vec2 at = centreOf(box->getBtnYes());
    tap(at);
    tap(at);
    EXPECT_EQ(yes, 1) << "a second tap while closing ran the yes callback again";
    // After this wait the box has left the scene, so only the scene is asked and the box pointer
    // is not used again.
    advance(0.4);
    EXPECT_FALSE(boxOnScreen());
}

// The first box has only a yes callback, so its No button must close without answering yes. The
// second shows that a no callback does run when one is set.
TEST_F(MessageBoxTest, NoWithoutCallbackOnlyCloses) {
    int yes = 0;
    MessageBoxWin* box = open(EMSG_BOX_YES_NO);
    box->setMsgBtnYesCallBack([&yes] { ++yes; });
    advance(0.4);
    tap(centreOf(box->getBtnNo()));
    EXPECT_TRUE(box->isClosing());
    EXPECT_EQ(yes, 0);

    int no = 0;
    MessageBoxWin* second = open(EMSG_BOX_YES_NO);
    second->setMsgBtnNoCallBack([&no] { ++no; });
    advance(0.4);
    tap(centreOf(second->getBtnNo()));
    EXPECT_EQ(no, 1);
}

// The second box opens during the first one's exit, so for a while both are in play. The 0.4 s
// wait outlasts the exit of the first and the pop-in of the second, 0.3 s each.
TEST_F(MessageBoxTest, ABoxOpenedWhileAnotherLeavesStillOpens) {
    MessageBoxWin* first = open(EMSG_BOX_OK);
    advance(0.4);
    tap(centreOf(first->getBtnOk()));
    MessageBoxWin* second = open(EMSG_BOX_OK);
    advance(0.4);
    // Both boxes carry the same tag, so finding the second one under it shows that the first one's
    // removal did not take the wrong box along.
    EXPECT_EQ(scene()->getChildByTag(EWINDOW_MSG_BOX), second);
    EXPECT_NEAR(second->getImgBack()->getScale(), 1.0f, 0.01f);
    EXPECT_TRUE(second->getBtnOk()->isTouchEnabled()) << "the pop-in stopped when the first box went";
}

// Presses the key in three states: box open, box shrinking, box gone. Only the last press may
// reach the probe, which is why its counter ends at exactly 1.
TEST_F(MessageBoxTest, BackKeyClosesOnlyTheBox) {
    int yes = 0, no = 0;
    MessageBoxWin* box = open(EMSG_BOX_YES_NO);
    box->setMsgBtnYesCallBack([&yes] { ++yes; });
    box->setMsgBtnNoCallBack([&no] { ++no; });
    advance(0.4);
    pressBack();
    EXPECT_TRUE(box->isClosing());
    EXPECT_EQ(probe_->backs, 0) << "the screen below heard the back key";
    // Both counters only go up, so a sum of 0 rules out either answer.
    EXPECT_EQ(yes + no, 0) << "the back key answered for the player";
    pressBack();  // while it shrinks away: still not for the screen below
    EXPECT_EQ(probe_->backs, 0);
    advance(0.4);
    EXPECT_FALSE(boxOnScreen());
    pressBack();
    EXPECT_EQ(probe_->backs, 1) << "once the box is gone the screen hears the key again";
}

TEST_F(MessageBoxTest, TouchesAroundTheBoxReachNothing) {
    MessageBoxWin* box = open(EMSG_BOX_OK);
    advance(0.4);
    // Three points lie near the edges of the 640 x 960 design area; the last is on the box's own
    // picture, 60 above its centre. The probe must hear none of them, and none may close the box.
    for (kiln::Vec2 at : {kiln::Vec2(20, 20), kiln::Vec2(620, 940), kiln::Vec2(320, 900),
                          centreOf(box->getImgBack()) + kiln::Vec2(0, 60)})
        tap(at);
    EXPECT_EQ(probe_->touches, 0);
    EXPECT_FALSE(box->isClosing()) << "a tap beside the buttons closed the box";
}

TEST_F(MessageBoxTest, EachTypeShowsItsButtons) {
    struct Row {
        // An int rather than the enum, so that the table can hold values such as 7 and -1 that are
        // none of the named types.
        int type;
        bool ok, yes, no, close;
    };
    const Row rows[] = {
        {EMSG_BOX_OK, true, false, false, false},
        {EMSG_BOX_YES_NO, false, true, true, false},
        {EMSG_BOX_CLOSE, false, false, false, true},
        {EMSG_BOX_CLOSE_2, false, false, false, true},
        // A box with no button could not be closed by touch: shown as OK.
        {7, true, false, false, false},
        {-1, true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        MessageBoxWin* box = open(static_cast<EMSG_BOX_TYPE>(row.type));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getBtnOk()->isVisible(), row.ok);
        EXPECT_EQ(box->getBtnYes()->isVisible(), row.yes);
        EXPECT_EQ(box->getBtnNo()->isVisible(), row.no);
        EXPECT_EQ(box->getBtnClose()->isVisible(), row.close);
        // Taken out directly, with no tap and no exit animation, so that the next row starts
        // without this box.
        box->removeFromParent();
    }
}

TEST_F(MessageBoxTest, ShowsTheTableText) {
    // Both rows must have text first; otherwise the comparison below could pass with two empty
    // strings.
    ASSERT_FALSE(MessageTbl::getInstance()->getStringByID(1).empty());
    ASSERT_FALSE(MessageTbl::getInstance()->getStringByID(2).empty());
    MessageBoxWin* box = open(EMSG_BOX_OK, MessageTbl::getInstance()->getStringByID(2));
    EXPECT_EQ(box->getTextMsg()->getString(), MessageTbl::getInstance()->getStringByID(2));

    // An id without a row: an empty text, the assertion logged, the box still opens.
    std::string missing = MessageTbl::getInstance()->getStringByID(999);
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(logged("MessageInfo is null"));
    MessageBoxWin* empty = open(EMSG_BOX_OK, missing);
    advance(0.4);
    EXPECT_TRUE(empty->getBtnOk()->isTouchEnabled());
    // Taps through to closing, so an empty text is shown to leave the button working and not just
    // visible.
    tap(centreOf(empty->getBtnOk()));
    EXPECT_TRUE(empty->isClosing());
}

TEST_F(MessageBoxTest, ButtonsClickWhenTouched) {
    MessageBoxWin* box = open(EMSG_BOX_OK);
    advance(0.4);
    // Drops the sounds recorded so far, so that the count of 1 below can only come from this
    // touch.
    clearSounds();
    touchDown(centreOf(box->getBtnOk()));
    step();
    ASSERT_EQ(playedEffects().size(), 1u);
    EXPECT_EQ(playedEffects()[0], "Sound/android/sound_button.ogg");
    EXPECT_FALSE(box->isClosing()) << "acts on release, not on touch";
    // Down and up are sent apart, with a frame after each, to tell the click sound on touch from
    // the action on release.
    touchUp(centreOf(box->getBtnOk()));
    step();
    EXPECT_TRUE(box->isClosing());
}

TEST_F(MessageBoxTest, NoBoxWithoutItsLayout) {
    // A window path table without the box's row: a box made anyway would dim
    // the screen and swallow every touch with no button to close it.
    std::string dir = game_test::testDataDir() + "/no-box-layout";
    kiln::FileUtils::createDirectories(dir + "/Config");
    kiln::FileUtils::writeFileAtomically(dir + "/Config/UIPaths.json", std::string("[{\"ID\": 14, \"File\": \"UI/UI_MenuCtrl.json\"}]"));
    kiln::FileUtils& files = kiln::FileUtils::instance();
    // Kept so that the paths can be put back exactly, without the directory added below.
    std::vector<std::string> saved = files.searchPaths();
    files.addSearchPath(dir, true);
    // The reader's copy goes first, so that the load reads the short table through the new search
    // path.
    JsonReader::getInstance()->purge(WindowsPathTbl::kFileName);
    WindowsPathTbl::getInstance()->loadTbl();

    MessageBoxWin* box = open(EMSG_BOX_YES_NO);

    // Paths and table are restored before any check, so the shared singletons are whole again for
    // later tests whatever the outcome.
    files.setSearchPaths(saved);
    JsonReader::getInstance()->purge(WindowsPathTbl::kFileName);
    WindowsPathTbl::getInstance()->loadTbl();

    EXPECT_EQ(box, nullptr);
    EXPECT_FALSE(boxOnScreen());
    // Exactly one touch at the probe shows that no invisible mask was left behind either.
    tap(kiln::Vec2(320, 480));
    EXPECT_EQ(probe_->touches, 1) << "touches still reach the screen";
}

}  // namespace
