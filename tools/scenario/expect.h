#pragma once
// `expect PATH OP VALUE`: a value of the state dump compared with what the scenario states.
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// True for the comparisons an expect step may use: = != < <= > >= and `has` (the value's text
// holds VALUE).
bool IsComparison(std::string_view op);

// A dotted path into the dump: keys of objects and indices of arrays ("hero.Items.1.Name").
bool IsDumpPath(std::string_view path);

// The value at `path` in the JSON text `json`: a string without its quotes (escapes undone),
// a number, flag or null as written, an object or array as its whole text. nullopt when the
// path leads nowhere or the text is not JSON.
std::optional<std::string> DumpAt(std::string_view json, std::string_view path);

// Whether `actual` stands in relation `op` to `wanted`. The order comparisons need whole
// numbers on both sides; `why` says so when they are not.
bool Holds(const std::string& actual, std::string_view op, const std::string& wanted, std::string* why);

}  // namespace scenario
