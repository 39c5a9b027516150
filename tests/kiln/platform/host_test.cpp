#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "kiln/base/log.h"
#include "kiln/platform/host.h"
#include "kiln/files/file_utils.h"
#include "kiln/platform/host_desktop.h"
#include "kiln/platform/host_recording.h"

using kiln::DesktopHost;
using kiln::Host;
using kiln::RecordingHost;
namespace fs = std::filesystem;

namespace {

using Argv = std::vector<std::string>;

// mkdtemp overwrites the XXXXXX in pattern and creates the folder, so the name must sit in a
// writable buffer. An empty result means it failed; SetUp stops there, before a test can build
// paths from an empty root.
std::string makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "brindlebake-host-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Makes the missing parent folders first, since ofstream creates files but not folders. The stream
// is a temporary, so it is flushed and closed before the call returns and the host can read the
// text at once.
void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// A DesktopHost that starts nothing: spawns are recorded, the environment and
// the clock are the test's own.
// 2024-01-02 03:04:05, the time every photo name in these tests is made at.
std::tm fixedClock() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    return t;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp = makeTempDir();
        ASSERT_FALSE(tmp.empty());
        kiln::setLogToStderr(false);
        kiln::setLogSink([this](kiln::LogLevel, const std::string& line) { logs.push_back(line); });
        host.setSpawner([this](const Argv& argv) {
            spawned.push_back(argv);
            return spawnResult;
        });
        host.setEnvLookup([this](const char* name) {
            auto it = env.find(name);
            return it == env.end() ? std::string() : it->second;
        });
        host.setClock(fixedClock);
        host.setRunner([](std::function<void()> work) { work(); });
        host.setItemShower([this](const std::vector<std::string>& uris) {
            shown.push_back(uris);
            return fileManagerAnswers;
        });
    }
    void TearDown() override {
        kiln::setLogSink({});
        kiln::setLogToStderr(true);
        std::error_code ec;
        fs::remove_all(tmp, ec);
    }

    DesktopHost host;
    std::vector<Argv> spawned;
    bool spawnResult = true;
    std::vector<std::vector<std::string>> shown;
    bool fileManagerAnswers = true;
    std::map<std::string, std::string> env;
    std::vector<std::string> logs;
    std::string tmp;
};

TEST_F(DesktopHostTest, OpenUrlStartsXdgOpenWithTheLinkAsOneUntouchedArgument) {
    const std::string links[] = {
        "http://example.com",
        "https://play.example.com/store/apps/details?id=com.example.cake&hl=en",
        "HTTPS://EXAMPLE.COM/Upper",
        // Shell metacharacters are only characters here: no shell ever sees them.
        "http://example.com/?q=a;rm${IFS}-rf${IFS}~&x=$(id)|`whoami`>'out'\"<in",
        "http://user@example.com:8080/a#frag",
    };
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        spawned.clear();
        EXPECT_TRUE(host.openUrl(link));
        ASSERT_EQ(spawned.size(), 1u);
        // Comparing the whole Argv shows that nothing was added, split, quoted or lower-cased: the
        // upper-case HTTPS link is accepted and still arrives as written.
        EXPECT_EQ(spawned[0], (Argv{"xdg-open", link}));
    }
    EXPECT_TRUE(logs.empty());
}

TEST_F(DesktopHostTest, OpenUrlRefusesEveryOtherLinkWithOneLogLine) {
    const std::string links[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(document.cookie)",
        "javascript:alert('http://example.com')",
        "mailto:cake@example.com",
        "market://details?id=com.example",
        "ftp://example.com/",
        "example.com/http://",
        " http://example.com",
        "--help http://example.com",
        "http://",
        "http://:80/",
        "http://example.com/ two words",
        "http://example.com/\nsecond-line",
        "http://example.com/\ttab",
    };
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        logs.clear();
        EXPECT_FALSE(host.openUrl(link));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("openUrl"), std::string::npos) << logs[0];
    }
    // spawned is not cleared in the loop, so this one check covers all the links.
    EXPECT_TRUE(spawned.empty());
}

TEST_F(DesktopHostTest, RefusedLinkIsNotCopiedIntoTheLog) {
    host.openUrl("javascript:steal(document.cookie)");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("javascript:"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[0].find("document.cookie"), std::string::npos) << logs[0];
}

TEST_F(DesktopHostTest, OpenUrlReportsThatTheBrowserCouldNotStart) {
    spawnResult = false;
    EXPECT_FALSE(host.openUrl("https://example.com"));
}

TEST_F(DesktopHostTest, ShareFileShowsThePhotoItselfInTheFileManager) {
    const std::string odd = tmp + "/my photos; $(rm -rf ~) `x` 'q'";
    fs::create_directories(odd);
    struct Case {
        std::string path;
        std::string file;
    };
    const Case cases[] = {
        {tmp + "/cake.png", tmp + "/cake.png"},
        {odd + "/cake.png", odd + "/cake.png"},
        {"cake-relative.png", (fs::current_path() / "cake-relative.png").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::ofstream(c.file) << "png";
        shown.clear();
        spawned.clear();
        EXPECT_TRUE(host.shareFile(c.path));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], (std::vector<std::string>{DesktopHost::fileUri(c.file)}));
        EXPECT_TRUE(spawned.empty()) << "nothing started: the file manager answered";
        fs::remove(c.file);
    }
}

TEST_F(DesktopHostTest, AFileUriIsOnePlainFileWhateverThePathHolds) {
    EXPECT_EQ(DesktopHost::fileUri("/home/a/Pictures/cake-2027_01.png"), "file:///home/a/Pictures/cake-2027_01.png");
    EXPECT_EQ(DesktopHost::fileUri("/p/my photos; $(x) `y` 'q\"#?%.png"),
              "file:///p/my%20photos%3B%20%24%28x%29%20%60y%60%20%27q%22%23%3F%25.png");
    EXPECT_EQ(DesktopHost::fileUri("/p/g\xC3\xA2teau.png"), "file:///p/g%C3%A2teau.png");
}

TEST_F(DesktopHostTest, WithNoFileManagerThePictureOpensInTheViewer) {
    fileManagerAnswers = false;
    std::string photo = tmp + "/cake.png";
    std::ofstream(photo) << "png";
    EXPECT_TRUE(host.shareFile(photo));
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (Argv{"xdg-open", photo})) << "the picture itself, by its absolute path";
}

TEST_F(DesktopHostTest, ASharedPhotoStillBeingWrittenIsShownOnceItIsThere) {
    std::string photo = tmp + "/late.png";
    std::function<void()> pending;
    host.setRunner([&pending](std::function<void()> work) { pending = std::move(work); });
    EXPECT_TRUE(host.shareFile(photo)) << "handed over at once; the frame does not wait";
    ASSERT_TRUE(pending);
    std::thread writer([photo] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ofstream(photo) << "png";
    });
    pending();
    writer.join();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][0], DesktopHost::fileUri(photo));
}

// An empty path and a path inside a folder that does not exist each give false and one log line.
// Unlike a photo that is not written yet, a missing folder is an error.
TEST_F(DesktopHostTest, ShareFileRefusesAMissingPhotoOrFolder) {
    for (const std::string& path : {std::string(), tmp + "/no-such-folder/cake.png"}) {
        SCOPED_TRACE(path);
        logs.clear();
        EXPECT_FALSE(host.shareFile(path));
        EXPECT_EQ(logs.size(), 1u);
    }
    EXPECT_TRUE(spawned.empty());
}

// One row of the photo folder table. env is the whole environment for that row: a variable left
// out reads as an empty string through the fixture's lookup.
struct FolderCase {
    const char* name;
    std::map<std::string, std::string> env;  // "@" stands for the temp folder
    std::string dataDir;
    std::map<std::string, std::string> files;  // relative to the temp folder
    std::string expected;                      // "" when there is no folder
};

// Replaces each '@' with tmp: "@/home" with "/t/3" gives "/t/3/home". The search starts again from
// the front after a replacement, so tmp must not contain an '@' itself or the loop would not end.
std::string expand(const std::string& text, const std::string& tmp) {
    std::string out = text;
    for (size_t at; (at = out.find('@')) != std::string::npos;) out.replace(at, 1, tmp);
    return out;
}

// With a data dir set, photos go straight into its Pictures folder. Otherwise a pictures dir from
// the environment or from user-dirs.dirs comes before Pictures under HOME, and a Brindlebake
// folder is added at the end. An entry that is just "$HOME/" is how xdg-user-dirs marks a folder
// as switched off, so it falls back to HOME's Pictures.
TEST_F(DesktopHostTest, PhotoFolderFollowsDataDirThenPicturesDirThenHome) {
    const FolderCase cases[] = {
        {"data dir wins", {{"HOME", "@/home"}, {"XDG_PICTURES_DIR", "@/pics"}}, "@/data", {}, "@/data/Pictures"},
        {"pictures dir from the environment", {{"HOME", "@/home"}, {"XDG_PICTURES_DIR", "@/pics"}}, "", {},
         "@/pics/Brindlebake"},
        {"relative pictures dir is ignored", {{"HOME", "@/home"}, {"XDG_PICTURES_DIR", "pics"}}, "", {},
         "@/home/Pictures/Brindlebake"},
        {"pictures dir from user-dirs.dirs",
         {{"HOME", "@/home"}},
         "",
         {{"home/.config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                          "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
         "@/home/Bilder/Brindlebake"},
        {"absolute path in user-dirs.dirs",
         {{"HOME", "@/home"}},
         "",
         {{"home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"@/shared/photos\"\n"}},
         "@/shared/photos/Brindlebake"},
        {"user-dirs.dirs under XDG_CONFIG_HOME",
         {{"HOME", "@/home"}, {"XDG_CONFIG_HOME", "@/cfg"}},
         "",
         {{"cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"}},
         "@/home/Fotos/Brindlebake"},
        {"pictures switched off in user-dirs.dirs",
         {{"HOME", "@/home"}},
         "",
         {{"home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n"}},
         "@/home/Pictures/Brindlebake"},
        {"home only", {{"HOME", "@/home"}}, "", {}, "@/home/Pictures/Brindlebake"},
        {"no home and no data dir", {}, "", {}, ""},
        {"data dir without home", {}, "@/data", {}, "@/data/Pictures"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's index names its folder, e.g. tmp/4 for the fifth row, so a user-dirs.dirs
        // written for one row cannot be found by another.
        const std::string caseDir = tmp + "/" + std::to_string(&c - cases);
        env.clear();
        for (const auto& [k, v] : c.env) env[k] = expand(v, caseDir);
        for (const auto& [file, text] : c.files) writeText(caseDir + "/" + file, expand(text, caseDir));
        host.setDataDir(expand(c.dataDir, caseDir));
        const std::string expected = expand(c.expected, caseDir);
        logs.clear();

        EXPECT_EQ(host.photoDirectory(), expected);
        std::string path = host.newPhotoPath();

        if (expected.empty()) {
            EXPECT_EQ(path, "");
            // One line for photoDirectory and newPhotoPath together, since logs was cleared before
            // both.
            EXPECT_EQ(logs.size(), 1u);
        } else {
            // The same host serves all the rows and has already handed out this file name in
            // earlier folders, yet no "-2" appears: names only have to differ within one folder.
            EXPECT_EQ(path, expected + "/Brindlebake-20240102-030405.png");
            // Nothing in the loop creates this folder, so the host must have made it, parents
            // included.
            EXPECT_TRUE(fs::is_directory(expected));
            EXPECT_FALSE(fs::exists(path)) << "only the name is handed out";
            EXPECT_TRUE(logs.empty());
        }
    }
}

TEST_F(DesktopHostTest, NewPhotoPathNeverRepeatsANameInTheSameSecond) {
    host.setDataDir(tmp);
    const std::string base = tmp + "/Pictures/Brindlebake-20240102-030405";
    EXPECT_EQ(host.newPhotoPath(), base + ".png");
    EXPECT_EQ(host.newPhotoPath(), base + "-2.png");
    EXPECT_EQ(host.newPhotoPath(), base + "-3.png");

    // A fresh host (the next start of the game) skips names already on disk.
    DesktopHost next;
    next.setClock(fixedClock);
    next.setDataDir(tmp);
    writeText(base + ".png", "png");
    writeText(base + "-2.png", "png");
    // -3 was handed out by the first host and not written yet: its mark keeps it.
    EXPECT_EQ(next.newPhotoPath(), base + "-4.png");
    fs::remove(DesktopHost::photoNameMark(base + "-3.png"));  // as a start clears a stopped game's marks
    EXPECT_EQ(next.newPhotoPath(), base + "-3.png");
}

// Two games on one folder in the same second: each takes its own name, the
// second the next free one, and neither is told its photo cannot be saved.
TEST_F(DesktopHostTest, TwoGamesAtOnceTakeDifferentPhotoNames) {
    DesktopHost other;
    other.setClock(fixedClock);
    host.setDataDir(tmp);
    other.setDataDir(tmp);
    const std::string base = tmp + "/Pictures/Brindlebake-20240102-030405";
    const std::string first = host.newPhotoPath();
    const std::string second = other.newPhotoPath();
    EXPECT_EQ(first, base + ".png");
    EXPECT_EQ(second, base + "-2.png");
    // Both photos are written as ShareWindow writes them, never over another file.
    EXPECT_TRUE(kiln::FileUtils::writeNewFileAtomically(second, "two", 3));
    EXPECT_TRUE(kiln::FileUtils::writeNewFileAtomically(first, "one", 3));
    EXPECT_TRUE(fs::exists(DesktopHost::photoNameMark(first))) << "the name stays taken until the photo is in";
    host.addPhotoToGallery(first);
    other.addPhotoToGallery(second);
    EXPECT_FALSE(fs::exists(DesktopHost::photoNameMark(first)));
    EXPECT_FALSE(fs::exists(DesktopHost::photoNameMark(second)));
    EXPECT_EQ(host.newPhotoPath(), base + "-3.png");
}

TEST_F(DesktopHostTest, NewPhotoPathIsEmptyWhenTheFolderCannotBeMade) {
    // A plain file in the folder's place makes creating the folder fail for any user, whereas
    // missing write permission would not stop root.
    writeText(tmp + "/data/Pictures", "a file where the folder should be");
    host.setDataDir(tmp + "/data");
    EXPECT_EQ(host.newPhotoPath(), "");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(tmp + "/data/Pictures"), std::string::npos) << logs[0];
}

TEST_F(DesktopHostTest, AddPhotoToGalleryOnlyLogs) {
    host.addPhotoToGallery(tmp + "/cake.png");
    EXPECT_TRUE(spawned.empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(tmp + "/cake.png"), std::string::npos);
}

// Real processes: `touch` shows exactly which arguments arrived.
TEST_F(DesktopHostTest, SpawnDetachedPassesArgumentsWithoutAShell) {
    // Through a shell this would make a file "a" and run three more commands.
    const std::string name = tmp + "/a;touch injected $(touch sub) `touch tick` >redirect 'q' \"dq\" *";
    // Called on the class, so the fixture's fake spawner is not involved and a real process
    // starts.
    ASSERT_TRUE(DesktopHost::spawnDetached({"touch", name}));

    // The child runs on its own and may not have finished when the call returns, so the test polls
    // for the file and gives up after 20 seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(name) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(fs::exists(name));
    // tmp started empty, so a single entry must be the oddly named file. A shell would have ended
    // the name at the first ';' and made a file called "a" here.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(tmp)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "the name was split or run by a shell";
}

TEST_F(DesktopHostTest, SpawnDetachedReportsAProgramThatIsNotThere) {
    EXPECT_FALSE(DesktopHost::spawnDetached({"brindlebake-no-such-program-here", "x"}));
    EXPECT_FALSE(DesktopHost::spawnDetached({}));
    // The missing program and the empty argument list share this count: the two calls leave one
    // line in all.
    EXPECT_EQ(logs.size(), 1u);
}

struct InterfaceCase {
    const char* name;
    unsigned flags;
    int family;  // AF_UNSPEC: no address
    bool usable;
};

// IFF_UP and IFF_RUNNING must both be set, IFF_LOOPBACK clear, and the address IPv4 or IPv6.
// AF_PACKET is the link-layer entry Linux lists for an interface even when it has no IP address.
TEST(DesktopHostNetwork, OnlyAnUpRunningNonLoopbackInterfaceWithAnAddressCounts) {
    const InterfaceCase cases[] = {
        {"wifi with IPv4", IFF_UP | IFF_RUNNING, AF_INET, true},
        {"ethernet with IPv6", IFF_UP | IFF_RUNNING | IFF_BROADCAST, AF_INET6, true},
        {"loopback", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, AF_INET, false},
        {"up but no carrier", IFF_UP, AF_INET, false},
        {"down", IFF_RUNNING, AF_INET, false},
        {"link only, no IP address", IFF_UP | IFF_RUNNING, AF_PACKET, false},
        {"no address at all", IFF_UP | IFF_RUNNING, AF_UNSPEC, false},
    };
    for (const InterfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // sockaddr_storage is big enough and aligned for any family. Only the family is filled in,
        // so the address value itself plays no part in the expected result.
        sockaddr_storage addr{};
        addr.ss_family = static_cast<sa_family_t>(c.family);
        ifaddrs entry{};
        entry.ifa_name = const_cast<char*>("test0");
        entry.ifa_flags = c.flags;
        // getifaddrs may leave ifa_addr null, so the AF_UNSPEC row checks that such an entry is
        // skipped and not dereferenced.
        entry.ifa_addr = c.family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addr);
        EXPECT_EQ(DesktopHost::hasUsableInterface(&entry), c.usable);

        // Behind a loopback entry, as getifaddrs lists them.
        sockaddr_in lo{};
        lo.sin_family = AF_INET;
        ifaddrs loopback{};
        loopback.ifa_name = const_cast<char*>("lo");
        loopback.ifa_flags = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;
        loopback.ifa_addr = reinterpret_cast<sockaddr*>(&lo);
        // The list now has two entries and the first one does not count, so the answer must come
        // from walking on through ifa_next.
        loopback.ifa_next = &entry;
        EXPECT_EQ(DesktopHost::hasUsableInterface(&loopback), c.usable);
    }
    EXPECT_FALSE(DesktopHost::hasUsableInterface(nullptr));
}

TEST(CurrentHost, IsADesktopHostUntilReplacedAndNullPutsOneBack) {
    EXPECT_NE(dynamic_cast<DesktopHost*>(&Host::current()), nullptr);

    auto recording = std::make_unique<RecordingHost>();
    // Kept because setCurrent takes ownership below. The reads through this pointer must come
    // before the host is replaced again.
    RecordingHost* recorder = recording.get();
    recorder->setNetworkConnected(false);
    recorder->setPhotoPath("/photos/cake.png");
    recorder->setOpenUrlResult(false);
    Host::setCurrent(std::move(recording));

    EXPECT_FALSE(Host::current().isNetworkConnected());
    EXPECT_EQ(Host::current().newPhotoPath(), "/photos/cake.png");
    Host::current().addPhotoToGallery("/photos/cake.png");
    EXPECT_TRUE(Host::current().shareFile("/photos/cake.png"));
    // The false comes from setOpenUrlResult above, not from a look at the link.
    EXPECT_FALSE(Host::current().openUrl("file:///anything"));
    using Call = RecordingHost::Call;
    // Calls are kept in the order made, queries included; those without a parameter are stored
    // with an empty argument.
    EXPECT_EQ(recorder->calls(), (std::vector<Call>{{"isNetworkConnected", ""},
                                                    {"newPhotoPath", ""},
                                                    {"addPhotoToGallery", "/photos/cake.png"},
                                                    {"shareFile", "/photos/cake.png"},
                                                    {"openUrl", "file:///anything"}}));
    EXPECT_EQ(recorder->argumentsOf("shareFile"), (std::vector<std::string>{"/photos/cake.png"}));

    // The current host is shared by the whole process, so tests that run later rely on this step.
    Host::setCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopHost*>(&Host::current()), nullptr);
}

}  // namespace
