/*
 * Finds layout images by checked cast and adds self-removing particle bursts to nodes, with null
 * accepted by both helpers.
 */
#include "Windows/BakingScreen.h"

#include "kiln/base/log.h"
#include "kiln/particles/particle_system.h"

namespace BakingScreen {

kiln::ui::ImageView* findImage(const WindowBase*, kiln::ui::Widget* widget, const char* name) {
    auto* image = dynamic_cast<kiln::ui::ImageView*>(widget);
    // Only a wrong kind is logged; a null widget returns null silently.
    if (widget && !image) kiln::logWarning("BakingScreen: widget \"%s\" is not an image; skipped", name);
    return image;
}

void addBurst(kiln::Node* node, const std::string& file) {
    if (!node) return;
    auto* burst = kiln::ParticleSystem::create(file);
    burst->setAutoRemoveOnFinish(true);
    // Half the content size is the middle in the node's own space.
    const kiln::Size& size = node->getContentSize();
    burst->setPosition(size.width / 2, size.height / 2);
    node->addChild(burst, 10);
}

}  // namespace BakingScreen
