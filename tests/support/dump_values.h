#pragma once
// Reading values out of the JSON dumps realm-scenario writes, without a JSON library: the dumps
// are the program's own, one key per line.
#include <string>

namespace testsupport {

// The value written after the first `"key": `: a number up to the end of its line, a string
// with its quotes, or a whole object or array. Empty when the key is not there.
std::string DumpValue(const std::string& dump, const std::string& key);

// The whole number written after the first `"key": `; -1 when the key is absent or holds no number.
long long DumpNumber(const std::string& dump, const std::string& key);

}  // namespace testsupport
