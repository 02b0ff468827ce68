/*
 * Exercises JSON parsing and the checked reading of parsed values. JsonReader::parse yields an
 * empty optional for bad text; a reader over a good document is then indexed by key or position,
 * and its typed getters answer with an optional or a given fallback. A wrong type, a missing
 * member or a number out of range thus shows up as absence, not as an exception.
 */
#include "base/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses text that is meant to be valid. A failure is recorded and a null document returned, so
// the calling test still runs on.
nlohmann::json doc(const std::string& text) {
  auto parsed = JsonReader::parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(nlohmann::json());
}

}  // namespace

TEST(JsonReader, MalformedTextIsRefusedWithoutThrowing) {
  // Besides broken syntax, the list holds 1e400, which overflows a double, and strings whose bytes
  // are not valid UTF-8.
  const std::string bad[] = {
      "",     "{",        "{\"a\":1", "{\"huge\":1e400}",     "[NaN]",      "[Infinity]",
      "[1,2", "{\"a\":}", "nul",      "{\"s\":\"\xff\xfe\"}", "{\"a\":1}}", "\"\xc3\x28\"",
  };
  for (const auto& text : bad) EXPECT_FALSE(JsonReader::parse(text).has_value()) << text;
}

TEST(JsonReader, NumbersAreCheckedForTypeFinitenessAndRange) {
  const auto j = doc(R"({"int":7,"neg":-3,"float":2.5,"huge":1e308,"bool":true,"text":"5","big":18446744073709551615,
                         "whole_float":4.0,"null":null})");
  const JsonReader r(j);
  EXPECT_EQ(r["int"].number(), 7.0);
  EXPECT_EQ(r["float"].number(), 2.5);
  EXPECT_EQ(r["huge"].number(), 1e308);
  EXPECT_FALSE(r["bool"].number()) << "booleans are not numbers";
  EXPECT_FALSE(r["text"].number());
  EXPECT_FALSE(r["null"].number());
  EXPECT_FALSE(r["missing"].number());
  // Bounds are inclusive: 7 is refused for 0 to 5 but accepted for 0 to 7.
  EXPECT_FALSE(r["int"].number(0, 5));
  EXPECT_EQ(r["int"].number(0, 7), 7.0);

  EXPECT_EQ(r["int"].whole(0, 10), 7);
  EXPECT_EQ(r["neg"].whole(-5, 0), -3);
  EXPECT_EQ(r["whole_float"].whole(0, 10), 4);
  EXPECT_FALSE(r["float"].whole(0, 10)) << "a fraction is not a whole number";
  EXPECT_FALSE(r["big"].whole(0, INT64_MAX)) << "beyond 64-bit signed";
  EXPECT_FALSE(r["huge"].whole(INT64_MIN, INT64_MAX));
  // 2.5 lies outside 0 to 1, so the fallback is returned. The fallback itself is not held to the
  // range.
  EXPECT_EQ(r["float"].number_or(9.0, 0, 1), 9.0);
}

TEST(JsonReader, NavigationNeverIndexesOutOfBounds) {
  const auto j = doc(R"({"list":[1,"two",[3]],"obj":{"k":false},"s":"文本"})");
  const JsonReader r(j);
  EXPECT_EQ(r["list"].size(), 3U);
  EXPECT_EQ(r["list"][0].whole(0, 9), 1);
  EXPECT_EQ(r["list"][1].text(), "two");
  EXPECT_EQ(r["list"][2][0].number(), 3.0);
  EXPECT_FALSE(r["list"][3].present());
  EXPECT_FALSE(r["list"]["k"].present()) << "a key of an array";
  EXPECT_FALSE(r["obj"][0].present()) << "an index of an object";
  EXPECT_EQ(r["obj"]["k"].boolean(), false);
  EXPECT_FALSE(r["obj"]["k"].text());
  EXPECT_EQ(r["s"].text(), "文本");
  // A text has no elements to index, so its size is 0 and not its length in bytes.
  EXPECT_EQ(r["s"].size(), 0U);
  EXPECT_EQ(r["obj"].keys(), std::vector<std::string>{"k"});
  EXPECT_TRUE(r["s"].keys().empty());
  // A default reader holds no value, and indexing it gives another such reader, so a chain of
  // lookups needs no check between its steps.
  const JsonReader nothing;
  EXPECT_FALSE(nothing["a"][3].number());
  EXPECT_EQ(nothing.text_or("x"), "x");
}

TEST(JsonReader, DeepNestingParsesWithoutOverflowingTheStack) {
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  EXPECT_TRUE(JsonReader::parse(deep).has_value());
}
