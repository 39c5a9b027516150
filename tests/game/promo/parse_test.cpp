// The feed's plain parts: the request body, picture names, reading answers and
// writing and reading the cache, without files or a network.
#include <string>
#include <vector>

#include "promo_fixture.h"

namespace promo_test {
namespace {

// Hands fixed text to AdController's parsing and writing functions and compares the results
// exactly. Server answers and caches go through separate readers, but both hold picture names to
// the same rule, because a name from either one becomes a file in the writable directory. The
// readers return false when nothing usable is left and otherwise keep the good entries. No test
// here sends a request or waits for frames, so they can run in any order.
class FeedParseTest : public PromoTest {};

TEST_F(FeedParseTest, TheRequestBodyIsCompactInTheTablesOrder) {
    // Compared byte for byte, so added spaces or a changed member order fail. Between the two
    // calls only the position differs.
    EXPECT_EQ(AdController::buildRequestBody("moregames"),
              R"({"context":{"appName":"quillomere","channel":"android","position":"moregames","count":3,"language":"zh"}})");
    EXPECT_EQ(AdController::buildRequestBody("homepage_UI"),
              R"({"context":{"appName":"quillomere","channel":"android","position":"homepage_UI","count":3,"language":"zh"}})");
}

TEST_F(FeedParseTest, TheFileNameIsWhatFollowsTheLastSlash) {
    struct Case {
        const char* url;
        const char* name;
    };
    // A query stays part of the name, and an address ending in a slash gives an empty one. A
    // backslash does not separate here, so the name rule below has to refuse it.
    for (Case c : {Case{"http://h/a/b/cake.png", "cake.png"}, Case{"http://h/cake.png?v=2", "cake.png?v=2"},
                   Case{"cake.png", "cake.png"}, Case{"http://h/pics/", ""}, Case{"", ""},
                   Case{"http://h/a\\b.png", "a\\b.png"}}) {
        EXPECT_EQ(AdController::getFileNameFromUrl(c.url), c.name) << c.url;
    }
}

TEST_F(FeedParseTest, OnlyPlainNamesUnlikeTemporaryFilesAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    const std::vector<Case> cases = {
        {"cake.png", true},
        {"Cake-2_big.JPG", true},
        {"pie.png?v=3", true},
        {std::string(200, 'a'), true},
        {"", false},
        {".", false},
        {"..", false},
        {".cake.png", false},
        {"a/b.png", false},
        {"a\\b.png", false},
        {std::string("a\nb.png"), false},
        {std::string("a\0b.png", 7), false},
        {"a\x7f.png", false},
        {std::string(250, 'a'), false},  // with the writer's temporary suffix it no longer fits
        // The pictures have a folder of their own: the game's file names are plain names there.
        {"more.json", true},
        {"UserDefault.json", true},
        {"icon.json.tmp-Xy12Ab", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AdController::isSafePictureName(c.name), c.safe) << '"' << c.name << '"';
}

TEST_F(FeedParseTest, AListAnswerIsReadInTheServersOrder) {
    std::vector<AdResource> entries;
    ASSERT_TRUE(AdController::parseList(
        R"({"result":true,"context":[{"image":"http://h/p/b.png","url":"https://b","text":"B \u00e9"},)"
        R"({"text":"A","url":"https://a","image":"http://h/a.png"}]})",
        entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].getIcon(), "http://h/p/b.png");
    EXPECT_EQ(entries[0].getClickUrl(), "https://b");
    EXPECT_EQ(entries[0].getTips(), "B \xc3\xa9");
    EXPECT_EQ(entries[0].getLocalIcon(), "b.png");
    EXPECT_EQ(entries[1].getLocalIcon(), "a.png");
}

TEST_F(FeedParseTest, UnusableAnswersGiveNothing) {
    const std::vector<std::string> bodies = {
        "",
        "null",
        "{",
        "[]",
        R"({"result":true})",
        R"({"result":1,"context":[]})",
        R"({"result":false,"context":[{"image":"http://h/a.png","url":"u","text":"t"}]})",
        R"({"result":true,"context":"[]"})",
        R"({"result":true,"context":[{"image":"http://h/.hidden","url":"u","text":"t"}]})",
        R"({"result":true,"context":[{"image":"http://h/a.png","url":"u","text":null}]})",
        std::string(1000000, '['),
        std::string(500000, '{') + std::string(500000, '}'),
        R"({"result":true,"context":[)" + std::string(300000, '[') + "]}",
    };
    for (const std::string& body : bodies) {
        std::vector<AdResource> entries{AdResource("x", "y", "z", "w")};
        EXPECT_FALSE(AdController::parseList(body, entries)) << body.substr(0, 60);
        EXPECT_TRUE(entries.empty());
    }
}

TEST_F(FeedParseTest, OnlyTheFirstEightUsableEntriesAreKept) {
    std::string body = R"({"result":true,"context":[{"image":"http://h/.bad","url":"u","text":"t"})";
    for (int i = 0; i < 300; ++i)
        body += R"(,{"image":"http://h/)" + std::to_string(i) + R"(.png","url":"https://g/)" + std::to_string(i) +
                R"(","text":"t"})";
    body += "]}";
    std::vector<AdResource> entries;
    ASSERT_TRUE(AdController::parseList(body, entries));
    ASSERT_EQ(entries.size(), promo::kMaxEntries);
    EXPECT_EQ(entries.front().getLocalIcon(), "0.png");
    EXPECT_EQ(entries.back().getLocalIcon(), "7.png");
}

TEST_F(FeedParseTest, TheCacheIsCompactWithItsMembersInOrder) {
    std::vector<AdResource> entries = {AdResource("http://h/a.png", "https://a", "Tips \"quoted\" \xc3\xa9", "a.png"),
                                       AdResource("http://h/b.png", "https://b", "", "b.png")};
    const std::string text = AdController::writeCache(entries);
    // The accented letter stands outside the raw strings because escapes are not processed inside
    // them.
    EXPECT_EQ(text,
              R"({"json":"more","array":[{"icon":"http://h/a.png","clickurl":"https://a","localicon":"a.png",)"
              R"("tips":"Tips \"quoted\" )" "\xc3\xa9" R"("},{"icon":"http://h/b.png","clickurl":"https://b",)"
              R"("localicon":"b.png","tips":""}]})");
    EXPECT_EQ(AdController::writeCache({}), R"({"json":"more","array":[]})");

    std::vector<AdResource> back;
    // Reading back what was written must keep the quotes and the accent. The second entry's empty
    // tips are allowed, unlike a missing name.
    ASSERT_TRUE(AdController::parseCache(text, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].getTips(), entries[0].getTips());
    EXPECT_EQ(back[1].getLocalIcon(), "b.png");
}

TEST_F(FeedParseTest, ACacheIsHeldToTheSameNameRule) {
    std::vector<AdResource> entries;
    // Of four elements only the second survives: the first name climbs out of the directory, the
    // third has no local name and the fourth is a number. Bad elements are dropped one by one and
    // do not fail the list.
    ASSERT_TRUE(AdController::parseCache(
        R"({"json":"more","array":[{"icon":"i","clickurl":"c","localicon":"../../etc/passwd","tips":"t"},)"
        R"({"icon":"i","clickurl":"c","localicon":"ok.png","tips":"t"},{"icon":"i","clickurl":"c","tips":"t"},7]})",
        entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getLocalIcon(), "ok.png");
    for (const char* bad : {"", "{}", R"({"array":{}})", "[[[[", R"({"json":"more","array":7})"})
        EXPECT_FALSE(AdController::parseCache(bad, entries)) << bad;
}

}  // namespace
}  // namespace promo_test
