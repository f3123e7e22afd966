// A save stopped at any moment: the process ends between two steps of the writer, and the
// file still loads as the old or the new state.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/paths.h"
#include "saves/load_game.h"
#include "saves/save_game.h"
#include "saves/save_writer.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;
using realm::SavedCharacter;
using savestest::SaveWorld;

constexpr platform::LocalDateTime kNow{2024, 1, 2, 3, 4, 5};

// The old state: as created. The new one differs in the character row and in items early and
// late in the slot plan, so a half-written save would show.
SavedCharacter Changed(SavedCharacter c) {
  c.hero.Money = 777;
  c.hero.Level = 9;
  c.hero.EventFlags[19] = 1;
  c.hero.Items[5] = realm::ItemRecord{};
  c.hero.Items[21].Name = "短剑";
  c.hero.Items[21].Type = 20;
  c.hero.Items[21].Ex = 1;
  c.hero.Items[120].Name = "金创药";
  c.hero.Items[120].Type = 1;
  return c;
}

bool SameState(const SavedCharacter& a, const SavedCharacter& b) {
  if (a.hero.Money != b.hero.Money || a.hero.Level != b.hero.Level || a.hero.EventFlags != b.hero.EventFlags) {
    return false;
  }
  for (int slot = 1; slot <= realm::kItemSlotCount; ++slot) {
    if (!(a.hero.Items[slot] == b.hero.Items[slot])) return false;
  }
  return true;
}

// Runs the writer in a child process that ends at once (no clean-up, no flush of anything
// left open) when it reaches the `stop_at`-th step. Returns how many steps the child reached.
int WriteAndStop(const fs::path& file, const SavedCharacter& c, int stop_at) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    int reached = 0;
    realm::WriteSaveFile(file, c, realm::SaveScope::Everything, kNow, [&](realm::SaveStep) {
      ++reached;
      if (reached == stop_at) {
        (void)!::write(pipe_fds[1], &reached, sizeof reached);
        ::_exit(0);
      }
    });
    (void)!::write(pipe_fds[1], &reached, sizeof reached);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  int reached = -1;
  if (::read(pipe_fds[0], &reached, sizeof reached) != static_cast<ssize_t>(sizeof reached)) reached = -1;
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return reached;
}

TEST(SaveCrash, StoppedBetweenAnyTwoStepsTheSaveLoadsAsOldOrNew) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  auto created = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(created) << created.error().message;
  const SavedCharacter old_state = *created;
  const SavedCharacter new_state = Changed(old_state);

  // A run that is not stopped tells how many steps there are.
  const std::string pristine = [&] {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(file, bytes));
    return bytes;
  }();
  const int steps = WriteAndStop(file, new_state, 0);
  ASSERT_GT(steps, 120) << "every item row is a step";
  testsupport::WriteTestFile(file, pristine);

  bool saw_old = false, saw_new = false;
  for (int stop = 1; stop <= steps; ++stop) {
    testsupport::WriteTestFile(file, pristine);
    ASSERT_EQ(WriteAndStop(file, new_state, stop), stop);
    auto loaded = realm::ReadSaveFile(file, "张三");
    ASSERT_TRUE(loaded) << "stopped at step " << stop << ": " << loaded.error().message;
    const bool is_old = SameState(*loaded, old_state), is_new = SameState(*loaded, new_state);
    EXPECT_TRUE(is_old || is_new) << "stopped at step " << stop << " the save is neither state";
    saw_old |= is_old;
    saw_new |= is_new;
    // The next save after an interrupted one works and gives the new state.
    if (stop % 17 == 0 || stop == steps - 1) {
      ASSERT_FALSE(realm::WriteSaveFile(file, new_state, realm::SaveScope::Everything, kNow));
      auto again = realm::ReadSaveFile(file, "张三");
      ASSERT_TRUE(again);
      EXPECT_TRUE(SameState(*again, new_state)) << "after the stop at step " << stop;
    }
  }
  EXPECT_TRUE(saw_old);
  EXPECT_TRUE(saw_new);
}

TEST(SaveCrash, AFailedSaveKeepsTheOldFileAndSaysSo) {
  SaveWorld w;
  w.Create("张三");
  auto created = realm::ReadSaveFile(w.SaveFile("张三"), "张三");
  ASSERT_TRUE(created);
  realm::ApplyLoadedCharacter(w.game, *created);
  w.game.hero.Money = 12345;
  // The save's character row is gone: nothing to update.
  fs::path file = w.SaveFile("张三");
  std::string pristine;
  ASSERT_TRUE(platform::ReadWholeFile(file, pristine));
  w.game.hero.ID = "张三";
  testsupport::WriteTestFile(file, "garbage");
  EXPECT_FALSE(realm::SaveGame(w.game));
  std::string after;
  ASSERT_TRUE(platform::ReadWholeFile(file, after));
  EXPECT_EQ(after, "garbage") << "a failed save leaves the file as it was";
  EXPECT_EQ(w.game.combat.Messages[1].Text.rfind("存档失败！", 0), 0u) << w.game.combat.Messages[1].Text;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file.parent_path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{file.filename().string()}) << "nothing is written beside the save";
}

}  // namespace
