// Feeds arbitrary bytes to the file wrapper and opens what it unwraps in memory as the monster
// database, the way the game start reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/file_wrapper.h"
#include "items/monster_table.h"
#include "items/wrapped_database.h"

namespace {

void CheckBytes(std::string_view bytes) {
  const std::string header(realm::WrapHeader());
  const bool wrapped = realm::IsWrapped(bytes);
  const std::string unwrapped = realm::UnwrapBytes(bytes);
  const std::string rewrapped = realm::WrapBytes(bytes);
  if (wrapped) {
    if (unwrapped != bytes.substr(realm::kWrapHeaderSize)) __builtin_trap();
    if (rewrapped != bytes) __builtin_trap();  // wrapping twice adds one header
  } else {
    if (unwrapped != bytes) __builtin_trap();  // not wrapped: left byte for byte
    if (rewrapped != header + std::string(bytes)) __builtin_trap();
    if (realm::UnwrapBytes(rewrapped) != bytes) __builtin_trap();
  }
  if (!realm::IsWrapped(rewrapped)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckBytes(bytes);

  // Whatever the bytes hold, reading them in memory as the monster database gives kinds or an
  // error. Opening costs far more than the rest; texts without the database title fail it at
  // once, so only inputs that carry the title are opened.
  constexpr std::string_view kTitle{"SQLite format 3\0", 16};
  if (realm::UnwrapBytes(bytes).substr(0, kTitle.size()) != kTitle) return 0;
  auto db = realm::OpenDatabaseBytes(bytes, "21.dat", true);
  if (db) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
      auto kinds = realm::ReadMonsterKinds(*db, realm::MonsterTableName(difficulty), difficulty == 2);
      if (kinds) {
        for (const auto& kind : *kinds) {
          if (kind.DropCount < 0 || kind.DropCount > realm::kMaxDrops) __builtin_trap();
        }
      }
    }
  }
  return 0;
}
