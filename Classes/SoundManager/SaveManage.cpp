/*
 * Reads and writes settings by SAVE_ID, turning the id into a text key for the engine's user
 * defaults. Each setter stores the value and then flushes, while getters only read and pass the
 * caller's fallback along.
 */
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

}  // namespace

bool SaveManage::getBoolSave(SAVE_ID id, bool fallback) {
    return kiln::UserDefault::instance().getBoolForKey(SaveMapping::getSaveKey(id), fallback);
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    const char* key = SaveMapping::getSaveKey(id);
    kiln::UserDefault::instance().setBoolForKey(key, value);
    flushSettings(key);
}

int SaveManage::getIntSave(SAVE_ID id, int fallback) {
    return kiln::UserDefault::instance().getIntegerForKey(SaveMapping::getSaveKey(id), fallback);
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    const char* key = SaveMapping::getSaveKey(id);
    kiln::UserDefault::instance().setIntegerForKey(key, value);
    flushSettings(key);
}

float SaveManage::getFloatSave(SAVE_ID id, float fallback) {
    return kiln::UserDefault::instance().getFloatForKey(SaveMapping::getSaveKey(id), fallback);
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    const char* key = SaveMapping::getSaveKey(id);
    kiln::UserDefault::instance().setFloatForKey(key, value);
    flushSettings(key);
}
