#include "Config/ConfigManager.h"

#include "Config/MessageTbl.h"
#include "SkMaterial/SkMaterialTbl.h"
#include "Windows/WindowsPathTbl.h"

// The candle table arrives with the candle screen.
#if __has_include("Config/CandleTbl.h")
#include "Config/CandleTbl.h"
#define BRINDLEBAKE_HAS_CANDLE_TBL 1
#endif

void ConfigManager::loadConfig() {
    WindowsPathTbl::getInstance()->loadTbl();
    SkMaterialTbl::getInstance()->loadTbl();
    MessageTbl::getInstance()->loadTbl();
#ifdef BRINDLEBAKE_HAS_CANDLE_TBL
    CandleTbl::getInstance()->loadTbl();
#endif
}

void ConfigManager::clearConfig() {
    WindowsPathTbl::getInstance()->clearTbl();
    SkMaterialTbl::getInstance()->clearTbl();
    MessageTbl::getInstance()->clearTbl();
#ifdef BRINDLEBAKE_HAS_CANDLE_TBL
    CandleTbl::getInstance()->clearTbl();
#endif
}
