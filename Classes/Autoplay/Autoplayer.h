#pragma once
// The built-in player behind --autoplay: it makes a whole cake through the real
// input path, injecting touches and drags at the live positions of widgets and
// actors, one scripted step at a time. It prints "scene N <name> done at T s"
// as each numbered scene is left, and stops the game with a failure when a step
// does not finish in time.
#include <functional>
#include <string>
#include <vector>

#include "kiln/base/geometry.h"

namespace kiln {
class Node;
}

class Autoplayer {
public:
    enum class Outcome { Running, Succeeded, Failed };

    // What a step answers each frame it is given.
    enum class StepState { Waiting, Done, Failed };
    struct Step {
        std::string what;  // said in the failure line
        std::function<StepState(Autoplayer&)> tick;
        double timeout = 15.0;  // seconds of game time
    };

    // What to do on each numbered scene and how the run is told: the scene
    // scripts sit above the player and hand it in (AutoplayScripts::script()).
    // A part left empty does nothing (no steps, no scene names, never complete).
    struct Script {
        std::function<void(Autoplayer&, int scene)> queueStepsForScene;
        std::function<const char*(int scene)> sceneName;
        std::function<bool(int scene)> reportsSceneDone;
        std::function<bool(int scene)> isRunComplete;
        std::function<std::string()> finalCakeLine;
    };

    static Autoplayer& instance();

    // Starts driving: called once the game has launched, with the run's seed.
    void start(long seed = 0, Script script = {});
    // The seed the run was started with (scripts choose by it).
    long seed() const { return m_nSeed; }
    bool isStarted() const { return m_bStarted; }
    Outcome outcome() const { return m_eOutcome; }
    // The run ends before the cake is done (a time limit): a failure with `why`.
    void failUnfinished(const std::string& why) { fail(why); }
    const std::string& failure() const { return m_strFailure; }

    // --- building blocks for scene scripts ---
    // The named node anywhere in the running scene, or null.
    static kiln::Node* findNode(const std::string& name);
    // The node's centre in design coordinates.
    static kiln::Vec2 centreOf(const kiln::Node* node);
    static bool isShown(const kiln::Node* node);
    void tap(kiln::Vec2 at);
    // A drag of `steps` moves, one a frame, queued into the step list.
    void queueDrag(kiln::Vec2 from, kiln::Vec2 to, int steps);

    // Steps queued for the scene being played.
    // Queued from inside a step, it runs right after that step.
    void queue(Step step) { (m_bTicking ? m_vFollowUps : m_vSteps).push_back(std::move(step)); }
    static Step waitSeconds(double seconds);
    static Step tapWhenShown(const std::string& nodeName, double timeout = 15.0);
    // The same, done at once when `alreadyDone` says the tap's work is done
    // (a screen found half played, after mashing).
    static Step tapWhenShownUnless(const std::string& nodeName, std::function<bool()> alreadyDone,
                                   double timeout = 15.0);

private:
    Autoplayer() = default;
    void update(float dt);
    void enterScene(int scene);
    void fail(const std::string& why);
    void succeed();

    Script m_script;
    Outcome m_eOutcome = Outcome::Running;
    std::string m_strFailure;
    std::vector<Step> m_vSteps;
    std::vector<Step> m_vFollowUps;
    size_t m_nStep = 0;
    double m_fStepTime = 0;
    int m_nScene = -2;  // numbered scene being played (-1: before the title)
    int m_nTouchId = 100;
    bool m_bStarted = false;
    long m_nSeed = 0;
    bool m_bTicking = false;
};
