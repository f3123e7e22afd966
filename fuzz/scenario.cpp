// Feeds arbitrary bytes to the scenario reader as a file that may include itself, a fixed
// piece and files that are not there: it gives steps or a message naming a file and a line,
// never both; every step it gives is one the runner knows, and includes are resolved away.
// The bytes also go to the dump path reader, as a path line and a JSON text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "expect.h"
#include "scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const scenario::ReadFile read = [&](const std::filesystem::path& p) -> std::optional<std::string> {
    if (p.filename() == "main.txt" || p.filename() == "self.txt") return bytes;
    if (p.filename() == "piece.txt") return std::string("turns 5\nkey Enter\nexpect hero.Level >= 1\n");
    return std::nullopt;
  };
  std::string error;
  const std::vector<scenario::Step> steps = scenario::ParseScenario(bytes, "fuzz/main.txt", read, &error);
  if (!error.empty()) {
    if (!steps.empty() || error.find(" line ") == std::string::npos) __builtin_trap();
  }
  for (const scenario::Step& step : steps) {
    if (step.verb == "include" || step.line < 1 || step.file.empty()) __builtin_trap();
    if (step.verb == "expect" &&
        (step.args.size() != 3 || !scenario::IsComparison(step.args[1]) || !scenario::IsDumpPath(step.args[0])))
      __builtin_trap();
  }
  const size_t cut = bytes.find('\n');
  if (cut != std::string::npos) {
    const std::optional<std::string> value =
        scenario::DumpAt(std::string_view(bytes).substr(cut + 1), bytes.substr(0, cut));
    if (value) {
      std::string why;
      scenario::Holds(*value, "<=", "3", &why);
    }
  }
  return 0;
}
