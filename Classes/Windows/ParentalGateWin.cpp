#include "Windows/ParentalGateWin.h"

#include <algorithm>
#include <ctime>

#include "SoundManager/SoundManage.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"

using kiln::ui::Widget;

namespace {

// The check's own numbers, apart from the game's seeded generator so that
// asking never changes what a seeded run draws elsewhere. On the stepped clock
// (tests, autoplay) the questions repeat from run to run.
kiln::Lcg48& gateRandom() {
    static kiln::Lcg48 random(kiln::Director::instance().isSteppedClock() ? 1224L
                                                                           : static_cast<long>(std::time(nullptr)));
    return random;
}

}  // namespace

ParentalGateWin* ParentalGateWin::create(std::function<void(bool)> onDone) {
    return createWindow<ParentalGateWin>(std::move(onDone));
}

std::string ParentalGateWin::answerButtonName(int i) { return "Button_GateAnswer_" + std::to_string(i + 1); }

std::string ParentalGateWin::getAnswerButtonName() const {
    for (int i = 0; i < kChoiceCount; ++i)
        if (m_aChoices[i] == getAnswer()) return answerButtonName(i);
    return "";
}

std::string ParentalGateWin::numberInWords(int n) {
    static const char* small[] = {"zero",    "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* tens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 20) return small[n];
    std::string words = tens[n / 10];
    if (n % 10) words += std::string("-") + small[n % 10];
    return words;
}

void ParentalGateWin::makeQuestion(kiln::Lcg48& random) {
    // Two numbers from 3 to 9: the sum has two digits or nearly, too much to guess.
    m_nFirst = 3 + static_cast<int>(random.next() % 7);
    m_nSecond = 3 + static_cast<int>(random.next() % 7);
    int answer = getAnswer();
    // Two wrong answers near the right one, all three different.
    int wrong[2];
    for (int k = 0; k < 2; ++k) {
        int candidate;
        do {
            int offset = 1 + static_cast<int>(random.next() % 4);
            candidate = random.next() % 2 ? answer + offset : answer - offset;
        } while (candidate == answer || (k == 1 && candidate == wrong[0]));
        wrong[k] = candidate;
    }
    int right = static_cast<int>(random.next() % kChoiceCount);
    for (int i = 0, w = 0; i < kChoiceCount; ++i) m_aChoices[i] = i == right ? answer : wrong[w++];
    m_strQuestion = "Hold the answer to " + numberInWords(m_nFirst) + " plus " + numberInWords(m_nSecond) + ".";
    m_nHeldChoice = -1;
    m_fHeldTime = 0;
}

bool ParentalGateWin::init() {
    if (!WindowBase::init()) return false;
    if (!initUI()) return false;
    makeQuestion(gateRandom());
    showQuestion();
    // Per frame while it is open: how long the finger has held an answer.
    schedule([this](float dt) { tickHold(dt); }, 0, "gate_hold");
    return true;
}

bool ParentalGateWin::initUI() {
    // Without its card nobody could pass the check: no check, and the way out stays shut.
    if (!loadLayoutFile(kLayoutFile)) return false;

    m_pMaskLayout = kiln::ui::Layout::create();
    m_pMaskLayout->setName("Panel_GateMask");
    m_pMaskLayout->setContentSize(getContentSize());
    m_pMaskLayout->setBackGroundColor(kiln::Color3B(60, 30, 20));
    m_pMaskLayout->setBackGroundColorOpacity(255);
    m_pMaskLayout->setOpacity(170);
    m_pMaskLayout->setTouchEnabled(true);
    m_pMaskLayout->setSwallowTouches(true);
    addChild(m_pMaskLayout, -1);

    if (Widget* card = findWidget("Image_GateCard")) scaleDesignedPosition(card, false, true);
    m_pTextQuestion = dynamic_cast<kiln::ui::Text*>(findWidget("Label_GateQuestion"));
    m_pHoldBar = dynamic_cast<kiln::ui::LoadingBar*>(findWidget("LoadingBar_GateHold"));
    for (int i = 0; i < kChoiceCount; ++i) {
        m_aBtnAnswers[i] = findButton(answerButtonName(i));
        if (!m_aBtnAnswers[i]) {
            kiln::logError("ParentalGateWin: %s has no %s; the check cannot be passed", kLayoutFile,
                           answerButtonName(i).c_str());
            return false;
        }
        m_aBtnAnswers[i]->addTouchEventListener([this, i](kiln::Ref*, Widget::TouchEventType type) {
            onAnswerTouch(i, type);
        });
    }
    m_pBtnClose = findButton("Button_GateClose");
    bindButton(m_pBtnClose, [this] { finish(false); });
    return true;
}

void ParentalGateWin::showQuestion() {
    if (m_pTextQuestion) m_pTextQuestion->setString(m_strQuestion);
    for (int i = 0; i < kChoiceCount; ++i) m_aBtnAnswers[i]->setTitleText(std::to_string(m_aChoices[i]));
    if (m_pHoldBar) m_pHoldBar->setPercent(0);
}

void ParentalGateWin::onAnswerTouch(int choice, Widget::TouchEventType type) {
    if (m_bClosed || (isPaused() && type == Widget::TouchEventType::BEGAN)) return;
    switch (type) {
    case Widget::TouchEventType::BEGAN:
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
        m_nHeldChoice = choice;
        m_fHeldTime = 0;
        break;
    case Widget::TouchEventType::MOVED: break;
    case Widget::TouchEventType::ENDED:
    case Widget::TouchEventType::CANCELED:
        // Let go too soon: nothing picked, start again.
        if (m_nHeldChoice == choice) {
            m_nHeldChoice = -1;
            m_fHeldTime = 0;
            if (m_pHoldBar) m_pHoldBar->setPercent(0);
        }
        break;
    }
}

void ParentalGateWin::tickHold(float dt) {
    if (m_fPauseLeft > 0) m_fPauseLeft = std::max(0.0f, m_fPauseLeft - dt);
    if (m_bClosed || m_nHeldChoice < 0) return;
    // A finger that slid off the button does not hold it.
    if (!m_aBtnAnswers[m_nHeldChoice]->isHighlighted()) {
        if (m_pHoldBar) m_pHoldBar->setPercent(0);
        m_fHeldTime = 0;
        return;
    }
    m_fHeldTime += dt;
    if (m_pHoldBar) m_pHoldBar->setPercent(std::min(100.0f, 100.0f * m_fHeldTime / kHoldSeconds));
    if (m_fHeldTime + 1e-4f < kHoldSeconds) return;
    if (m_aChoices[m_nHeldChoice] == getAnswer()) finish(true);
    else wrongAnswer();
}

void ParentalGateWin::wrongAnswer() {
    if (++m_nWrongAnswers >= kWrongAnswersToClose) {
        finish(false);
        return;
    }
    kiln::logInfo("ParentalGate: a wrong answer; a new question");
    makeQuestion(gateRandom());
    m_strQuestion = kTryAgain + m_strQuestion;
    showQuestion();
    // The finger still on the old answer holds nothing now; it must lift and choose again.
    m_nHeldChoice = -1;
    m_fPauseLeft = kRetryPause;
}

void ParentalGateWin::onKeyReleased(kiln::KeyCode key, kiln::Event* event) {
    if (key != kiln::KeyCode::Back) return;
    // The check closes, and nothing under it hears the key.
    if (event) event->stopPropagation();
    finish(false);
}

void ParentalGateWin::finish(bool passed) {
    if (m_bClosed) return;
    m_bClosed = true;
    m_bCanReturn = false;
    // Alive until the outcome is told, though the scene lets go of it here.
    kiln::RefPtr<ParentalGateWin> self(this);
    unschedule("gate_hold");
    removeFromParentAndCleanup(true);
    std::function<void(bool)> done = std::move(m_funcDone);
    if (done) done(passed);
}
