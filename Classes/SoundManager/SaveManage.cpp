#include "SoundManager/SaveManage.h"

#include "kiln/base/log.h"
#include "kiln/files/user_default.h"

// The strings identify values already stored by earlier runs; changing one would make the old
// value unreachable.
const char* SaveMapping::getSaveKey(SAVE_ID id) {
    switch (id) {
    case SAVE_IS_SOUND_ON: return "IS_SOUND_ON";
    case SAVE_IS_PARENTAL_GATE_ON: return "IS_PARENTAL_GATE_ON";
    default: return "";
    }
}

namespace {

// A failed write is only logged. The setters return nothing, so their callers do not learn of it.
void flushSettings(const char* key) {
    if (!kiln::UserDefault::instance().flush())
        kiln::logError("SaveManage: could not write the setting \"%s\" to %s", key,
                       kiln::UserDefault::instance().filePath().c_str());
}

// How each type is kept in the user defaults.
template <class T>
struct Stored;
template <>
struct Stored<bool> {
    static constexpr auto get = &kiln::UserDefault::getBoolForKey;
    static constexpr auto set = &kiln::UserDefault::setBoolForKey;
};
template <>
struct Stored<int> {
    static constexpr auto get = &kiln::UserDefault::getIntegerForKey;
    static constexpr auto set = &kiln::UserDefault::setIntegerForKey;
};
template <>
struct Stored<float> {
    static constexpr auto get = &kiln::UserDefault::getFloatForKey;
    static constexpr auto set = &kiln::UserDefault::setFloatForKey;
};

}  // namespace

template <class T>
T SaveManage::getSave(SAVE_ID id, T fallback) {
    return (kiln::UserDefault::instance().*Stored<T>::get)(SaveMapping::getSaveKey(id), fallback);
}

template <class T>
void SaveManage::setSave(SAVE_ID id, T value) {
    const char* key = SaveMapping::getSaveKey(id);
    (kiln::UserDefault::instance().*Stored<T>::set)(key, value);
    flushSettings(key);
}

template bool SaveManage::getSave<bool>(SAVE_ID, bool);
template void SaveManage::setSave<bool>(SAVE_ID, bool);
template int SaveManage::getSave<int>(SAVE_ID, int);
template void SaveManage::setSave<int>(SAVE_ID, int);
template float SaveManage::getSave<float>(SAVE_ID, float);
template void SaveManage::setSave<float>(SAVE_ID, float);
