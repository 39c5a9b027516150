#pragma once
// Helpers shared by the mould, oven and plate screen tests: Player's start
// values put back, stand-in layouts from fixtures/, where a node's anchor
// is, the back key pressed twice at once, and where the pictures for a look
// by eye go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Config/Player.h"
#include "Windows/WindowBase.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/core/director.h"
#include "kiln/core/node.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/files/file_utils.h"
#include "support/game_harness.h"

namespace baking_test {

// The cake's start values (a test before it may have chosen).
inline void restorePlayerDefaults() {
    Player* player = Player::getInstance();
    player->setSelectCakeMoldTag(301);
    player->setSelectSaucerName("UI/dt_tuopan/tuopan_init.png");
    player->setSelectCakeName("UI/dt_muju/moju_wancheng_1.png");
    player->setSelectCakeShadowName("UI/dt_muju/moju_wancheng_1_sd.png");
    player->setSelectCakePourName("UI/dt_muju/moju_1_dao.png");
    player->setSelectCakeMoldName("UI/dt_muju/moju_1.png");
}

inline std::string fixtureRoot() {
    const char* source = std::getenv("BRINDLEBAKE_SOURCE");
    return std::string(source && *source ? source : ".") + "/tests/game/baking/fixtures";
}

// Files in fixtures/<name>/ stand in front of the game's own; "" puts the game's own back.
inline void useFixture(const std::string& name) {
    std::vector<std::string> paths;
    if (!name.empty()) paths.push_back(fixtureRoot() + "/" + name);
    paths.push_back(game_test::assetRoot());
    kiln::FileUtils::instance().setSearchPaths(paths);
}

inline kiln::Vec2 anchorInWorld(const kiln::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// Handles of the looping effects played from a file ending in `file`, in order.
inline std::vector<int> loopingEffects(const kiln::SilentAudioBackend* audio, const std::string& file) {
    std::vector<int> handles;
    for (const kiln::AudioCall& call : audio->callsOf(kiln::AudioCallKind::PlayEffect))
        if (call.loop && call.path.size() >= file.size() &&
            call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
            handles.push_back(call.handle);
    return handles;
}

// Two presses of the back key whose releases both arrive before the next
// frame: the screen takes the first (it stops answering the key and turns its
// return button off) and the second finds nothing left to do.
inline void expectBackTakenOnceInOneFrame(const WindowBase* screen) {
    kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
    for (int i = 0; i < 2; ++i) {
        events.dispatchKey(kiln::KeyCode::Back, true);
        events.dispatchKey(kiln::KeyCode::Back, false);
        EXPECT_FALSE(screen->getCanReturn()) << "after press " << i + 1;
    }
    EXPECT_FALSE(screen->getBtnReturn()->isTouchEnabled());
}

inline std::string pictureDir() {
    const char* binary = std::getenv("BRINDLEBAKE_BINARY");
    return std::string(binary && *binary ? binary : "/tmp") + "/baking-screens";
}

}  // namespace baking_test
