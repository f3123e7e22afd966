// Feeds arbitrary bytes to the options file parser: every value is kept or left out on its own,
// and what is kept is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "saves/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const realm::OptionsFileValues v = realm::ParseOptionsFile(bytes);
  realm::Options options;
  for (int i = 0; i < realm::kOptionBoxCount; ++i) {
    const std::string& box = v.box[i];
    if (!box.empty() && box != "0" && box != "1" && box != "2") __builtin_trap();
    if (!box.empty()) options.BoxValue[static_cast<size_t>(i)] = box[0] - '0';
  }
  if (v.kept) options.Kept = *v.kept;
  const realm::OptionsFileValues back = realm::ParseOptionsFile(realm::FormatOptionsFile(options));
  for (int i = 0; i < realm::kOptionBoxCount; ++i) {
    if (back.box[i] != std::to_string(options.BoxValue[static_cast<size_t>(i)])) __builtin_trap();
  }
  if (back.kept != options.Kept) __builtin_trap();
  return 0;
}
