// A whole fight on a fixture sub-map, pass by pass in the main loop's order: a warrior runs up
// to a monster, beats it to death, picks up its drop and gains a level.
#include <gtest/gtest.h>

#include <string>

#include "combat/combat_dump.h"
#include "combat/hero_timers.h"
#include "combat/monsters.h"
#include "core/screen_messages.h"
#include "combat/spirit.h"
#include "flow/hero_tick.h"
#include "flow/state_dump.h"
#include "game_tables_writer.h"
#include "items/character_classes.h"
#include "items/game_databases.h"
#include "support/headless_game.h"

namespace {

using realm::ActionState;

constexpr int kHeroX = 50;
constexpr int kHeroY = 50;
constexpr int kMonsterX = 53;

struct FightFlow : testsupport::HeadlessGame {
  FightFlow() {
    realm::ItemRecord sword;
    sword.Name = "短剑";
    sword.Type = 20;
    sword.Pic1 = 12;
    sword.Weight = 4;
    sword.Dc = 1;
    sword.DcMax = 3;
    worldgen::GameTableRows rows;
    rows.items.push_back(sword);
    EXPECT_FALSE(worldgen::WriteGameTables(folder.path(), rows));

    game.world.SubMap = 1;
    game.map.SubMapCount = 1;
    game.map.SubMapWidth[1] = 100;
    game.map.SubMapHeight[1] = 100;
    game.world.ViewX = kHeroX - 8;
    game.world.ViewY = kHeroY - 8;
    game.world.Difficulty = 1;
    realm::ApplyClassStartingValues(game.hero, "战士");
    game.hero.Dc = 12;
    game.hero.DcMax = 12;
    game.options.AutoPickUp = true;

    realm::MonsterKind goat;
    goat.MonName = "羊";
    goat.Wav = "羊";
    goat.Hp = 170;  // no potions for this band: only the drop list drops
    goat.Eye = 0;   // it never notices the hero on its own
    goat.DcSpeed = 3;
    goat.StepSpeed = 3;
    goat.DcSleep = 30;
    goat.Ex = 20;
    goat.R = goat.G = goat.B = goat.A = 255;
    goat.DropCount = 1;
    goat.DropOdds[0] = "1";
    goat.DropNames[0] = "短剑";
    game.tables.MonsterKinds.push_back(goat);
    realm::MonsterSlot& m = game.map.Slots[1];
    m.X = kMonsterX;
    m.Y = kHeroY;
    m.Kind = 1;
    m.Hp = goat.Hp;
    game.map.SlotCount = 1;
    game.map.SetOccupancy(kMonsterX, kHeroY, realm::OccupancyCode::Monster(1));
  }

  // One pass of the simulation in the main loop's order (drawing aside).
  void Pass() {
    clock->Advance(31);
    realm::TickSpirit(game);
    realm::TickMonsters(game);
    realm::HeroTick(game);
    realm::AgeMessages(game);
  }
  // Holds the left button over screen cell (col, row).
  void Aim(int col, int row) {
    game.world.MouseCol = col;
    game.world.MouseRow = row;
    game.world.LeftHeld = true;
  }
  int RunUntil(const std::function<bool()>& done, int limit = 3000) {
    int passes = 0;
    while (!done() && passes < limit) {
      Pass();
      ++passes;
    }
    return passes;
  }
};

TEST(FightFlow, WarriorKillsAMonsterPicksUpItsDropAndGainsALevel) {
  FightFlow f;
  realm::MonsterSlot& goat = f.game.map.Slots[1];

  // Run two cells right: the goat then stands next to the hero.
  f.Aim(10, 7);
  f.RunUntil([&] { return realm::HeroGridX(f.game.world) == kMonsterX - 1; });
  f.game.world.LeftHeld = false;
  f.RunUntil([&] { return f.game.world.Action == ActionState::Stand; });
  ASSERT_EQ(realm::HeroGridX(f.game.world), kMonsterX - 1);

  // Hold the button on the goat until it falls.
  f.Aim(8, 7);
  f.RunUntil([&] { return goat.State == ActionState::Die; });
  ASSERT_EQ(goat.State, ActionState::Die);
  EXPECT_EQ(goat.Hp, 0);
  EXPECT_EQ(f.game.hero.Level, 2);
  EXPECT_EQ(f.game.hero.Ex, 1 + 20 - 10);
  f.game.world.LeftHeld = false;

  // The dying animation lays the sword on the first free ring cell: up-left of the goat,
  // straight above the hero.
  f.RunUntil([&] { return f.game.combat.GroundItemCount > 0; });
  ASSERT_EQ(f.game.combat.GroundItemCount, 1);
  EXPECT_EQ(f.game.map.GroundItemGrid(kMonsterX - 1, kHeroY - 1), 1);

  // Step onto it: the sword is picked up into the first bag slot.
  f.RunUntil([&] { return f.game.world.Action == ActionState::Stand; });
  f.Aim(7, 6);
  f.RunUntil([&] { return realm::HeroGridY(f.game.world) == kHeroY - 1; });
  f.game.world.LeftHeld = false;
  f.RunUntil([&] { return !f.game.hero.Items[21].IsEmpty(); }, 100);
  EXPECT_EQ(f.game.hero.Items[21].Name, "短剑");
  EXPECT_EQ(f.game.map.GroundItemGrid(kMonsterX - 1, kHeroY - 1), 0);

  // The corpse stays; the dump shows the level, the item and the dead goat.
  f.RunUntil([&] { return f.game.map.CorpseGrid(kMonsterX, kHeroY) == 1; });
  const std::string dump = realm::DumpState(f.game);
  EXPECT_NE(dump.find("\"Level\": 2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"Name\": \"短剑\""), std::string::npos);
  EXPECT_NE(dump.find("\"State\": \"死亡 \""), std::string::npos);
  EXPECT_NE(dump.find("\"Corpse\": true"), std::string::npos);
  EXPECT_NE(dump.find("恭喜您升级了！"), std::string::npos);
}

}  // namespace
