#include "platform/text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/saturating.h"

namespace platform {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte length of the UTF-8 character at `i`; a byte that does not start a well-formed
// sequence is one character on its own.
size_t CharLengthAt(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t len = 1;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 1;
  }
  if (i + len > s.size()) return 1;
  if (b(i + 1) < lo || b(i + 1) > hi) return 1;
  for (size_t k = 2; k < len; ++k) {
    if (!IsContinuation(b(i + k))) return 1;
  }
  return len;
}

// Byte offsets where each character starts, plus the total size at the end.
std::vector<size_t> CharStarts(std::string_view s) {
  std::vector<size_t> starts;
  starts.reserve(s.size() + 1);
  for (size_t i = 0; i < s.size(); i += CharLengthAt(s, i)) starts.push_back(i);
  starts.push_back(s.size());
  return starts;
}

// Byte offset of character `index` (0-based), clamped to the end.
size_t ByteOffsetOfChar(std::string_view s, int index) {
  size_t i = 0;
  for (int n = 0; n < index && i < s.size(); ++n) i += CharLengthAt(s, i);
  return i;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

#ifdef _WIN32
// The system's own code page 936 tables (Windows has no iconv).
constexpr UINT kGbkCodePage = 936;

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The code point of the well-formed UTF-8 character of `len` bytes at `i`.
char32_t DecodeUtf8(std::string_view s, size_t i, size_t len) {
  const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
  if (len == 1) return b(0);
  char32_t cp = b(0) & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (b(k) & 0x3F);
  return cp;
}

// The code page 936 character of `n` bytes at `p`; nothing when the code page does not map them
// to exactly one character.
std::optional<wchar_t> GbkChar(const char* p, int n) {
  wchar_t w[2];
  if (MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, p, n, w, 2) != 1) return std::nullopt;
  return w[0];
}
#else
// Owns one iconv descriptor for the length of a conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as possible; returns false when it stopped at an input byte it cannot
  // take (the input then points at it).
  bool Run(const char*& in, size_t& in_left, std::string& out) {
    char buf[1024];
    while (in_left > 0) {
      char* dst = buf;
      size_t dst_left = sizeof buf;
      char* src = const_cast<char*>(in);
      const size_t rc = iconv(cd_, &src, &in_left, &dst, &dst_left);
      in = src;
      out.append(buf, static_cast<size_t>(dst - buf));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// Converts `in`; at every byte the converter cannot take, `skip` says how many bytes to drop
// and `substitute` is written instead.
template <typename Skip>
std::string ConvertTotal(const char* to, const char* from, std::string_view in, std::string_view substitute,
                         Skip skip) {
  if (IsAscii(in)) return std::string(in);
  Converter conv(to, from);
  std::string out;
  out.reserve(in.size() * 3 / 2);
  if (!conv.ok()) {
    // No converter on this machine: keep ASCII, replace the rest.
    for (size_t i = 0; i < in.size();) {
      const size_t n = skip(in, i);
      if (static_cast<unsigned char>(in[i]) < 0x80) {
        out.push_back(in[i]);
      } else {
        out.append(substitute);
      }
      i += n;
    }
    return out;
  }
  const char* p = in.data();
  size_t left = in.size();
  while (!conv.Run(p, left, out)) {
    const size_t offset = static_cast<size_t>(p - in.data());
    const size_t n = std::min(skip(in, offset), left);
    out.append(substitute);
    p += n;
    left -= n;
  }
  return out;
}

#endif

struct NumberScan {
  double value = 0;
  bool has_digits = false;  // at least one mantissa digit was read
};

bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Leading-number scan: blanks, tabs and line feeds are passed over anywhere in the number.
NumberScan ScanNumber(std::string_view s) {
  std::string mantissa;  // digits and at most one '.', without sign
  bool negative = false;
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < s.size() && IsValBlank(s[i])) ++i;
  };
  skip_blanks();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  bool seen_point = false;
  int int_digits = 0;     // significant digits before the point
  int leading_zeros = 0;  // zeros after the point before the first significant digit
  bool seen_nonzero = false;
  NumberScan result;
  for (;; ++i) {
    skip_blanks();
    if (i >= s.size()) break;
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      result.has_digits = true;
      if (c != '0') seen_nonzero = true;
      if (!seen_point && seen_nonzero) ++int_digits;
      if (seen_point && !seen_nonzero) ++leading_zeros;
      mantissa.push_back(c);
    } else if (c == '.' && !seen_point) {
      seen_point = true;
      mantissa.push_back(c);
    } else {
      break;
    }
  }
  if (!result.has_digits) return result;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    auto skip_blanks_j = [&] {
      while (j < s.size() && IsValBlank(s[j])) ++j;
    };
    skip_blanks_j();
    bool exp_negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exp_negative = s[j] == '-';
      ++j;
    }
    for (;; ++j) {
      skip_blanks_j();
      if (j >= s.size() || s[j] < '0' || s[j] > '9') break;
      if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
    }
    if (exp_negative) exponent = -exponent;
  }
  std::string text = mantissa;
  if (exponent != 0) text += "e" + std::to_string(exponent);
  double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the rough decimal magnitude.
    const long long magnitude = (int_digits > 0 ? int_digits : -leading_zeros) + exponent;
    v = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (ec != std::errc()) {
    v = 0;
  }
  result.value = negative ? -v : v;
  return result;
}

long long ClampToLongLong(double x) {
  if (std::isnan(x)) return 0;
  constexpr double kMax = 9223372036854775807.0;  // rounds to 2^63
  if (x >= kMax) return std::numeric_limits<long long>::max();
  if (x <= -kMax) return std::numeric_limits<long long>::min();
  return static_cast<long long>(x);
}

}  // namespace

int CharCount(std::string_view utf8) {
  int n = 0;
  for (size_t i = 0; i < utf8.size(); i += CharLengthAt(utf8, i)) ++n;
  return n;
}

std::string Left(std::string_view utf8, int n) {
  if (n <= 0) return {};
  return std::string(utf8.substr(0, ByteOffsetOfChar(utf8, n)));
}

std::string Right(std::string_view utf8, int n) {
  if (n <= 0) return {};
  const int count = CharCount(utf8);
  if (n >= count) return std::string(utf8);
  return std::string(utf8.substr(ByteOffsetOfChar(utf8, count - n)));
}

std::string Mid(std::string_view utf8, int start, int n) {
  if (start < 1) start = 1;
  const size_t from = ByteOffsetOfChar(utf8, start - 1);
  const std::string_view rest = utf8.substr(from);
  if (n < 0) return std::string(rest);
  return std::string(rest.substr(0, ByteOffsetOfChar(rest, n)));
}

int InStr(std::string_view hay, std::string_view needle, int start) {
  if (start < 1) start = 1;
  const std::vector<size_t> starts = CharStarts(hay);
  const int count = static_cast<int>(starts.size()) - 1;
  if (hay.empty() || start > count) return 0;
  if (needle.empty()) return start;
  for (int k = start - 1; k < count; ++k) {
    if (hay.substr(starts[static_cast<size_t>(k)]).starts_with(needle)) return k + 1;
  }
  return 0;
}

std::string Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

#ifdef _WIN32
std::string GbkToUtf8(std::string_view gbk) {
  if (IsAscii(gbk)) return std::string(gbk);
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  for (size_t i = 0; i < gbk.size();) {
    if (static_cast<unsigned char>(gbk[i]) < 0x80) {
      out.push_back(gbk[i++]);
      continue;
    }
    // A lead byte with its trail byte, else the byte alone; a bad byte is dropped alone, so a
    // broken lead byte cannot swallow the ASCII after it.
    std::optional<wchar_t> c;
    if (i + 1 < gbk.size()) c = GbkChar(gbk.data() + i, 2);
    if (c) {
      i += 2;
    } else {
      c = GbkChar(gbk.data() + i, 1);
      ++i;
    }
    if (c) {
      AppendUtf8(out, static_cast<char32_t>(*c));
    } else {
      out.append(kReplacement);
    }
  }
  return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t len = CharLengthAt(utf8, i);
    const char32_t cp = DecodeUtf8(utf8, i, len);
    i += len;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // A character GBK lacks (or a malformed byte) becomes one '?'. Code page 936 holds only
    // characters of the basic plane.
    char bytes[8];
    BOOL defaulted = FALSE;
    const wchar_t w = static_cast<wchar_t>(cp);
    const int n = (len == 1 || cp > 0xFFFF) ? 0
                                            : WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, &w, 1, bytes,
                                                                  sizeof bytes, nullptr, &defaulted);
    if (n <= 0 || defaulted) {
      out.push_back('?');
    } else {
      out.append(bytes, static_cast<size_t>(n));
    }
  }
  return out;
}
#else
std::string GbkToUtf8(std::string_view gbk) {
  // A bad byte is dropped alone, so a broken lead byte cannot swallow the ASCII after it.
  return ConvertTotal("UTF-8", "GBK", gbk, kReplacement, [](std::string_view, size_t) { return size_t{1}; });
}

std::string Utf8ToGbk(std::string_view utf8) {
  // A character GBK lacks (or a malformed byte) is skipped whole and becomes one '?'.
  return ConvertTotal("GBK", "UTF-8", utf8, "?", [](std::string_view s, size_t i) { return CharLengthAt(s, i); });
}

#endif

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = CharLengthAt(s, i);
    if (len == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
    i += len;
  }
  return true;
}

std::string RepairedText(std::string_view s) {
  if (IsUtf8(s)) return std::string(s);
  std::string text = GbkToUtf8(s);
  for (size_t at; (at = text.find(kReplacement)) != std::string::npos;) text.erase(at, kReplacement.size());
  return text;
}

int GbkByteLength(std::string_view utf8) { return static_cast<int>(Utf8ToGbk(utf8).size()); }

double Val(std::string_view s) { return ScanNumber(s).value; }

long long Nearest(double x) {
  if (std::isnan(x)) return 0;
  const double f = std::floor(x);
  const double diff = x - f;
  double r = f;
  if (diff > 0.5) {
    r = f + 1;
  } else if (diff == 0.5) {
    r = std::fmod(f, 2.0) == 0 ? f : f + 1;
  }
  return ClampToLongLong(r);
}

int32_t ValInt(std::string_view s) { return TruncateToInt32(Val(s)); }

long long IntFloor(double x) { return ClampToLongLong(std::floor(x)); }

std::optional<long long> CIntStrict(std::string_view s) {
  const NumberScan scan = ScanNumber(s);
  if (!scan.has_digits) return std::nullopt;
  return Nearest(scan.value);
}

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (value >= 0 && value < 10) text.insert(0, "0");
  return text;
}

std::string AsciiLowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool HasControlCharacter(std::string_view utf8) {
  for (unsigned char c : utf8)
    if (IsControlByte(c)) return true;
  return false;
}

}  // namespace platform
