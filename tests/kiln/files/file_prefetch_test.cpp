// What the read-ahead asks the system for: every regular file under the
// folder, however deep, within the cap; nothing for a folder that is not one.
#include "kiln/files/file_prefetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

class FilePrefetch : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kiln-prefetch-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "deep" / "deeper");
        fs::create_directories(root_ / "empty");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string write(const std::string& name, size_t bytes) {
        std::ofstream(root_ / name, std::ios::binary) << std::string(bytes, 'x');
        return (root_ / name).string();
    }
    // The list, sorted: the walk's order is the file system's.
    std::vector<std::string> asked(const fs::path& dir, std::uintmax_t cap) const {
        std::vector<std::string> files = kiln::filesToPrefetch(dir.string(), cap);
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path root_;
};

TEST_F(FilePrefetch, AsksForEveryFileUnderTheFolderAndNothingElse) {
    std::string a = write("deep/deeper/a.json", 10);
    std::string b = write("b.png", 20);
    std::string empty = write("empty/zero.txt", 0);
    fs::create_symlink(root_ / "deep", root_ / "link-to-deep");  // not followed: its files are asked for once
    std::vector<std::string> expected = {a, b, empty};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(asked(root_, kiln::kPrefetchBytes), expected);
}

TEST_F(FilePrefetch, AFileThatWouldPassTheCapIsLeftOutAndTheRestStillFit) {
    // Whatever order the walk takes, 100 + 30 + 30 + 30 of a cap of 100 fits
    // either the big file alone or the three small ones: never more than 100.
    write("big.bin", 100);
    for (const char* small : {"s1.bin", "s2.bin", "s3.bin"}) write(small, 30);
    std::vector<std::string> files = asked(root_, 100);
    std::uintmax_t total = 0;
    for (const std::string& f : files) total += fs::file_size(f);
    EXPECT_LE(total, 100u);
    EXPECT_GE(files.size(), 1u);
    // With room for everything, everything.
    EXPECT_EQ(asked(root_, 190).size(), 4u);
    EXPECT_TRUE(asked(root_, 29).empty());
}

TEST_F(FilePrefetch, AMissingFolderAFileOrNoNameAsksForNothing) {
    std::string file = write("b.png", 20);
    for (const fs::path& dir : {root_ / "missing", fs::path(file), fs::path(), root_ / "empty"}) {
        SCOPED_TRACE(dir.string());
        EXPECT_TRUE(asked(dir, kiln::kPrefetchBytes).empty());
        kiln::prefetchFolder(dir.string());  // and the read-ahead itself takes them in its stride
    }
    kiln::prefetchFolder(root_.string());
}
