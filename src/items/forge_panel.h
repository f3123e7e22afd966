#pragma once
// The smith `PwUP`: the preview `IwUP` of the picked bag item, the requirements
// text `LwUP`, and the buttons `Command21` "武器升级" and `Command13` "放弃".
#include "core/item_record.h"

namespace realm {

struct Game;

// Builds `PwUP` with its controls on `Form1`, hidden (once; nothing without a
// toolkit).
void BuildForgePanel(Game& game);

// A bag item was picked: `LwUP` shows what forging it needs.
void ShowForgeRequirements(Game& game, const ItemRecord& item);

// `Command21`: one forging attempt on the picked bag weapon. Without one,
// `LwUP` asks for a weapon; at level 9 it says the weapon is done; without the
// ore or the fee it says so and nothing is taken. Otherwise ore and fee are
// taken and the chance drawn: success raises the weapon a level, failure
// destroys it. Either way the game is saved at once.
void ForgeSelectedWeapon(Game& game);

}  // namespace realm
