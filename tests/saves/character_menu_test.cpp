// The main menu: list lines, new characters with every refusal, deleting, the way into a trade,
// class descriptions.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "saves/character_list.h"
#include "saves/load_game.h"
#include "flow/main_menu.h"
#include "saves/save_columns.h"
#include "saves_fixture.h"

namespace {

using realm::CharacterListLine;
using realm::CharacterSummary;
using savestest::SaveWorld;

// One list line: the name, level and date that vary, and the exact text expected. Class and mode
// are the same in every row and are filled in by the test.
struct LineCase {
  const char* id;
  int level;
  const char* date;
  const char* expected;
};

// Widths count bytes of the Chinese code page, two for each Chinese character, not the bytes of
// this source. 张三 takes 4, five blanks bring it to 9, and one more separates it from the class, so
// six blanks appear in the expected text. A missing date is replaced by blanks for its 19
// characters.
TEST(CharacterListLine, PadsTheNameToNineBytesTheLevelToTwoCharactersAndAMissingDateToItsWidth) {
  const char* kDate = "2000-01-01 00:00:00";
  const LineCase cases[] = {
      {"张三", 7, kDate, "张三      战士 等级：7  2000-01-01 00:00:00 普通"},       // 4 bytes: five blanks
      {"张三丰兄", 12, kDate, "张三丰兄  战士 等级：12 2000-01-01 00:00:00 普通"},  // 8 bytes: one blank
      {"张三丰", 120, kDate, "张三丰    战士 等级：120 2000-01-01 00:00:00 普通"},  // 3 digits: no padding
      {"ab", 1, kDate, "ab        战士 等级：1  2000-01-01 00:00:00 普通"},         // Latin letters count 1 each
      // Never saved: blanks where the date would be, so the mark stays in its column.
      {"张三", 1, "", "张三      战士 等级：1                      普通"},
  };
  for (const LineCase& c : cases) {
    CharacterSummary s{c.id, "战士", c.level, c.date, "普通", {}};
    EXPECT_EQ(CharacterListLine(s), c.expected) << c.id << " " << c.date;
  }
}

// The menu gets the chosen character's name back from the text of its line, so formatting and
// parsing must match. "a b" shows that the name cannot simply be cut at the first blank, and 张三丰兄,
// 8 bytes long, leaves the least padding of these names.
TEST(CharacterListLine, GivesBackTheNameOfEveryLine) {
  for (const char* id : {"张三", "张三丰兄", "ab", "a b"}) {
    CharacterSummary s{id, "道士", 3, "", "专家", {}};
    EXPECT_EQ(realm::NameFromListLine(CharacterListLine(s)), id);
  }
}

// One attempt at a new character: the name typed, the class text as it stands in the box, and the
// message expected.
struct RefusalCase {
  const char* name;
  const char* zhiye;
  const char* message;  // nullptr: accepted
};

// The function returns the message of a refusal, or nothing when the character may be made. Only
// one message comes back even when several things are wrong, so the order of the checks matters:
// "abc" with an unknown class reports the name.
TEST(CharacterCreation, RefusesWithTheMessageOfTheFirstFailedCheck) {
  SaveWorld w;
  ASSERT_EQ(w.error(), "");
  // This character must exist for the duplicate row below. That row uses another class to show
  // that the name alone decides.
  w.Create("老王");
  realm::ListCharacters(w.game);
  const RefusalCase cases[] = {
      {"", "战士", "角色名称不能为空！"},
      {"abc", "战士", "角色名只能用中文"},  // odd byte length
      {"ab", "战士", nullptr},
      {"张三", "法师", nullptr},
      {"a/", "战士", "角色名只能用中文"},  // a path separator
      {"..", "战士", "角色名只能用中文"},  // only dots
      {"....", "战士", "角色名只能用中文"},
      {"a\"", "战士", "角色名只能用中文"},  // quotes
      {"'a", "战士", "角色名只能用中文"},
      {"a\\", "战士", "角色名只能用中文"},
      {"a\t", "战士", "角色名只能用中文"},  // a control character
      {"a*", "战士", "角色名只能用中文"},
      {" a", "战士", "角色名只能用中文"},    // blanks at the ends do not survive the list
      {"😀😀", "战士", "角色名只能用中文"},    // code page 936 has no such character
      {"老王", "法师", "这个角色已经存在"},  // same name, other class
      {"张三", "", "请选择一个职业"},
      {"张三", "选择", "请选择一个职业"},
      {"张三", "剑客", "请选择一个职业"},   // typed by hand
      {"abc", "剑客", "角色名只能用中文"},  // the name is checked before the class
  };
  for (const RefusalCase& c : cases) {
    auto refusal = realm::CreationRefusal(w.game, c.name, c.zhiye);
    if (c.message == nullptr) {
      EXPECT_FALSE(refusal) << c.name << " / " << c.zhiye << ": " << refusal.value_or("");
    } else {
      // An accepted name turns into "(accepted)", so a refusal that failed to come shows up
      // clearly in the test output.
      EXPECT_EQ(refusal.value_or("(accepted)"), c.message) << c.name << " / " << c.zhiye;
    }
  }
}

// On a file system that tells upper from lower case, AB would get a file of its own beside ab, so
// the comparison cannot be left to the file system. Both the check and the writing function have
// to refuse.
TEST(CharacterCreation, ANameDifferingOnlyInLetterCaseIsTheSameCharacter) {
  SaveWorld w;
  w.Create("ab");
  EXPECT_EQ(realm::CreationRefusal(w.game, "AB", "战士").value_or(""), "这个角色已经存在");
  // CreateCharacterFile returns an error, so a true value here means failure. It is called
  // directly, without the menu's check before it.
  EXPECT_TRUE(realm::CreateCharacterFile(w.game, "AB", "战士", false)) << "the file of ab must not be replaced";
}

// The whole path through the controls: the name, the class and the Lzj choice are set first, since
// the Command1 click acts on what they hold at that moment. The new line is left unselected, so
// the player still has to choose a character before continuing.
TEST(CharacterCreation, TheMenuMakesTheCharacterAndListsItUnselected) {
  SaveWorld w;
  // The sound is written under the name that the last check looks for among the files played.
  ASSERT_TRUE(testsupport::WriteTestWave(w.game.Path("\\Sound\\按键1.wav")));
  ASSERT_TRUE(w.h.ui->Type("ID", "张三"));
  ASSERT_TRUE(w.h.ui->Choose("Cb", std::string_view("道士")));
  ASSERT_TRUE(w.h.ui->Click("Lzj"));
  ASSERT_TRUE(w.h.ui->Click("Command1"));
  EXPECT_EQ(w.Boxes().size(), 0u) << w.LastBox();
  platform::Control& list = w.Get("IdList");
  ASSERT_EQ(list.ListCount(), 1);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.ItemText(0), "张三      道士 等级：1                      专家");  // never saved: no date
  EXPECT_TRUE(std::filesystem::exists(w.SaveFile("张三")));
  ASSERT_FALSE(w.h.audio->WavsPlayed().empty());
  EXPECT_EQ(w.h.audio->WavsPlayed().front().filename().string(), "按键1.wav");
}

// A refused character must leave no trace: the box appears, but no save file is written and the
// list stays empty.
TEST(CharacterCreation, ARefusalShowsItsBoxAndMakesNothing) {
  SaveWorld w;
  ASSERT_TRUE(w.h.ui->Type("ID", "abc"));
  ASSERT_TRUE(w.h.ui->Choose("Cb", std::string_view("战士")));
  ASSERT_TRUE(w.h.ui->Click("Command1"));
  EXPECT_EQ(w.LastBox(), "角色名只能用中文");
  EXPECT_FALSE(std::filesystem::exists(w.SaveFile("abc")));
  EXPECT_EQ(w.Get("IdList").ListCount(), 0);
}

TEST(CharacterCreation, WritesTheClassStartingValuesAndTheClothes) {
  SaveWorld w;
  w.Create("法爷", "法师", true);
  // The values are read back from the save file and not from the running game, so the test covers
  // what was really written.
  auto read = realm::ReadSaveFile(w.SaveFile("法爷"), "法爷");
  ASSERT_TRUE(read) << read.error().message;
  const realm::PlayerCharacter& h = read->hero;
  EXPECT_EQ(h.ID, "法爷");
  EXPECT_EQ(h.ZhiYe, "法师");
  EXPECT_EQ(read->MainMap, 1);
  EXPECT_EQ(read->SubMap, 1);
  EXPECT_EQ(h.X, 13);
  EXPECT_EQ(h.Y, 13);
  EXPECT_EQ(h.GoMain, 1);
  EXPECT_EQ(h.GoSub, 1);
  EXPECT_EQ(h.GoX, 13);
  EXPECT_EQ(h.GoY, 13);
  EXPECT_EQ(h.HP, 25);
  EXPECT_EQ(h.HpMax, 25);
  EXPECT_EQ(h.Mp, 40);
  EXPECT_EQ(h.McMax, 3);
  EXPECT_EQ(h.Heavy, 25);
  EXPECT_EQ(h.Acc, 5);
  EXPECT_EQ(h.DcSpeed, 5);
  EXPECT_EQ(h.Level, 1);
  EXPECT_EQ(h.Ex, 1);
  EXPECT_EQ(h.LevelPoint, 1);
  EXPECT_EQ(h.SpPoint, 1);
  EXPECT_EQ(h.Money, 50);
  EXPECT_EQ(read->Facing, 3);
  // The third argument of Create was true, and this is where that choice ends up in the save.
  EXPECT_EQ(h.M[20], "专家");
  EXPECT_EQ(h.M[1], "??0");
  for (int i = 1; i <= realm::kEventFlagCount; ++i) EXPECT_EQ(h.EventFlags[i], 0) << i;
  // Fields not set here keep their defaults. Whole records are compared, so an unexpected value in
  // any other field of the clothes fails as well.
  realm::ItemRecord clothes;
  clothes.Name = "布衣";
  clothes.Type = 12;
  clothes.Type2 = "衣";
  clothes.Pic1 = 32;
  clothes.Pic2 = 1;
  clothes.DfMax = 1;
  clothes.Weight = 3;
  clothes.Money = 65;
  // Slots count from 1. Every slot is compared, not just number 5, so an item that strayed into
  // another slot is found too.
  for (int slot = 1; slot <= realm::kItemSlotCount; ++slot) {
    EXPECT_EQ(h.Items[slot], slot == 5 ? clothes : realm::ItemRecord{}) << "slot " << slot;
  }
}

// Rows of the template itself (an empty ID) fill their slots in every new character: the demo
// world's template puts potions on the belt. The clothes slot keeps its 布衣.
TEST(CharacterCreation, TheTemplatesOwnItemRowsFillTheirSlots) {
  SaveWorld w;
  realm::ItemRecord potion;
  potion.Name = "金创药小";
  potion.Type = 1;
  potion.Type2 = "药";
  potion.Pic1 = 15;
  potion.Hp = 20;
  potion.Weight = 1;
  potion.Money = 5;
  // The coat copies the potion and changes only name and type. It is type 12, like the 布衣, and
  // aims at the same slot.
  realm::ItemRecord coat = potion;
  coat.Name = "轻型盔甲";
  coat.Type = 12;
  // Slots 11 and 12 are free in a new character, while slot 5 clashes with the clothes. The
  // template has to be replaced before the characters are made, as they take their rows from it.
  ASSERT_EQ(worldgen::WriteSaveTemplate(w.game.Path("\\date\\Sk.dat"), {{11, potion}, {12, potion}, {5, coat}}),
            std::nullopt);
  // Two characters are made in turn to show that the template's rows are copied and not used up by
  // the first one.
  for (const char* name : {"甲", "乙"}) {
    SCOPED_TRACE(name);
    w.Create(name, "战士", false);
    auto read = realm::ReadSaveFile(w.SaveFile(name), name);
    ASSERT_TRUE(read) << read.error().message;
    const realm::PlayerCharacter& h = read->hero;
    EXPECT_EQ(h.Items[11], potion);
    EXPECT_EQ(h.Items[12], potion);
    EXPECT_EQ(h.Items[5].Name, "布衣");
    // A sample of the other slots, among them 10 and 13, the direct neighbours of the filled ones,
    // where an index off by one would show.
    for (int slot : {1, 10, 13, 21, 56, 61, 120}) EXPECT_TRUE(h.Items[slot].IsEmpty()) << "slot " << slot;
  }
}

// Tested on two levels: the writing function reports an error and leaves no file behind, and the
// menu handler turns that error into a box that names the template.
TEST(CharacterCreation, WithoutTemplateNothingIsMade) {
  SaveWorld w;
  std::filesystem::remove(w.game.Path("\\date\\Sk.dat"));
  EXPECT_TRUE(realm::CreateCharacterFile(w.game, "张三", "战士", false));
  EXPECT_FALSE(std::filesystem::exists(w.SaveFile("张三")));
  w.Get("ID").text = "张三";
  w.Get("Cb").text = "战士";
  realm::OnCreateCharacter(w.game);
  EXPECT_EQ(w.LastBox(), "无法建立存档文件：存档模板date\\Sk.dat缺失或损坏");
  EXPECT_NE(w.game.log().Lines().back().find("Sk.dat"), std::string::npos);
}

TEST(CharacterCreation, AFolderThatCannotBeWrittenIsNamedAsSuch) {
  SaveWorld w;
  w.Get("ID").text = "张三";
  w.Get("Cb").text = "战士";
  // In the child no file can grow (EFBIG), as in a folder the player cannot write, also for root.
  const pid_t child = ::fork();
  // The limit is set in a child process because it holds for the whole process, and an ordinary
  // user cannot raise the hard limit again. In the test runner itself it would break every later
  // test that writes a file.
  if (child == 0) {
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error code that the game can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    realm::OnCreateCharacter(w.game);
    // The exit code tells the parent which check failed: 1 for the box, 2 for the log. _exit also
    // skips destructors and exit handlers, so the child does not clean up the folder that the
    // parent still uses.
    if (w.LastBox() != "无法建立存档文件：存档文件夹无法写入") ::_exit(1);
    if (w.game.log().Lines().back().find("File too large") == std::string::npos) ::_exit(2);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal fails here too, because WIFEXITED is false for it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
}

// The same selection is used for both answers: Cancel must leave the file and the list as they
// were, and Ok must remove both the file and its line.
TEST(CharacterDeletion, AsksThenDeletesOnOkOnly) {
  SaveWorld w;
  w.Create("张三");
  w.Create("李四");
  realm::ListCharacters(w.game);
  platform::Control& list = w.Get("IdList");
  ASSERT_EQ(list.ListCount(), 2);
  ASSERT_TRUE(w.h.ui->Choose("IdList", 1));
  // The name is taken from the line itself, so the test does not depend on the order in which the
  // two characters are listed.
  const std::string name = realm::NameFromListLine(list.ItemText(1));

  // The fixture gives this answer to the boxes that follow, so it has to be set before the click
  // that opens the question.
  w.answer = platform::MsgResult::Cancel;
  ASSERT_TRUE(w.h.ui->Click("Command3"));
  EXPECT_EQ(w.LastBox(), "确实要废掉 [" + name + "] 这位大侠的武功吗？（删除存档）");
  EXPECT_TRUE(std::filesystem::exists(w.SaveFile(name)));
  EXPECT_EQ(list.ListCount(), 2);

  w.answer = platform::MsgResult::Ok;
  ASSERT_TRUE(w.h.ui->Click("Command3"));
  EXPECT_FALSE(std::filesystem::exists(w.SaveFile(name)));
  ASSERT_EQ(list.ListCount(), 1);
  // Exactly one line is left, and it has to belong to the other character.
  EXPECT_NE(realm::NameFromListLine(list.ItemText(0)), name);
}

TEST(CharacterDeletion, WithoutSelectionNothingIsAsked) {
  SaveWorld w;
  w.Create("张三");
  realm::ListCharacters(w.game);
  // The number of boxes is compared with the one before the click, so boxes shown earlier do not
  // matter.
  const size_t boxes = w.Boxes().size();
  ASSERT_TRUE(w.h.ui->Click("Command3"));
  EXPECT_EQ(w.Boxes().size(), boxes);
  EXPECT_TRUE(std::filesystem::exists(w.SaveFile("张三")));
}

// 故事继续 without a chosen line says so; a double click on a line continues that character.
TEST(ContinueButton, AsksForAChoiceAndADoubleClickOnALineContinuesIt) {
  SaveWorld w;
  w.Create("张三");
  w.Create("李四");
  realm::ListCharacters(w.game);
  ASSERT_TRUE(w.h.ui->Click("Command2"));
  EXPECT_EQ(w.LastBox(), "请先选择角色");
  EXPECT_TRUE(w.Get("MainMeun").visible);

  // A double click below the last line picks nothing and starts nothing.
  platform::Control& list = w.Get("IdList");
  const platform::Rect r = list.ScreenRect();
  // A double click as the window reports it: press and release with click count 1, then the same
  // with count 2. Nothing happens until the queued events are dispatched at the end.
  const auto double_click = [&](int y) {
    w.h.window->PushMouseDown(r.left + 20, y, platform::MouseButton::Left, 1);
    w.h.window->PushMouseUp(r.left + 20, y);
    w.h.window->PushMouseDown(r.left + 20, y, platform::MouseButton::Left, 2);
    w.h.window->PushMouseUp(r.left + 20, y);
    w.h.ui->DispatchEvents();
  };
  double_click(r.bottom - 4);
  EXPECT_TRUE(w.Get("MainMeun").visible);
  EXPECT_FALSE(w.Get("PLevel").visible);

  // One line height plus a few pixels below the top of the list falls inside the second line,
  // which has index 1.
  const int second_line = r.top + 2 + w.h.gfx->LineHeight() + 4;
  double_click(second_line);
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_FALSE(w.Get("MainMeun").visible);
  EXPECT_TRUE(w.Get("PLevel").visible);
  // The hero now in the game must be the one named on the clicked line, which shows that the right
  // save was loaded and not just that the panels changed.
  EXPECT_EQ(w.game.hero.ID, realm::NameFromListLine(list.ItemText(1)));
}

TEST(TradeButton, ChecksTheChosenCharacterThenOpensTheTradeSetup) {
  SaveWorld w;
  w.Create("张三");
  realm::ListCharacters(w.game);
  // The panel is looked up anew on each call, and a panel that cannot be found counts as not
  // shown.
  auto setup_shown = [&w] {
    const platform::Control* pnet = w.h.ui->Find("Form1.Pnet");
    return pnet != nullptr && pnet->visible;
  };
  ASSERT_TRUE(w.h.ui->Click("Form1.Command4"));
  EXPECT_EQ(w.LastBox(), "请选择一个交易帐号");
  EXPECT_FALSE(setup_shown());

  ASSERT_TRUE(w.h.ui->Choose("IdList", 0));
  // With a character chosen, the same button must open the setup without any further box.
  const size_t boxes = w.Boxes().size();
  ASSERT_TRUE(w.h.ui->Click("Form1.Command4"));
  EXPECT_EQ(w.Boxes().size(), boxes);
  EXPECT_TRUE(setup_shown());
}

TEST(CharacterList, ListsEverySaveFileAndEndsTheProgramOnABadOne) {
  SaveWorld w;
  w.Create("张三");
  w.Create("ab");
  realm::ListCharacters(w.game);
  EXPECT_EQ(w.Get("IdList").ListCount(), 2);
  // Scratch files of an interrupted save are not saves.
  testsupport::WriteTestFile(w.game.Path("\\Save\\ab.xjs.saving"), "half");
  realm::ListCharacters(w.game);
  EXPECT_EQ(w.Get("IdList").ListCount(), 2);

  // The capital extension still counts as a save, so this file is opened and found unreadable. It
  // comes last because the listing then asks the game to shut down.
  testsupport::WriteTestFile(w.game.Path("\\Save\\坏.XJS"), "this is no database at all");
  realm::ListCharacters(w.game);
  EXPECT_TRUE(w.game.world.ShutdownRequested);
  EXPECT_EQ(w.LastBox(), "无法识别的存档文件！请将它移出存档文件夹！");
}

TEST(ClassChoice, ShowsTheClassDescriptionAndMouseOverTheListHidesIt) {
  SaveWorld w;
  w.Get("MainMeun").visible = true;
  ASSERT_TRUE(w.h.ui->Choose("Cb", std::string_view("法师")));
  EXPECT_TRUE(w.Get("Phelp").visible);
  EXPECT_EQ(w.Get("HelpText").text, realm::ClassDescription("法师"));
  // Comparing with ClassDescription alone would also pass if both texts were empty or wrong in the
  // same way, so a phrase from the real description is checked as well.
  EXPECT_NE(w.Get("HelpText").text.find("适合高级玩家使用"), std::string::npos);
  // The click brings the mouse over the list, and that is enough to hide the description again.
  ASSERT_TRUE(w.h.ui->Click("IdList"));
  EXPECT_FALSE(w.Get("Phelp").visible);
}

}  // namespace
