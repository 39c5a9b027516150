#pragma once
// The cake being made: each choice screen writes its part, the later screens
// draw the cake from it. Lives for the whole run and is never saved.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Kel_tpls/Singleton.h"
#include "Config/DecorativeInfo.h"
#include "Config/FruitInfo.h"

// What the cake's run has chosen so far (not read by any screen): the choice
// screens mark what they wrote, so a summary can tell a choice from a default.
enum ECAKE_CHOICE : int {
    ECAKE_CHOICE_FRUIT,
    ECAKE_CHOICE_TOOL,
    ECAKE_CHOICE_MOULD,
    ECAKE_CHOICE_PLATE,
    ECAKE_CHOICE_DECORATIONS,
    ECAKE_CHOICE_CANDLE,
    ECAKE_CHOICE_BITES,
    ECAKE_CHOICE_COUNT
};

class Player : public kel::Singleton<Player> {
public:
    using DecInfoList = std::vector<std::unique_ptr<DecorativeInfo>>;

    // Fills the fruit record for that fruit type (see FruitInfo).
    void refreshFruitInfoByIndex(int fruitType);
    virtual FruitInfo* getFruitInfo() { return &m_FruitInfo; }

    virtual const std::string& getSelectBgName() const { return m_strSelectBgName; }
    void setSelectBgName(const std::string& name) { m_strSelectBgName = name; }

    // Replaces the decoration list by `list` (Player owns the records from now on).
    void updateDecInfo(DecInfoList list);
    // Empties the list and tells whoever registered (the pieces on screen go too).
    void clearAllDecInfo();
    // Called at every clearAllDecInfo, in the order registered.
    void onDecInfoCleared(std::function<void()> listener) { m_vClearListeners.push_back(std::move(listener)); }
    virtual const DecInfoList& getVecDecInfo() const { return m_vecDecInfo; }

    KEL_PROPERTY(int, SelectCakeMoldTag) = 301;
    KEL_PROPERTY(std::string, SelectSaucerName) = "UI/dt_tuopan/tuopan_init.png";
    KEL_PROPERTY(std::string, SelectCakeName) = "UI/dt_muju/moju_wancheng_1.png";
    KEL_PROPERTY(std::string, SelectCakeShadowName) = "UI/dt_muju/moju_wancheng_1_sd.png";
    KEL_PROPERTY(std::string, SelectCakePourName) = "UI/dt_muju/moju_1_dao.png";
    KEL_PROPERTY(std::string, SelectCakeMoldName) = "UI/dt_muju/moju_1.png";
    KEL_PROPERTY(int, SelectCandleTag) = 901;
    KEL_PROPERTY(std::string, SelectCandleName) = "UI/dt_zhuangshi/lazhu_01.png";

    // The stirring tool used ("whisk", "mixer"); empty until one has stirred.
    KEL_PROPERTY(std::string, CookingToolName);
    // Bites taken on the eating screen.
    KEL_PROPERTY(int, BitesTaken) = 0;

public:
    void markChosen(ECAKE_CHOICE choice);
    bool isChosen(ECAKE_CHOICE choice) const;
    // One line: "cake: fruit F tool T mould M plate P decorations D candle C bites B",
    // "-" for what has not been chosen.
    std::string describeCake() const;

private:
    FruitInfo m_FruitInfo;
    bool m_bChosen[ECAKE_CHOICE_COUNT] = {};
    std::string m_strSelectBgName = "UI/dt_chidangao/bg_06.jpg";
    DecInfoList m_vecDecInfo;
    std::vector<std::function<void()>> m_vClearListeners;
};
