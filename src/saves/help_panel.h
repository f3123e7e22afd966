#pragma once
// The game's own help panel `PgameHelp`: the help page's text inside the game, for a player
// whose desktop shows no browser when "游戏帮助" opens the page, and the page's place on disk.
namespace realm {

struct Game;

// Makes (once) the hidden panel on `Form1`: the title "游戏帮助", the read-only text box
// `TgameHelp`, the label `LhelpFile` naming the page's file and the button `CgameHelp` "关闭".
// Needs the toolkit.
void BuildHelpPanel(Game& game);

// Fills the panel from the help page beside the program ("找不到帮助页面" with the path when it
// cannot be read) and shows it in the system panel's place; "关闭" gives that place back.
void ShowHelpPanel(Game& game);

}  // namespace realm
