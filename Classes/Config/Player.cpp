#include "Config/Player.h"

void Player::refreshFruitInfoByIndex(int fruitType) {
    m_FruitInfo.refreschFruitInfoByType(static_cast<EFRUIT_TYPE>(fruitType));
}

void Player::updateDecInfo(DecInfoList list) { m_vecDecInfo = std::move(list); }

void Player::clearAllDecInfo() {
    m_vecDecInfo.clear();
    for (const auto& listener : m_vClearListeners) listener();
}
