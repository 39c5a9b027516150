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

// A test fills routes with list answers and pictures, starts the feed against server, then
// compares three things: the requests received, the files in the data folder and the entries the
// feed offers. Received requests add up over a whole test, so a second start is judged by the
// running total.
class FeedTest : public PromoTest {
protected:
    // The handler looks at routes afresh for each request, so a test may change an answer between
    // two starts and the next request gets the new one.
    FeedTest() : server([this](const ReceivedRequest& r) { return routes.answer(r); }, kServerLife) {}

    std::string pic(const std::string& name) const { return server.url("/pics/" + name); }
    // Serves a w x h PNG at /pics/<name> and gives its bytes.
    std::string servePicture(const std::string& name, int w = 64, int h = 48) {
        // The bytes are returned so a test can compare them with the stored file. Serving a name a
        // second time replaces the earlier picture.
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
        // Each draw picks one entry by chance, so repeated draws into a set show which entries can
        // come up. With two entries and even odds, 40 draws miss one of them about twice in 2^40
        // runs. A null draw adds nothing, so an empty set means nothing was offered.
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
    // These two calls must follow serveUsualFeed, since they replace pictures it has just set. The
    // returned bytes are then the ones really served and can be compared with the files.
    std::string berry = servePicture("berry_pie.png", 200, 100);
    std::string bun = servePicture("icon_bun.png", 32, 32);
    startAgainst(server);
    // The cache renames the answer's fields: image becomes icon, url becomes clickurl and text
    // becomes tips. localicon is the part of the picture's address after the last slash, so
    // /pics/berry_pie.png gives berry_pie.png. The icon list's file is also marked "json":"more".
    EXPECT_EQ(readFile("more.json"),
              R"({"json":"more","array":[{"icon":")" + pic("berry_pie.png") +
                  R"(","clickurl":"https://games.example/berry","localicon":"berry_pie.png","tips":"Berry Pie"},)"
                  R"({"icon":")" + pic("jelly_jump.png") +
                  R"(","clickurl":"https://games.example/jelly","localicon":"jelly_jump.png","tips":"Jelly Jump"}]})");
    EXPECT_EQ(readFile("icon.json"),
              R"({"json":"more","array":[{"icon":")" + pic("icon_bun.png") +
                  R"(","clickurl":"https://games.example/bun","localicon":"icon_bun.png","tips":"Bun Run"}]})");
    EXPECT_EQ(readFile("berry_pie.png"), berry + std::string(1, '\0')) << "the bytes, then one zero byte";
    EXPECT_EQ(readFile("icon_bun.png"), bun + std::string(1, '\0'));
    // A name with ".tmp-" in it would be a half-finished write left behind in the data folder.
    for (const std::string& name : dataFiles()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(FeedTest, ALaterStartWithoutTheServerOffersTheSameEntries) {
    serveUsualFeed();
    startAgainst(server);
    std::set<std::string> first = offeredCross();
    ASSERT_EQ(first, (std::set<std::string>{"https://games.example/berry", "https://games.example/jelly"}));
    AdResource* icon = feed()->getIconAd();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTips(), "Bun Run");
    EXPECT_EQ(icon->getLocalIcon(), "icon_bun.png");
    EXPECT_EQ(icon->getIcon(), pic("icon_bun.png"));

    // The next start: no server set at all.
    size_t requestsBefore = server.received().size();
    feed()->reset();
    feed()->setServerAddress("");
    feed()->requestAdinit();
    EXPECT_EQ(feed()->pendingRequests(), 0u);
    EXPECT_EQ(kiln::HttpClient::instance().pendingCount(), 0u);
    EXPECT_EQ(offeredCross(), first);
    ASSERT_NE(feed()->getIconAd(), nullptr);
    EXPECT_EQ(feed()->getIconAd()->getClickUrl(), "https://games.example/bun");
    EXPECT_EQ(server.received().size(), requestsBefore) << "nothing is asked of anyone";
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
    EXPECT_FALSE(hasFile("later.png"));
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/berry"});

    // A later start finds the picture and offers both.
    servePicture("later.png");
    feed()->reset();
    startAgainst(server);
    EXPECT_TRUE(hasFile("later.png"));
    EXPECT_EQ(offeredCross(), (std::set<std::string>{"https://games.example/berry", "https://games.example/later"}));
}

TEST_F(FeedTest, WithTheListButNoPictureNothingIsOffered) {
    routes.setList("moregames", makeReply(200, listAnswer({{pic("a.png"), "https://games.example/a", "A"}})));
    routes.setPicture("/pics/a.png", makeReply(500, "oops"));
    startAgainst(server);
    // The list is kept even though its picture failed, so having an entry in the cache is not
    // enough for it to be offered.
    EXPECT_TRUE(hasFile("more.json"));
    EXPECT_EQ(feed()->getCrossAd(), nullptr);
    EXPECT_EQ(feed()->getIconAd(), nullptr) << "no icon list at all";
}

TEST_F(FeedTest, UnsafePictureNamesAreNeverWrittenNorOffered) {
    writeFile("log.txt", "the game's own log");
    // Read before the start, so the check below can tell whether a picture called UserDefault.json
    // was written over the settings.
    const std::string settingsBefore = readFile("UserDefault.json");
    // Names a picture must not be stored under: the feed's own caches, one also in capitals for
    // file systems that ignore case, the game's settings and log, the photos' folder, the two
    // directory names, a hidden file, a backslash, control characters, a 304-character name where
    // common file systems stop at 255 bytes, a name like a temporary file's, and no name at all.
    const std::vector<std::string> hostile = {
        "more.json", "icon.json", "MORE.JSON", "UserDefault.json", "log.txt", "Pictures", ".", "..", ".hidden.png",
        "a\\b.png", std::string("tab\t.png"), std::string("del\x7f.png"), std::string(300, 'x') + ".png",
        "more.json.tmp-AbC123", "",
    };
    std::vector<Item> items;
    for (const std::string& name : hostile) {
        // Each name gets a valid picture behind it, so when an entry is missing afterwards it was
        // refused for its name and not for a failed download.
        items.push_back({server.url("/evil/" + name), "https://games.example/evil", "Evil"});
        routes.setPicture("/evil/" + name, makeReply(200, pngBytes(8, 8)));
    }
    // A good entry after the refused ones shows that they are skipped one by one and do not spoil
    // the rest of the list.
    items.push_back({pic("fine.png"), "https://games.example/fine", "Fine"});
    servePicture("fine.png");
    routes.setList("moregames", makeReply(200, listAnswer(items)));
    routes.setList("homepage_UI", makeReply(200, listAnswer(items)));
    startAgainst(server);

    for (const ReceivedRequest& r : requestsOf(server, "GET")) EXPECT_EQ(r.target, "/pics/fine.png");
    EXPECT_EQ(readFile("log.txt"), "the game's own log");
    EXPECT_EQ(readFile("UserDefault.json"), settingsBefore);
    EXPECT_EQ(readFile("more.json"),
              R"({"json":"more","array":[{"icon":")" + pic("fine.png") +
                  R"(","clickurl":"https://games.example/fine","localicon":"fine.png","tips":"Fine"}]})");
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/fine"});
    EXPECT_FALSE(std::filesystem::exists(dataPath("Pictures"))) << "no file where the photos' folder goes";
}

TEST_F(FeedTest, TwoEntriesSharingOnePictureNameShareOneDownload) {
    // Both addresses end in cake.png and so map to the same file in the data folder. The first one
    // listed is fetched, and the entries that share the name are all offered with that picture.
    routes.setList("moregames", makeReply(200, listAnswer({{server.url("/one/cake.png"), "https://games.example/1", "One"},
                                                           {server.url("/two/cake.png"), "https://games.example/2", "Two"}})));
    routes.setList("homepage_UI", makeReply(200, listAnswer({{server.url("/one/cake.png"), "https://games.example/3", "Three"}})));
    // The two pictures differ in size, so the stored bytes tell which address was used: 10 x 10
    // means /one/cake.png.
    routes.setPicture("/one/cake.png", makeReply(200, pngBytes(10, 10)));
    routes.setPicture("/two/cake.png", makeReply(200, pngBytes(20, 20)));
    startAgainst(server);
    EXPECT_EQ(requestsOf(server, "GET").size(), 1u);
    EXPECT_EQ(readFile("cake.png"), pngBytes(10, 10) + std::string(1, '\0'));
    EXPECT_EQ(offeredCross(), (std::set<std::string>{"https://games.example/1", "https://games.example/2"}));
    ASSERT_NE(feed()->getIconAd(), nullptr);
}

TEST_F(FeedTest, APictureUrlEndingInASlashIsLeftOut) {
    routes.setList("moregames", makeReply(200, listAnswer({{server.url("/pics/"), "https://games.example/dir", "Dir"},
                                                           {pic("ok.png"), "https://games.example/ok", "Ok"}})));
    // The address does answer with a real picture, so the entry is left out because nothing
    // follows the last slash, which leaves no file name.
    routes.setPicture("/pics/", makeReply(200, pngBytes(8, 8)));
    servePicture("ok.png");
    startAgainst(server);
    for (const ReceivedRequest& r : requestsOf(server, "GET")) EXPECT_NE(r.target, "/pics/");
    EXPECT_EQ(readFile("more.json").find("\"Dir\""), std::string::npos);
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/ok"});
}

// Answers that must leave the cached list exactly as it was.
TEST_F(FeedTest, AnUnusableAnswerLeavesTheCacheAsItWas) {
    struct Case {
        const char* what;
        Reply reply;
    };
    // 200,000 levels of brackets: a parser that calls itself for each level could run out of stack
    // here, so the answer has to be turned down without a crash.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Here the depth starts inside an otherwise normal answer. The braces are never closed, but a
    // parser is 100,000 levels down before it can notice.
    const std::string deepInside = R"({"result":true,"context":[)" + std::string(100000, '{') + "]}";
    // Each case breaks one condition for replacing the cache: a good status, a body that parses,
    // an object at the top, result as a real true, context as an array, and at least one usable
    // element if it has any. The 500 case carries a perfectly good list, so the status alone must
    // reject it. The text with zeros needs its length given, 14 characters plus 3 zeros, or the
    // string would end at the first zero. The last body is 52,428,800 spaces.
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
        // Both caches are written again for each case, so damage done by one case cannot carry
        // over and be blamed on the next.
        writeFile("more.json", cached);
        writeFile("icon.json", cached);
        routes.setList("moregames", c.reply);
        routes.setList("homepage_UI", c.reply);
        feed()->reset();
        startAgainst(server);
        EXPECT_EQ(readFile("more.json"), cached);
        EXPECT_EQ(readFile("icon.json"), cached);
        // Requests pile up over the loop, so this also covers the cases already run: none of them
        // may lead to a picture download.
        EXPECT_TRUE(requestsOf(server, "GET").empty());
    }
}

TEST_F(FeedTest, GoodElementsAreKeptBesideBadOnes) {
    // An element needs a string for its image to be kept, so the 7 and the bare "junk" are
    // dropped. Unknown keys, "extra" in the answer and "more" in the element, are ignored and do
    // not reach the cache.
    routes.setList("moregames",
                   makeReply(200, R"({"result":true,"extra":{"x":[1]},"context":[{"image":7},{"image":")" + pic("ok.png") +
                                      R"(","url":"https://games.example/ok","text":"Ok","more":1},"junk"]})"));
    servePicture("ok.png");
    startAgainst(server);
    EXPECT_EQ(readFile("more.json"),
              R"({"json":"more","array":[{"icon":")" + pic("ok.png") +
                  R"(","clickurl":"https://games.example/ok","localicon":"ok.png","tips":"Ok"}]})");
}

TEST_F(FeedTest, AnEmptyListReplacesTheCache) {
    writeFile("more.json", R"({"json":"more","array":[{"icon":"http://old/p.png","clickurl":"https://old","localicon":"p.png","tips":"Old"}]})");
    // A true result with an empty array is a valid answer meaning there is nothing to promote, and
    // it clears the cache. That differs from a list whose elements are all bad, which leaves the
    // cache alone.
    routes.setList("moregames", makeReply(200, R"({"result":true,"context":[]})"));
    startAgainst(server);
    EXPECT_EQ(readFile("more.json"), R"({"json":"more","array":[]})");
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
    writeFile("more.json", cached);
    routes.setList("moregames", c.reply);
    routes.setList("homepage_UI", c.reply);
    feed()->reset();
    // Set to zero just before the start, so that the count covers only the frames run while the
    // feed was waiting.
    pumpedFrames = 0;
    startAgainst(server);
    EXPECT_GT(pumpedFrames, 30) << "the frame loop kept running while the worker waited";
    EXPECT_EQ(readFile("more.json"), cached);
}

// The values are indexes into the table in slowServer; a server added there is not tested until
// its index is added here.
INSTANTIATE_TEST_SUITE_P(FeedTest, SlowServerTest, ::testing::Values(0, 1, 2));

TEST_F(FeedTest, AnAbsentServerLeavesTheCache) {
    const std::string cached = R"({"json":"more","array":[]})";
    writeFile("more.json", cached);
    feed()->reset();
    // Nothing listens on this port, so the requests fail instead of waiting for an answer. settle
    // must still come to an end, which shows that failed requests are also counted as finished.
    feed()->setServerAddress("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
    feed()->requestAdinit();
    ASSERT_TRUE(settle());
    EXPECT_EQ(readFile("more.json"), cached);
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
    writeFile("more.json", cached);
    routes.setList("moregames", makeReply(200, listAnswer({{pic("big.png"), "https://games.example/big", "Big"}})));
    std::string big = servePicture("big.png", 300, 300);
    // The cached text is itself longer than the 40 bytes allowed below, so a picture larger than
    // it is sure to hit the limit too.
    ASSERT_GT(big.size(), cached.size());

    struct rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    // Writing past the limit also raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error the feed can handle.
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again afterwards.
    small.rlim_cur = 40;  // fewer bytes than either the new list or the picture
    setrlimit(RLIMIT_FSIZE, &small);
    feed()->setServerAddress(server.url(""));
    feed()->requestAdinit();
    // The result is kept and asserted later, because a failed ASSERT leaves the test at once and
    // would skip the two restoring calls. The limit holds for every file this process writes, so
    // it must not outlast this block.
    bool settled = settle();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(settled);

    EXPECT_EQ(readFile("more.json"), cached);
    EXPECT_FALSE(hasFile("big.png"));
    for (const std::string& name : dataFiles()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    EXPECT_TRUE(logged("could not be written", kiln::LogLevel::Warning));
}

TEST_F(FeedTest, AStoredPictureThatIsNotAPictureIsNotOfferedAndIsFetchedAgain) {
    // Builds one cache entry whose click address ends in the picture's name, so the set of offers
    // shows directly which pictures were accepted.
    auto entry = [&](const std::string& name) {
        return R"({"icon":")" + pic(name) + R"(","clickurl":"https://games.example/)" + name + R"(","localicon":")" +
               name + R"(","tips":"t"})";
    };
    // The cache is written by hand and no start is made before the first check, so the offers
    // there come from the files alone.
    writeFile("more.json", R"({"json":"more","array":[)" + entry("empty.png") + "," + entry("junk.png") + "," +
                               entry("good.png") + "]}");
    writeFile("empty.png", "");
    // The zero byte at the end gives the page the same shape as a stored picture, so it must be
    // turned down for its content.
    writeFile("junk.png", "<html>404</html>" + std::string(1, '\0'));
    writeFile("good.png", pngBytes(16, 16) + std::string(1, '\0'));
    EXPECT_EQ(offeredCross(), std::set<std::string>{"https://games.example/good.png"});

    // A start with the server: the broken ones are downloaded again, the good one is kept.
    routes.setList("moregames", makeReply(200, listAnswer({{pic("empty.png"), "https://games.example/empty.png", "t"},
                                                           {pic("junk.png"), "https://games.example/junk.png", "t"},
                                                           {pic("good.png"), "https://games.example/good.png", "t"}})));
    servePicture("empty.png");
    servePicture("junk.png");
    servePicture("good.png");
    startAgainst(server);
    // good.png is served too, so its absence from this set means it was not asked for, rather than
    // that it failed.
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

TEST_F(FeedTest, TheChoiceIsTheGamesOwnGenerator) {
    std::string list;
    for (int i = 0; i < 5; ++i) {
        std::string name = "g" + std::to_string(i) + ".png";
        // These files lack the zero byte that a download adds at the end, and they are still
        // accepted as pictures.
        writeFile(name, pngBytes(4, 4));
        list += std::string(i ? "," : "") + R"({"icon":"http://h/)" + name + R"(","clickurl":"https://g/)" +
                std::to_string(i) + R"(","localicon":")" + name + R"(","tips":"t"})";
    }
    writeFile("more.json", R"({"json":"more","array":[)" + list + "]}");
    // Seeded after the files are in place and right before the draws. A second generator with the
    // same seed then predicts each choice, as long as getCrossAd takes exactly one number per call
    // and nothing else draws in between.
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
