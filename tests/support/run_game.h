#pragma once
// Runs the built game executable the way a player's shell would and keeps what
// it printed, for the tests that play the whole game in a headless run.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace game_test {

struct GameRun {
    int exitCode = -1;  // -1 when the game could not be started or did not exit normally
    std::string output;
};

// What becomes of the game's stderr (where the log goes).
enum class GameLog { Drop, WithOutput };

// s in single quotes for /bin/sh, with every quote inside kept.
inline std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The game executable in the build tree.
inline std::string gameBinary() {
    const char* binary = std::getenv("BRINDLEBAKE_BINARY");
    return std::string(binary ? binary : ".") + "/brindlebake";
}

inline GameRun runGame(const std::vector<std::string>& args, GameLog log = GameLog::Drop) {
    std::string command = shellQuote(gameBinary());
    for (const std::string& a : args) command += " " + shellQuote(a);
    command += log == GameLog::Drop ? " 2>/dev/null" : " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// An empty directory <tmp>/<prefix>-<pid>-<name>, emptied first if a test left it behind.
inline std::filesystem::path freshDir(const std::string& prefix, const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace game_test
