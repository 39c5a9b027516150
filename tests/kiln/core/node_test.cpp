#include "kiln/core_fixture.h"

using namespace kiln;

using NodeTest = CoreTest;

TEST_F(NodeTest, ChildrenOrderByZThenArrival) {
    Node* parent = addNode();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // b has z -1 and d has 0; a and c share 1 and keep the order in which they were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    a->setLocalZOrder(1);  // re-setting the same z moves it after its equals
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
}

TEST_F(NodeTest, LookupByTagNameAndDepth) {
    Node* root = addNode();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child, 0, 42);
    child->addChild(grandchild, 0, "Button_Next");
    EXPECT_EQ(root->getChildByTag(42), child);
    // getChildByName looks at direct children only, while findDescendantByName goes down the
    // subtree.
    EXPECT_EQ(root->getChildByName("Button_Next"), nullptr);
    EXPECT_EQ(root->findDescendantByName("Button_Next"), grandchild);
    root->removeChildByTag(42);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, TransformsRoundTripAndRotateClockwise) {
    Node* parent = addNode();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);
    // The child's right-hand edge midpoint, rotated 90 degrees clockwise, points down.
    Vec2 world = child->convertToWorldSpace({40, 10});
    // Traced: (40, 10) less the anchor point (20, 10) is (20, 0), turned clockwise (0, -20), moved
    // by the position (10, -20), and doubled and shifted by the parent (120, 160).
    EXPECT_NEAR(world.x, 100 + 2 * 10, 1e-4);
    EXPECT_NEAR(world.y, 200 - 2 * 20, 1e-4);
    // Points outside the node's content must convert back just as well.
    for (Vec2 p : {Vec2(0, 0), Vec2(13, -7), Vec2(500, 320)}) {
        Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The box is in the parent's space before the parent's scale: the quarter turn makes 40x20
    // into 20x40, centred on the child's x of 10.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-4);
    EXPECT_NEAR(box.size.height, 40, 1e-4);
    EXPECT_NEAR(box.midX(), 10, 1e-4);
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, stored as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor(Color3B(255, 128, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0));
    parent->setCascadeOpacityEnabled(false);
    // Without the cascade the child shows its own opacity again, unscaled.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // A child added later picks up the parent's look.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 128, 0));
}

TEST_F(NodeTest, EnterAndExitFollowTheTree) {
    // The RefPtr keeps the parent alive during the frames it spends off the tree, when the pool
    // and the scene have both let go.
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent.get());
    EXPECT_TRUE(child->isRunning());
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0, "tick");
    stepFrames(3);
    parent->removeFromParent(false);  // kept schedules, but not running
    stepFrames(3);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent.get());
    stepFrames(2);
    // Three ticks before the removal and two after the return; the three frames off the tree count
    // nothing.
    EXPECT_EQ(ticks, 5);
    parent->removeFromParent();  // with clean-up: the schedule is gone
    scene->addChild(parent.get());
    stepFrames(2);
    EXPECT_EQ(ticks, 5);
}

TEST_F(NodeTest, AutoreleasedNodeLivesUntilTheFrameEnds) {
    struct Probe : Node {
        bool* gone;
        explicit Probe(bool* g) : gone(g) {}
        ~Probe() override { *gone = true; }
    };
    bool unusedGone = false, keptGone = false;
    // The result is dropped on purpose, so the pool is the only owner and the end of the frame
    // destroys it.
    makeAutoreleased<Probe>(&unusedGone);
    auto* kept = makeAutoreleased<Probe>(&keptGone);
    scene->addChild(kept);
    EXPECT_FALSE(unusedGone);
    stepFrames(1);
    EXPECT_TRUE(unusedGone);
    EXPECT_FALSE(keptGone);
    // The pool let go in the frame just stepped, so the destructor runs within this call and kept
    // must not be used afterwards.
    kept->removeFromParent();  // the scene held the last reference
    EXPECT_TRUE(keptGone);
}

TEST_F(NodeTest, AChildLeavingMayRemoveItselfOrItsSiblings) {
    // A node that does something to the tree while it leaves it.
    struct Leaver : Node {
        // Hooks called on either side of Node::onExit; an empty one is skipped.
        std::function<void(Leaver*)> beforeExit, afterExit;
        void onExit() override {
            if (beforeExit) beforeExit(this);
            Node::onExit();
            if (afterExit) afterExit(this);
        }
    };
    struct Case {
        const char* name;
        bool removeAll;                   // removeAllChildren instead of removing the leaver
        bool before;                      // act before or after Node::onExit
        bool removesSibling;              // else removes itself
    };
    const Case cases[] = {
        {"sibling before it, after exit", false, false, true},
        {"sibling before it, before exit", false, true, true},
        {"itself, after exit", false, false, false},
        {"itself, before exit", false, true, false},
        {"all children, one removes a sibling", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = addNode();
        RefPtr<Node> sibling = Node::create();
        RefPtr<Leaver> leaver = makeAutoreleased<Leaver>();
        // Counts the RefPtr and whatever the pool still holds. No frame is stepped in the loop, so
        // a different count at the end means the parent released too often or not at all.
        const int ownRefs = leaver->referenceCount();
        // The sibling goes in first, so removing it from the hook shifts the leaver's place in the
        // list while the parent is removing it.
        parent->addChild(sibling.get());
        parent->addChild(leaver.get());
        // Runs inside onExit, so it re-enters the parent's removal before that has finished.
        auto act = [&](Leaver* self) {
            if (c.removesSibling) sibling->removeFromParent();
            else self->removeFromParent();
        };
        (c.before ? leaver->beforeExit : leaver->afterExit) = act;
        if (c.removeAll) parent->removeAllChildren();
        else parent->removeChild(leaver.get());
        EXPECT_EQ(leaver->getParent(), nullptr);
        EXPECT_FALSE(leaver->isRunning());
        EXPECT_EQ(leaver->referenceCount(), ownRefs);  // the parent let go exactly once
        // When the leaver removes just itself, the sibling stays and the count is 1; in the other
        // cases both are gone.
        EXPECT_EQ(parent->getChildrenCount(), c.removesSibling ? 0u : 1u);
        EXPECT_EQ(sibling->getParent(), c.removesSibling ? nullptr : parent);
    }
}
