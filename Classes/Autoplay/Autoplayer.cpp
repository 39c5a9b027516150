#include "Autoplay/Autoplayer.h"

#include <climits>
#include <cstdio>
#include <memory>

#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/core/scheduler.h"
#include "kiln/events/event_dispatcher.h"

using namespace kiln;

namespace {
// How long a scene may sit with nothing left to do before we call it stuck.
constexpr double kSceneChangeTimeout = 20.0;
}

Autoplayer& Autoplayer::instance() {
    // Made on first use and never deleted, so no destructor runs at exit.
    static Autoplayer* player = new Autoplayer();
    return *player;
}

void Autoplayer::start(long seed, Script script) {
    if (m_bStarted) return;
    m_bStarted = true;
    m_nSeed = seed;
    m_script = std::move(script);
    // Runs before every game update, so injected touches are handled in this frame.
    Director::instance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, INT_MIN, false);
    enterScene(-1);
}

Node* Autoplayer::findNode(const std::string& name) {
    Scene* scene = Director::instance().getRunningScene();
    return scene ? scene->findDescendantByName(name) : nullptr;
}

Vec2 Autoplayer::centreOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

bool Autoplayer::isShown(const Node* node) { return node && node->isRunning() && node->isVisibleInTree(); }

void Autoplayer::tap(Vec2 at) {
    EventDispatcher& events = EventDispatcher::instance();
    int id = ++m_nTouchId;
    events.dispatchTouch(TouchPhase::Began, id, at);
    // The finger lifts two frames later, as a quick real tap would.
    queue(Step{"lift the finger", [id, at, frames = 0](Autoplayer&) mutable {
                             if (++frames < 2) return StepState::Waiting;
                             EventDispatcher::instance().dispatchTouch(TouchPhase::Ended, id, at);
                             return StepState::Done;
                         }});
}

void Autoplayer::queueDrag(Vec2 from, Vec2 to, int steps) {
    int id = ++m_nTouchId;
    steps = steps < 1 ? 1 : steps;
    queue({"drag", [id, from, to, steps, i = -1](Autoplayer&) mutable {
               EventDispatcher& events = EventDispatcher::instance();
               if (i < 0) events.dispatchTouch(TouchPhase::Began, id, from);
               else if (i < steps) events.dispatchTouch(TouchPhase::Moved, id, Vec2::lerp(from, to, float(i + 1) / steps));
               else {
                   events.dispatchTouch(TouchPhase::Ended, id, to);
                   return StepState::Done;
               }
               ++i;
               return StepState::Waiting;
           }});
}

Autoplayer::Step Autoplayer::waitSeconds(double seconds) {
    return {"wait", [seconds, waited = 0.0](Autoplayer&) mutable {
                waited += Director::instance().getDeltaTime();
                // The small tolerance keeps rounding in the summed frame times from costing an
                // extra frame.
                return waited + 1e-9 >= seconds ? StepState::Done : StepState::Waiting;
            },
            seconds + 5.0};
}

Autoplayer::Step Autoplayer::tapWhenShown(const std::string& nodeName, double timeout) {
    return {"tap " + nodeName, [nodeName](Autoplayer& player) {
                Node* node = findNode(nodeName);
                if (!isShown(node)) return StepState::Waiting;
                player.tap(centreOf(node));
                return StepState::Done;
            },
            timeout};
}

Autoplayer::Step Autoplayer::tapWhenShownUnless(const std::string& nodeName, std::function<bool()> alreadyDone,
                                                double timeout) {
    Step tap = tapWhenShown(nodeName, timeout);
    return {tap.what, [tap, alreadyDone](Autoplayer& player) {
                return alreadyDone() ? StepState::Done : tap.tick(player);
            },
            timeout};
}

void Autoplayer::enterScene(int scene) {
    m_nScene = scene;
    m_vSteps.clear();
    m_nStep = 0;
    m_fStepTime = 0;
    if (m_script.queueStepsForScene) m_script.queueStepsForScene(*this, scene);
}

void Autoplayer::fail(const std::string& why) {
    m_eOutcome = Outcome::Failed;
    m_strFailure = why;
    std::printf("autoplay failed in scene %d: %s\n", m_nScene, why.c_str());
    std::printf("%s\n", Player::getInstance()->describeCake().c_str());
    std::fflush(stdout);
    Director::instance().end();
}

void Autoplayer::succeed() {
    m_eOutcome = Outcome::Succeeded;
    std::printf("autoplay finished at %.2f s\n", Director::instance().getTotalTime());
    std::string cake = m_script.finalCakeLine ? m_script.finalCakeLine() : Player::getInstance()->describeCake();
    std::printf("%s\n", cake.c_str());
    std::fflush(stdout);
    Director::instance().end();
}

void Autoplayer::update(float dt) {
    if (m_eOutcome != Outcome::Running) return;
    int current = SceneManager::getInstance()->getCurScene();
    if (current != m_nScene) {
        if (m_nScene >= 0 && m_script.reportsSceneDone && m_script.reportsSceneDone(m_nScene)) {
            const char* name = m_script.sceneName ? m_script.sceneName(m_nScene) : "?";
            std::printf("scene %d %s done at %.2f s\n", m_nScene, name,
                        Director::instance().getTotalTime());
            std::fflush(stdout);
        }
        if (m_script.isRunComplete && m_script.isRunComplete(current)) {
            succeed();
            return;
        }
        enterScene(current);
    }
    m_fStepTime += dt;
    if (m_nStep >= m_vSteps.size()) {
        if (m_fStepTime > kSceneChangeTimeout) fail("the scene did not move on after its last step");
        return;
    }
    m_bTicking = true;
    StepState state = m_vSteps[m_nStep].tick(*this);
    m_bTicking = false;
    // Follow-ups a step asked for (a finger to lift) run right after it.
    m_vSteps.insert(m_vSteps.begin() + static_cast<long>(m_nStep) + 1, m_vFollowUps.begin(), m_vFollowUps.end());
    m_vFollowUps.clear();
    if (state == StepState::Failed) {
        fail(m_vSteps[m_nStep].what + " failed");
    } else if (state == StepState::Done) {
        ++m_nStep;
        m_fStepTime = 0;
    } else if (m_fStepTime > m_vSteps[m_nStep].timeout) {
        fail(m_vSteps[m_nStep].what + " did not happen within " + std::to_string(int(m_vSteps[m_nStep].timeout)) + " s");
    }
}
