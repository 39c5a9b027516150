// The saved settings file, as a damaged or hostile file in the data folder.
#include "fuzz_support.h"
#include "kiln/files/user_default.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        fuzz::quietLogs();
        return fuzz::scratchDir() + "/UserDefault.json";
    }();
    // Each input replaces whatever the previous run's flush left in this same file.
    fuzz::writeFile(path, data, size);
    kiln::UserDefault& settings = kiln::UserDefault::instance();
    settings.setFilePath(path);
    // One key is read as all four types, so whatever the input stored there also meets getters
    // that expect something else.
    settings.getBoolForKey("IS_SOUND_ON", true);
    settings.getIntegerForKey("IS_SOUND_ON", 1);
    settings.getFloatForKey("IS_SOUND_ON", 1.0f);
    settings.getStringForKey("IS_SOUND_ON", "");
    settings.setBoolForKey("IS_SOUND_ON", false);
    // The changed value goes out through the file and is then read in again.
    settings.flush();
    settings.reload();
    settings.getBoolForKey("IS_SOUND_ON", true);
    return 0;
}
