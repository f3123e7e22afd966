#pragma once
// The key-bindings file "\Keys.cfg" beside the options file: one line "Word=Key" per action in
// the panel's order ("WalkUp=W", "Belt1=1", "Screenshot=F9"), each ended by CR LF.
#include <string>
#include <string_view>

#include "core/key_bindings.h"

namespace realm {

struct Game;

// The bindings a file's bytes give. An action the file leaves out keeps its default key. Any
// other fault makes the whole file count as broken and gives the defaults: a line that is not
// "Word=Key" (blanks around either side and empty lines are allowed), an unknown word or key
// name, a fixed key, an action named twice, one key for two actions, more than 64 KiB.
// `broken`, when given, says whether that happened.
KeyBindings ParseKeyBindings(std::string_view bytes, bool* broken = nullptr);

// The file's text for `bindings`.
std::string FormatKeyBindings(const KeyBindings& bindings);

// Reads the program folder's file into the game; a missing or broken file gives the defaults.
void ReadKeyBindings(Game& game);

// Replaces the file with the game's bindings; when that fails the player is told once (in red),
// and the bindings still hold for this run.
void WriteKeyBindings(Game& game);

}  // namespace realm
