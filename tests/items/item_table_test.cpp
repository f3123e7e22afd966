// Item lookups by name through the index of the `Item` table: the same answers the database
// query gives, and never a stale one after the file changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_tables_writer.h"
#include "items/game_databases.h"
#include "items/item_table.h"
#include "support/item_fixtures.h"

namespace {

using realm_test::ItemRow;

std::string NameOf(realm::Game& game, std::string_view name) {
  auto found = realm::LookupItem(game, name);
  if (!found) return "error: " + found.error().message;
  return found->has_value() ? (*found)->Name : "none";
}

TEST(ItemTable, LooksUpNamesAsTheDatabaseComparesThem) {
  worldgen::GameTableRows rows = realm_test::SampleTables();
  rows.items.push_back(ItemRow("Sword", 20, 100));
  rows.items.push_back(ItemRow("SWORD", 20, 200));  // a later row of the same name is never found
  realm_test::ItemWorld world(rows);
  ASSERT_EQ(world.error(), "");
  struct Case {
    const char* name;
    const char* found;
  };
  for (const Case& c : {Case{"短剑", "短剑"}, Case{"sword", "Sword"}, Case{"SWORD", "Sword"}, Case{"短", "none"},
                        Case{"短剑 ", "none"}, Case{"", "none"}, Case{"不存在", "none"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameOf(world.game(), c.name), c.found);
  }
  auto sword = realm::LookupItem(world.game(), "sword");
  ASSERT_TRUE(sword.ok() && sword->has_value());
  EXPECT_EQ((*sword)->Money, 50) << "the first row's price, halved";
}

TEST(ItemTable, ARewrittenDatabaseIsReadAgain) {
  realm_test::ItemWorld world;
  ASSERT_EQ(world.error(), "");
  const std::filesystem::path file = world.Path(realm::kItemDbPath);
  ASSERT_EQ(NameOf(world.game(), "短剑"), "短剑");
  // Same size and, within the file system's clock, the same time: only the content differs.
  ASSERT_EQ(worldgen::WriteItemDatabase(file, {ItemRow("长剑", 20, 65)}), std::nullopt);
  EXPECT_EQ(NameOf(world.game(), "短剑"), "none");
  EXPECT_EQ(NameOf(world.game(), "长剑"), "长剑");
  ASSERT_EQ(worldgen::WriteItemDatabase(file, {ItemRow("短剑", 20, 65)}), std::nullopt);
  EXPECT_EQ(NameOf(world.game(), "长剑"), "none");
  std::filesystem::remove(file);
  EXPECT_NE(NameOf(world.game(), "短剑").find("error: "), std::string::npos) << "a missing database is an error";
}

}  // namespace
