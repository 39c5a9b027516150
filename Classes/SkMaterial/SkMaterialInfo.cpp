/*
 * Fills an ingredient's fields from one table row and finds its animation names by number. The
 * reading goes through readInt and readString, which log the file and key and return false for a
 * value that does not fit, and initWithJson stops at the first such failure.
 */
#include "SkMaterial/SkMaterialInfo.h"

#include "kiln/base/log.h"

namespace {

bool readInt(const rapidjson::Value& row, const char* key, const std::string& fileName, int& out) {
    auto it = row.FindMember(key);
    // The end test must come first, as there is no value to look at past the last member. IsInt
    // also refuses 3.0 and numbers too large for an int.
    if (it == row.MemberEnd() || !it->value.IsInt()) {
        kiln::logError("%s: a row has no whole number \"%s\"; row skipped", fileName.c_str(), key);
        return false;
    }
    out = it->value.GetInt();
    return true;
}

bool readString(const rapidjson::Value& row, const char* key, const std::string& fileName, std::string& out) {
    auto it = row.FindMember(key);
    if (it == row.MemberEnd() || !it->value.IsString()) {
        kiln::logError("%s: a row has no string \"%s\"; row skipped", fileName.c_str(), key);
        return false;
    }
    out = it->value.GetString();
    return true;
}

}  // namespace

bool SkMaterialInfo::initWithJson(const rapidjson::Value& row, const std::string& fileName) {
    // FindMember may only be called on an object, so other kinds of value are turned away before
    // the key reads.
    if (!row.IsObject()) {
        kiln::logError("%s: a row is not an object; row skipped", fileName.c_str());
        return false;
    }
    // The chain stops at the first bad key, leaving a half-filled object: if "AniPour" is missing,
    // the ID is already set while the bowl position is still 0. After false the object should be
    // dropped.
    return readInt(row, "ID", fileName, m_nID) && readInt(row, "SoundID", fileName, m_nSoundID) &&
           readString(row, "JsonName", fileName, m_strJsonName) &&
           readString(row, "AtlasName", fileName, m_strAtlasName) &&
           readString(row, "AniIdle", fileName, m_strAniIdle) &&
           readString(row, "AniTakeUp", fileName, m_strAniTakeUp) &&
           readString(row, "AniPour", fileName, m_strAniPour) &&
           readString(row, "AniRemindTakeUp", fileName, m_strAniRemindTakeUp) &&
           readString(row, "AniRemindPour", fileName, m_strAniRemindPour) &&
           readString(row, "AniRemindOnBowl", fileName, m_strAniRemindOnBowl) &&
           readString(row, "AniEffectTakeUp", fileName, m_strAniEffectTakeUp) &&
           readString(row, "AniEffectPutDown", fileName, m_strAniEffectPutDown) &&
           readString(row, "AniEffectOnBowl", fileName, m_strAniEffectOnBowl) &&
           readInt(row, "OnBowlPosX", fileName, m_nOnBowlPosX) && readInt(row, "OnBowlPosY", fileName, m_nOnBowlPosY);
}

const std::string& SkMaterialInfo::getAniNameByIndex(int index) const {
    // Static because a reference to it is returned; a plain local would be gone by then.
    static const std::string none = "null";
    switch (index) {
    case 0: return m_strAniIdle;
    case 1: return m_strAniTakeUp;
    case 2: return m_strAniPour;
    case 3: return m_strAniRemindTakeUp;
    case 4: return m_strAniRemindPour;
    case 5: return m_strAniRemindOnBowl;
    case 6: return m_strAniEffectTakeUp;
    case 7: return m_strAniEffectPutDown;
    case 8: return m_strAniEffectOnBowl;
    default: return none;
    }
}
