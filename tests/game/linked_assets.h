#pragma once
// The game's assets with some files broken, for the tests of bad input: a
// folder of links to the real files under the test data folder, with some
// files left out and others written with the given contents, made the only
// asset folder.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "kiln/files/file_utils.h"
#include "support/game_harness.h"

namespace linked_assets {

// Builds the folder `name` afresh (names are relative to the asset root, with
// '/') and makes it the only search path. What was read from the real assets
// and kept stays in the caches: the caller forgets it.
inline void use(const std::string& name, const std::set<std::string>& missing,
                const std::map<std::string, std::string>& replaced) {
    namespace fs = std::filesystem;
    fs::path root = game_test::assetRoot();
    fs::path copy = game_test::testDataDir() + "/" + name;
    fs::remove_all(copy);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string file = fs::relative(entry.path(), root).generic_string();
        if (missing.count(file)) continue;
        fs::create_directories((copy / file).parent_path());
        auto it = replaced.find(file);
        if (it != replaced.end()) kiln::FileUtils::writeFileAtomically((copy / file).string(), it->second);
        else fs::create_symlink(fs::absolute(entry.path()), copy / file);
    }
    kiln::FileUtils::instance().setSearchPaths({copy.string()});
}

}  // namespace linked_assets
