#include "kiln/core_fixture.h"
#include "kiln/core/scene.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/events/notification_center.h"

using namespace kiln;

class EventsTest : public CoreTest {
protected:
    EventDispatcher& dispatcher() { return EventDispatcher::instance(); }
    // A listener on `node` that logs its name; claims when `claim`, swallows when `swallow`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow, int fixed = 0) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=](Touch*, Event*) { log.push_back(name + ":began"); return claim; };
        l->onTouchMoved = [=](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [=](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [=](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        if (fixed) dispatcher().addEventListenerWithFixedPriority(l, fixed);
        else dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    void tap() {
        dispatcher().dispatchTouch(TouchPhase::Began, 0, {1, 1});
        dispatcher().dispatchTouch(TouchPhase::Moved, 0, {2, 2});
        dispatcher().dispatchTouch(TouchPhase::Ended, 0, {2, 2});
    }
    std::vector<std::string> log;
};

TEST_F(EventsTest, FrontMostNodeHearsFirstAndSwallowingStopsLowerListeners) {
    Node* back = addNode();
    Node* front = addNode();
    Node* top = Node::create();
    back->addChild(top, 10);  // in front of back, but behind `front` (a later sibling of back)
    listen(back, "back", true, false);
    listen(top, "top", true, false);
    listen(front, "front", false, false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "top:began", "back:began", "top:moved", "back:moved",
                                             "top:ended", "back:ended"}));
    log.clear();
    front->setLocalZOrder(-1);  // now drawn first, so heard last
    listen(top, "top2", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"top2:began", "top2:moved", "top2:ended"}));
}

// The dispatcher ranks by the scene it is given, not by asking the Director:
// a dispatcher of its own, given a scene, orders that scene's nodes.
TEST_F(EventsTest, TheDispatcherRanksByTheSceneItIsGiven) {
    EventDispatcher own;
    Scene* scene = Scene::create();
    scene->onEnter();
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    for (auto [node, name] : {std::pair<Node*, const char*>{front, "front"}, {back, "back"}}) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name = std::string(name)](Touch*, Event*) { log.push_back(name); return false; };
        own.addEventListenerWithSceneGraphPriority(l, node);
    }
    own.setScene(scene);
    own.dispatchTouch(TouchPhase::Began, 0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
    EXPECT_EQ(EventDispatcher::instance().getScene(), Director::instance().getRunningScene());
    own.removeAllEventListeners();
    scene->onExit();
}

TEST_F(EventsTest, ATouchStartingAgainBeforeItsEndCancelsTheOldOne) {
    // A finger whose lift never arrived (the window lost it) comes down again.
    Node* n = addNode();
    listen(n, "n", true, true);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {1, 1});
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {5, 5});
    dispatcher().dispatchTouch(TouchPhase::Ended, 0, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:cancelled", "n:began", "n:ended"}));
    EXPECT_FALSE(dispatcher().hasActiveTouch());
}

TEST_F(EventsTest, FixedPrioritiesWrapTheSceneGraph) {
    Node* n = addNode();
    listen(n, "graph", true, false);
    listen(nullptr, "after", true, false, 5);
    listen(nullptr, "before", true, false, -5);
    dispatcher().dispatchTouch(TouchPhase::Began, 0, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"before:began", "graph:began", "after:began"}));
}

TEST_F(EventsTest, PausedOrDetachedNodesDoNotHear) {
    Node* n = addNode();
    listen(n, "n", true, false);
    n->pause();
    tap();
    n->resume();
    n->removeFromParent(false);
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    tap();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventsTest, RemovedNodeTakesItsListenersAlong) {
    Node* n = addNode();
    listen(n, "n", true, false);
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
    n->removeFromParent();
    stepFrames(1);  // the frame's pool held the last reference
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, BackKeyReachesKeyboardListeners) {
    Node* n = addNode();
    auto* keys = EventListenerKeyboard::create();
    int released = 0;
    keys->onKeyReleased = [&](KeyCode k, Event*) { released += k == KeyCode::Back; };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, n);
    dispatcher().dispatchKey(KeyCode::Back, true);
    dispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(released, 1);
}

TEST_F(EventsTest, NotificationsReachObserversByName) {
    auto& center = NotificationCenter::instance();
    int a = 0, b = 0;
    Ref* seen = nullptr;
    center.addObserver(this, "WindowShareClose", [&](Ref* o) { ++a; seen = o; });
    center.addObserver(&b, "WindowShareClose", [&](Ref*) {
        ++b;
        center.removeObserver(this, "WindowShareClose");  // removed mid-post: hears nothing more
    });
    Node* payload = addNode();
    center.postNotification("WindowShareClose", payload);
    center.postNotification("Other");
    center.postNotification("WindowShareClose");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(seen, payload);
    center.removeAllObservers(&b);
    EXPECT_EQ(center.observerCount("WindowShareClose"), 0u);
}

TEST_F(EventsTest, AnObserverMayAddItselfAgainFromItsOwnHandler) {
    // It swaps its handler while that handler is still running and reads what it captured.
    auto& center = NotificationCenter::instance();
    std::vector<std::string> heard;
    auto label = std::make_shared<std::string>("first");
    center.addObserver(this, "SceneChanged", [&, label](Ref*) {
        center.addObserver(this, "SceneChanged", [&](Ref*) { heard.push_back("second"); });
        heard.push_back(*label);
    });
    label.reset();
    center.postNotification("SceneChanged");
    center.postNotification("SceneChanged");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    center.removeAllObservers(this);
}
