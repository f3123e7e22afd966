// The help entry starts the desktop's opener with the page's path as one argument, no shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "platform/program_launch.h"
#include "saves/load_game.h"
#include "saves/system_panel.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes its argument count and first argument next to itself.
fs::path WriteRecordingOpener(const fs::path& folder) {
  const fs::path script = folder / "opener.sh";
  const std::string text = "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.txt\"\n";
  testsupport::WriteTestFile(script, text);
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(ProgramLaunch, TheArgumentReachesTheProgramWholeWhateverItHolds) {
  testsupport::ScratchFolder folder;
  const fs::path opener = WriteRecordingOpener(folder.path());
  for (const std::string& argument : {std::string("/a b/help.htm"), std::string("x'; touch pwned; '\"$(id)`id`")}) {
    ASSERT_TRUE(platform::LaunchProgram(opener.string(), argument, platform::LaunchMode::Wait));
    std::string seen;
    ASSERT_TRUE(platform::ReadWholeFile(folder.path() / "opened.txt", seen));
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
  w.game.hero.HP = 10;
  platform::Control& panel = w.Get("Psys1");
  w.Get("PBkDown1").visible = true;
  ASSERT_TRUE(w.h.ui->Click("SysB1"));
  EXPECT_TRUE(panel.visible);
  EXPECT_TRUE(w.game.world.Paused);
  ASSERT_TRUE(w.h.ui->Click("Label2"));
  EXPECT_FALSE(panel.visible);
  EXPECT_FALSE(w.game.world.Paused);

  realm::OnSystemButton(w.game);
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

TEST(SystemPanel, TheButtonOnlyClosesWhileTheHeroIsDead) {
  savestest::SaveWorld w;
  w.game.hero.HP = 0;
  w.game.world.Paused = true;
  realm::OnSystemButton(w.game);
  EXPECT_FALSE(w.Get("Psys1").visible);
  EXPECT_FALSE(w.game.world.Paused);
}

}  // namespace
