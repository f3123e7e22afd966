#pragma once
// The system panel `Psys1` of a running game: resume, save, help, quit and the key bindings,
// with the option boxes; and the bottom bar's button `SysB1` that opens and closes it.
#include <string>

#include "platform/program_launch.h"

namespace realm {

struct Game;

// The help page beside the program.
inline constexpr const char* kHelpPage = "\\Help\\help.htm";

// Makes (once) the hidden panel `Psys1` on `Form1` with `Label2` "继续游戏", `Label4` "游戏存档",
// `Label3` "游戏帮助", `Label1` "放弃退出", `Label5` "按键设置" and the eight option boxes, and the button `SysB1` on
// the bottom bar `PBkDown1` (made when missing). Needs the toolkit.
void BuildSystemPanel(Game& game);

// `SysB1`: closes the panel and resumes when it is shown or the hero is dead; else opens it
// and pauses.
void OnSystemButton(Game& game);

// `Label2` "继续游戏": hides the panel and resumes.
void OnResume(Game& game);
// `Label5` "按键设置": the system panel gives way to the key-bindings panel.
void OnKeyBindingsEntry(Game& game);
// `Label4` "游戏存档": hides the panel, saves, resumes.
void OnSaveEntry(Game& game);
// `Label3` "游戏帮助": opens the help page with `opener` (the path as its one argument, no shell)
// and shows its text in the game's own help panel, which stays readable where no browser opens.
void OnHelpEntry(Game& game, const std::string& opener = platform::kDocumentOpener);
// `Label1` "放弃退出": ends the program without saving.
void OnQuitEntry(Game& game);

}  // namespace realm
