#pragma once
// Text rules of the game: UTF-8 inside, code page 936 (GBK) at file and wire boundaries.
// "Characters" are Unicode code points; only GbkByteLength counts bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Number of Unicode characters in a UTF-8 text (invalid bytes count as one character each).
int CharCount(std::string_view utf8);
// The first `n` characters (all when n >= length, empty when n <= 0).
std::string Left(std::string_view utf8, int n);
// The last `n` characters.
std::string Right(std::string_view utf8, int n);
// `n` characters starting at character `start` (1-based); n < 0 means to the end.
std::string Mid(std::string_view utf8, int start, int n = -1);
// Character-wise position of `needle` in `hay`, 1-based, from character `start`; 0 when absent.
int InStr(std::string_view hay, std::string_view needle, int start = 1);
// Removes leading and trailing blanks (spaces only, like the game's Trim).
std::string Trim(std::string_view s);

// True when `s` is well-formed UTF-8.
bool IsUtf8(std::string_view s);
// `s` as text: well-formed UTF-8 as it is; anything else is read as GBK (the code page of the
// game's files), its undecodable bytes dropped.
std::string RepairedText(std::string_view s);

// GBK bytes -> UTF-8. Undecodable bytes become U+FFFD; never fails.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 -> GBK bytes. Characters GBK lacks become '?'; never fails.
std::string Utf8ToGbk(std::string_view utf8);
// Length in GBK bytes of a UTF-8 text (a Chinese character counts 2, ASCII 1).
int GbkByteLength(std::string_view utf8);

// Leading-number value: optional blanks, sign, digits, one decimal point, exponent (E or D);
// stops at the first character that cannot continue a number ("12abc" -> 12, "abc" -> 0).
// Blanks, tabs and line feeds are passed over anywhere ("1 2" -> 12); results beyond the
// range of a double become the largest finite double of that sign.
double Val(std::string_view s);
// Val cut toward zero to a whole number held to the 32-bit range ("9e9" -> 2147483647, NaN 0),
// for texts that name a picture, a tile or a count.
int32_t ValInt(std::string_view s);
// Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
long long Nearest(double x);
// Floor, the game's Int.
long long IntFloor(double x);
// Conversion of a text to a whole number the way the game's CInt does: Nearest(Val(s)),
// nothing when the text does not start with a number.
std::optional<long long> CIntStrict(std::string_view s);
// A whole number written with at least two digits, zero-padded (7 -> "07", 42 -> "42");
// numbers outside 0..99 are written in full ("100", "-3").
std::string TwoDigits(int value);

// The text with its ASCII letters in lower case; other bytes, UTF-8 and GBK ones included, kept.
std::string AsciiLowered(std::string_view text);

// An ASCII control byte (below 0x20, or DEL); the bytes of a UTF-8 character never are one.
inline bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7F; }
// True when the text holds a control byte anywhere.
bool HasControlCharacter(std::string_view utf8);

}  // namespace platform
