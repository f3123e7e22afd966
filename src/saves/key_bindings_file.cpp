/*
 * Converts the key bindings between the game and their text file. Reading starts from the
 * defaults, lets each line override one action, and accepts the result only as a whole. Writing
 * goes through FormatKeyBindings, which puts out a line for each action, and replaces the file in
 * one step.
 */
#include "saves/key_bindings_file.h"

#include <array>

#include "core/screen_messages.h"
#include "core/game.h"
#include "platform/paths.h"

namespace realm {
namespace {

constexpr std::string_view kKeysFile = "\\Keys.cfg";
constexpr size_t kMaxFileBytes = 64 * 1024;

// A '\r' is dropped only at the end, which lets lines split at '\n' come from CR LF files.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads the lines into `out`; false at the first fault.
bool ParseLines(std::string_view bytes, KeyBindings& out) {
  std::array<bool, kKeyActionCount> named{};
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    const std::string_view line = Trimmed(bytes.substr(0, end));
    // A last line without '\n' gives npos: substr then takes the whole rest, and removing all of
    // it ends the loop.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    const std::optional<KeyAction> action = KeyActionFromWord(Trimmed(line.substr(0, equals)));
    const platform::Key key = platform::KeyFromName(Trimmed(line.substr(equals + 1)));
    if (!action || !BindableKey(key)) return false;
    const auto i = static_cast<size_t>(*action);
    if (named[i]) return false;
    named[i] = true;
    out.keys[i] = key;
  }
  // Every key once: a key left at its default may now clash with one the file moved onto it.
  for (int a = 0; a < kKeyActionCount; ++a)
    for (int b = a + 1; b < kKeyActionCount; ++b)
      if (out.keys[static_cast<size_t>(a)] == out.keys[static_cast<size_t>(b)]) return false;
  return true;
}

}  // namespace

KeyBindings ParseKeyBindings(std::string_view bytes, bool* broken) {
  // Lines are parsed into this copy, so a fault halfway, after some keys were already changed,
  // costs nothing: the copy is dropped for fresh defaults.
  KeyBindings read;
  const bool ok = bytes.size() <= kMaxFileBytes && ParseLines(bytes, read);
  if (broken) *broken = !ok;
  return ok ? read : KeyBindings{};
}

std::string FormatKeyBindings(const KeyBindings& bindings) {
  std::string text;
  for (int i = 0; i < kKeyActionCount; ++i) {
    const auto action = static_cast<KeyAction>(i);
    text.append(KeyActionWord(action)).append("=").append(platform::KeyName(bindings.KeyOf(action))).append("\r\n");
  }
  return text;
}

void ReadKeyBindings(Game& game) {
  std::string bytes;
  // The whole struct is replaced, so `Waiting` and `WriteFailed` start over along with the keys.
  game.keys = platform::ReadWholeFile(game.Path(kKeysFile), bytes) ? ParseKeyBindings(bytes) : KeyBindings{};
}

void WriteKeyBindings(Game& game) {
  if (platform::WriteFileAtomic(game.Path(kKeysFile), FormatKeyBindings(game.keys))) return;
  // The flag is not cleared by a later successful write, so a second failure stays silent too.
  if (!game.keys.WriteFailed) PostMessage(game, "按键设置无法保存：Keys.cfg 无法写入", 255, 0, 0);
  game.keys.WriteFailed = true;
}

}  // namespace realm
