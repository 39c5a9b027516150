#include "Config/ConfigManager.h"

#include "Config/CandleTbl.h"
#include "Config/MessageTbl.h"
#include "SkMaterial/SkMaterialTbl.h"
#include "Config/WindowsPathTbl.h"

void ConfigManager::loadConfig() {
    WindowsPathTbl::getInstance()->loadTbl();
    SkMaterialTbl::getInstance()->loadTbl();
    MessageTbl::getInstance()->loadTbl();
    CandleTbl::getInstance()->loadTbl();
}

void ConfigManager::clearConfig() {
    WindowsPathTbl::getInstance()->clearTbl();
    SkMaterialTbl::getInstance()->clearTbl();
    MessageTbl::getInstance()->clearTbl();
    CandleTbl::getInstance()->clearTbl();
}
