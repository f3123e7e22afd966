/*
 * Builds one nested document and compares the whole text, so indentation, escaping, the compact {}
 * and the final newline are all fixed at once.
 */
#include <gtest/gtest.h>

#include "platform/json_writer.h"

namespace {

TEST(JsonWriter, NestsAndEscapes) {
  platform::JsonWriter j;
  j.BeginObject();
  j.Field("name", "战士 \"a\"\\\n");
  j.Key("list").BeginArray();
  j.Number(1);
  j.Bool(false);
  j.BeginObject();
  j.EndObject();
  j.EndArray();
  j.Field("x", 0.5);
  // Two numbers around a separator become one quoted string, "-2-7", not a JSON number.
  j.Field("Dc", -2, '-', 7);
  j.EndObject();
  EXPECT_EQ(j.Text(),
            "{\n  \"name\": \"战士 \\\"a\\\"\\\\\\n\",\n  \"list\": [\n    1,\n    false,\n    {}\n  ],\n"
            "  \"x\": 0.5,\n  \"Dc\": \"-2-7\"\n}\n");
}

}  // namespace
