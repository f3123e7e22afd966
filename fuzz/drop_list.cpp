// Feeds arbitrary bytes to the drop-list splitter, and each name it finds to the gold-name
// reader, as a monster's drops reach item creation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drop_list.h"
#include "items/gold.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const realm::DropList list = realm::ParseDropList(text);
  if (list.DropCount < 0 || list.DropCount > realm::kMaxDrops) __builtin_trap();

  size_t used = 0;
  for (int k = 0; k < realm::kMaxDrops; ++k) {
    const std::string& odds = list.DropOdds[static_cast<size_t>(k)];
    const std::string& name = list.DropNames[static_cast<size_t>(k)];
    if (k >= list.DropCount) {
      if (!odds.empty() || !name.empty()) __builtin_trap();  // unused entries stay empty
      continue;
    }
    // Each entry is a piece of the text: odds, slash, name, closing blank.
    const std::string entry = odds + "/" + name + " ";
    if (text.find(entry) == std::string_view::npos) __builtin_trap();
    if (odds.find_first_of(" /") != std::string::npos || name.find(' ') != std::string::npos) __builtin_trap();
    used += entry.size();
    if (realm::IsGoldName(name) && realm::GoldAmountInName(name) < 0) __builtin_trap();
  }
  if (used > size) __builtin_trap();
  return 0;
}
