#include "Common/FingerDrag.h"

void FingerDrag::begin(kiln::Node* node, kiln::Vec2 fingerWorld) {
    m_pNode = node;
    if (node) m_offset = node->getPosition() - toParent(fingerWorld);
}

void FingerDrag::move(kiln::Vec2 fingerWorld) {
    if (m_pNode) m_pNode->setPosition(positionFor(fingerWorld));
}

kiln::Vec2 FingerDrag::positionFor(kiln::Vec2 fingerWorld) const {
    return m_pNode ? toParent(fingerWorld) + m_offset : kiln::Vec2();
}

kiln::Vec2 FingerDrag::toParent(kiln::Vec2 world) const {
    kiln::Node* parent = m_pNode ? m_pNode->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(world) : world;
}
