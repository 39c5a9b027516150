// The one-line summary of the cake Player holds, printed at the end of an
// autoplay and used by tests to see what a run made.
#include <string>

#include "Config/Player.h"

namespace {

// "UI/dt_tuopan/tuopan_03.png" -> "tuopan_03": the picture's own name says which.
std::string pictureStem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

void Player::markChosen(ECAKE_CHOICE choice) {
    if (choice >= 0 && choice < ECAKE_CHOICE_COUNT) m_bChosen[choice] = true;
}

bool Player::isChosen(ECAKE_CHOICE choice) const {
    return choice >= 0 && choice < ECAKE_CHOICE_COUNT && m_bChosen[choice];
}

std::string Player::describeCake() const {
    auto field = [this](ECAKE_CHOICE choice, const std::string& value) {
        return isChosen(choice) && !value.empty() ? value : std::string("-");
    };
    const FruitInfo& fruit = m_FruitInfo;
    std::string line = "cake:";
    line += " fruit " + field(ECAKE_CHOICE_FRUIT, fruit.getFruitStirAniName());
    line += " tool " + field(ECAKE_CHOICE_TOOL, getCookingToolName());
    line += " mould " + field(ECAKE_CHOICE_MOULD, std::to_string(getSelectCakeMoldTag()));
    line += " plate " + field(ECAKE_CHOICE_PLATE, pictureStem(getSelectSaucerName()));
    line += " decorations " + field(ECAKE_CHOICE_DECORATIONS, std::to_string(m_vecDecInfo.size()));
    line += " candle " + field(ECAKE_CHOICE_CANDLE, std::to_string(getSelectCandleTag()));
    line += " bites " + field(ECAKE_CHOICE_BITES, std::to_string(getBitesTaken()));
    return line;
}
