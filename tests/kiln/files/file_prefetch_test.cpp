// Asking for a folder's files ahead never harms, whatever the folder is.
#include "kiln/files/file_prefetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(FilePrefetch, AnyFolderOrNoneIsHarmless) {
    fs::path root = fs::temp_directory_path() / ("kiln-prefetch-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "deep" / "deeper");
    std::ofstream(root / "deep" / "deeper" / "a.json") << "{}";
    std::ofstream(root / "b.png") << "not really";
    fs::create_directories(root / "empty");
    const fs::path cases[] = {root, root / "empty", root / "b.png", root / "missing", fs::path()};
    for (const fs::path& dir : cases) kiln::prefetchFolder(dir.string());
    // The readers are the system's business: give them a moment, then the folder is as it was.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(fs::exists(root / "deep" / "deeper" / "a.json"));
    std::ifstream in(root / "b.png");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not really");
    fs::remove_all(root);
}
