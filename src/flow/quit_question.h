#pragma once
// The quit question of the window's close box, Esc, F12 and the main menu's "暂隐江湖".

namespace realm {

struct Game;

// Asks "确实要退出游戏吗？". Before a game runs, while the hero lies dead and while a main map
// loads, the answers are OK, which shuts down, and Cancel. In play they are "存档并退出" (saves
// as the system panel's "游戏存档" does, then shuts down; a save that fails keeps the game
// running with its message shown), "直接退出" (shuts down without saving) and "取消". Cancel
// leaves everything as it was.
void AskQuit(Game& game);

}  // namespace realm
