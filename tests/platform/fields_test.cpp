/*
 * Pins down the comma and line-break syntax that platform::FieldReader and ReadAllFields accept,
 * and checks that the quoting writers produce text the same reader splits back into fields. A
 * table covers whole inputs in one call. The other tests keep one reader alive and watch its state
 * move on field by field: end of data, numbers, byte position and line count.
 */
#include "platform/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// A separator ends a field and does not open the next one. So "a," gives one field and ",," gives
// two empty ones, while "a,  " gives a second, empty field because the blanks after the comma
// count as data before they are trimmed.
TEST(Fields, ReadAllFieldsFollowsTheFileSyntax) {
  struct Case {
    const char* what;
    std::string data;
    Fields fields;
  } cases[] = {
      {"empty data", "", {}},
      {"one field", "abc", {"abc"}},
      {"commas", "a,b,c", {"a", "b", "c"}},
      {"LF", "a\nb", {"a", "b"}},
      {"CR", "a\rb", {"a", "b"}},
      {"CR LF is one break", "a\r\nb", {"a", "b"}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"trailing CR LF adds nothing", "a,b\r\n", {"a", "b"}},
      {"trailing LF adds nothing", "a\n", {"a"}},
      {"trailing comma at the very end", "a,", {"a"}},
      {"comma then line break", "a,\r\nb", {"a", "", "b"}},
      {"empty line", "a\r\n\r\nb", {"a", "", "b"}},
      {"only a line break", "\r\n", {""}},
      {"empty fields between commas", ",,", {"", ""}},
      {"leading comma", ",a", {"", "a"}},
      {"quotes removed", "\"a\",\"b\"", {"a", "b"}},
      {"quoted comma", "\"a,b\",c", {"a,b", "c"}},
      {"quoted line break", "\"a\r\nb\",c", {"a\r\nb", "c"}},
      {"empty quoted", "\"\",x", {"", "x"}},
      {"quoted then CR LF", "\"1\"\r\n", {"1"}},
      {"blanks around unquoted", "  a b  ,\tc\t", {"a b", "c"}},
      {"blanks inside quotes kept", " \" a \" ,b", {" a ", "b"}},
      {"text after closing quote dropped", "\"a\"xyz,b", {"a", "b"}},
      {"doubled quote is not an escape", "\"a\"\"b\",c", {"a", "c"}},
      {"quote inside unquoted field kept", "a\"b,c", {"a\"b", "c"}},
      {"missing closing quote takes the rest", "\"abc,d\r\ne", {"abc,d\r\ne"}},
      {"missing closing quote after fields", "x,\"ab", {"x", "ab"}},
      {"lone quote", "\"", {""}},
      {"blank tail", "a,  ", {"a", ""}},
      {"GBK bytes pass through", "\xD6\xD0,\xCE\xC4", {"\xD6\xD0", "\xCE\xC4"}},
      {"script lines", "\"#say 你好\"\r\n\"#give 金创药,1\"\r\n", {"#say 你好", "#give 金创药,1"}},
  };
  // EXPECT lets the loop go on after a mismatch, and the printed label tells which row failed.
  for (const auto& c : cases) EXPECT_EQ(platform::ReadAllFields(c.data), c.fields) << c.what;
}

TEST(Fields, ReaderReportsEndAndNumbers) {
  platform::FieldReader r("3,abc,,\"12\"\r\n");
  EXPECT_FALSE(r.AtEnd());
  // Each call uses up one field even when it yields 0, so the calls walk through 3, abc, the empty
  // field and 12 in order.
  EXPECT_EQ(r.NextNumber(), 3);
  EXPECT_EQ(r.NextNumber(), 0);  // not a number
  EXPECT_EQ(r.NextNumber(), 0);  // empty
  EXPECT_EQ(r.NextNumber(), 12);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.NextNumber(), 0);  // missing
  // A failed Next must clear the string, so a caller cannot mistake the previous field for a new
  // one.
  std::string out = "stale";
  EXPECT_FALSE(r.Next(out));
  EXPECT_EQ(out, "");
}

// An index of 11-byte lines is read record by record by seeking to 11 * (r - 1).
TEST(Fields, SeekReadsFixedWidthIndexRecords) {
  const std::string index = "        0\r\n      100\r\n      250\r\n";
  platform::FieldReader r(index);
  // Record 2 starts at 11 * (2 - 1) = 11: nine characters of right-aligned number plus CR LF. The
  // leading blanks are trimmed before the number is read.
  r.Seek(11);
  EXPECT_EQ(r.NextNumber(), 100);
  EXPECT_EQ(r.NextNumber(), 250);
  r.Seek(0);
  EXPECT_EQ(r.NextNumber(), 0);
  // Reading a field also consumes the CR LF behind it, so the position is already the start of the
  // next record.
  EXPECT_EQ(r.Position(), 11u);
  r.Seek(1000);  // clamped
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Position(), index.size());
}

TEST(Fields, LineCountsEveryKindOfBreak) {
  platform::FieldReader r("a\r\nb\nc\rd,\"e\r\nf\"\r\ng");
  std::string f;
  // Line() is read after the field's own terminator is consumed, so "a" already reports 2. "d"
  // ends at a comma and stays at 4; the quoted field adds the break inside it and the one after
  // it, giving 6.
  const int lines[] = {2, 3, 4, 4, 6};
  for (int want : lines) {
    ASSERT_TRUE(r.Next(f));
    EXPECT_EQ(r.Line(), want) << f;
  }
  ASSERT_TRUE(r.Next(f));
  EXPECT_EQ(f, "g");
  EXPECT_FALSE(r.Next(f));
}

TEST(Fields, WriterOutputReadsBack) {
  struct Case {
    Fields fields;
    std::string sep, text;
  } cases[] = {
      {{"1"}, ",", "\"1\""},
      {{""}, ",", "\"\""},
      {{"a", "b,c", ""}, ",", "\"a\",\"b,c\",\"\""},
      {{"line1", "line2"}, "\r\n", "\"line1\"\r\n\"line2\""},
  };
  for (const auto& c : cases) {
    const std::string text = platform::WriteQuotedFields(c.fields, c.sep);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(platform::ReadAllFields(text), c.fields) << text;
  }
  EXPECT_EQ(platform::WriteQuotedLine({"2"}), "\"2\"\r\n");
  // A record without fields still writes its line break, so it takes up a line.
  EXPECT_EQ(platform::WriteQuotedLine({}), "\r\n");
  // A quote cannot travel inside a quoted field; the writer keeps the field whole.
  EXPECT_EQ(platform::ReadAllFields(platform::WriteQuotedFields({"say \"hi\"", "x"})), (Fields{"say 'hi'", "x"}));
}

}  // namespace
