/*
 * Looks values up in dump text by searching for the quoted key, without parsing the whole.
 * DumpValue cuts out the raw text and DumpNumber converts it, so a nested value is reached by
 * searching again inside an earlier result.
 */
#include "support/dump_values.h"

#include <cstdlib>

namespace testsupport {

// The first match wins at whatever depth, so a key that repeats needs its enclosing object cut out
// first.
std::string DumpValue(const std::string& dump, const std::string& key) {
  const std::string marker = "\"" + key + "\": ";
  const size_t at = dump.find(marker);
  if (at == std::string::npos) return {};
  const size_t start = at + marker.size();
  if (start >= dump.size()) return {};
  if (dump[start] == '"') {
    const size_t end = dump.find('"', start + 1);
    return end == std::string::npos ? std::string() : dump.substr(start, end - start + 1);
  }
  if (dump[start] != '{' && dump[start] != '[') {
    const size_t end = dump.find_first_of(",\n", start);
    return dump.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  // Brackets inside strings don't count, and a backslash skips the character after it. For {"a":
  // [1]} the depth goes 1, 2, 1, 0 and the cut ends there.
  int depth = 0;
  bool in_string = false;
  for (size_t i = start; i < dump.size(); ++i) {
    const char c = dump[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return dump.substr(start, i - start + 1);
    }
  }
  return {};
}

long long DumpNumber(const std::string& dump, const std::string& key) {
  const std::string value = DumpValue(dump, key);
  if (value.empty() || value.front() == '"' || value.front() == '{' || value.front() == '[') return -1;
  return std::atoll(value.c_str());
}

}  // namespace testsupport
