// Loading the monster kinds of a difficulty from the wrapped monster database.
#include <gtest/gtest.h>

#include <fstream>

#include "items/file_wrapper.h"
#include "items/game_databases.h"
#include "items/monster_table.h"
#include "platform/paths.h"
#include "support/item_fixtures.h"

namespace {

namespace fs = std::filesystem;
using realm::MonsterKind;

// A failed read is recorded but does not stop the test, which goes on with whatever bytes were
// read.
std::string Read(const fs::path& p) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(p, bytes));
  return bytes;
}

std::vector<std::string> Names(const realm::Game& game) {
  std::vector<std::string> names;
  for (const MonsterKind& k : game.tables.MonsterKinds) names.push_back(k.MonName);
  return names;
}

TEST(MonsterTable, TheDifficultyPicksTheTableAndKindsAreNumberedInRowOrder) {
  realm_test::ItemWorld world;
  ASSERT_EQ(world.error(), "");
  realm::Game& game = world.game();
  const fs::path file = world.Path(realm::kMonsterDbPath);
  // The wrapped bytes are kept so that each load can be checked to leave the stored file exactly
  // as it was.
  const std::string stored = Read(file);
  ASSERT_TRUE(realm::IsWrapped(stored));

  struct Case {
    int difficulty;
    std::vector<std::string> names;
  } cases[] = {{1, {"鸡", "鹿"}}, {2, {"狼"}}, {3, {"虎"}}};
  for (const auto& c : cases) {
    game.world.Difficulty = c.difficulty;
    // The result holds an error only when loading fails, so an empty one means success.
    EXPECT_FALSE(realm::LoadMonsterKinds(game).has_value());
    EXPECT_EQ(Names(game), c.names);
    EXPECT_EQ(Read(file), stored) << "wrapped again, byte for byte";
  }

  // Going back from the single kind of difficulty 3 to the two of difficulty 1 also shows that a
  // load replaces the list rather than adding to it.
  game.world.Difficulty = 1;
  ASSERT_FALSE(realm::LoadMonsterKinds(game));
  ASSERT_NE(game.tables.Kind(1), nullptr);
  EXPECT_EQ(game.tables.Kind(1)->MonName, "鸡");
  EXPECT_EQ(game.tables.Kind(2)->MonName, "鹿");
  // Kinds are numbered from 1, and a number outside the list gives null. With two kinds loaded,
  // both 0 and 3 are outside.
  EXPECT_EQ(game.tables.Kind(0), nullptr);
  EXPECT_EQ(game.tables.Kind(3), nullptr);
  EXPECT_EQ(game.tables.Kind(1)->DropCount, 2);
  // Unlike kinds, drops are indexed from 0. Names and odds are separate arrays sharing an index,
  // and the odds stay text.
  EXPECT_EQ(game.tables.Kind(1)->DropNames[0], "金币50");
  EXPECT_EQ(game.tables.Kind(1)->DropOdds[1], "10");
}

TEST(MonsterTable, EveryColumnReachesItsField) {
  MonsterKind full;
  full.MonName = "骷髅";
  full.Wav = "kl";
  full.Items = "4/布衣 ";
  int32_t v = 1;
  // Each whole-number column gets a different value, so two columns swapped on the way through the
  // database would show up. Going through the column table also covers a column added to it later.
  for (const auto& c : realm::kMonsterIntColumns) full.*c.field = v++;
  worldgen::GameTableRows rows = realm_test::SampleTables();
  rows.monsters[0] = {full};
  realm_test::ItemWorld world(rows);
  ASSERT_EQ(world.error(), "");
  ASSERT_FALSE(realm::LoadMonsterKinds(world.game()));
  ASSERT_EQ(world.game().tables.MonsterKinds.size(), 1u);
  // The row was copied before this split, so the database got only the Items text. The loader
  // splits that text itself, and the expected kind needs the same split to compare equal.
  realm::SplitDropList(full);
  EXPECT_EQ(world.game().tables.MonsterKinds[0], full);
}

TEST(MonsterTable, ExpertCharactersMeetKindsWithHalfAgainTheirHp) {
  // The raise is hp plus half of it, rounded down: 9 + 4 = 13, while 1 stays 1. The largest
  // int32_t stays put instead of overflowing.
  const std::pair<int32_t, int32_t> raises[] = {{9, 13}, {10, 15}, {0, 0}, {1, 1}, {3, 4}, {2147483647, 2147483647}};
  for (auto [hp, raised] : raises) EXPECT_EQ(realm::ExpertHp(hp), raised) << hp;

  realm_test::ItemWorld world;
  ASSERT_EQ(world.error(), "");
  world.game().world.ExpertMode = true;
  ASSERT_FALSE(realm::LoadMonsterKinds(world.game()));
  ASSERT_EQ(world.game().tables.MonsterKinds.size(), 2u);
  EXPECT_EQ(world.game().tables.Kind(1)->Hp, 13);
  EXPECT_EQ(world.game().tables.Kind(2)->Hp, 15);

  // Changing the mode does not touch kinds already loaded; the plain Hp returns with the next
  // load.
  world.game().world.ExpertMode = false;
  ASSERT_FALSE(realm::LoadMonsterKinds(world.game()));
  EXPECT_EQ(world.game().tables.Kind(1)->Hp, 9) << "the raise is made on loading, never stored";
}

// Each case first loads a good database, so the empty list at the end proves that the failed load
// cleared the old kinds.
TEST(MonsterTable, ABadMonsterDatabaseIsReportedAndLeavesNoKinds) {
  struct Case {
    const char* what;
    int difficulty;
    std::function<void(const fs::path&)> spoil;
    platform::DbErrorKind kind;
  } cases[] = {
      {"missing", 1, [](const fs::path& f) { fs::remove(f); }, platform::DbErrorKind::MissingFile},
      {"not a database", 1, [](const fs::path& f) { std::ofstream(f) << std::string(100, 'q'); },
       platform::DbErrorKind::NotADatabase},
      {"no table for the difficulty", 4, [](const fs::path&) {}, platform::DbErrorKind::MissingTable},
      {"a column missing", 1,
       [](const fs::path& f) {
         fs::remove(f);
         {
           auto db = platform::Database::Create(f);
           ASSERT_FALSE(db->CreateTable("Mon1", {{"MonName", "TEXT", std::string()}, {"Hp", "INTEGER", int64_t{0}}}));
           ASSERT_TRUE(db->Insert("Mon1", {{"MonName", std::string("鸡")}}).ok());
         }
         // The replacement has to be wrapped like the real file, so that loading gets as far as
         // the columns and fails there.
         ASSERT_TRUE(realm::WrapFile(f).ok);
       },
       platform::DbErrorKind::MissingColumn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    realm_test::ItemWorld world;
    ASSERT_EQ(world.error(), "");
    realm::Game& game = world.game();
    ASSERT_FALSE(realm::LoadMonsterKinds(game));
    ASSERT_FALSE(game.tables.MonsterKinds.empty());

    const fs::path file = world.Path(realm::kMonsterDbPath);
    c.spoil(file);
    std::string before;
    // The result is ignored because the "missing" case has no file to read. Both strings are then
    // empty, and the check on the file's existence is what shows that loading did not create one.
    platform::ReadWholeFile(file, before);
    game.world.Difficulty = c.difficulty;
    auto status = realm::LoadMonsterKinds(game);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->kind, c.kind) << status->message;
    EXPECT_TRUE(game.tables.MonsterKinds.empty());
    std::string after;
    platform::ReadWholeFile(file, after);
    EXPECT_EQ(after, before) << "the file is left as it was found";
    EXPECT_EQ(fs::exists(file), c.kind != platform::DbErrorKind::MissingFile);
  }
}

}  // namespace
