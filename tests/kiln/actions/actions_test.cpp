#include <cmath>

#include "kiln/core_fixture.h"
#include "kiln/actions/actions.h"

using namespace kiln;

using ActionsTest = CoreTest;

// Frame (1-based) in which `fired` first became true, or -1.
template <class F>
static int frameWhen(F done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
        Director::instance().step();
        if (done()) return i;
    }
    return -1;
}

TEST_F(ActionsTest, SequenceFinishesInTheFrameItsTimeElapses) {
    struct Case { double hz; float first, second; int frame; };
    const Case cases[] = {
        {60, 0.1f, 0.0f, 6},   {60, 0.1f, 1.0f, 66}, {30, 0.1f, 1.0f, 33},
        {120, 0.1f, 1.0f, 132}, {60, 0.0f, 0.0f, 1},  {60, 0.25f, 0.25f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, " << c.first << " + " << c.second);
        Director::instance().useSteppedClock(1.0 / c.hz);
        bool fired = false;
        addNode()->runAction(Sequence::create(
            {DelayTime::create(c.first), DelayTime::create(c.second), CallFunc::create([&] { fired = true; })}));
        EXPECT_EQ(frameWhen([&] { return fired; }, 1000), c.frame);
    }
}

TEST_F(ActionsTest, ZeroLengthStepsRunInTheSameFrame) {
    Node* n = addNode();
    std::vector<int> order;
    n->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }), Place::create({5, 5}), Hide::create(),
                                   CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.05f),
                                   CallFunc::create([&] { order.push_back(3); })}));
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    EXPECT_FALSE(n->isVisible());
    stepFrames(2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ActionsTest, EndTimeIsFrameRateIndependent) {
    for (double hz : {30.0, 60.0, 120.0}) {
        Director::instance().reset();
        SetUp();
        Director::instance().useSteppedClock(1.0 / hz);
        double endedAt = -1;
        auto* seq = Sequence::create({MoveBy::create(0.37f, {10, 0}), ScaleTo::create(0.21f, 2.0f),
                                      Repeat::create(FadeTo::create(0.1f, 10), 3),
                                      CallFunc::create([&] { endedAt = Director::instance().getTotalTime(); })});
        addNode()->runAction(seq);
        frameWhen([&] { return endedAt >= 0; }, 1000);
        EXPECT_NEAR(endedAt, 0.88, 1.0 / hz + 1e-6) << hz << " Hz";
    }
}

TEST_F(ActionsTest, IntervalActionsReachTheirEndValues) {
    Node* n = addNode();
    n->setPosition(10, 20);
    n->setRotation(350);
    n->setOpacity(0);
    n->runAction(Spawn::create({MoveTo::create(0.5f, {100, 200}), ScaleBy::create(0.2f, 3.0f), RotateTo::create(0.5f, 10),
                                FadeIn::create(0.2f), TintTo::create(0.4f, Color3B(255, 0, 0))}));
    stepFrames(15);  // half way through the move
    EXPECT_NEAR(n->getPositionX(), 55, 0.01);
    EXPECT_NEAR(n->getScaleX(), 3.0f, 1e-5);
    stepFrames(15);
    EXPECT_EQ(n->getPosition(), Vec2(100, 200));
    EXPECT_NEAR(std::fmod(n->getRotation() + 360.0f, 360.0f), 10.0f, 1e-3);  // the short way, through 0
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, MovesRunningTogetherAddUp) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    n->runAction(MoveBy::create(1.0f, {0, 60}));
    stepFrames(60);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 60, 1e-3);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverCountPasses) {
    Node* n = addNode();
    int repeated = 0, forever = 0;
    n->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++repeated; })}), 3));
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++forever; })})));
    stepFrames(6);
    EXPECT_EQ(repeated, 1);
    stepFrames(54);  // 1.0 s in all
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 4);
    // A long frame covers several passes of a forever action at once.
    Director::instance().useSteppedClock(1.0);
    stepFrames(1);
    EXPECT_EQ(forever, 8);
}

TEST_F(ActionsTest, EasesKeepEndpointsAndShape) {
    struct Case { const char* name; ActionInterval* (*make)(ActionInterval*); bool slowStart; };
    const Case cases[] = {
        {"in", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); }, true},
        {"out", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); }, false},
        {"inout", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2); }, true},
        {"sine", [](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); }, true},
        {"back", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }, false},
        {"backin", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); }, true},
        {"bounce", [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.make(MoveTo::create(1.0f, {100, 0})));
        stepFrames(6);
        float early = n->getPositionX();
        if (c.slowStart) EXPECT_LT(early, 10.0f);
        else EXPECT_GT(early, 10.0f);
        stepFrames(54);
        EXPECT_FLOAT_EQ(n->getPositionX(), 100.0f);
    }
}

TEST_F(ActionsTest, RemoveSelfDetachesInItsFrameAndStopsTheRest) {
    Node* n = addNode();
    RefPtr<Node> keep(n);
    bool after = false;
    n->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(), CallFunc::create([&] { after = true; })}));
    stepFrames(2);
    EXPECT_EQ(n->getParent(), scene);
    stepFrames(1);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_FALSE(after);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemoveSelfGivenDuringAFrameLeavesAtTheNextFrame) {
    // As when a screen clears its windows from a timer or a touch: they stay for the rest of the frame.
    Node* window = addNode();
    RefPtr<Node> keep(window);
    bool attachedLaterThisFrame = false;
    window->scheduleOnce([&](float) { window->runAction(RemoveSelf::create()); }, 0.05f, "clear");
    scene->schedule([&](float) {
        if (window->isScheduled("clear")) return;
        attachedLaterThisFrame = window->getParent() == scene;
        scene->unschedule("look");
    }, 0, "look");
    stepFrames(3);
    EXPECT_TRUE(attachedLaterThisFrame);
    EXPECT_EQ(window->getParent(), scene);
    stepFrames(1);
    EXPECT_EQ(window->getParent(), nullptr);
}

TEST_F(ActionsTest, ActionStartedDuringAFrameStartsCountingNextFrame) {
    Node* n = addNode();
    int fired = 0;
    double startedAt = -1, firedAt = -1;
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
        startedAt = Director::instance().getTotalTime();
        n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
            ++fired;
            firedAt = Director::instance().getTotalTime();
        })}));
    })}));
    stepFrames(12);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(firedAt - startedAt, 0.1, 1e-6);
}

TEST_F(ActionsTest, PausedNodeHoldsItsActions) {
    Node* n = addNode();
    n->runAction(MoveBy::create(1.0f, {60, 0}));
    stepFrames(30);
    n->pause();
    stepFrames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->resume();
    stepFrames(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
}

TEST_F(ActionsTest, StoppingByTagOrAllEndsActions) {
    Node* n = addNode();
    Action* a = n->runAction(MoveBy::create(1.0f, {60, 0}));
    a->setTag(7);
    n->runAction(RotateBy::create(1.0f, 90));
    EXPECT_EQ(n->getActionByTag(7), a);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    stepFrames(60);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_NEAR(n->getRotation(), 90, 1e-3);
}

TEST_F(ActionsTest, ReleasingAFinishedActionThatHoldsTheLastReferenceToANodeKeepsOtherActions) {
    Node* runner = addNode();
    Node* bystander = addNode();
    bystander->runAction(MoveBy::create(1.0f, {60, 0}));
    {
        // An off-scene node whose only owner is the call's captured pointer, with actions of its own.
        RefPtr<Node> orphan = Node::create();
        orphan->runAction(RotateBy::create(5.0f, 90));
        runner->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([orphan] {})}));
    }
    stepFrames(60);
    EXPECT_NEAR(bystander->getPositionX(), 60, 1e-3);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AnOvershootingEaseHoldsOpacityAndColourAtTheirLimits) {
    // Back-out runs past its end before it settles; a byte must stop at 255, not wrap round.
    Node* faded = addNode();
    faded->setOpacity(0);
    faded->runAction(EaseBackOut::create(FadeIn::create(0.5f)));
    Node* tinted = addNode();
    tinted->setColor(Color3B::black());
    tinted->runAction(EaseBackOut::create(TintTo::create(0.5f, Color3B(255, 255, 0))));
    int lowestAfterHalfway = 255, lowestRedAfterHalfway = 255;
    for (int frame = 1; frame <= 30; ++frame) {
        stepFrames(1);
        if (frame < 15) continue;
        lowestAfterHalfway = std::min<int>(lowestAfterHalfway, faded->getOpacity());
        lowestRedAfterHalfway = std::min<int>(lowestRedAfterHalfway, tinted->getColor().r);
    }
    EXPECT_GT(lowestAfterHalfway, 200);
    EXPECT_GT(lowestRedAfterHalfway, 200);
    EXPECT_EQ(faded->getOpacity(), 255);
    EXPECT_EQ(tinted->getColor(), Color3B(255, 255, 0));
}

TEST_F(ActionsTest, WrappersMadeWithoutAnInnerActionCopyAndRunAsNothing) {
    // Made from a missing piece (logged when made): copying one, as a sequence copy does, must not crash.
    std::vector<Action*> made = {EaseIn::create(nullptr, 2), EaseOut::create(nullptr, 2), EaseInOut::create(nullptr, 2),
                                 EaseSineInOut::create(nullptr), EaseBackOut::create(nullptr),
                                 EaseBounceOut::create(nullptr), Repeat::create(nullptr, 3),
                                 RepeatForever::create(nullptr)};
    Node* n = addNode();
    for (Action* a : made) {
        Action* copy = a->clone();
        ASSERT_NE(copy, nullptr);
        n->runAction(copy);
    }
    stepFrames(3);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
}
