// The grown-ups' check: it blocks until the right answer is held, a wrong
// answer asks again, a second one, the cross or the back key close it with nothing done, nothing
// behind it hears a touch or the key, and its setting is kept with the sound
// switch across restarts.
#include <cstdlib>
#include <set>
#include <string>

#include "Autoplay/Autoplayer.h"
#include "Autoplay/GateScripts.h"
#include "SoundManager/SaveManage.h"
#include "Windows/ParentalGate.h"
#include "Windows/ParentalGateWin.h"
#include "game/probe_screen.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/user_default.h"
#include "support/game_harness.h"

namespace {

// Drives the check with real touches and keys over a probed scene and counts in passes_ how often
// its callback runs. ask() opens the check, answerAt() finds a right or a wrong button, and hold()
// keeps a finger there for a chosen time, while the probe's own counts show what leaked to the
// scene behind. The on/off setting outlives a test, so the fixture switches it on both before and
// after. The restart test uses a second fixture without a scene, whose child processes share only
// a settings file.
class GateTest : public probe_test::ProbedSceneTest {
protected:
    void SetUp() override {
        ProbedSceneTest::SetUp();
        ParentalGate::setEnabled(true);
    }
    void TearDown() override {
        // A test may leave the setting off; without this the next test in the process would pass
        // its checks unasked.
        ParentalGate::setEnabled(true);
        ProbedSceneTest::TearDown();
    }

    void ask() {
        ParentalGate::ask([this] { ++passes_; });
        step();
    }
    // Null once the check has closed, so the helpers that go through it need an open one.
    ParentalGateWin* gate() const { return ParentalGate::current(); }
    // The double comparison serves both wishes: with right true it stops at the matching button,
    // with false at the first that differs. If button 0 holds the answer, a wrong one is button 1;
    // otherwise it is button 0.
    kiln::Vec2 answerAt(bool right) const {
        std::string name = gate()->getAnswerButtonName();
        for (int i = 0; i < ParentalGateWin::kChoiceCount; ++i) {
            std::string button = ParentalGateWin::answerButtonName(i);
            if ((button == name) == right) return centreOf(findWidget(button));
        }
        return {};
    }
    // A hold that is long enough closes the check during advance(), so the finger then lifts with
    // nothing under it.
    void hold(kiln::Vec2 at, double seconds) {
        touchDown(at);
        advance(seconds);
        touchUp(at);
        step();
    }

    int passes_ = 0;
};

TEST_F(GateTest, OpensAboveEverythingAndPassesOnlyWhenTheRightAnswerIsHeld) {
    ask();
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(gate()->getLocalZOrder(), ParentalGateWin::kZOrder);
    EXPECT_EQ(gate()->getParent(), kiln::Director::instance().getRunningScene());
    auto* question = dynamic_cast<kiln::ui::Text*>(findWidget("Label_GateQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->getString().find(ParentalGateWin::numberInWords(gate()->getFirst())), std::string::npos);
    EXPECT_EQ(passes_, 0);

    // A tap, or a hold that lets go early, picks nothing.
    kiln::Vec2 right = answerAt(true);
    // Neither attempt may leave progress behind: the full hold further down starts again from
    // zero.
    tap(right);
    hold(right, ParentalGateWin::kHoldSeconds - 0.5);
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(passes_, 0);

    touchDown(right);
    advance(ParentalGateWin::kHoldSeconds + 0.1);
    // Checked before the finger lifts: the pass comes from the time held, not from the release.
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(gate(), nullptr);
    // The late release must neither count a second pass nor reach the probe.
    touchUp(right);
    step();
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(probe_->touches, 0);
    EXPECT_EQ(kiln::Director::instance().getRunningScene()->getChildByName("Panel_GateMask"), nullptr);
}

TEST_F(GateTest, EveryOtherWayOutClosesItWithNothingDone) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a wrong answer held twice",
         [this] {
             hold(answerAt(false), ParentalGateWin::kHoldSeconds + 0.2);
             advance(ParentalGateWin::kRetryPause + 0.1);
             hold(answerAt(false), ParentalGateWin::kHoldSeconds + 0.2);
         }},
        {"the close cross", [this] { tap(centreOf(findWidget("Button_GateClose"))); }},
        {"the back key", [this] { pressBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        passes_ = 0;
        probe_->touches = probe_->backs = 0;
        ask();
        ASSERT_NE(gate(), nullptr);
        c.act();
        advance(0.2);
        EXPECT_EQ(gate(), nullptr);
        EXPECT_EQ(passes_, 0);
        EXPECT_EQ(probe_->touches, 0);
        EXPECT_EQ(probe_->backs, 0);
        EXPECT_TRUE(logged("ParentalGate: not passed"));
        clearLog();
    }
}

TEST_F(GateTest, AWrongAnswerSaysTryAgainWithANewQuestion) {
    ask();
    ASSERT_NE(gate(), nullptr);
    std::string first = gate()->getQuestionText();
    kiln::Vec2 wrong = answerAt(false);
    touchDown(wrong);
    advance(ParentalGateWin::kHoldSeconds + 0.1);
    ASSERT_NE(gate(), nullptr) << "still open";
    EXPECT_EQ(gate()->getWrongAnswers(), 1);
    auto* question = dynamic_cast<kiln::ui::Text*>(findWidget("Label_GateQuestion"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString().rfind(ParentalGateWin::kTryAgain, 0), 0u) << question->getString();
    EXPECT_NE(gate()->getQuestionText(), std::string(ParentalGateWin::kTryAgain) + first) << "a new question";
    // Still holding, the finger picks nothing more; lifted, a new hold must wait the pause out.
    advance(0.5);
    EXPECT_EQ(gate()->getWrongAnswers(), 1);
    touchUp(wrong);
    step();
    ASSERT_TRUE(gate()->isPaused());
    hold(answerAt(true), ParentalGateWin::kHoldSeconds + 0.1);
    ASSERT_NE(gate(), nullptr) << "a hold begun in the pause picks nothing";
    EXPECT_EQ(passes_, 0);
    advance(ParentalGateWin::kRetryPause);
    hold(answerAt(true), ParentalGateWin::kHoldSeconds + 0.1);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(passes_, 1) << "the new question's right answer passes";
    EXPECT_EQ(probe_->touches, 0);
}

TEST_F(GateTest, MashingTheAnswersNeverPasses) {
    ask();
    ASSERT_NE(gate(), nullptr);
    uint32_t seed = 29;
    for (int i = 0; i < 400 && gate(); ++i) {
        seed = seed * 1103515245u + 12345u;
        int button = static_cast<int>((seed >> 16) % ParentalGateWin::kChoiceCount);
        tap(centreOf(findWidget(ParentalGateWin::answerButtonName(button))));
        step();
    }
    EXPECT_EQ(passes_, 0);
}

TEST_F(GateTest, TouchesAroundTheCardReachNothingBehind) {
    ask();
    // Two opposite corners, each 20 units in from the edges of a 640 by 960 screen.
    tap({20, 20});
    tap({620, 940});
    EXPECT_EQ(probe_->touches, 0);
    EXPECT_NE(gate(), nullptr);
}

TEST_F(GateTest, ASecondAskWhileOneIsOpenIsNotAsked) {
    ask();
    int second = 0;
    // A counter of its own shows whose callback ran; the second request is dropped, not queued
    // behind the first.
    ParentalGate::ask([&second] { ++second; });
    touchDown(answerAt(true));
    advance(ParentalGateWin::kHoldSeconds + 0.1);
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(GateTest, TurnedOffItPassesAtOnceWithoutShowing) {
    ParentalGate::setEnabled(false);
    // Called directly, since the fixture's ask() also runs a frame; here the callback must have
    // run before the call returns.
    ParentalGate::ask([this] { ++passes_; });
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(gate(), nullptr);
}

TEST_F(GateTest, QuestionsHaveThreeDifferentNumbersOneOfThemRight) {
    // A fixed seed gives the same 200 questions on each run.
    kiln::Lcg48 random(5);
    ask();
    for (int n = 0; n < 200; ++n) {
        gate()->makeQuestion(random);
        // The set merges duplicates: choices 7, 7 and 9 would leave a size of 2.
        std::set<int> choices;
        for (int i = 0; i < ParentalGateWin::kChoiceCount; ++i) choices.insert(gate()->getChoice(i));
        EXPECT_EQ(choices.size(), 3u);
        EXPECT_EQ(choices.count(gate()->getAnswer()), 1u);
        EXPECT_FALSE(gate()->getAnswerButtonName().empty());
    }
    // One number for each way of forming the words: a single digit, an irregular one, a teen, a
    // bare ten and a hyphenated pair.
    const std::pair<int, const char*> words[] = {{3, "three"}, {12, "twelve"}, {18, "eighteen"}, {20, "twenty"},
                                                 {47, "forty-seven"}};
    for (const auto& [n, text] : words) EXPECT_EQ(ParentalGateWin::numberInWords(n), text);
}

// The built-in player passes the check as a grown-up would: its finger on the
// right answer's live centre, through the touch dispatch, for the hold time.
TEST_F(GateTest, TheAutoplayPassesItThroughTheTouchPath) {
    Autoplayer& player = Autoplayer::instance();
    player.start();  // this test process's only run of the player
    ask();
    GateScripts::queuePassGate(player);
    advance(ParentalGateWin::kHoldSeconds - 1.0);
    EXPECT_EQ(passes_, 0) << "passed before the hold time";
    // Together with the wait above this makes the hold time plus one second, which leaves the
    // player room to bring its finger down.
    advance(2.0);
    EXPECT_EQ(passes_, 1);
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(probe_->touches, 0);
    EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Running);
}

// A real restart: each child below is a fresh run of this test binary.
class GateRestartDeathTest : public ::testing::Test {
protected:
    // Each child must work out the same folder, as it is their only link; an unset or empty
    // variable falls back to /tmp.
    static std::string dataDir() {
        const char* binary = std::getenv("BRINDLEBAKE_BINARY");
        return std::string(binary && *binary ? binary : "/tmp") + "/test-data/gate-restart";
    }
    static void useDataDir() {
        kiln::FileUtils& files = kiln::FileUtils::instance();
        files.setWritablePath(dataDir());
        kiln::UserDefault::instance().setFilePath(dataDir() + "/UserDefault.json");
    }
};

TEST_F(GateRestartDeathTest, TheSettingIsOnAtFirstAndSurvivesRestartsBesideTheSoundSwitch) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            kiln::FileUtils::createDirectories(dataDir());
            kiln::FileUtils::removeFile(dataDir() + "/UserDefault.json");
            useDataDir();
            bool onAtFirst = ParentalGate::isEnabled();
            SaveManage::getInstance()->setSave(SAVE_IS_SOUND_ON, false);
            ParentalGate::setEnabled(false);
            std::exit(onAtFirst ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            useDataDir();
            bool off = !ParentalGate::isEnabled();
            bool soundKept = !SaveManage::getInstance()->getSave(SAVE_IS_SOUND_ON, true);
            bool oneFile = kiln::FileUtils::instance().readText(dataDir() + "/UserDefault.json").find(
                               "IS_PARENTAL_GATE_ON") != std::string::npos;
            ParentalGate::setEnabled(true);
            std::exit(off && soundKept && oneFile ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            useDataDir();
            std::exit(ParentalGate::isEnabled() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
