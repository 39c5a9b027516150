#pragma once
// One row of "Config/SkMaterial.json": the skeleton files of an ingredient,
// the names of its nine animations and where it stands on the mixing bowl.
#include <string>

#include <rapidjson/document.h>

class SkMaterialInfo {
public:
    SkMaterialInfo() = default;
    // Reads a row; false (with one log line naming the key) when a key is
    // missing or holds a value of another type. The row is then not used.
    bool initWithJson(const rapidjson::Value& row, const std::string& fileName);

    int getID() const { return m_nID; }
    int getSoundID() const { return m_nSoundID; }
    const std::string& getJsonName() const { return m_strJsonName; }
    const std::string& getAtlasName() const { return m_strAtlasName; }
    const std::string& getAniIdle() const { return m_strAniIdle; }
    const std::string& getAniTakeUp() const { return m_strAniTakeUp; }
    const std::string& getAniPour() const { return m_strAniPour; }
    const std::string& getAniRemindTakeUp() const { return m_strAniRemindTakeUp; }
    const std::string& getAniRemindPour() const { return m_strAniRemindPour; }
    const std::string& getAniRemindOnBowl() const { return m_strAniRemindOnBowl; }
    const std::string& getAniEffectTakeUp() const { return m_strAniEffectTakeUp; }
    const std::string& getAniEffectPutDown() const { return m_strAniEffectPutDown; }
    const std::string& getAniEffectOnBowl() const { return m_strAniEffectOnBowl; }
    int getOnBowlPosX() const { return m_nOnBowlPosX; }
    int getOnBowlPosY() const { return m_nOnBowlPosY; }

    // The animation name for an ESKMATERIAL_ANI_INDEX (0..8); "null" for any other index.
    const std::string& getAniNameByIndex(int index) const;

private:
    int m_nID = 0;
    int m_nSoundID = 0;
    std::string m_strJsonName;
    std::string m_strAtlasName;
    std::string m_strAniIdle = "null";
    std::string m_strAniTakeUp = "null";
    std::string m_strAniPour = "null";
    std::string m_strAniRemindTakeUp = "null";
    std::string m_strAniRemindPour = "null";
    std::string m_strAniRemindOnBowl = "null";
    std::string m_strAniEffectTakeUp = "null";
    std::string m_strAniEffectPutDown = "null";
    std::string m_strAniEffectOnBowl = "null";
    int m_nOnBowlPosX = 0;
    int m_nOnBowlPosY = 0;
};
