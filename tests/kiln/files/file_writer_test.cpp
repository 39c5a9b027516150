// Files written off the frame: each whole, the newest of a path last, all of
// them once flushed, and a failure logged without stopping the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/files/file_writer.h"

using namespace kiln;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("fw-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setLogToStderr(false);
        setLogSink([this](LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);  // the writer logs from its thread
            logs.push_back(line);
        });
    }
    void TearDown() override {
        FileWriter::instance().flush();
        setLogSink(nullptr);
        setLogToStderr(true);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::mutex logMutex;
    std::vector<std::string> logs;
};

TEST_F(FileWriterTest, ManyWritesOfOnePathLeaveTheNewestWholeOnceFlushed) {
    const std::string log = (dir / "log.txt").string();
    const std::string other = (dir / "other.txt").string();
    for (int i = 0; i < 200; ++i) {
        FileWriter::instance().writeLater(log, std::string(1000 + i, static_cast<char>('a' + i % 26)));
        if (i == 100) FileWriter::instance().writeLater(other, "written once");
    }
    FileWriter::instance().flush();
    EXPECT_EQ(readAll(log), std::string(1199, static_cast<char>('a' + 199 % 26)));
    EXPECT_EQ(readAll(other), "written once");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(entry.path().filename() == "log.txt" || entry.path().filename() == "other.txt")
            << "no temporary file is left: " << entry.path();
}

TEST_F(FileWriterTest, AFailedWriteIsLoggedAndTheNextOnesStillHappen) {
    const std::string nowhere = (dir / "missing" / "log.txt").string();
    const std::string fine = (dir / "fine.txt").string();
    FileWriter::instance().writeLater(nowhere, "lost");
    FileWriter::instance().writeLater(fine, "kept");
    FileWriter::instance().flush();
    EXPECT_EQ(readAll(fine), "kept");
    EXPECT_FALSE(fs::exists(nowhere));
    std::lock_guard<std::mutex> lock(logMutex);
    bool told = false;
    for (const std::string& line : logs) told = told || line.find(nowhere) != std::string::npos;
    EXPECT_TRUE(told);
}

}  // namespace
