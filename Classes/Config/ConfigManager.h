#pragma once
// Loads every configuration table once, in a fixed order, while the loading
// scene runs: the window paths, the ingredient table, the messages and the
// candle table.
#include "Common/Kel_tpls/Singleton.h"

class ConfigManager : public kel::Singleton<ConfigManager> {
public:
    // Each table clears itself first, so a second call reloads.
    void loadConfig();
    void clearConfig();
};
