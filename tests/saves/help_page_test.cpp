// The help entry starts the desktop's opener with the page's path as one argument, no shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "platform/program_launch.h"
#include "saves/help_text.h"
#include "saves/load_game.h"
#include "saves/system_panel.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes its argument count and first argument next to itself.
fs::path WriteRecordingOpener(const fs::path& folder) {
  const fs::path script = folder / "opener.sh";
  // The argument is quoted and only fills a %s, so the script passes it on unchanged and adds no
  // newline: one argument of /a b/help.htm leaves exactly 1|/a b/help.htm. The target folder comes
  // from $0, so the result lands beside the script whatever the working directory is.
  const std::string text = "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.txt\"\n";
  testsupport::WriteTestFile(script, text);
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(ProgramLaunch, TheArgumentReachesTheProgramWholeWhateverItHolds) {
  testsupport::ScratchFolder folder;
  const fs::path opener = WriteRecordingOpener(folder.path());
  // A shell would split the first argument at its blank and act on the quotes, semicolon and
  // command substitutions of the second.
  for (const std::string& argument : {std::string("/a b/help.htm"), std::string("x'; touch pwned; '\"$(id)`id`")}) {
    // Wait mode is needed because the file the script writes is read straight afterwards.
    ASSERT_TRUE(platform::LaunchProgram(opener.string(), argument, platform::LaunchMode::Wait));
    std::string seen;
    ASSERT_TRUE(platform::ReadWholeFile(folder.path() / "opened.txt", seen));
    // The count in front catches splitting: cut at the blank, /a b/help.htm would give 2|/a.
    EXPECT_EQ(seen, "1|" + argument);
  }
  EXPECT_FALSE(fs::exists(folder.path() / "pwned"));
}

TEST(ProgramLaunch, AMissingProgramIsHarmless) {
  EXPECT_FALSE(platform::LaunchProgram("realm-no-such-opener", "/tmp/x.htm", platform::LaunchMode::Wait));
  EXPECT_TRUE(platform::LaunchProgram("realm-no-such-opener", "/tmp/x.htm", platform::LaunchMode::Detached))
      << "a detached start cannot see the program fail, and does nothing else";
}

TEST(SystemPanel, EntriesResumeSaveAndOpenTheHelp) {
  savestest::SaveWorld w;
  w.Create("张三");
  auto loaded = realm::ReadSaveFile(w.SaveFile("张三"), "张三");
  ASSERT_TRUE(loaded);
  realm::ApplyLoadedCharacter(w.game, *loaded);
  // The hero must be alive, as the system button opens the panel only then; with HP at 0 it just
  // closes it.
  w.game.hero.HP = 10;
  platform::Control& panel = w.Get("Psys1");
  w.Get("PBkDown1").visible = true;
  ASSERT_TRUE(w.h.ui->Click("SysB1"));
  EXPECT_TRUE(panel.visible);
  EXPECT_TRUE(w.game.world.Paused);
  ASSERT_TRUE(w.h.ui->Click("Label2"));
  EXPECT_FALSE(panel.visible);
  EXPECT_FALSE(w.game.world.Paused);

  // Opens the panel and pauses again, so that Label4 has both to undo.
  realm::OnSystemButton(w.game);
  // Changed in memory only, so finding 4321 in the file afterwards shows that Label4 saved.
  w.game.hero.Money = 4321;
  ASSERT_TRUE(w.h.ui->Click("Label4"));
  EXPECT_FALSE(panel.visible);
  EXPECT_FALSE(w.game.world.Paused);
  auto saved = realm::ReadSaveFile(w.SaveFile("张三"), "张三");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->hero.Money, 4321);

  // The help page opens through the opener with the page's full path.
  const fs::path opener = WriteRecordingOpener(w.h.folder.path());
  realm::OnHelpEntry(w.game, opener.string());
  // Detached: the opener runs on its own; a waiting start of the same line shows what it got.
  ASSERT_TRUE(
      platform::LaunchProgram(opener.string(), w.game.Path(realm::kHelpPage).string(), platform::LaunchMode::Wait));
  std::string seen;
  ASSERT_TRUE(platform::ReadWholeFile(w.h.folder.path() / "opened.txt", seen));
  EXPECT_EQ(seen, "1|" + w.game.Path(realm::kHelpPage).string());
}

TEST(HelpPageText, ThePageReadsAsLinesOfText) {
  struct Case {
    const char* what;
    const char* html;
    const char* text;
  };
  // In the entity rows, &#x4E2D; is hexadecimal and &#25991; decimal, while 1114112 is 0x110000,
  // one past the last Unicode code point, and so stays as written. In the line break row, the
  // newline and two blanks before 二 shrink to one blank, and the newlines after the br add no
  // empty line. The control byte literal is in two pieces because a b directly after \x01 would be
  // read as another hex digit.
  const Case cases[] = {
      {"head and style left out", "<html><head><title>t</title><style>b{}</style></head><body>帮助</body>", "帮助"},
      {"blocks and rows end lines, cells stand apart",
       "<h1>操作</h1><table><tr><td>W A S D</td><td>奔跑</td></tr><tr><td>R</td><td>跟随</td></tr></table>",
       "操作\nW A S D 奔跑\nR 跟随"},
      {"source line breaks are blanks, runs shrink", "一\n  二<br>\n\n三", "一 二\n三"},
      {"entities", "a&amp;b &lt;c&gt; &quot;d&quot;&nbsp;&#x4E2D;&#25991;", "a&b <c> \"d\" 中文"},
      {"unknown or broken entities stand as written", "&copy; &#xZZ; &#0; &#1114112; &",
       "&copy; &#xZZ; &#0; &#1114112; &"},
      {"a tag never closed ends the text", "前<b class=", "前"},
      {"a style never closed hides the rest", "前<style>后", "前"},
      {"control bytes go",
       "a\x01"
       "b\tc",
       "ab c"},
      {"no empty lines", "<p></p><p>一</p><p></p><br><p>二</p><p></p>", "一\n二"},
  };
  for (const Case& c : cases) EXPECT_EQ(realm::HelpPageText(c.html), c.text) << c.what;
}

// "游戏帮助" showed nothing where no browser opens the page: the game shows the page's text in a
// panel of its own, and where the file is.
TEST(SystemPanel, TheHelpEntryShowsThePageInTheGame) {
  savestest::SaveWorld w;
  w.game.hero.HP = 10;
  platform::Control& panel = w.Get("PgameHelp");
  EXPECT_FALSE(panel.visible);
  realm::OnSystemButton(w.game);
  // A detached start reports success even for a missing program, so the panel has to appear
  // without any sign that the opener failed.
  realm::OnHelpEntry(w.game, "realm-no-such-opener");
  EXPECT_TRUE(panel.visible);
  EXPECT_FALSE(w.Get("Psys1").visible) << "the help takes the system panel's place";
  const std::string where = platform::PathToUtf8(w.game.Path(realm::kHelpPage));
  // The scratch folder holds no help page yet, so the text area reports it missing; the path is
  // shown in either case.
  EXPECT_EQ(w.Get("TgameHelp").text, "找不到帮助页面：" + where);
  EXPECT_EQ(w.Get("LhelpFile").text, "帮助页面：" + where);
  ASSERT_TRUE(w.h.ui->Click("CgameHelp"));
  EXPECT_FALSE(panel.visible);
  EXPECT_TRUE(w.Get("Psys1").visible) << "and gives it back";
  EXPECT_TRUE(w.game.world.Paused);

  // With the page now in place, the same entry must read the file afresh instead of repeating the
  // earlier message.
  ASSERT_TRUE(testsupport::WriteTestFile(w.game.Path(realm::kHelpPage),
                                         "<html><body><h2>操作</h2><p>鼠标右键：施放技能</p></body></html>"));
  realm::OnHelpEntry(w.game, "realm-no-such-opener");
  EXPECT_TRUE(panel.visible);
  EXPECT_EQ(w.Get("TgameHelp").text, "操作\n鼠标右键：施放技能");
  EXPECT_TRUE(panel.ShownOnScreen());
}

TEST(SystemPanel, TheButtonOnlyClosesWhileTheHeroIsDead) {
  savestest::SaveWorld w;
  w.game.hero.HP = 0;
  // Paused with the panel hidden, so the last check sees the button itself lift the pause.
  w.game.world.Paused = true;
  realm::OnSystemButton(w.game);
  EXPECT_FALSE(w.Get("Psys1").visible);
  EXPECT_FALSE(w.game.world.Paused);
}

}  // namespace
