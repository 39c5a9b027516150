#pragma once
// The window of the grown-ups' check (see ParentalGate): a card with
// "For grown-ups", a sum written in words and three numbered answer buttons.
// Holding an answer for kHoldSeconds picks it; the bar under the buttons fills
// while it is held, and letting go early starts again. A wrong answer says
// "try again" with a new question, and after a short pause the answers take
// touches again; kWrongAnswersToClose wrong answers close the check.
//
// Widget names (the autoplay and the tests find them by these):
//   "Panel_GateMask"      dims the screen and swallows every touch
//   "Image_GateCard"      the card
//   "Label_GateTitle"     "For grown-ups"
//   "Label_GateQuestion"  the sum in words
//   "Button_GateAnswer_1".."_3"  the answers, numbers in their titles
//   "LoadingBar_GateHold" how long the answer has been held
//   "Button_GateClose"    closes the check (nothing happens)
#include <functional>
#include <string>

#include "Windows/WindowBase.h"
#include "kiln/base/lcg48.h"
#include "kiln/ui/layout.h"
#include "kiln/ui/loading_bar.h"
#include "kiln/ui/text.h"

class ParentalGateWin : public WindowBase {
public:
    static constexpr const char* kLayoutFile = "UI/UI_ParentalGate.json";
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr int kChoiceCount = 3;
    // Random tapping never passes (an answer must be held); a grown-up who
    // slipped gets a second question, not an endless series to guess through.
    static constexpr int kWrongAnswersToClose = 2;
    static constexpr float kRetryPause = 1.5f;
    static constexpr const char* kTryAgain = "Not quite - try again! ";
    // Above every window and message box.
    static constexpr int kZOrder = 1000;

    // The outcome is told once, through `onDone(true)` after a pass and
    // `onDone(false)` after a fail or close; the window has left the scene by then.
    static ParentalGateWin* create(std::function<void(bool passed)> onDone);

    explicit ParentalGateWin(std::function<void(bool)> onDone) : m_funcDone(std::move(onDone)) {}
    bool init() override;
    kiln::RenderTexture* getPictureRender() override { return nullptr; }
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    // The question: first + second, in words on the card.
    int getFirst() const { return m_nFirst; }
    int getSecond() const { return m_nSecond; }
    int getAnswer() const { return m_nFirst + m_nSecond; }
    // The number on answer button i (0-based).
    int getChoice(int i) const { return m_aChoices[i]; }
    // The button that carries the right answer ("Button_GateAnswer_2").
    std::string getAnswerButtonName() const;
    static std::string answerButtonName(int i);
    const std::string& getQuestionText() const { return m_strQuestion; }
    bool isClosing() const { return m_bClosed; }
    int getWrongAnswers() const { return m_nWrongAnswers; }
    // The answers refuse touches for a moment after a wrong one.
    bool isPaused() const { return m_fPauseLeft > 0; }

    // Writes a number from 0 to 99 in English words ("fifteen").
    static std::string numberInWords(int n);
    // A new question from `random` (tests give a seeded one).
    void makeQuestion(kiln::Lcg48& random);

private:
    bool initUI();
    void showQuestion();
    void onAnswerTouch(int choice, kiln::ui::Widget::TouchEventType type);
    void tickHold(float dt);
    void finish(bool passed);
    void wrongAnswer();

    std::function<void(bool)> m_funcDone;
    kiln::ui::Layout* m_pMaskLayout = nullptr;
    kiln::ui::Text* m_pTextQuestion = nullptr;
    kiln::ui::LoadingBar* m_pHoldBar = nullptr;
    kiln::ui::Button* m_pBtnClose = nullptr;
    kiln::ui::Button* m_aBtnAnswers[kChoiceCount] = {nullptr, nullptr, nullptr};
    int m_nFirst = 0;
    int m_nSecond = 0;
    int m_aChoices[kChoiceCount] = {0, 0, 0};
    std::string m_strQuestion;
    int m_nHeldChoice = -1;
    float m_fHeldTime = 0;
    bool m_bClosed = false;
    int m_nWrongAnswers = 0;
    float m_fPauseLeft = 0;
};
