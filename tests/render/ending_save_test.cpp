// The ending writes the completed character into its save file before the program ends.
#include <gtest/gtest.h>

#include "core/game.h"
#include "game_tables_writer.h"
#include "render/render_device.h"
#include "flow/story_screens.h"
#include "saves/character_creation.h"
#include "saves/load_game.h"
#include "saves/save_file.h"
#include "support/headless_game.h"
#include "support/item_fixtures.h"
#include "support/pack_fixtures.h"

namespace {

TEST(EndingSave, NormalDifficultyOpensHardInTheSavedCharacter) {
  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
  ASSERT_FALSE(worldgen::WriteGameTables(h.folder.path(), realm_test::SampleTables()));
  testsupport::WriteDrawingWorld(h.folder.path());
  ASSERT_FALSE(realm::CreateCharacterFile(game, "勇者", "战士", false));
  const auto path = realm::SaveFilePath(game, "勇者");
  // The character goes through its file and back before play, so the ending starts from a loaded
  // hero and has an existing save to overwrite.
  auto created = realm::ReadSaveFile(path, "勇者");
  ASSERT_TRUE(created);
  realm::ApplyLoadedCharacter(game, *created);
  realm::StartRenderDevice(game);
  // Flags 19 and 30 sit on either side of flag 20, which difficulty 1 must leave at 1. They, HP 3
  // and MapS 2 start away from the values expected below, so an ending that skipped a reset would
  // fail.
  game.world.Difficulty = 1;
  game.hero.EventFlags[19] = 1;
  game.hero.EventFlags[30] = 1;
  game.hero.HP = 3;
  game.hero.MapS = 2;

  realm::RunEnding(game);
  EXPECT_TRUE(game.world.ShutdownRequested);

  // Reading the file again, instead of checking game.hero, catches changes made only in memory.
  const auto saved = realm::ReadSaveFile(path, "勇者");
  ASSERT_TRUE(saved);
  const realm::PlayerCharacter& hero = saved->hero;
  EXPECT_EQ(hero.EventFlags[20], 1);
  EXPECT_EQ(hero.EventFlags[19], 0);
  EXPECT_EQ(hero.EventFlags[30], 0);
  EXPECT_EQ(hero.HP, hero.HpMax);
  EXPECT_EQ(hero.Mp, hero.MpMax);
  EXPECT_EQ(hero.MapS, 0);
  EXPECT_EQ(hero.GoMain, 1);
  EXPECT_EQ(hero.GoSub, 1);
  EXPECT_EQ(hero.GoX, 13);
  EXPECT_EQ(hero.GoY, 13);
  // The save holds the map numbers apart from the hero's Go fields, and both must name map 1, 1.
  EXPECT_EQ(saved->MainMap, 1);
  EXPECT_EQ(saved->SubMap, 1);
}

}  // namespace
