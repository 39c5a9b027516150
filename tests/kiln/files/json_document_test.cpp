// JSON from files that may be damaged or hostile: nesting is measured before
// parsing, so no depth of brackets can overflow a stack.
#include <gtest/gtest.h>

#include <string>

#include "kiln/files/json_document.h"

namespace {

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonDocument, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    } cases[] = {
        {"", 0},
        {"12", 0},
        {"{\"a\":[1,{\"b\":2}]}", 3},
        {"[\"[[[[\"]", 1},            // brackets inside a string
        {"[\"\\\"[[[\"]", 1},         // an escaped quote does not end the string
        {"]]]][", 1},                 // stray closers never go below zero
        {nested(128), 128},
    };
    for (const Case& c : cases) EXPECT_EQ(kiln::jsonNestingDepth(c.text.data(), c.text.size()), c.depth) << c.text;
    EXPECT_EQ(kiln::jsonNestingDepth(nested(300000).data(), 600000), kiln::kMaxJsonDepth + 1);
}

TEST(JsonDocument, TooDeepOrBrokenTextIsRefusedWithAReason) {
    rapidjson::Document doc;
    std::string error;
    EXPECT_TRUE(kiln::parseJsonDocument(doc, "{\"rows\":[{\"ID\":1}]}", error));
    EXPECT_TRUE(doc.IsObject());
    EXPECT_TRUE(kiln::parseJsonDocument(doc, nested(kiln::kMaxJsonDepth), error));

    EXPECT_FALSE(kiln::parseJsonDocument(doc, nested(kiln::kMaxJsonDepth + 1), error));
    EXPECT_NE(error.find("deeper than 128"), std::string::npos) << error;
    EXPECT_FALSE(kiln::parseJsonDocument(doc, "{" + nested(300000), error));  // unclosed and deep
    EXPECT_FALSE(kiln::parseJsonDocument(doc, "{\"a\": tru}", error));
    EXPECT_NE(error.find("offset"), std::string::npos) << error;
}

}  // namespace
