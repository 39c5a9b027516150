// The promotion feed against a real local server: the exact requests, the
// exact cache files and pictures, what a later start offers from them, and a
// server that is slow, broken, garbled or hostile.
#include <signal.h>
#include <sys/resource.h>

#include <set>
#include <string>
#include <vector>

#include "Scene/SceneManager.h"
#include "Windows/MenuCtrl.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/lcg48.h"
#include "kiln/platform/host_recording.h"
#include "promo_fixture.h"

namespace promo_test {
namespace {

// The exact bodies the feed must post for its two lists. They differ only in "position", which is
// also the key the tests use when they set the reply for each list. Key order and the lack of
// spaces count, because the request test compares raw bytes.
const std::string kCrossBody =
    R"({"context":{"appName":"quillomere","channel":"android","position":"moregames","count":3,"language":"zh"}})";
const std::string kIconBody =
    R"({"context":{"appName":"quillomere","channel":"android","position":"homepage_UI","count":3,"language":"zh"}})";

class FeedTest : public PromoTest {
protected:
    // The handler looks at routes afresh for each request, so a test may change an answer between
    // two starts and the next request gets the new one.
    FeedTest() : server([this](const ReceivedRequest& r) { return routes.answer(r); }, kServerLife) {}

    std::string pic(const std::string& name) const { return server.url("/pics/" + name); }
    // Serves a w x h PNG at /pics/<name> and gives its bytes.
    std::string servePicture(const std::string& name, int w = 64, int h = 48) {
        std::string bytes = pngBytes(w, h);
        routes.setPicture("/pics/" + name, makeReply(200, bytes));
        return bytes;
    }
    // The usual feed: two games in the more-games list, one in the icon list.
    void serveUsualFeed() {
        routes.setList("moregames", makeReply(200, listAnswer({{pic("berry_pie.png"), "https://games.example/berry", "Berry Pie"},
                                                               {pic("jelly_jump.png"), "https://games.example/jelly", "Jelly Jump"}})));
        routes.setList("homepage_UI", makeReply(200, listAnswer({{pic("icon_bun.png"), "https://games.example/bun", "Bun Run"}})));
        servePicture("berry_pie.png");
        servePicture("jelly_jump.png");
        servePicture("icon_bun.png", 32, 32);
    }
    // The click URLs getCrossAd hands out over many draws.
    std::set<std::string> offeredCross(int draws = 40) {
        checkStoredPictures();
        std::set<std::string> seen;
        for (int i = 0; i < draws; ++i)
            if (AdResource* entry = feed()->getCrossAd()) seen.insert(entry->getClickUrl());
        return seen;
    }

    // Declared before server on purpose: members are destroyed in reverse order, so the server
    // goes first and its handler never reads a table that is already gone.
    Routes routes;
    LocalHttpServer server;
};

TEST_F(FeedTest, StartSendsBothListRequestsByteForByte) {
    serveUsualFeed();
    startAgainst(server);
    std::vector<ReceivedRequest> posts = requestsOf(server, "POST");
    ASSERT_EQ(posts.size(), 2u);
    // Host carries the port picked for this run and Content-Length is worked out from the body;
    // the rest is fixed text. The missing space after "Content-Type:" is part of what is compared.
    auto expected = [&](const std::string& body) {
        return "POST /serverInfo/advert/getResult HTTP/1.1\r\n"
               "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"
               "User-Agent: Brindlebake/0.1\r\n"
               "Accept: */*\r\n"
               "Content-Type:text/plain;charset=UTF-8\r\n"
               "Content-Length: " + std::to_string(body.size()) + "\r\n"
               "\r\n" + body;
    };
    EXPECT_EQ(posts[0].raw, expected(kCrossBody)) << "the more-games list is asked for first";
    EXPECT_EQ(posts[1].raw, expected(kIconBody));
    std::vector<ReceivedRequest> gets = requestsOf(server, "GET");
    std::set<std::string> targets;
    // The targets are compared as a set, so the order of the downloads is left open; the count
    // after it rules out one picture being fetched twice.
    for (const ReceivedRequest& r : gets) targets.insert(r.target);
    EXPECT_EQ(targets, (std::set<std::string>{"/pics/berry_pie.png", "/pics/jelly_jump.png", "/pics/icon_bun.png"}));
    EXPECT_EQ(gets.size(), 3u);
}

TEST_F(FeedTest, StartWritesBothCachesAndThePicturesExactly) {
    serveUsualFeed();
    std::string berry = servePicture("berry_pie.png", 200, 100);
    std::string bun = servePicture("icon_bun.png", 32, 32);
    startAgainst(server);
    EXPECT_EQ(readFile(list("more.json")),
              R"({"json":"more","array":[{"icon":")" + pic("berry_pie.png") +
                  R"(","clickurl":"https://games.example/berry","localicon":"berry_pie.png","tips":"Berry Pie"},)"
                  R"({"icon":")" + pic("jelly_jump.png") +
                  R"(","clickurl":"https://games.example/jelly","localicon":"jelly_jump.png","tips":"Jelly Jump"}]})");
    EXPECT_EQ(readFile(list("icon.json")),
              R"({"json":"more","array":[{"icon":")" + pic("icon_bun.png") +
                  R"(","clickurl":"https://games.example/bun","localicon":"icon_bun.png","tips":"Bun Run"}]})");
    EXPECT_EQ(readFile(picture("berry_pie.png")), berry + std::string(1, '\0')) << "the bytes, then one zero byte";
    EXPECT_EQ(readFile(picture("icon_bun.png")), bun + std::string(1, '\0'));
    for (const std::string& name : dataFiles()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(FeedTest, ALaterStartWithTheServerDownOffersTheSameEntries) {
    serveUsualFeed();
    startAgainst(server);
    std::set<std::string> first = offeredCross();
    ASSERT_EQ(first, (std::set<std::string>{"https://games.example/berry", "https://games.example/jelly"}));
    AdResource* icon = feed()->getIconAd();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTips(), "Bun Run");
    EXPECT_EQ(icon->getLocalIcon(), "icon_bun.png");
    EXPECT_EQ(icon->getIcon(), pic("icon_bun.png"));

    // The next start: the server is set but answers nothing.
    size_t requestsBefore = server.received().size();
    feed()->reset();
    feed()->setServerAddress("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
    feed()->requestAdinit();
    ASSERT_TRUE(settle());
    EXPECT_EQ(offeredCross(), first);
    ASSERT_NE(feed()->getIconAd(), nullptr);
    EXPECT_EQ(feed()->getIconAd()->getClickUrl(), "https://games.example/bun");
    EXPECT_EQ(server.received().size(), requestsBefore);
}

// A parent who removes the server removes the promotions: no link out is offered from what was kept.
TEST_F(FeedTest, WithNoServerSetNothingIsOffered) {
    serveUsualFeed();
    startAgainst(server);
    ASSERT_FALSE(offeredCross().empty());
    size_t requestsBefore = server.received().size();
    feed()->reset();
    feed()->setServerAddress("");
    feed()->requestAdinit();
    EXPECT_EQ(feed()->pendingRequests(), 0u);
    EXPECT_EQ(kiln::HttpClient::instance().pendingCount(), 0u);
    EXPECT_TRUE(offeredCross().empty());
    EXPECT_EQ(feed()->getIconAd(), nullptr);
    EXPECT_EQ(server.received().size(), requestsBefore) << "nothing is asked of anyone";
    EXPECT_TRUE(hasFile(picture("icon_bun.png"))) << "what was kept stays for when a server is set again";
}

TEST_F(FeedTest, PicturesAreDownloadedOnceAndKeptAcrossStarts) {
    serveUsualFeed();
    startAgainst(server);
    // Taken after the first start as the mark to compare with: the second start adds two POSTs,
    // making four, but must add no GET.
    size_t gets = requestsOf(server, "GET").size();
    feed()->reset();
    startAgainst(server);
    EXPECT_EQ(requestsOf(server, "POST").size(), 4u) << "the lists are asked for on every start";
    EXPECT_EQ(requestsOf(server, "GET").size(), gets) << "pictures on the device are not fetched again";
}

TEST_F(FeedTest, AnEntryIsOfferedOnlyOnceItsPictureIsOnTheDevice) {
    routes.setList("moregames", makeReply(200, listAnswer({{pic("berry_pie.png"), "https://games.example/berry", "Berry"},
                                                           {pic("later.png"), "https://games.example/later", "Later"}})));
    servePicture("berry_pie.png");
    // later.png answers 404 with a page: the page must not be kept as the picture.
    startAgainst(server);
    EXPECT_FALSE(hasFile(picture("later.png")));
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/berry"});

    // A later start finds the picture and offers both.
    servePicture("later.png");
    feed()->reset();
    startAgainst(server);
    EXPECT_TRUE(hasFile(picture("later.png")));
    EXPECT_EQ(offeredCross(), (std::set<std::string>{"https://games.example/berry", "https://games.example/later"}));
}

TEST_F(FeedTest, WithTheListButNoPictureNothingIsOffered) {
    routes.setList("moregames", makeReply(200, listAnswer({{pic("a.png"), "https://games.example/a", "A"}})));
    routes.setPicture("/pics/a.png", makeReply(500, "oops"));
    startAgainst(server);
    EXPECT_TRUE(hasFile(list("more.json")));
    EXPECT_EQ(feed()->getCrossAd(), nullptr);
    EXPECT_EQ(feed()->getIconAd(), nullptr) << "no icon list at all";
}

// Pictures live in a folder of their own: a server naming one of the game's
// files gets a picture of that name there, and the game's file is untouched.
TEST_F(FeedTest, APictureNamedLikeEachOfTheGamesOwnFilesLeavesThatFileAlone) {
    writeFile("log.txt", "the game's own log");
    writeFile("UserDefault.json.damaged", "the player's damaged settings");
    const std::string settingsBefore = readFile("UserDefault.json");
    const std::vector<std::string> own = {"more.json", "icon.json", "log.txt", "UserDefault.json",
                                          "UserDefault.json.damaged", "Pictures", "promotion"};
    std::vector<Item> items;
    for (size_t i = 0; i < own.size(); ++i) {
        items.push_back({server.url("/own" + std::to_string(i) + "/" + own[i]), "https://games.example/own", "Own"});
        routes.setPicture("/own" + std::to_string(i) + "/" + own[i], makeReply(200, pngBytes(8, 8)));
    }
    routes.setList("moregames", makeReply(200, listAnswer(std::vector<Item>(items.begin(), items.begin() + 4))));
    routes.setList("homepage_UI", makeReply(200, listAnswer(std::vector<Item>(items.begin() + 4, items.end()))));
    startAgainst(server);

    EXPECT_EQ(readFile("log.txt"), "the game's own log");
    EXPECT_EQ(readFile("UserDefault.json.damaged"), "the player's damaged settings");
    EXPECT_EQ(readFile("UserDefault.json"), settingsBefore);
    EXPECT_FALSE(std::filesystem::exists(dataPath("Pictures"))) << "no file where the photos' folder goes";
    EXPECT_TRUE(std::filesystem::is_directory(dataPath(list("")))) << "the feed's folder is still a folder";
    EXPECT_EQ(pictureFiles(), (std::vector<std::string>{"Pictures", "UserDefault.json", "UserDefault.json.damaged",
                                                        "icon.json", "log.txt", "more.json", "promotion"}));
    EXPECT_NE(readFile(list("more.json")).find("\"localicon\":\"more.json\""), std::string::npos)
        << "the list itself is whole";
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/own"});
}

TEST_F(FeedTest, UnsafePictureNamesAreNeverWrittenNorOffered) {
    const std::vector<std::string> hostile = {
        ".", "..", ".hidden.png", "a\\b.png", std::string("tab\t.png"), std::string("del\x7f.png"),
        std::string(300, 'x') + ".png", "more.json.tmp-AbC123", "",
    };
    std::vector<Item> items;
    for (const std::string& name : hostile) {
        items.push_back({server.url("/evil/" + name), "https://games.example/evil", "Evil"});
        routes.setPicture("/evil/" + name, makeReply(200, pngBytes(8, 8)));
    }
    items.push_back({pic("fine.png"), "https://games.example/fine", "Fine"});
    servePicture("fine.png");
    routes.setList("moregames", makeReply(200, listAnswer(items)));
    routes.setList("homepage_UI", makeReply(200, listAnswer(items)));
    startAgainst(server);

    for (const ReceivedRequest& r : requestsOf(server, "GET")) EXPECT_EQ(r.target, "/pics/fine.png");
    EXPECT_EQ(readFile(list("more.json")),
              R"({"json":"more","array":[{"icon":")" + pic("fine.png") +
                  R"(","clickurl":"https://games.example/fine","localicon":"fine.png","tips":"Fine"}]})");
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/fine"});
    EXPECT_EQ(pictureFiles(), std::vector<std::string>{"fine.png"});
}

TEST_F(FeedTest, TwoEntriesSharingOnePictureNameShareOneDownload) {
    routes.setList("moregames", makeReply(200, listAnswer({{server.url("/one/cake.png"), "https://games.example/1", "One"},
                                                           {server.url("/two/cake.png"), "https://games.example/2", "Two"}})));
    routes.setList("homepage_UI", makeReply(200, listAnswer({{server.url("/one/cake.png"), "https://games.example/3", "Three"}})));
    routes.setPicture("/one/cake.png", makeReply(200, pngBytes(10, 10)));
    routes.setPicture("/two/cake.png", makeReply(200, pngBytes(20, 20)));
    startAgainst(server);
    EXPECT_EQ(requestsOf(server, "GET").size(), 1u);
    EXPECT_EQ(readFile(picture("cake.png")), pngBytes(10, 10) + std::string(1, '\0'));
    EXPECT_EQ(offeredCross(), (std::set<std::string>{"https://games.example/1", "https://games.example/2"}));
    ASSERT_NE(feed()->getIconAd(), nullptr);
}

TEST_F(FeedTest, APictureUrlEndingInASlashIsLeftOut) {
    routes.setList("moregames", makeReply(200, listAnswer({{server.url("/pics/"), "https://games.example/dir", "Dir"},
                                                           {pic("ok.png"), "https://games.example/ok", "Ok"}})));
    routes.setPicture("/pics/", makeReply(200, pngBytes(8, 8)));
    servePicture("ok.png");
    startAgainst(server);
    for (const ReceivedRequest& r : requestsOf(server, "GET")) EXPECT_NE(r.target, "/pics/");
    EXPECT_EQ(readFile(list("more.json")).find("\"Dir\""), std::string::npos);
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/ok"});
}

// Answers that must leave the cached list exactly as it was.
TEST_F(FeedTest, AnUnusableAnswerLeavesTheCacheAsItWas) {
    struct Case {
        const char* what;
        Reply reply;
    };
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string deepInside = R"({"result":true,"context":[)" + std::string(100000, '{') + "]}";
    std::vector<Case> cases = {
        {"a server error", makeReply(500, listAnswer({{pic("x.png"), "https://x", "x"}}))},
        {"a redirect to nowhere", makeReply(302, "")},
        {"an empty body", makeReply(200, "")},
        {"not JSON", makeReply(200, "<html><body>Sale!</body></html>")},
        {"cut off", makeReply(200, R"({"result":true,"context":[{"image":")")},
        {"a JSON array", makeReply(200, "[1,2,3]")},
        {"result false", makeReply(200, R"({"result":false,"context":[]})")},
        {"result the string true", makeReply(200, R"({"result":"true","context":[]})")},
        {"no result", makeReply(200, R"({"context":[]})")},
        {"context an object", makeReply(200, R"({"result":true,"context":{"image":"a"}})")},
        {"no context", makeReply(200, R"({"result":true})")},
        {"only bad elements",
         makeReply(200, R"({"result":true,"context":[1,"two",null,{"image":3,"url":"u","text":"t"},)"
                        R"({"url":"u","text":"t"},{"image":"http://h/a.png","url":["u"],"text":"t"},)"
                        R"({"image":"http://h/a.png","url":"u"}]})")},
        {"nested very deep", makeReply(200, deep)},
        {"nested deep inside the list", makeReply(200, deepInside)},
        {"bytes with zeros", makeReply(200, std::string("{\"result\":true\0\0\0", 17))},
        {"50 MB", makeReply(200, std::string(50u << 20, ' '))},
    };
    const std::string cached = R"({"json":"more","array":[{"icon":"http://old/p.png","clickurl":"https://old","localicon":"p.png","tips":"Old"}]})";
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(list("more.json"), cached);
        writeFile(list("icon.json"), cached);
        routes.setList("moregames", c.reply);
        routes.setList("homepage_UI", c.reply);
        feed()->reset();
        startAgainst(server);
        EXPECT_EQ(readFile(list("more.json")), cached);
        EXPECT_EQ(readFile(list("icon.json")), cached);
        EXPECT_TRUE(requestsOf(server, "GET").empty());
    }
}

TEST_F(FeedTest, GoodElementsAreKeptBesideBadOnes) {
    routes.setList("moregames",
                   makeReply(200, R"({"result":true,"extra":{"x":[1]},"context":[{"image":7},{"image":")" + pic("ok.png") +
                                      R"(","url":"https://games.example/ok","text":"Ok","more":1},"junk"]})"));
    servePicture("ok.png");
    startAgainst(server);
    EXPECT_EQ(readFile(list("more.json")),
              R"({"json":"more","array":[{"icon":")" + pic("ok.png") +
                  R"(","clickurl":"https://games.example/ok","localicon":"ok.png","tips":"Ok"}]})");
}

TEST_F(FeedTest, AnEmptyListReplacesTheCache) {
    writeFile(list("more.json"), R"({"json":"more","array":[{"icon":"http://old/p.png","clickurl":"https://old","localicon":"p.png","tips":"Old"}]})");
    routes.setList("moregames", makeReply(200, R"({"result":true,"context":[]})"));
    startAgainst(server);
    EXPECT_EQ(readFile(list("more.json")), R"({"json":"more","array":[]})");
}

// Servers that answer slowly, never, or not at all: the frames go on, the cache stays.
// Each waits out real time-outs, so each is a test of its own: ctest runs them side by side.
struct SlowServer {
    const char* what;
    Reply reply;
};

// Gives one of three servers by index; which must be 0, 1 or 2, as there is no range check.
SlowServer slowServer(int which) {
    Reply silent;
    silent.silent = true;
    Reply drip = makeReply(200, std::string(400, '#'));
    // 400 bytes in pieces of 8 make 50 pieces, and 50 times 20 ms is the one second.
    drip.dripBytes = 8;
    drip.dripIntervalMs = 20;  // one second for the whole answer
    // This answer is well formed but says result false, so the cache must stay the same even when
    // it arrives in time.
    Reply late = makeReply(200, R"({"result":false,"context":[]})");
    late.delayMs = 600;
    const SlowServer servers[] = {{"never answers", silent}, {"drips garbage", drip}, {"answers late", late}};
    return servers[which];
}

class SlowServerTest : public FeedTest, public ::testing::WithParamInterface<int> {};

TEST_P(SlowServerTest, LeavesTheCacheAndTheFramesRunning) {
    SlowServer c = slowServer(GetParam());
    SCOPED_TRACE(c.what);
    const std::string cached = R"({"json":"more","array":[]})";
    writeFile(list("more.json"), cached);
    routes.setList("moregames", c.reply);
    routes.setList("homepage_UI", c.reply);
    feed()->reset();
    pumpedFrames = 0;
    startAgainst(server);
    EXPECT_GT(pumpedFrames, 30) << "the frame loop kept running while the worker waited";
    EXPECT_EQ(readFile(list("more.json")), cached);
}

// The values are indexes into the table in slowServer; a server added there is not tested until
// its index is added here.
INSTANTIATE_TEST_SUITE_P(FeedTest, SlowServerTest, ::testing::Values(0, 1, 2));

TEST_F(FeedTest, AnAbsentServerLeavesTheCache) {
    const std::string cached = R"({"json":"more","array":[]})";
    writeFile(list("more.json"), cached);
    feed()->reset();
    feed()->setServerAddress("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
    feed()->requestAdinit();
    ASSERT_TRUE(settle());
    EXPECT_EQ(readFile(list("more.json")), cached);
    EXPECT_TRUE(logged("response failed", kiln::LogLevel::Warning));
}

TEST_F(FeedTest, TheTimeOutsAreTheFeedsOwn) {
    Reply silent;
    silent.silent = true;
    routes.setList("moregames", silent);
    routes.setList("homepage_UI", silent);
    // Set before the requests go out. Two silent requests at about 1 s each take about 2 s, well
    // within the limit of 10 given to settle, while a single wait of 30 s would overrun it.
    feed()->setTimeouts(1.0, 1.0);
    feed()->setServerAddress(server.url(""));
    feed()->requestAdinit();
    // Two requests, one after the other, each given up after the feed's 1 s (the client's own default is 30 s).
    EXPECT_TRUE(settle(10)) << "the feed's time-out did not apply";
    EXPECT_EQ(kiln::HttpClient::instance().getTimeoutForRead(), kiln::HttpClient::kDefaultReadTimeout)
        << "the shared client's own setting is left alone";
}

// A full disk (here: a file-size limit) while the new list is written leaves the old one whole.
TEST_F(FeedTest, AFailedWriteLeavesTheOldFilesWhole) {
    const std::string cached = R"({"json":"more","array":[{"icon":"http://old/p.png","clickurl":"https://old","localicon":"p.png","tips":"Old"}]})";
    writeFile(list("more.json"), cached);
    routes.setList("moregames", makeReply(200, listAnswer({{pic("big.png"), "https://games.example/big", "Big"}})));
    std::string big = servePicture("big.png", 300, 300);
    ASSERT_GT(big.size(), cached.size());

    struct rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 40;  // fewer bytes than either the new list or the picture
    setrlimit(RLIMIT_FSIZE, &small);
    feed()->setServerAddress(server.url(""));
    feed()->requestAdinit();
    bool settled = settle();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(settled);

    EXPECT_EQ(readFile(list("more.json")), cached);
    EXPECT_FALSE(hasFile(picture("big.png")));
    for (const std::string& name : dataFiles()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    EXPECT_TRUE(logged("could not be written", kiln::LogLevel::Warning));
}

TEST_F(FeedTest, AStoredPictureThatIsNotAPictureIsNotOfferedAndIsFetchedAgain) {
    auto entry = [&](const std::string& name) {
        return R"({"icon":")" + pic(name) + R"(","clickurl":"https://games.example/)" + name + R"(","localicon":")" +
               name + R"(","tips":"t"})";
    };
    writeFile(list("more.json"), R"({"json":"more","array":[)" + entry("empty.png") + "," + entry("junk.png") + "," +
                               entry("good.png") + "]}");
    writeFile(picture("empty.png"), "");
    writeFile(picture("junk.png"), "<html>404</html>" + std::string(1, '\0'));
    writeFile(picture("good.png"), pngBytes(16, 16) + std::string(1, '\0'));
    feed()->setServerAddress(server.url(""));
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/good.png"});

    // A start with the server: the broken ones are downloaded again, the good one is kept.
    routes.setList("moregames", makeReply(200, listAnswer({{pic("empty.png"), "https://games.example/empty.png", "t"},
                                                           {pic("junk.png"), "https://games.example/junk.png", "t"},
                                                           {pic("good.png"), "https://games.example/good.png", "t"}})));
    servePicture("empty.png");
    servePicture("junk.png");
    servePicture("good.png");
    startAgainst(server);
    std::set<std::string> fetched;
    for (const ReceivedRequest& r : requestsOf(server, "GET")) fetched.insert(r.target);
    EXPECT_EQ(fetched, (std::set<std::string>{"/pics/empty.png", "/pics/junk.png"}));
    EXPECT_EQ(offeredCross().size(), 3u);
}

TEST_F(FeedTest, TheServerAddressComesFromTheCommandLineOrTheSettingsFile) {
    serveUsualFeed();
    // The settings file's address is used when none was given.
    kiln::UserDefault::instance().setStringForKey(AdController::kServerKey, server.url("/"));
    feed()->setServerAddress("");
    // The address was stored with a slash at the end and comes back without one, so the request
    // path, which starts with a slash, can be joined to it directly.
    EXPECT_EQ(feed()->getServerAddress(), server.url(""));
    feed()->requestAdinit();
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsOf(server, "POST").size(), 2u);
    EXPECT_EQ(requestsOf(server, "POST")[0].target, "/serverInfo/advert/getResult") << "no doubled slash";

    // The one given wins over the file.
    feed()->setServerAddress("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
    EXPECT_NE(feed()->getServerAddress(), server.url(""));

    // Only http and https; anything else turns the feed off.
    feed()->setServerAddress("");
    // Two have another scheme, one has no scheme and the last has no host after it. Each must read
    // back as no address and start no request.
    for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1:80", "http://"}) {
        SCOPED_TRACE(bad);
        kiln::UserDefault::instance().setStringForKey(AdController::kServerKey, bad);
        EXPECT_EQ(feed()->getServerAddress(), "");
        feed()->requestAdinit();
        EXPECT_EQ(feed()->pendingRequests(), 0u);
    }
    // Still the two from the first start, so none of the refused addresses led to a request.
    EXPECT_EQ(requestsOf(server, "POST").size(), 2u);
}

TEST_F(FeedTest, NoServerOrNoNetworkAsksNothing) {
    serveUsualFeed();
    feed()->requestAdinit();
    EXPECT_EQ(feed()->pendingRequests(), 0u);
    host().setNetworkConnected(false);
    // The host has to be one outside this machine, because a local address is asked even when the
    // network is reported as down.
    feed()->setServerAddress("http://promo.example:8080/");
    feed()->requestAdinit();
    EXPECT_EQ(feed()->pendingRequests(), 0u);
    // A few frames give a request started by mistake time to reach the server before the check
    // that it received nothing.
    step(10);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(FeedTest, AServerOnThisMachineIsAskedWithoutANetwork) {
    serveUsualFeed();
    host().setNetworkConnected(false);
    feed()->setServerAddress(server.url(""));  // 127.0.0.1
    feed()->requestAdinit();
    EXPECT_EQ(feed()->pendingRequests(), 2u);
}

// Whatever the server sends, the feed keeps to its bounds.
TEST_F(FeedTest, AFloodOfEntriesIsCutToEightAndALaterShortAnswerClearsTheRest) {
    std::vector<Item> more, icons;
    for (int i = 0; i < 300; ++i) {
        more.push_back({pic("m" + std::to_string(i) + ".png"), "https://games.example/m", "M"});
        icons.push_back({pic("i" + std::to_string(i) + ".png"), "https://games.example/i", "I"});
        routes.setPicture("/pics/m" + std::to_string(i) + ".png", makeReply(200, noisyPngBytes(300, 300, i)));
        routes.setPicture("/pics/i" + std::to_string(i) + ".png", makeReply(200, noisyPngBytes(300, 300, 1000 + i)));
    }
    routes.setList("moregames", makeReply(200, listAnswer(more)));
    routes.setList("homepage_UI", makeReply(200, listAnswer(icons)));
    startAgainst(server);
    EXPECT_EQ(requestsOf(server, "GET").size(), 2 * promo::kMaxEntries);
    EXPECT_EQ(pictureFiles().size(), 2 * promo::kMaxEntries);
    EXPECT_EQ(offeredCross(200).size(), 1u) << "all eight share one link";

    // The next answers: three games, and no icons at all.
    routes.setList("moregames", makeReply(200, listAnswer(std::vector<Item>(more.end() - 3, more.end()))));
    routes.setList("homepage_UI", makeReply(200, listAnswer({})));
    feed()->reset();
    startAgainst(server);
    EXPECT_EQ(pictureFiles(), (std::vector<std::string>{"m297.png", "m298.png", "m299.png"}));
}

// Kept pictures that a failed answer leaves listed count against the folder's room.
TEST_F(FeedTest, ThePicturesFolderNeverPassesItsCap) {
    std::string kept = R"({"json":"more","array":[)";
    for (int i = 0; i < 14; ++i) {
        std::string name = "kept" + std::to_string(i) + ".png";
        writeFile(picture(name), std::string(promo::kMaxPictureBytes, 'k'));
        kept += std::string(i ? "," : "") + R"({"icon":"http://h/)" + name + R"(","clickurl":"c","localicon":")" +
                name + R"(","tips":"t"})";
    }
    writeFile(list("icon.json"), kept + "]}");
    std::vector<Item> more;
    for (int i = 0; i < 8; ++i) {
        more.push_back({pic("new" + std::to_string(i) + ".png"), "https://games.example/new", "New"});
        routes.setPicture("/pics/new" + std::to_string(i) + ".png", makeReply(200, noisyPngBytes(400, 400, i)));
    }
    routes.setList("moregames", makeReply(200, listAnswer(more)));
    routes.setList("homepage_UI", makeReply(500, "down"));
    startAgainst(server);
    uintmax_t total = 0;
    size_t added = 0;
    for (const std::string& name : pictureFiles()) {
        total += std::filesystem::file_size(dataPath(picture(name)));
        added += name.rfind("new", 0) == 0;
    }
    EXPECT_LE(total, promo::kMaxFolderBytes);
    EXPECT_GT(added, 0u);
    EXPECT_LT(added, 8u);
    EXPECT_TRUE(logged("would pass", kiln::LogLevel::Warning));
}

// Pictures that must not be kept: each is refused after its transfer, before
// anything is written, and a later good answer replaces nothing of the game's.
TEST_F(FeedTest, APictureIsCheckedWholeBeforeItIsKept) {
    const std::string png = pngBytes(64, 48);
    Reply cutOff = makeReply(200, png);
    cutOff.cutAfterBytes = png.size() / 2;  // promised whole, then the connection drops
    Reply cutOffNoLength = makeReply(200, png.substr(0, png.size() / 2));
    cutOffNoLength.withLength = false;  // ends when the server closes: only the decoder can tell
    struct Case {
        const char* what;
        Reply reply;
    };
    std::vector<Case> cases = {
        {"cut off mid-transfer", cutOff},
        {"cut off with no length", cutOffNoLength},
        {"over 1024 on a side", makeReply(200, pngBytes(1400, 1400))},
        {"over 1 MB", makeReply(200, noisyPngBytes(600, 600))},
        {"a page, not a picture", makeReply(200, "<html>hello</html>")},
        {"a PNG header on nothing", makeReply(200, png.substr(0, 33))},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearDataDir();
        feed()->reset();
        routes.setList("moregames", makeReply(200, listAnswer({{pic("p.png"), "https://games.example/p", "P"}})));
        routes.setPicture("/pics/p.png", c.reply);
        startAgainst(server);
        EXPECT_FALSE(hasFile(picture("p.png")));
        EXPECT_TRUE(offeredCross().empty());
        for (const std::string& name : dataFiles()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;

        // A later start with the whole picture keeps it.
        servePicture("p.png");
        feed()->reset();
        startAgainst(server);
        EXPECT_EQ(readFile(picture("p.png")), pngBytes(64, 48) + std::string(1, '\0'));
    }
}

// A server dripping a picture a byte at a time is cut off at the feed's
// deadline; the lists and the other pictures are not kept waiting behind it.
TEST_F(FeedTest, ADripFedPictureIsCutOffAtTheDeadlineAndStarvesNothing) {
    Reply drip = makeReply(200, pngBytes(64, 48));
    drip.dripBytes = 1;
    drip.dripIntervalMs = 100;  // never idle for the read time-out, far longer than the deadline in all
    routes.setList("moregames", makeReply(200, listAnswer({{pic("slow.png"), "https://games.example/slow", "Slow"},
                                                           {pic("quick.png"), "https://games.example/quick", "Quick"}})));
    routes.setList("homepage_UI", makeReply(200, listAnswer({{pic("bun.png"), "https://games.example/bun", "Bun"}})));
    routes.setPicture("/pics/slow.png", drip);
    servePicture("quick.png");
    servePicture("bun.png");
    feed()->setTimeouts(1.0, 1.0, 1.5);
    startAgainst(server);
    EXPECT_TRUE(hasFile(list("more.json")));
    EXPECT_TRUE(hasFile(list("icon.json")));
    EXPECT_FALSE(hasFile(picture("slow.png")));
    EXPECT_TRUE(hasFile(picture("quick.png")));
    EXPECT_TRUE(hasFile(picture("bun.png")));
    EXPECT_TRUE(logged("overall time-out", kiln::LogLevel::Warning));
    // The lists were asked for before any picture, so neither waited behind the slow one.
    std::vector<ReceivedRequest> all = server.received();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].method, "POST");
    EXPECT_EQ(all[1].method, "POST");
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/quick"});
}

TEST_F(FeedTest, TheOldLooseCachesAreRemovedOnceAndTheGamesFilesKept) {
    writeFile("log.txt", "the game's own log");
    writeFile("old.png", pngBytes(8, 8));
    writeFile("keep.png", "a file no old list names");
    const std::string oldList = R"({"json":"more","array":[{"icon":"i","clickurl":"c","localicon":"old.png","tips":"t"},)"
                                R"({"icon":"i","clickurl":"c","localicon":"log.txt","tips":"t"}]})";
    writeFile("more.json", oldList);
    writeFile("icon.json", oldList);
    serveUsualFeed();
    startAgainst(server);
    EXPECT_FALSE(hasFile("more.json"));
    EXPECT_FALSE(hasFile("icon.json"));
    EXPECT_FALSE(hasFile("old.png"));
    EXPECT_EQ(readFile("log.txt"), "the game's own log");
    EXPECT_TRUE(hasFile("keep.png"));
    EXPECT_TRUE(hasFile(list("more.json")));

    // Once only: the folder is there now, and nothing loose is looked at again.
    writeFile("more.json", oldList);
    feed()->reset();
    startAgainst(server);
    EXPECT_EQ(readFile("more.json"), oldList);
}

TEST_F(FeedTest, TheChoiceIsTheGamesOwnGenerator) {
    std::string entries;
    for (int i = 0; i < 5; ++i) {
        std::string name = "g" + std::to_string(i) + ".png";
        writeFile(picture(name), pngBytes(4, 4));
        entries += std::string(i ? "," : "") + R"({"icon":"http://h/)" + name + R"(","clickurl":"https://g/)" +
                   std::to_string(i) + R"(","localicon":")" + name + R"(","tips":"t"})";
    }
    writeFile(list("more.json"), R"({"json":"more","array":[)" + entries + "]}");
    feed()->setServerAddress(server.url(""));
    checkStoredPictures();
    kiln::gameRandom().seed(1234);
    kiln::Lcg48 same(1234);
    for (int draw = 0; draw < 20; ++draw) {
        AdResource* entry = feed()->getCrossAd();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getClickUrl(), "https://g/" + std::to_string(same.next() % 5));
    }
}

TEST_F(FeedTest, TheMoreButtonComesOutWhenThePicturesLandWhileTheBarIsUp) {
    serveUsualFeed();
    // The scene comes before the feed, so the bar is built while there is no picture to offer and
    // its button starts out hidden.
    startScene(SCENE_GATE);
    auto* menu = dynamic_cast<MenuCtrl*>(WindowsManager::getInstance()->findWindow(EWINDOW_MENU_CTRL));
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->getBtnMore()->isVisible()) << "nothing on the device yet";
    startAgainst(server);
    // showMenuList has not been called since the start, so the button can only have come out
    // because the pictures arrived.
    EXPECT_TRUE(menu->getBtnMore()->isVisible());

    // A bar hidden while the screen animates stays hidden.
    clearDataDir();
    feed()->reset();
    // Showing the bar checks again what can be offered. With the files cleared and the feed reset
    // there is nothing, so the button that was visible a moment ago goes away.
    menu->showMenuList();
    EXPECT_FALSE(menu->getBtnMore()->isVisible());
    menu->hideMenuList();
    startAgainst(server);
    // The pictures have landed by now, but their arrival must not bring out one button of a hidden
    // bar; it waits for the next showMenuList.
    EXPECT_FALSE(menu->getBtnMore()->isVisible());
    menu->showMenuList();
    EXPECT_TRUE(menu->getBtnMore()->isVisible());
}

}  // namespace
}  // namespace promo_test
