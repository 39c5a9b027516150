// The skeleton-pose developer tool, run as a program on the hand-made arm
// skeleton: one line per time and bone in skeleton order, with the world
// values worked out by hand (the same ones the pose tests check in-process),
// the animation looping, and clear refusals of bad arguments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "spine_test_support.h"

using spine_test::fixture;

namespace {

struct ToolRun {
    int status = -1;  // exit code; -1 when it did not exit normally
    std::string out, err;
};

std::string readAll(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

// Runs the program with these arguments (no shell), collecting both outputs.
// The outputs here are small, so reading one pipe after the other is safe.
ToolRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    ToolRun run;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    run.out = readAll(out[0]);
    run.err = readAll(err[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

struct Line {
    float t = 0;
    std::string bone;
    float x = 0, y = 0, rotation = 0, scaleX = 0, scaleY = 0;
};

std::vector<Line> parseLines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        Line l;
        std::string extra;
        fields >> l.t >> l.bone >> l.x >> l.y >> l.rotation >> l.scaleX >> l.scaleY;
        EXPECT_TRUE(fields && !(fields >> extra)) << "not seven fields: " << row;
        lines.push_back(l);
    }
    return lines;
}

class SkeletonPoseTool : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("BRINDLEBAKE_BINARY");
        if (!binary) GTEST_SKIP() << "BRINDLEBAKE_BINARY is not set (CTest sets it)";
        tool_ = std::string(binary) + "/skeleton-pose";
        // ctest builds the tool before this test: a missing one is a fault, not a reason to skip.
        ASSERT_TRUE(std::filesystem::exists(tool_)) << tool_ << " is not built";
    }
    ToolRun pose(std::vector<std::string> args) const { return runProgram(tool_, args); }
    std::string tool_;
};

TEST_F(SkeletonPoseTool, PrintsEveryBoneInOrderAtEachTimeWithTheAnimationLooping) {
    ToolRun run = pose({fixture("arm.json"), fixture("arm.atlas"), "swing", "0.5", "1.25"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<Line> lines = parseLines(run.out);
    const std::vector<std::string> bones = {"root", "upper", "lower", "free", "noscale", "norot"};
    ASSERT_EQ(lines.size(), 2 * bones.size()) << run.out;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].bone, bones[i % bones.size()]) << i;
        EXPECT_FLOAT_EQ(lines[i].t, i < bones.size() ? 0.5f : 1.25f) << i;
    }

    // At 0.5 s (see the pose tests for the working); at 1.25 s the one-second
    // swing has looped round to 0.25 s. Rotation is counter-clockwise.
    const float s = std::sqrt(0.5f);
    const float c1125 = std::cos(112.5f * 3.14159265f / 180), s1125 = std::sin(112.5f * 3.14159265f / 180);
    struct Expected {
        size_t line;
        float x, y, rotation, scaleX, scaleY;
    };
    const Expected expected[] = {
        {0, 10, 0, 0, 1, 1},
        {1, 20, 0, 135, 1, 1},
        {2, 20 - 20 * s, 20 * s, 45, 2.25f, 1},
        {3, 20 - 5 * s, -5 * s, 30, 1, 1},
        {4, 20 - 20 * s + 22.5f * s, 20 * s + 22.5f * s, 45, 1, 1},
        {5, 20, 0, 10, 1, 1},
        {6, 5, 0, 0, 1, 1},
        {7, 15, 0, 112.5f, 1, 1},
        {8, 15 + 20 * c1125, 20 * s1125, 22.5f, 2 * 1.0175f, 1},
    };
    for (const Expected& e : expected) {
        const Line& l = lines[e.line];
        SCOPED_TRACE(std::to_string(l.t) + " " + l.bone);
        EXPECT_NEAR(l.x, e.x, 2e-4);
        EXPECT_NEAR(l.y, e.y, 2e-4);
        EXPECT_NEAR(l.rotation, e.rotation, 2e-4);
        EXPECT_NEAR(l.scaleX, e.scaleX, 2e-4);
        EXPECT_NEAR(l.scaleY, e.scaleY, 2e-4);
    }
}

TEST_F(SkeletonPoseTool, RefusesBadArgumentsWithAMessageAndNoLines) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* mentions;
    };
    const Case cases[] = {
        {{fixture("arm.json"), fixture("arm.atlas"), "swing"}, 2, "usage"},
        {{fixture("arm.json"), fixture("arm.atlas"), "swing", "soon"}, 2, "soon"},
        {{fixture("arm.json"), fixture("arm.atlas"), "swing", "-1"}, 2, "-1"},
        {{fixture("arm.json"), fixture("arm.atlas"), "dance", "0"}, 1, "dance"},
        {{fixture("missing.json"), fixture("arm.atlas"), "swing", "0"}, 1, "missing.json"},
        {{fixture("arm.json"), fixture("missing.atlas"), "swing", "0"}, 1, "missing.atlas"},
    };
    for (const Case& c : cases) {
        ToolRun run = pose(c.args);
        SCOPED_TRACE(c.mentions);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
}

}  // namespace
