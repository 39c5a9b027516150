#include "Config/ConfigManager.h"

#include "Config/MessageTbl.h"
#include "Windows/WindowsPathTbl.h"

// The ingredient and candle tables arrive with their screens.
#if __has_include("SkMaterial/SkMaterialTbl.h")
#include "SkMaterial/SkMaterialTbl.h"
#define BRINDLEBAKE_HAS_SKMATERIAL_TBL 1
#endif
#if __has_include("Config/CandleTbl.h")
#include "Config/CandleTbl.h"
#define BRINDLEBAKE_HAS_CANDLE_TBL 1
#endif

void ConfigManager::loadConfig() {
    WindowsPathTbl::getInstance()->loadTbl();
#ifdef BRINDLEBAKE_HAS_SKMATERIAL_TBL
    SkMaterialTbl::getInstance()->loadTbl();
#endif
    MessageTbl::getInstance()->loadTbl();
#ifdef BRINDLEBAKE_HAS_CANDLE_TBL
    CandleTbl::getInstance()->loadTbl();
#endif
}

void ConfigManager::clearConfig() {
    WindowsPathTbl::getInstance()->clearTbl();
#ifdef BRINDLEBAKE_HAS_SKMATERIAL_TBL
    SkMaterialTbl::getInstance()->clearTbl();
#endif
    MessageTbl::getInstance()->clearTbl();
#ifdef BRINDLEBAKE_HAS_CANDLE_TBL
    CandleTbl::getInstance()->clearTbl();
#endif
}
