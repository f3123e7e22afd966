// Looking up an NPC's script by its code and the current map.
#include <gtest/gtest.h>

#include "items/game_databases.h"
#include "items/npc_scripts.h"
#include "support/item_fixtures.h"

namespace {

// Code and map must both match for a row to count: N01 gives one text on 比奇 and another on 银杏村.
// Finding no row is a success that holds an empty optional, so ok() is asserted before the script
// itself is compared. The code with quotes in it has to be compared as plain text and so finds
// nothing.
TEST(NpcScripts, TheRowOfTheCodeOnThisMapGivesTheScriptInUpperCase) {
  realm_test::ItemWorld world;
  ASSERT_EQ(world.error(), "");
  struct Case {
    std::string code, map;
    std::optional<std::string> script;
  } cases[] = {
      {"N01", "比奇", "#SAY\r\nWELCOME TO TOWN"},
      {"N01", "银杏村", "#SAY\r\nVILLAGE"},
      {"N02", "比奇", std::nullopt},
      {"N01", "沃玛", std::nullopt},
      {"N01", "", std::nullopt},
      {"N01' OR '1'='1", "比奇", std::nullopt},
  };
  for (const auto& c : cases) {
    auto script = realm::LookupNpcScript(world.game(), c.code, c.map);
    ASSERT_TRUE(script.ok()) << script.error().message;
    EXPECT_EQ(*script, c.script) << c.code << " on " << c.map;
  }
}

TEST(NpcScripts, UpperCaseTouchesOnlyLatinLetters) {
  EXPECT_EQ(realm::ScriptUpperCase("#say 你好 abc,Z\r\n#goto x"), "#SAY 你好 ABC,Z\r\n#GOTO X");
}

TEST(NpcScripts, AMissingDatabaseIsReported) {
  realm_test::ItemWorld world;
  ASSERT_EQ(world.error(), "");
  // The file is removed only after the world was built without error, so the lookup itself has to
  // notice the loss.
  std::filesystem::remove(world.Path(realm::kNpcDbPath));
  auto script = realm::LookupNpcScript(world.game(), "N01", "比奇");
  ASSERT_FALSE(script.ok());
  EXPECT_EQ(script.error().kind, platform::DbErrorKind::MissingFile);
}

}  // namespace
