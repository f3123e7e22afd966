#include "saves/options_file.h"

#include <cstddef>

#include "core/game.h"
#include "platform/fields.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "saves/options_panel.h"

namespace realm {
namespace {

constexpr std::string_view kOptionsFile = "\\Config.cfg";

bool IsBoxValueText(std::string_view s) { return s == "0" || s == "1" || s == "2"; }

// The values the boxes are designed with, as if read from a file.
OptionsFileValues DesignedValues() {
  OptionsFileValues v;
  Options designed;
  for (int i = 0; i < kOptionBoxCount; ++i) v.box[i] = std::to_string(designed.BoxValue[i]);
  return v;
}

}  // namespace

std::optional<OptionsFileValues> ParseOptionsFile(std::string_view bytes) {
  const std::string text = platform::GbkToUtf8(bytes);
  platform::FieldReader reader(text);
  OptionsFileValues v;
  std::string field;
  for (int i = 0; i < kOptionBoxCount; ++i) {
    if (!reader.Next(field)) return std::nullopt;
    v.box[i] = platform::Trim(field);
    if (!IsBoxValueText(v.box[i])) return std::nullopt;
  }
  if (!reader.Next(field)) return std::nullopt;
  std::optional<long long> kept = platform::CIntStrict(platform::Trim(field));
  if (!kept) return std::nullopt;
  v.kept = *kept;
  return v;
}

std::string FormatOptionsFile(const Options& options) {
  std::string line;
  for (int value : options.BoxValue) line += std::to_string(value) + ",";
  line += std::to_string(options.Kept) + "\r\n";
  return platform::Utf8ToGbk(line);
}

void ReadOptions(Game& game) {
  std::string bytes;
  std::optional<OptionsFileValues> read;
  if (platform::ReadWholeFile(game.Path(kOptionsFile), bytes)) read = ParseOptionsFile(bytes);
  const OptionsFileValues values = read ? *read : DesignedValues();
  if (read) game.options.Kept = values.kept;

  for (int i = 0; i < kOptionBoxCount; ++i)
    OptionFlag(game.options, static_cast<OptionBox>(i)) = values.box[i] != "0";
  PlaceMinimapBox(game, game.options.ShowMinimap);
  for (int i = 0; i < kOptionBoxCount; ++i)
    SetOptionBoxValue(game, static_cast<OptionBox>(i),
                      static_cast<int>(platform::Val(values.box[i])));
}

bool WriteOptions(Game& game) {
  return platform::WriteFileAtomic(game.Path(kOptionsFile), FormatOptionsFile(game.options));
}

}  // namespace realm
