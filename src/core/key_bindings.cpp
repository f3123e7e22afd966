/*
 * Ties each action to its default key, its word in the file and its caption through one table, and
 * changes the player's keys under the rule that no two actions share one. Rebind asks BindableKey
 * and ActionOf before it writes, so a refused change leaves the bindings as they were.
 */
#include "core/key_bindings.h"

namespace realm {
namespace {

using platform::Key;

// Rows are found by position, so a new action needs its row at the same place as in the enum. A
// forgotten row would shift the later ones and leave the last with an empty word and caption.
struct ActionRow {
  Key key;
  std::string_view word;
  std::string_view caption;
};

// By KeyAction.
constexpr ActionRow kActions[kKeyActionCount] = {
    {Key::W, "WalkUp", "向上走"},
    {Key::S, "WalkDown", "向下走"},
    {Key::A, "WalkLeft", "向左走"},
    {Key::D, "WalkRight", "向右走"},
    {Key::R, "FollowMouse", "跟随鼠标跑动"},
    {Key::I, "Bag", "背包"},
    {Key::U, "Character", "人物"},
    {Key::O, "Skills", "技能"},
    {Key::P, "SystemPanel", "系统菜单"},
    {Key::D1, "Belt1", "腰带 1"},
    {Key::D2, "Belt2", "腰带 2"},
    {Key::D3, "Belt3", "腰带 3"},
    {Key::D4, "Belt4", "腰带 4"},
    {Key::D5, "Belt5", "腰带 5"},
    {Key::D6, "Belt6", "腰带 6"},
    {Key::F1, "Skill1", "技能键 1"},
    {Key::F2, "Skill2", "技能键 2"},
    {Key::F3, "Skill3", "技能键 3"},
    {Key::F4, "Skill4", "技能键 4"},
    {Key::F5, "Skill5", "技能键 5"},
    {Key::F6, "Skill6", "技能键 6"},
    {Key::F7, "Skill7", "技能键 7"},
    {Key::F8, "Skill8", "技能键 8"},
    {Key::F9, "Screenshot", "截图"},
    {Key::F11, "FullScreen", "全屏切换"},
};

const ActionRow& Row(KeyAction action) {
  const auto i = static_cast<size_t>(action);
  // Count or a larger value falls back to the first row instead of reading past the table.
  return kActions[i < static_cast<size_t>(kKeyActionCount) ? i : 0];
}

}  // namespace

std::array<Key, kKeyActionCount> KeyBindings::DefaultKeys() {
  std::array<Key, kKeyActionCount> keys{};
  for (int i = 0; i < kKeyActionCount; ++i) keys[static_cast<size_t>(i)] = kActions[i].key;
  return keys;
}

std::optional<KeyAction> KeyBindings::ActionOf(Key key) const {
  // Without this test, an action whose stored key is None would be reported as bound to it.
  if (key == Key::None) return std::nullopt;
  for (int i = 0; i < kKeyActionCount; ++i)
    if (keys[static_cast<size_t>(i)] == key) return static_cast<KeyAction>(i);
  return std::nullopt;
}

std::string_view KeyActionCaption(KeyAction action) { return Row(action).caption; }
std::string_view KeyActionWord(KeyAction action) { return Row(action).word; }

std::optional<KeyAction> KeyActionFromWord(std::string_view word) {
  for (int i = 0; i < kKeyActionCount; ++i)
    if (kActions[i].word == word) return static_cast<KeyAction>(i);
  return std::nullopt;
}

bool BindableKey(Key key) {
  switch (key) {
    case Key::None:
    case Key::Escape:
    case Key::F12:
    case Key::Home:
    case Key::Enter:
    case Key::Shift:
    case Key::Control:
    case Key::Alt:
    case Key::Count: return false;
    default: return true;
  }
}

RebindResult Rebind(KeyBindings& bindings, KeyAction action, Key key) {
  if (!BindableKey(key)) return {RebindRefusal::FixedKey, KeyAction::Count};
  if (const std::optional<KeyAction> holder = bindings.ActionOf(key); holder && *holder != action)
    return {RebindRefusal::InUse, *holder};
  bindings.keys[static_cast<size_t>(action)] = key;
  return {};
}

}  // namespace realm
