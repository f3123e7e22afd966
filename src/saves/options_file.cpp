/*
 * Moves the options between the file's one line of text and the game. ParseOptionsFile and
 * FormatOptionsFile only convert, while ReadOptions and WriteOptions touch the disk and the game
 * state. Reading can lead to writing, since a box value that changes at the start goes through the
 * panel's change path, which saves the file again.
 */
#include "saves/options_file.h"

#include <cstddef>

#include "core/screen_messages.h"
#include "core/game.h"
#include "platform/fields.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "saves/options_panel.h"

namespace realm {
namespace {

constexpr std::string_view kOptionsFile = "\\Config.cfg";

bool IsBoxValueText(std::string_view s) { return s == "0" || s == "1" || s == "2"; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

OptionsFileValues ParseOptionsFile(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  const std::string text = platform::GbkToUtf8(bytes);
  platform::FieldReader reader(text);
  OptionsFileValues v;
  std::string field;
  for (int i = 0; i < kOptionBoxCount; ++i) {
    // A line that ends early leaves the remaining boxes empty and the ninth value unset, and the
    // caller fills the gaps.
    if (!reader.Next(field)) return v;
    const std::string value = platform::Trim(field);
    if (IsBoxValueText(value)) v.box[i] = value;
  }
  if (reader.Next(field)) v.kept = platform::CIntStrict(platform::Trim(field));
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
  OptionsFileValues values;
  if (platform::ReadWholeFile(game.Path(kOptionsFile), bytes)) values = ParseOptionsFile(bytes);
  // Must come before the box values are set: a changed box rewrites the file, which would then
  // hold the old ninth value.
  if (values.kept) game.options.Kept = *values.kept;
  const Options designed;
  for (int i = 0; i < kOptionBoxCount; ++i) {
    if (values.box[i].empty()) values.box[i] = std::to_string(designed.BoxValue[static_cast<size_t>(i)]);
  }

  // Flags are set directly because SetOptionBoxValue returns early for an unchanged value and
  // would leave its flag alone. All are set before the first box can trigger a rewrite or a sound.
  for (int i = 0; i < kOptionBoxCount; ++i) OptionFlag(game.options, static_cast<OptionBox>(i)) = values.box[i] != "0";
  PlaceMinimapBox(game, game.options.ShowMinimap);
  for (int i = 0; i < kOptionBoxCount; ++i)
    SetOptionBoxValue(game, static_cast<OptionBox>(i), platform::ValInt(values.box[i]));
}

bool WriteOptions(Game& game) {
  const bool written = platform::WriteFileAtomic(game.Path(kOptionsFile), FormatOptionsFile(game.options));
  // WriteFailed still holds the previous attempt's result here, so a message appears only when a
  // success, or no attempt, came before.
  if (!written && !game.options.WriteFailed) PostMessage(game, "设置无法保存：Config.cfg 无法写入", 255, 0, 0);
  game.options.WriteFailed = !written;
  return written;
}

}  // namespace realm
