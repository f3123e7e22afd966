#pragma once
// The skill panel `Pmc` on the side panel: the 15 skill icons `McI`(k) with their key labels
// `Lsp`(k), the unspent points `LspPoint`, the tree lines, the learning question `Psplyn`, the
// key bar `Pf` with `F`(1..8), the descriptions in `PItemInf`, and the chosen-skill icon `Qmc`
// on the bottom bar.
#include <string>

#include "core/player_character.h"

namespace realm {

struct Game;

// What the panel remembers between clicks.
struct SkillPanelState {
  int LearnSkill = 0;    // skill of the open learning question
  int PendingSkill = 0;  // skill whose key is being chosen on the key bar
};

// Builds `Pmc` inside `Psys2` (hidden), `Qmc` on the bottom bar and the shared `PItemInf`, and
// hooks their handlers. Once: nothing when `Pmc` exists already or there is no toolkit, no
// `Psys2` or no `Form1`.
void BuildSkillPanel(Game& game);

// Mouse down on `McI`(k): while the hero has no monster shape and no question is open, resets
// the key bar's pictures and remembers k; left: opens the question when k can be learned;
// right on a learned skill: a passive one posts "被动技能，无须快捷键！", an active one waits
// for its key on the shown `Pf`. A left press refreshes the panel.
void OnSkillIconDown(Game& game, SkillPanelState& state, int k, bool left_button);

// "是": learns the next level of the remembered skill (no second check of the points), with
// its extra effect, the level flash, the panel refreshed and the question hidden.
void LearnRememberedSkill(Game& game, SkillPanelState& state);

// Mouse up on `F`(key): releases every key picture, unbinds F<key> from every skill, binds it
// to the pending skill, hides `Pf` and refreshes the panel. `key` outside 1..8 does nothing.
void BindPendingSkill(Game& game, SkillPanelState& state, int key);

// The two description lines of skill k for the hero (`ItemInf`(1), `ItemInf`(2)); both "???"
// for 炼尸咒 before it is taught. Empty lines for k outside 1..15.
struct SkillDescription {
  std::string Line1, Line2;
};
SkillDescription DescribeSkill(const PlayerCharacter& hero, int k);

// Mouse move over `McI`(k): shows `PItemInf` at top 280 px (4200 twips) with DescribeSkill.
void ShowSkillDescription(Game& game, int k);

}  // namespace realm
