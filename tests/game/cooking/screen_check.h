#pragma once
// Helpers shared by the fridge desk and pouring screen tests: where to touch
// an ingredient, the back key pressed twice before the next frame, the
// looping sound of the next button, and the pictures the tests save for a
// look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SkMaterial/SktMaterialManager.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/base/ref.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/render/image.h"

namespace cooking_test {

// A point inside the registered actor's touch shape, in design coordinates
// (a failed expectation when the kind has no actor or no touch shape).
inline kiln::Vec2 touchPointOf(int kind) {
    kiln::Vec2 at;
    SktMaterialBase* material = SktMaterialManager::getInstance()->findMaterial(kind);
    EXPECT_TRUE(material && material->getTouchPointInWorld(at)) << "kind " << kind << " has a touch shape";
    return at;
}

// Two presses of the back key whose releases both arrive before the next frame.
inline void pressBackTwiceInOneFrame() {
    kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
    for (int i = 0; i < 2; ++i) {
        events.dispatchKey(kiln::KeyCode::Back, true);
        events.dispatchKey(kiln::KeyCode::Back, false);
    }
}

// The handle of the last looping effect played from a file ending in `file`, or -1.
inline int lastLoopingEffect(const kiln::SilentAudioBackend* audio, const std::string& file) {
    int handle = -1;
    for (const kiln::AudioCall& call : audio->callsOf(kiln::AudioCallKind::PlayEffect))
        if (call.loop && call.path.size() >= file.size() &&
            call.path.compare(call.path.size() - file.size(), file.size(), file) == 0)
            handle = call.handle;
    return handle;
}

// Where the screen tests put their pictures.
inline std::string pictureDir() {
    const char* binary = std::getenv("BRINDLEBAKE_BINARY");
    return std::string(binary && *binary ? binary : "/tmp") + "/cooking-screens";
}

// A saved frame that shows something: not one flat colour, not black.
inline bool showsAPicture(const std::string& path) {
    kiln::RefPtr<kiln::Image> image = kiln::Image::createWithFile(path);
    if (!image || image->isEmpty()) return false;
    int w = image->getWidth(), h = image->getHeight();
    kiln::Color4B first = image->getPixel(w / 2, h / 2);
    bool varied = false, lit = false;
    for (int y = 0; y < h; y += h / 16)
        for (int x = 0; x < w; x += w / 16) {
            kiln::Color4B c = image->getPixel(x, y);
            varied |= c.r != first.r || c.g != first.g || c.b != first.b;
            lit |= c.r + c.g + c.b > 200;
        }
    return varied && lit;
}

}  // namespace cooking_test
