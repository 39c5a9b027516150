#include "Component/DecorativeManager.h"

#include <algorithm>
#include <memory>

#include "Component/DecorationAtlas.h"
#include "Component/Decorative.h"
#include "Config/Player.h"

DecorativeManager::DecorativeManager() {
    Player::getInstance()->onDecInfoCleared([this] { clearAllDec(); });
}

DecorativeManager::~DecorativeManager() { clearAllDec(); }

void DecorativeManager::push(Decorative* piece) {
    if (piece) m_vecDecorative.emplace_back(piece);
}

void DecorativeManager::forget(Decorative* piece) {
    auto it = std::find(m_vecDecorative.begin(), m_vecDecorative.end(), piece);
    if (it != m_vecDecorative.end()) m_vecDecorative.erase(it);
}

void DecorativeManager::removeByObj(Decorative* piece) {
    if (!piece) return;
    // Dropping the list's reference could free the piece; this one keeps it alive until
    // removeFromParent has returned.
    kiln::RefPtr<Decorative> keep(piece);
    forget(piece);
    piece->removeFromParent(true);
}

void DecorativeManager::clearAllDec() {
    std::vector<kiln::RefPtr<Decorative>> pieces;
    pieces.swap(m_vecDecorative);
    for (auto& piece : pieces) piece->removeFromParent(true);
    // No piece is made again before the decorating screen is: its atlas page can go with that screen.
    DecorationAtlas::unload();
}

void DecorativeManager::hideAllDecChange() {
    for (auto& piece : m_vecDecorative) piece->hideImgChange();
}

void DecorativeManager::recordDecorativeInfo() {
    Player::DecInfoList bases, others;
    for (auto& piece : m_vecDecorative) {
        auto info = std::make_unique<DecorativeInfo>();
        info->setDecorativeType(piece->getDecorativeType());
        info->setImgName(piece->getStrFileName());
        info->setPos(piece->getPosition());
        info->setfScale(piece->getScale());
        info->setfRotate(piece->getRotation());
        info->setnColorTag(piece->getColorTag());
        (piece->getDecorativeType() == EDECORATIVE_CAKE_BASE ? bases : others).push_back(std::move(info));
    }
    for (auto& info : others) bases.push_back(std::move(info));
    Player::getInstance()->updateDecInfo(std::move(bases));
}

Decorative* DecorativeManager::findPinchTarget(kiln::Vec2 worldCentre) const {
    for (auto& piece : m_vecDecorative)
        if (piece->getIsTouching()) return piece.get();
    // Front-most first: later pieces are drawn above earlier ones.
    for (auto it = m_vecDecorative.rbegin(); it != m_vecDecorative.rend(); ++it) {
        Decorative* piece = it->get();
        if (piece->isFalling() || !piece->isVisible()) continue;
        if (piece->getImgDec()->hitTest(worldCentre)) return piece;
    }
    return nullptr;
}

// True means a piece was found, even if applyPinch then ignored the factor.
bool DecorativeManager::pinch(kiln::Vec2 worldCentre, float factor, float degrees) {
    Decorative* piece = findPinchTarget(worldCentre);
    if (!piece) return false;
    piece->applyPinch(factor, degrees);
    return true;
}
