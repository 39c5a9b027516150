#pragma once
// Helpers shared by the fridge desk and pouring screen tests: where to touch
// an ingredient, the back key pressed twice before the next frame, the
// looping sound of the next button, and the pictures the tests save for a
// look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <string>

#include "SkMaterial/SktMaterialManager.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/base/ref.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/render/image.h"
#include "kiln/ui/image_view.h"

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

// How much of an image widget's own picture a saved frame shows where the
// layout puts the widget: of the picture's opaque texels on a 24 x 24 grid,
// the share whose pixel in the frame has the texel's colour. Whatever is drawn
// over the widget lowers it; a frame that lost the picture, drew it elsewhere,
// at another size or in other colours gives about 0. -1 when the frame or the
// picture cannot be read.
inline float shownShare(const std::string& framePath, const kiln::ui::ImageView* widget) {
    kiln::RefPtr<kiln::Image> frame = kiln::Image::createWithFile(framePath);
    if (!frame || frame->isEmpty() || !widget) return -1;
    kiln::RefPtr<kiln::Image> picture = kiln::Image::createWithFile(widget->getPicture().getName());
    if (!picture || picture->isEmpty()) return -1;
    const kiln::Director& director = kiln::Director::instance();
    const kiln::Size& size = widget->getContentSize();
    const int kGrid = 24, kTolerance = 24;
    int opaque = 0, shown = 0;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            float u = (i + 0.5f) / kGrid, v = (j + 0.5f) / kGrid;  // v from the picture's top
            kiln::Color4B texel = picture->getPixel(static_cast<int>(u * picture->getWidth()),
                                                    static_cast<int>(v * picture->getHeight()));
            if (texel.a < 255) continue;
            ++opaque;
            kiln::Vec2 world = widget->convertToWorldSpace(kiln::Vec2(u * size.width, (1 - v) * size.height));
            kiln::Vec2 pixel = director.convertDesignToFrame(world);
            int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
            if (x < 0 || y < 0 || x >= frame->getWidth() || y >= frame->getHeight()) continue;
            kiln::Color4B seen = frame->getPixel(x, y);
            shown += std::abs(seen.r - texel.r) <= kTolerance && std::abs(seen.g - texel.g) <= kTolerance &&
                     std::abs(seen.b - texel.b) <= kTolerance;
        }
    return opaque ? static_cast<float>(shown) / opaque : -1;
}

}  // namespace cooking_test
