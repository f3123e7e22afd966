/*
 * Checks the text and number helpers: reading numbers from the front of a text, rounding and range
 * limits, string operations that count characters, and conversion between UTF-8 and GBK. The tests
 * share no state; most walk a table of inputs and expected results and print the failing input or
 * its label. Literals with Chinese characters rely on this source being stored and compiled as
 * UTF-8. Bytes that are deliberately broken are written as hex escapes, often in split literals,
 * because an escape swallows any hex digits that follow it.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/saturating.h"

namespace {

using platform::CharCount;
using platform::GbkByteLength;
using platform::GbkToUtf8;
using platform::Utf8ToGbk;

// "中文" in GBK: D6 D0 CE C4.
const std::string kZhongWenGbk = "\xD6\xD0\xCE\xC4";

// Val takes the longest valid number at the front and gives 0 when there is none. An exponent
// without digits is left out, so "1e+" is 1, and "d" works like "e", so "2d2" is 200. Blanks, tabs
// and line feeds are passed over even between digits, while a carriage return ends the number.
TEST(Text, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},        {"abc", 0},   {"12abc", 12}, {"  42", 42},  {"\t7", 7},    {"-3", -3},     {"+3", 3},
      {"--3", 0},     {"1.5", 1.5}, {".5", 0.5},   {"-.5", -0.5}, {"5.", 5},     {"1.2.3", 1.2}, {"1e3", 1000},
      {"1E-2", 0.01}, {"2d2", 200}, {"1e", 1},     {"1e+", 1},    {"e5", 0},     {"1 2 3", 123},  // blanks inside a
                                                                                                  // number are passed
                                                                                                  // over
      {"1\n5", 15},   {" - 5", -5}, {"1\r5", 1},  // CR is not a blank here
      {"12,5", 12},   {"&H10", 0},  {"0012", 12},  {"1,000", 1},  {"3.7x", 3.7}, {"-", 0},       {".", 0},
      {"中1", 0},
  };
  for (const auto& c : cases) {
    // This comparison allows a few units in the last place, which leaves room for rounding when a
    // value such as 0.01 is built from digits and an exponent.
    EXPECT_DOUBLE_EQ(platform::Val(c.text), c.value) << '"' << c.text << '"';
  }
}

// Too large a number becomes the largest finite double of its sign, never infinity, and too small
// a one becomes 0.
TEST(Text, ValStaysFiniteOnHugeAndTinyNumbers) {
  EXPECT_EQ(platform::Val("1e400"), std::numeric_limits<double>::max());
  EXPECT_EQ(platform::Val("-1e400"), -std::numeric_limits<double>::max());
  EXPECT_EQ(platform::Val("1e-400"), 0.0);
  EXPECT_EQ(platform::Val("0.0000001e-400"), 0.0);
  // A zero mantissa must win over the huge exponent; multiplying 0 by an overflowed power would
  // give NaN.
  EXPECT_EQ(platform::Val("0e99999"), 0.0);
  EXPECT_EQ(platform::Val(std::string(400, '9')), std::numeric_limits<double>::max());
  // The exponent itself, about 1e20, is too big even for a 64-bit integer, so reading its digits
  // must not wrap.
  EXPECT_EQ(platform::Val("1e99999999999999999999"), std::numeric_limits<double>::max());
}

// The fraction is cut, not rounded: -3.7 gives -3. Values outside 32 bits stop at the nearer
// limit, so 9e9 gives 2147483647.
TEST(Text, ValIntCutsTowardZeroAndHoldsTheRange) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"12abc", 12},
               {"-3.7", -3},
               {"3.7", 3},
               {"", 0},
               {"x", 0},
               {"1e30", 2147483647},
               {"-1e30", -2147483647 - 1},
               {"9e9", 2147483647},
               {"2147483647", 2147483647},
               {"-2147483649", -2147483647 - 1},
               {"1e400", 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(platform::ValInt(c.text), c.value) << c.text;
}

TEST(Saturating, HeldToTheRangeInsteadOfWrapping) {
  // The lowest value is written as a subtraction because 2147483648 does not fit in an int.
  constexpr int32_t kMax = 2147483647, kMin = -2147483647 - 1;
  constexpr int64_t kMax64 = INT64_MAX, kMin64 = INT64_MIN;
  struct Case {
    int32_t a;
    int64_t b;
    int32_t sum;
  } cases[] = {{1, 2, 3},          {kMax, 1, kMax},      {kMin, -1, kMin},     {kMax, kMin, -1}, {0, kMax64, kMax},
               {-5, kMin64, kMin}, {kMax, kMax64, kMax}, {kMin, kMin64, kMin}, {100, -40, 60}};
  // The second operand is 64 bits wide, and -5 + INT64_MIN overflows even there, so adding in 64
  // bits first and clamping afterwards is not enough.
  for (const Case& c : cases) EXPECT_EQ(platform::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  EXPECT_EQ(platform::SaturateToInt32(int64_t{1} << 40), kMax);
  EXPECT_EQ(platform::SaturateToInt32(-(int64_t{1} << 40)), kMin);
  EXPECT_EQ(platform::SaturatingAdd64(kMax64, 1), kMax64);
  EXPECT_EQ(platform::SaturatingAdd64(kMin64, -1), kMin64);
  // Converting NaN to an integer is undefined in C++, so the helper has to settle on 0 before the
  // cast.
  EXPECT_EQ(platform::TruncateToInt32(std::nan("")), 0);
  EXPECT_EQ(platform::TruncateToInt32(-2.9), -2);
}

// A half goes to the even neighbour: 1.5 and 2.5 both give 2, and 3.5 gives 4. Values too large
// for long long stop at its limits, and NaN gives 0.
TEST(Text, NearestRoundsHalvesToEven) {
  struct Case {
    double x;
    long long n;
  } cases[] = {{0.5, 0},
               {1.5, 2},
               {2.5, 2},
               {3.5, 4},
               {-0.5, 0},
               {-1.5, -2},
               {-2.5, -2},
               {2.4999, 2},
               {2.5001, 3},
               {-2.6, -3},
               {7.0, 7},
               {0.0, 0},
               {1e300, std::numeric_limits<long long>::max()},
               {-1e300, std::numeric_limits<long long>::min()},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(platform::Nearest(c.x), c.n) << c.x;
}

// Padding counts the minus sign as a place, so -3 already fills two and gets no zero.
TEST(Text, TwoDigitsPadsOnlyTheSingleDigits) {
  const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {99, "99"}, {100, "100"}, {-3, "-3"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(platform::TwoDigits(value), text) << value;
}

// Bytes above 0x7F belong to multi-byte characters and must not count as control characters, while
// 0x7F itself does.
TEST(Text, ControlCharactersAreFoundAnywhere) {
  const std::pair<std::string_view, bool> cases[] = {{"", false},  {"屠龙刀", false}, {"a b~", false}, {"a\tb", true},
                                                     {"\n", true}, {"刀\x7f", true},  {"x\x1f", true}};
  for (const auto& [text, control] : cases) EXPECT_EQ(platform::HasControlCharacter(text), control) << text;
}

// Rounds towards minus infinity, unlike TruncateToInt32: -0.0001 gives -1 and -2.1 gives -3, but
// an exact -3.0 stays.
TEST(Text, IntFloorFloors) {
  struct Case {
    double x;
    long long n;
  } cases[] = {{2.9, 2},
               {-2.1, -3},
               {-3.0, -3},
               {0.999999, 0},
               {-0.0001, -1},
               {5.0, 5},
               {1e300, std::numeric_limits<long long>::max()}};
  for (const auto& c : cases) EXPECT_EQ(platform::IntFloor(c.x), c.n) << c.x;
}

// Unlike Val, a text without a leading number gives no value instead of 0, so ".5", which rounds
// to 0, can be told from "abc". Halves go to even: 2.5 gives 2, 3.5 gives 4, -7.5 gives -8.
TEST(Text, CIntStrictNeedsALeadingNumber) {
  struct Case {
    const char* text;
    std::optional<long long> n;
  } cases[] = {{"12", 12},         {" 2.5", 2},         {"3.5abc", 4},        {"-7.5", -8}, {"abc", std::nullopt},
               {"", std::nullopt}, {"-", std::nullopt}, {".x", std::nullopt}, {".5", 0},    {"e5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(platform::CIntStrict(c.text), c.n) << c.text;
}

TEST(Text, CharacterOperationsCountCharactersNotBytes) {
  const std::string s = "战士ab道士";
  // Four Chinese characters of three bytes and two letters: 6 characters in 14 bytes.
  EXPECT_EQ(CharCount(s), 6);
  EXPECT_EQ(CharCount(""), 0);
  EXPECT_EQ(CharCount("\xFF\xFE"
                      "a"),
            3);                         // invalid bytes count one each
  EXPECT_EQ(CharCount("\xE4\xB8"), 2);  // truncated sequence: two stray bytes

  // Counts that reach past the text are cut to it, and a negative count takes nothing. Mid counts
  // from 1 and treats a start of 0 as 1; a start of 7 in these six characters gives an empty text.
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"Left 2", platform::Left(s, 2), "战士"},
      {"Left 3", platform::Left(s, 3), "战士a"},
      {"Left 0", platform::Left(s, 0), ""},
      {"Left -1", platform::Left(s, -1), ""},
      {"Left 99", platform::Left(s, 99), s},
      {"Right 2", platform::Right(s, 2), "道士"},
      {"Right 3", platform::Right(s, 3), "b道士"},
      {"Right 0", platform::Right(s, 0), ""},
      {"Right 99", platform::Right(s, 99), s},
      {"Mid 3,2", platform::Mid(s, 3, 2), "ab"},
      {"Mid 2", platform::Mid(s, 2), "士ab道士"},
      {"Mid 5,9", platform::Mid(s, 5, 9), "道士"},
      {"Mid 7", platform::Mid(s, 7), ""},
      {"Mid 0,1", platform::Mid(s, 0, 1), "战"},
      {"Mid 2,0", platform::Mid(s, 2, 0), ""},
      {"Left on invalid",
       platform::Left("\xFF"
                      "中",
                      1),
       "\xFF"},
      {"Trim", platform::Trim("  名 字  "), "名 字"},
      {"Trim keeps tabs", platform::Trim("\tx "), "\tx"},
      {"Trim blanks only", platform::Trim("   "), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Text, BytesThatAreNoTextAreRepairedAsGbkOrDropped) {
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8;
    std::string repaired;
  };
  // Valid UTF-8 passes unchanged. Anything else is read again as code page 936, where bytes
  // without a character are dropped. In the cut case the bytes E5 B8 83 E8 A1 pair up as E5B8 and
  // 83E8, and the lone A1 at the end goes.
  const Case cases[] = {
      {"UTF-8 text", "布衣 a", true, "布衣 a"},
      {"empty", "", true, ""},
      {"the name in code page 936", "\xB2\xBC\xD2\xC2", false, "布衣"},
      {"a byte no code page has", "ab\xFF", false, "ab"},
      {"a surrogate, read as code page 936", "a\xED\xA0\x80", false, "a頎€"},
      {"a cut character, read as code page 936", "布\xE8\xA1", false, "甯冭"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::IsUtf8(c.bytes), c.utf8);
    const std::string repaired = platform::RepairedText(c.bytes);
    EXPECT_TRUE(platform::IsUtf8(repaired));
    EXPECT_EQ(repaired, c.repaired);
  }
}

// Start and result count characters from 1, and 0 means not found. An empty needle is found at the
// start itself as long as that lies inside the text: from 2 in "abc" gives 2, from 4 gives 0. A
// start of 0 searches from the beginning.
TEST(Text, InStrCountsCharacters) {
  struct Case {
    const char* hay;
    const char* needle;
    int start, pos;
  } cases[] = {
      {"交易成功", "成功", 1, 3},
      {"交易成功", "成功", 3, 3},
      {"交易成功", "成功", 4, 0},
      {"a中b中", "中", 3, 4},
      {"abc", "", 2, 2},
      {"abc", "", 4, 0},
      {"", "", 1, 0},
      {"abc", "x", 1, 0},
      {"abc", "a", 0, 1},
      {"OK12*", "*", 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::InStr(c.hay, c.needle, c.start), c.pos) << c.hay << " / " << c.needle << " from " << c.start;
  }
}

TEST(Text, GbkRoundTrips) {
  struct Case {
    std::string utf8, gbk;
  } cases[] = {
      {"中文", kZhongWenGbk},    {"abc", "abc"}, {"", ""}, {"HP:中文,1", "HP:" + kZhongWenGbk + ",1"},
      {"\xE2\x82\xAC", "\x80"},   // code page 936 puts the euro sign at 0x80
      {"\xF0\x9F\x98\x80", "?"},  // no GBK code
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
    // A question mark stands in for a character GBK lacks, so the way back cannot restore it.
    if (c.gbk != "?") {
      EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
  }
  const std::string names = "战士道士法师钱按键1交易成功※■★";
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk(names)), names);
}

// Bad GBK becomes U+FFFD and bad or unmappable UTF-8 becomes "?", one for each stray byte. After
// the lead byte D6 a "1" cannot be a second byte, so only D6 is replaced and the digit survives;
// "a" can be one, so both bytes form a single character.
TEST(Text, BadBytesAreReplacedNotFatal) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"lone lead byte at end", GbkToUtf8("a\xD6"), "a" + fffd},
      {"lead byte then a byte that cannot follow",
       GbkToUtf8("\xD6"
                 "1,"),
       fffd + "1,"},
      {"lead byte then a letter is one character",
       GbkToUtf8("\xD6"
                 "a"),
       "\xE8\xAC\x85"},
      {"0xFF",
       GbkToUtf8("\xFF"
                 "b"),
       fffd + "b"},
      {"bad between good", GbkToUtf8(kZhongWenGbk + "\xFF" + kZhongWenGbk), "中文" + fffd + "中文"},
      {"invalid UTF-8",
       Utf8ToGbk("a\xFF"
                 "b"),
       "a?b"},
      {"truncated UTF-8", Utf8ToGbk("\xE4\xB8"), "??"},
      {"unmapped char keeps the rest", Utf8ToGbk("中\xF0\x9F\x98\x80文"),
       kZhongWenGbk.substr(0, 2) + "?" + kZhongWenGbk.substr(2)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Gives the length the text would have in GBK: 2 + 2 + 1 = 5 for two Chinese characters and a
// letter. The emoji counts 1, the length of the "?" it is converted to.
TEST(Text, GbkByteLengthCountsTwoPerChineseCharacter) {
  struct Case {
    const char* text;
    int bytes;
  } cases[] = {{"", 0}, {"abc", 3}, {"中文", 4}, {"战士a", 5}, {"\xF0\x9F\x98\x80", 1}};
  for (const auto& c : cases) EXPECT_EQ(GbkByteLength(c.text), c.bytes) << c.text;
}

}  // namespace
