/*
 * Looks up one value in a JSON state dump by a dotted path and compares texts or whole numbers.
 * DumpAt walks the text with a single index that the helpers move forward: for each path segment
 * it enters an object or array, skips values until the key or position fits, and stops in front of
 * the match. No tree is built, and the text after the wanted value is not examined. Holds can then
 * compare the text found with the wanted one.
 */
#include "expect.h"

#include <charconv>
#include <vector>

namespace scenario {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

void SkipBlanks(std::string_view s, size_t& i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
}

// Deep enough for any dump; deeper text is refused rather than followed.
constexpr int kMaxDepth = 64;

// Reads a quoted string at s[i] into `out` (escapes undone, \u kept as the code unit's UTF-8
// for the ASCII range the writer escapes). False when it does not end.
bool ReadString(std::string_view s, size_t& i, std::string* out) {
  if (i >= s.size() || s[i] != '"') return false;
  for (++i; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      // Leaves i just past the closing quote, where callers go on to look for ':' or ','.
      ++i;
      return true;
    }
    if (c == '\\') {
      if (++i >= s.size()) return false;
      switch (s[i]) {
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (i + 4 >= s.size() ||
              std::from_chars(s.data() + i + 1, s.data() + i + 5, code, 16).ptr != s.data() + i + 5)
            return false;
          // Stops on the last digit; the loop's own ++i then moves past it.
          i += 4;
          c = code < 0x80 ? static_cast<char>(code) : '?';
          break;
        }
        default: c = s[i];
      }
    }
    if (out) out->push_back(c);
  }
  return false;
}

// Moves past the value at s[i]; false when it is not a whole value.
bool SkipValue(std::string_view s, size_t& i, int depth) {
  SkipBlanks(s, i);
  if (i >= s.size() || depth > kMaxDepth) return false;
  const char c = s[i];
  if (c == '"') return ReadString(s, i, nullptr);
  if (c == '{' || c == '[') {
    const char close = c == '{' ? '}' : ']';
    ++i;
    SkipBlanks(s, i);
    // An empty container ends here, because the loop below demands a value first.
    if (i < s.size() && s[i] == close) return ++i, true;
    for (;;) {
      if (c == '{') {
        SkipBlanks(s, i);
        if (!ReadString(s, i, nullptr)) return false;
        SkipBlanks(s, i);
        if (i >= s.size() || s[i] != ':') return false;
        ++i;
      }
      if (!SkipValue(s, i, depth + 1)) return false;
      SkipBlanks(s, i);
      if (i >= s.size()) return false;
      if (s[i] == close) return ++i, true;
      if (s[i] != ',') return false;
      ++i;
    }
  }
  // A number, flag or null: everything up to a blank, comma or closing bracket, with its spelling
  // unchecked.
  const size_t start = i;
  while (i < s.size() && !IsBlank(s[i]) && s[i] != ',' && s[i] != '}' && s[i] != ']') ++i;
  // Nothing consumed means no value, as in "[1,]", where the bracket follows the comma.
  return i > start;
}

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // Runs one step past the end so that the last segment is added too. "a..b" gives "a", "" and
  // "b", and an empty path gives one empty segment; IsDumpPath refuses both.
  for (size_t i = 0; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '.') {
      out.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

std::optional<long long> WholeNumber(const std::string& text) {
  long long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // Refuses trailing text such as "12a" or "1.5", and numbers too large for long long.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

}  // namespace

bool IsComparison(std::string_view op) {
  return op == "=" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "has";
}

bool IsDumpPath(std::string_view path) {
  for (std::string_view segment : Segments(path))
    if (segment.empty()) return false;
  return true;
}

std::optional<std::string> DumpAt(std::string_view json, std::string_view path) {
  if (!IsDumpPath(path)) return std::nullopt;
  size_t i = 0;
  for (std::string_view segment : Segments(path)) {
    SkipBlanks(json, i);
    if (i >= json.size() || (json[i] != '{' && json[i] != '[')) return std::nullopt;
    const bool object = json[i] == '{';
    const char close = object ? '}' : ']';
    ++i;
    bool found = false;
    for (long long index = 0; !found; ++index) {
      SkipBlanks(json, i);
      if (i >= json.size() || json[i] == close) return std::nullopt;
      if (object) {
        std::string key;
        if (!ReadString(json, i, &key)) return std::nullopt;
        SkipBlanks(json, i);
        if (i >= json.size() || json[i] != ':') return std::nullopt;
        ++i;
        found = key == segment;
      } else {
        // Positions count from 0 and are compared as text, so "1" means the second element and
        // "01" matches none.
        found = std::to_string(index) == segment;
      }
      // i now stands before the matching value, where the next segment or the final read
      // continues.
      if (found) break;
      if (!SkipValue(json, i, 1)) return std::nullopt;
      SkipBlanks(json, i);
      if (i >= json.size() || (json[i] != ',' && json[i] != close)) return std::nullopt;
      if (json[i] == ',') ++i;
    }
  }
  SkipBlanks(json, i);
  const size_t start = i;
  // The quotes are dropped, so the string "5" and the number 5 give the same text.
  if (i < json.size() && json[i] == '"') {
    std::string text;
    if (!ReadString(json, i, &text)) return std::nullopt;
    return text;
  }
  if (!SkipValue(json, i, 0)) return std::nullopt;
  return std::string(json.substr(start, i - start));
}

// `why` may be null, and it stays untouched when a valid comparison is merely false.
bool Holds(const std::string& actual, std::string_view op, const std::string& wanted, std::string* why) {
  if (op == "=") return actual == wanted;
  if (op == "!=") return actual != wanted;
  if (op == "has") return actual.find(wanted) != std::string::npos;
  const std::optional<long long> a = WholeNumber(actual), w = WholeNumber(wanted);
  if (!a || !w) {
    if (why) *why = "'" + std::string(op) + "' compares whole numbers";
    return false;
  }
  if (op == "<") return *a < *w;
  if (op == "<=") return *a <= *w;
  if (op == ">") return *a > *w;
  if (op == ">=") return *a >= *w;
  if (why) *why = "unknown comparison '" + std::string(op) + "'";
  return false;
}

}  // namespace scenario
