// Formatting of reported problems.
#include "problems.h"

namespace worldgen {

std::string FormatProblem(const Problem& p) {
  std::string out = p.file;
  if (p.line > 0) out += ":" + std::to_string(p.line);
  out += ": " + p.message;
  return out;
}

}  // namespace worldgen
