#include "Config/Player.h"

#if __has_include("Component/DecorativeManager.h")
#include "Component/DecorativeManager.h"
#define BRINDLEBAKE_HAS_DECORATIVE_MANAGER 1
#endif

void Player::refreshFruitInfoByIndex(int fruitType) {
    m_FruitInfo.refreschFruitInfoByType(static_cast<EFRUIT_TYPE>(fruitType));
}

void Player::updateDecInfo(DecInfoList list) { m_vecDecInfo = std::move(list); }

void Player::clearAllDecInfo() {
    m_vecDecInfo.clear();
#ifdef BRINDLEBAKE_HAS_DECORATIVE_MANAGER
    DecorativeManager::getInstance()->clearAllDec();
#endif
}
