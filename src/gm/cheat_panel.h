#pragma once
// The game-master panel `Pzb` behind the Home key, and the hidden command box `GameCommand`.
namespace realm {

struct Game;

// The warning shown the first time cheat mode is switched on, and its title.
inline constexpr const char* kCheatNotice =
    "您将打开作弊模式，开启作弊模式并保存游戏后，您的帐号将不能用于交易，而且将丧失一些显示效果。";
inline constexpr const char* kCheatNoticeTitle = "作弊开启";

// Builds `Pzb` (hidden) with its lists, initial texts and handlers, and the hidden text box
// `GameCommand`, on `Form1`. Once: nothing when `Pzb` exists, there is no toolkit or no `Form1`.
void BuildCheatPanel(Game& game);

// Home: the first time for the loaded character, the notice (OK only), then CheatAccount is
// set and the mark M20 becomes "作弊"; then `Pzb` is shown when hidden and hidden when shown.
// Nothing happens while no character is loaded (an empty ID), so the main menu marks nobody.
void ToggleCheatPanel(Game& game);

// Whether the player is typing into one of the shown panel's fields (`Citem`, `Cchange`, `Tcc`,
// `Cmap`); the main window's keys then stay out of the way, so typed digits use no belt item.
bool CheatFieldFocused(Game& game);

}  // namespace realm
