// The configuration tables: the input stands in for each table file in turn,
// and the whole configuration is loaded from them.
#include "Config/ConfigManager.h"
#include "Json/JsonReader.h"
#include "fuzz_support.h"
#include "kiln/files/file_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* tables[] = {"Config/UIPaths.json", "Config/messageBox.json", "Config/SkMaterial.json",
                                   "Config/Candle.json"};
    static bool ready = [] {
        fuzz::quietLogs();
        kiln::FileUtils::instance().setSearchPaths({fuzz::scratchDir()});
        return true;
    }();
    (void)ready;
    for (const char* table : tables) fuzz::writeFile(fuzz::scratchDir() + "/" + table, data, size);
    JsonReader::getInstance()->purgeAll();
    ConfigManager::getInstance()->loadConfig();
    return 0;
}
