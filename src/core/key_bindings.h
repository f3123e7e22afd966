#pragma once
// The keyboard's actions and the keys the player chose for them. Quitting (Esc, F12), the
// game-master panel (Home), Enter and the modifier keys keep their places and take no action.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/window.h"

namespace realm {

enum class KeyAction : uint8_t {
  WalkUp,
  WalkDown,
  WalkLeft,
  WalkRight,
  FollowMouse,  // R: the hero follows the mouse as if its left button were held
  Bag,
  Character,
  Skills,
  SystemPanel,
  Belt1,
  Belt2,
  Belt3,
  Belt4,
  Belt5,
  Belt6,
  Skill1,
  Skill2,
  Skill3,
  Skill4,
  Skill5,
  Skill6,
  Skill7,
  Skill8,
  Screenshot,
  FullScreen,
  Count  // number of actions; not an action
};
inline constexpr int kKeyActionCount = static_cast<int>(KeyAction::Count);

struct KeyBindings {
  // The key of each action, by KeyAction; the defaults until the player changes one.
  std::array<platform::Key, kKeyActionCount> keys = DefaultKeys();

  // The last write of the file failed; the player has been told once.
  bool WriteFailed = false;
  // The action whose key the panel waits for (Count: none).
  KeyAction Waiting = KeyAction::Count;

  static std::array<platform::Key, kKeyActionCount> DefaultKeys();
  platform::Key KeyOf(KeyAction action) const { return keys[static_cast<size_t>(action)]; }
  // The action bound to `key`; nullopt for a key without one.
  std::optional<KeyAction> ActionOf(platform::Key key) const;
};

// What the panel calls an action ("向上走", "腰带 1"), and the word the file uses ("WalkUp").
std::string_view KeyActionCaption(KeyAction action);
std::string_view KeyActionWord(KeyAction action);
// The action a file word names; nullopt for an unknown word.
std::optional<KeyAction> KeyActionFromWord(std::string_view word);

// Whether a key may be given an action: not the fixed keys (Esc, F12, Home, Enter, Shift,
// Control, Alt), not Key::None.
bool BindableKey(platform::Key key);

// Why a rebinding was refused.
enum class RebindRefusal : uint8_t { None, FixedKey, InUse };
struct RebindResult {
  RebindRefusal refusal = RebindRefusal::None;
  KeyAction holder = KeyAction::Count;  // InUse: the action that has the key
};
// Gives `action` the key `key` unless the key is fixed or another action has it (then nothing
// changes). Giving an action its own key again is no change and no refusal.
RebindResult Rebind(KeyBindings& bindings, KeyAction action, platform::Key key);

}  // namespace realm
