#pragma once
// The NPC dialog panel `Pspt` (text `LSay`, answer buttons `Lb(1)`..`Lb(6)`, "关闭" `Lquit`),
// talking to an NPC and finding the NPC under a click.
#include <optional>
#include <string>
#include <string_view>

#include "script/npc_talk.h"

namespace realm {

struct Game;

// Builds `Pspt` and its controls on `Form1`, hidden (once; later calls do nothing). Without a
// window toolkit or before `Form1` exists nothing is built and the other dialog functions
// below only change the script state.
void BuildDialogPanel(Game& game);
// Makes `Pspt` visible (building it first when needed).
void ShowDialogPanel(Game& game);
// Empties `LSay` and the six button captions (the buttons disappear).
void ClearDialog(Game& game);
// Appends one text line and CR LF to `LSay`.
void AppendDialogText(Game& game, std::string_view line);
// Caption of button `n` (1..6; others ignored); an empty caption hides the button.
void SetDialogButton(Game& game, int n, std::string_view caption);
// The dialog text as shown (empty without the panel).
std::string DialogText(Game& game);

// The answer button `Lb(n)` (1..6): the key sound, the shop preview cleared, the jump to the
// button's target label.
void ClickDialogButton(Game& game, int n);

// The NPC code under a click on screen cell (col, row): the marker of that grid cell or of the
// one just below it, without its last four characters; nothing when neither is an NPC.
std::optional<std::string> NpcCodeUnderClick(const Game& game, int col, int row);

}  // namespace realm
