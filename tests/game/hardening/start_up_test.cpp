// The game started the ways a careless shell, a kill or a second copy leave it:
// bad command lines are refused with usage and exit 2, a folder without rights
// is reported as such, and what a killed game left behind is cleared.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using game_test::freshDir;
using game_test::GameLog;
using game_test::GameRun;
using game_test::runGame;

const std::vector<std::string> kQuickRun = {"--headless", "--no-draw", "--mute", "--seconds", "0.1"};

std::vector<std::string> quickRun(std::vector<std::string> more) {
    std::vector<std::string> args = kQuickRun;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

void writeFile(const fs::path& path, const std::string& text, int ageSeconds = 0) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    if (ageSeconds > 0) {
        struct utimbuf times;
        times.actime = times.modtime = ::time(nullptr) - ageSeconds;
        ::utime(path.c_str(), &times);
    }
}

// Runs a shell command line, keeping what it prints; gives its wait status.
int runShell(const std::string& command, std::string& output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    return pclose(pipe);
}

TEST(StartUp, CommandLinesThatCannotWorkGiveUsageAndExitTwo) {
    fs::path dir = freshDir("bb-start", "usage");
    writeFile(dir / "a-file", "not a folder");
    fs::create_directories(dir / "locked");
    ::chmod((dir / "locked").c_str(), 0555);
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    std::vector<Case> cases = {
        {"a size past what an int holds", {"--size", "4294967360x64"}},
        {"a size with a sign", {"--size", "+640x960"}},
        {"screen pictures into a file", {"--headless", "--screenshots", (dir / "a-file").string()}},
        {"screen pictures under a file", {"--headless", "--screenshots", (dir / "a-file" / "shots").string()}},
    };
    // Root may write anywhere; as anyone else a folder without rights is refused too.
    if (::geteuid() != 0) cases.push_back({"screen pictures into a locked folder", {"--headless", "--screenshots", (dir / "locked").string()}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seconds", "0.1", "--mute"});
        GameRun run = runGame(args, GameLog::WithOutput);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("brindlebake: "), std::string::npos) << run.output;
    }
    ::chmod((dir / "locked").c_str(), 0755);
    fs::remove_all(dir);
}

// A shell left in a folder that was then deleted: relative paths cannot be
// resolved, and the game says so instead of aborting.
TEST(StartUp, ADeletedWorkingFolderGivesAMessageNotAnAbort) {
    fs::path dir = freshDir("bb-start", "gone");
    const std::string binary = fs::absolute(game_test::gameBinary()).string();
    const std::string command = "cd " + game_test::shellQuote(dir.string()) + " && rmdir " +
                                game_test::shellQuote(dir.string()) + " && " + game_test::shellQuote(binary) +
                                " --headless --no-draw --mute --seconds 0.1 --data-dir relative 2>&1";
    std::string output;
    int status = runShell(command, output);
    ASSERT_TRUE(WIFEXITED(status)) << "the game died of a signal: " << output;
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find("working folder is gone"), std::string::npos) << output;
}

// Another user's folder: the log says "Permission denied", not that nothing is there.
TEST(StartUp, AFolderWithoutRightsIsReportedAsSuch) {
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root and setpriv to run the game as another user";
    fs::path dir = freshDir("bb-start", "rights");
    fs::create_directories(dir / "data");
    ::chmod(dir.c_str(), 0755);
    ::chmod((dir / "data").c_str(), 0555);
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups " +
                                game_test::shellQuote(fs::absolute(game_test::gameBinary()).string()) +
                                " --headless --no-draw --mute --seconds 0.1 --data-dir " +
                                game_test::shellQuote((dir / "data").string()) + " 2>&1";
    std::string output;
    runShell(command, output);
    EXPECT_NE(output.find("Permission denied"), std::string::npos) << output;
    EXPECT_EQ(output.find("No such file"), std::string::npos) << output;
    ::chmod((dir / "data").c_str(), 0755);
    fs::remove_all(dir);
}

TEST(StartUp, StaleTemporaryFilesOfTheGamesOwnAreClearedAtStart) {
    fs::path data = freshDir("bb-start", "stale");
    const int hour = 3600;
    struct File {
        fs::path path;
        int age;
        bool stays;
    };
    const std::vector<File> files = {
        {data / "UserDefault.json.tmp-AbC123", hour, false},
        {data / "log.txt.tmp-x9Y8z7", hour, false},
        {data / "promotion" / "more.json.tmp-QQQQQQ", hour, false},
        {data / "promotion" / "pictures" / "pie.png.tmp-a1b2c3", hour, false},
        {data / "Pictures" / "Brindlebake-20240102-030405.png.tmp-Zz0Zz0", hour, false},
        {data / "Pictures" / ".Brindlebake-20240102-030405-2.png.taken", hour, false},
        // A second game may be writing these right now.
        {data / "UserDefault.json.tmp-NeW000", 0, true},
        {data / "Pictures" / "Brindlebake-20240102-030406.png.tmp-NeW111", 0, true},
        // Not names the game makes.
        {data / "notes.tmp-abc", hour, true},
        {data / "mine.tmp-ABCDEFG", hour, true},
        {data / "Pictures" / "Brindlebake-20240102-030405.png", hour, true},
        {data / "Pictures" / "holiday.jpg", hour, true},
    };
    for (const File& f : files) writeFile(f.path, "x", f.age);
    GameRun run = runGame(quickRun({"--data-dir", data.string()}), GameLog::WithOutput);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const File& f : files) EXPECT_EQ(fs::exists(f.path), f.stays) << f.path;
    EXPECT_NE(run.output.find("temporary files a stopped game left"), std::string::npos) << run.output;
    fs::remove_all(data);
}

}  // namespace
