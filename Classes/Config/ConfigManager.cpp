#include "Config/ConfigManager.h"

#include "Config/MessageTbl.h"
#include "SkMaterial/SkMaterialTbl.h"
#include "Windows/WindowsPathTbl.h"

void ConfigManager::loadConfig() {
    WindowsPathTbl::getInstance()->loadTbl();
    SkMaterialTbl::getInstance()->loadTbl();
    MessageTbl::getInstance()->loadTbl();
    // Later: the candle table (CandleTbl) loads here too once the candle screen exists.
}

void ConfigManager::clearConfig() {
    WindowsPathTbl::getInstance()->clearTbl();
    SkMaterialTbl::getInstance()->clearTbl();
    MessageTbl::getInstance()->clearTbl();
}
