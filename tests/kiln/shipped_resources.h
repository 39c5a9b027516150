#pragma once
// A fixture for tests of the files the game ships: asset lookups go to the
// source tree's Resources folder, as the game makes them ("Ani/<name>.json",
// "Particles/<name>.plist"), and the search paths go back afterwards. Skips
// when BRINDLEBAKE_SOURCE is not set (CTest sets it). Header-only, because
// each module's test executable links only its own module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kiln/files/file_utils.h"

namespace kiln_test {

class ShippedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* source = std::getenv("BRINDLEBAKE_SOURCE");
        if (!source) GTEST_SKIP() << "BRINDLEBAKE_SOURCE is not set (CTest sets it)";
        resources_ = std::filesystem::path(source) / "Resources";
        saved_ = kiln::FileUtils::instance().searchPaths();
        kiln::FileUtils::instance().setSearchPaths({resources_.string()});
    }
    void TearDown() override {
        if (!resources_.empty()) kiln::FileUtils::instance().setSearchPaths(saved_);
    }
    std::filesystem::path resources_;
    std::vector<std::string> saved_;
};

}  // namespace kiln_test
