#pragma once
// The character panel `Psx` on the side panel `Psys2`: level, experience, points, money, the
// four ranges, the maxima, dodge and accuracy grades, weight, and the four "+" labels.
namespace platform {
class Control;
}

namespace realm {

struct Game;

// Creates `Psx` with its labels inside `psys2` (once; later calls do nothing) and hooks the
// "+" labels to SpendLevelPoint. Needs the game's Ui.
void BuildCharacterPanel(Game& game, platform::Control& psys2);

// Rewrites every label of the character panel and the skill panel's icons, key labels and
// tree lines from the hero's record. Controls that do not exist (no Ui, panel not built) are
// skipped.
void RefreshCharacterPanel(Game& game);

}  // namespace realm
