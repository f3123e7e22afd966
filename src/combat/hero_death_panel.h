#pragma once
// The death panel `PDead` over the game screen with its three choices `Label11`, `Label17`
// and `Label18`.
namespace realm {

struct Game;

// Makes (once) the hidden panel `PDead` on `Form1` with its three underlined yellow labels
// hooked to the three choices. Nothing without the toolkit or `Form1`.
void BuildDeathPanel(Game& game);

// Shows `PDead` in front, `Label11` only when `revive_here`; nothing when it was never built.
void ShowDeathPanel(Game& game, bool revive_here);

// Hides `PDead` when it exists.
void HideDeathPanel(Game& game);

}  // namespace realm
