#pragma once
// Making a new character from the main menu: checking the name and class, then a save file
// from the template with the class's starting values and the starting clothes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/db.h"

namespace realm {

struct Game;

// The refusal message for a new character, in the order the checks run; nothing when the
// character may be made. A name that cannot be a file name, or is not whole in code page 936,
// counts as not Chinese; a name already in `IdList` or on disk (in any letter case) exists.
std::optional<std::string> CreationRefusal(Game& game, std::string_view name, std::string_view zhiye);

// Writes "\Save\" + name + ".xjs" from the template "\date\Sk.dat": one `Save1` row with the
// starting values of `zhiye` and the account mark "专家" (expert) or "普通", and 120 `Save2`
// rows, slot 5 holding "布衣". The file appears whole or not at all. Errors: no template, a
// file of that name (in any letter case) already there, anything that fails while writing.
platform::DbStatus CreateCharacterFile(const Game& game, std::string_view name, std::string_view zhiye, bool expert);

// `Command1` "登记": the key sound, the checks with their message box, the file, the list.
void OnCreateCharacter(Game& game);

}  // namespace realm
