#include "saves/save_file.h"

#include "core/game.h"
#include "platform/text.h"

namespace realm {

namespace {
constexpr int kMaxNameCharacters = 4;

bool IsRefusedByte(unsigned char c) {
  if (platform::IsControlByte(c)) return true;
  switch (c) {
    case '/':
    case '\\':
    case '"':
    case '\'':
    case '`':
    case ':':
    case '*':
    case '?':
    case '<':
    case '>':
    case '|': return true;
    default: return false;
  }
}
}  // namespace

bool IsSafeCharacterName(std::string_view name) {
  if (name.empty() || platform::CharCount(name) > kMaxNameCharacters) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  bool only_dots = true;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsRefusedByte(c)) return false;
    if (c != '.') only_dots = false;
  }
  // Typographic quotes are quotes too, and the full-width solidus reads like a separator.
  for (std::string_view bad : {"“", "”", "‘", "’", "／", "＼"}) {
    if (name.find(bad) != std::string_view::npos) return false;
  }
  if (only_dots) return false;
  // Saves, lists and the trade wire carry names in code page 936: a name must survive it.
  return platform::GbkToUtf8(platform::Utf8ToGbk(name)) == name;
}

std::filesystem::path SaveFilePath(const Game& game, std::string_view name) {
  if (!IsSafeCharacterName(name)) return {};
  return game.Path(std::string(kSaveFolder) + "\\" + std::string(name) + std::string(kSaveExtension));
}

std::filesystem::path SaveFolderPath(const Game& game) { return game.Path(kSaveFolder); }

}  // namespace realm
