#pragma once
// The main menu `MainMeun` on `Form1`: the character list, a new character's name, class and
// expert mark, the five buttons and the class description `Phelp`.
#include <string>
#include <string_view>

namespace realm {

struct Game;

// The description `Phelp` shows for a class; empty for any other text.
std::string ClassDescription(std::string_view zhiye);

// Makes (once) the hidden panel `MainMeun` with `IdList`, `ID` (4 characters), `Cb` ("战士",
// "道士", "法师"; text "选择"), `Lzj` "专家模式", `Command1` "登记", `Command2` "故事继续",
// `Command3` "自废武功", `Command4` "江湖买卖" (the trade's character check), `Command16`
// "暂隐江湖" and the hidden `Phelp` with `HelpText`. Needs the toolkit and `Form1`.
void BuildMainMenu(Game& game);

// `Command2` "故事继续" and a double click on an `IdList` line: loads the selected character;
// without a selection it says "请先选择角色".
void OnContinue(Game& game);

// `Command3` "自废武功": the key sound, then for a selected line the question
// "确实要废掉 [name] 这位大侠的武功吗？（删除存档）"; OK deletes the save and the line.
void OnDeleteCharacter(Game& game);

// `Cb` chosen: shows `Phelp`, with the class's description when it is one of the three.
void OnClassChosen(Game& game);

}  // namespace realm
