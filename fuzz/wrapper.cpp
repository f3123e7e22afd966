// Feeds arbitrary bytes to the file wrapper, in memory and as a file, and opens what comes
// out of an unwrapped file as the monster database, the way the game start reads it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "items/file_wrapper.h"
#include "items/monster_table.h"
#include "platform/db.h"
#include "platform/paths.h"

namespace {

// One scratch folder for the whole run.
const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "realm-fuzz-wrapper-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(pattern.data()) != nullptr ? pattern : "");
  }();
  return folder;
}

// Replacing without the flushes to disk: the run is about the bytes, not about durability.
// A fresh file, since truncating or renaming over one makes some file systems flush.
bool ReplaceQuickly(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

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
  if (Scratch().empty()) return 0;

  const std::filesystem::path file = Scratch() / "21.dat";
  if (!ReplaceQuickly(file, bytes)) return 0;
  const realm::WrapResult result = realm::UnwrapFile(file, &ReplaceQuickly);
  if (!result.ok || result.changed != realm::IsWrapped(bytes)) __builtin_trap();
  std::string after;
  if (!platform::ReadWholeFile(file, after) || after != realm::UnwrapBytes(bytes)) __builtin_trap();

  // Whatever the file holds, reading it as the monster database gives kinds or an error.
  // Opening costs far more than the rest; texts without the database title fail it at once,
  // so only inputs that carry the title are opened.
  constexpr std::string_view kTitle{"SQLite format 3\0", 16};
  if (after.substr(0, kTitle.size()) != kTitle) return 0;
  auto db = platform::Database::Open(file);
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
