#pragma once
// A running scene on a stepped 60 Hz clock, torn down after each test.
#include <gtest/gtest.h>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        kiln::setLogToStderr(false);
        auto& d = kiln::Director::instance();
        d.reset();
        d.setFrameSize({640, 960});
        d.setDesignResolutionSize(640, 960, kiln::ResolutionPolicy::ShowAll);
        d.useSteppedClock(1.0 / 60.0);
        scene = kiln::Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        kiln::Director::instance().reset();
        kiln::setLogToStderr(true);
    }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) kiln::Director::instance().step();
    }
    kiln::Node* addNode() {
        kiln::Node* n = kiln::Node::create();
        scene->addChild(n);
        return n;
    }
    kiln::Scene* scene = nullptr;
};
