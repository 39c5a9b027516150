#pragma once
// Swaps "Config/SkMaterial.json" for one of the hand-made tables in
// tests/game/cooking/fixtures (their skeletons live in fixtures/good/TestAni).
#include <cstdlib>
#include <string>
#include <vector>

#include "Json/JsonReader.h"
#include "SkMaterial/SkMaterialTbl.h"
#include "kiln/files/file_utils.h"
#include "support/game_harness.h"

namespace cooking_test {

inline std::string fixtureRoot() {
    const char* source = std::getenv("BRINDLEBAKE_SOURCE");
    return std::string(source && *source ? source : ".") + "/tests/game/cooking/fixtures";
}

// `table` names a fixture folder ("good", "notarray", "noflour", "nomilkshape"); "" restores the game's own table.
inline void useTable(const std::string& table) {
    std::vector<std::string> paths;
    if (!table.empty()) {
        paths.push_back(fixtureRoot() + "/" + table);
        paths.push_back(fixtureRoot() + "/good");
    }
    paths.push_back(game_test::assetRoot());
    kiln::FileUtils::instance().setSearchPaths(paths);
    JsonReader::getInstance()->purge(SkMaterialTbl::kFileName);
    SkMaterialTbl::getInstance()->loadTbl();
}

}  // namespace cooking_test
