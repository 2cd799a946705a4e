/*
 * Pins down what JsonReader's checks and walks return and the exact faults they record. The parser
 * and the reader write to one error list, so texts() gives the faults in the order they were
 * found. One path string is shared too: a walk extends it while it visits an element and puts it
 * back afterwards. The lists are compared whole, so a fault too many fails a test just as a
 * missing one does.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonReader.h"

using namespace bc;

namespace {

// A small file read with each of the walks; every fault is listed as the loaders print it.
class JsonReaderTest : public ::testing::Test {
  protected:
    // The reference points into `doc`, so parsing a second text in the same test invalidates
    // values taken from the first.
    const JsonValue& parse(const std::string& text) {
        doc = JsonDocument::parse(text, "f.json", errors);
        EXPECT_NE(doc, nullptr) << describe(errors);
        return doc->root();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const LoadError& e : errors)
            out.push_back(e.text());
        return out;
    }

    std::vector<LoadError> errors;
    std::shared_ptr<const JsonDocument> doc;
    const std::string file = "f.json";
    // Declared after `file` and `errors`, since members are built in that order and the reader is
    // made from both.
    JsonReader r{file, errors};
    std::string path;
};

TEST_F(JsonReaderTest, ExpectationsQuoteTheValueCutShort) {
    const JsonValue& v = parse(R"({"a": "fast", "b": ")" + std::string(60, 'x') + R"("})");
    // expected() records a fault and returns false without testing anything; expect() does so only
    // when its condition is false. The long string is quoted as its opening quote and 44 of its 60
    // letters, then dots.
    EXPECT_FALSE(r.expected(*v.find("a"), "/a", "a number"));
    EXPECT_TRUE(r.expect(*v.find("a"), true, "/a", "a string"));
    EXPECT_FALSE(r.expect(*v.find("b"), false, "/b", "a number"));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           R"(f.json:/a: expected a number, got "fast")",
                           "f.json:/b: expected a number, got \"" + std::string(44, 'x') + "...",
                       }));
}

TEST_F(JsonReaderTest, UnknownKeysAreNamedAtTheirEscapedPath) {
    const JsonValue& v = parse(R"({"name": 1, "a/b": 2, "~c": 3})");
    EXPECT_TRUE(r.onlyKeys(v, path, {"name", "a/b", "~c"}, "expected anything"));
    EXPECT_FALSE(r.onlyKeys(v, path, {"name"}, "expected name"));
    // With the last argument true the check stops at the first unknown key, so "~c" is listed once
    // and "a/b" twice. In paths "~" is written ~0 and "/" is written ~1.
    EXPECT_FALSE(r.onlyKeys(v, path, {"name"}, "expected name", true));
    EXPECT_EQ(path, "");
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           R"(f.json:/a~1b: unknown key "a/b" (expected name))",
                           R"(f.json:/~0c: unknown key "~c" (expected name))",
                           R"(f.json:/a~1b: unknown key "a/b" (expected name))",
                       }));
}

TEST_F(JsonReaderTest, WalksStepThePathAndAddUpTheirReads) {
    const JsonValue& v = parse(R"({"list": [1, "two", 3], "map": {"x": 1, "y": "two"}, "bad": 5})");
    std::vector<std::string> seen;
    const auto number = [&](const JsonValue& e) {
        seen.push_back(path);
        return r.expect(e, e.is_number(), path, "a number");
    };
    // A failed element does not end the walk: /list/2 is still visited after "two" fails at
    // /list/1.
    EXPECT_FALSE(r.eachIn(v, "list", path, "an array of numbers", number));
    // An absent key counts as success and records nothing, while a value of the wrong kind is a
    // fault and its elements are not visited.
    EXPECT_TRUE(r.eachIn(v, "absent", path, "an array", number));
    EXPECT_FALSE(r.eachIn(v, "bad", path, "an array of numbers", number));
    std::size_t indices = 0;
    // A callback that returns nothing cannot fail the walk.
    EXPECT_TRUE(
        r.each(*v.find("list"), path, "an array", [&](const JsonValue&, std::size_t i) { indices += i; }));
    // Only "bad" is tested for being an object, so the array under "list" passes and one fault is
    // recorded.
    EXPECT_FALSE(r.eachMember(v, path, "an object", [&](std::string_view key, const JsonValue& e) {
        seen.push_back(path);
        return key != "bad" || r.expect(e, e.is_object(), path, "an object");
    }));
    EXPECT_EQ(indices, 0u + 1u + 2u);
    EXPECT_EQ(path, "");
    EXPECT_EQ(seen, (std::vector<std::string>{"/list/0", "/list/1", "/list/2", "/list", "/map", "/bad"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           R"(f.json:/list/1: expected a number, got "two")",
                           "f.json:/bad: expected an array of numbers, got 5",
                           "f.json:/bad: expected an object, got 5",
                       }));
}

}  // namespace
