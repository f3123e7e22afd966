#pragma once
// Test fixture for the game databases: a temporary program folder holding the item, monster
// and NPC databases and the template, written from rows through the world writer, and a
// headless `Game` on it with a scripted random and a manual clock.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/game.h"
#include "game_tables_writer.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "support/scratch_folder.h"

namespace realm {
// Readable failure messages: the item's non-zero fields by name.
void PrintTo(const ItemRecord& item, std::ostream* os);
}  // namespace realm

namespace realm_test {

// A fresh folder under the system's temporary folder, removed with its content at the end.
using TempFolder = testsupport::ScratchFolder;

// An `Item` row: name, kind, shop price; the other columns zero.
realm::ItemRecord ItemRow(std::string name, int type, int price);
// A monster row: name, hit points, drop list; the other columns zero.
realm::MonsterKind MonsterRow(std::string name, int hp, std::string drops);

// A small set of tables: one item of every kind with a rule ("短剑" the weapon at price 65,
// "布衣" clothes, "头盔", "项链", "手镯", "戒指", "靴子", "盾牌", "金创药" potion, "回城卷"
// ordinary), two kinds per monster table (Hp 9 and 10 in Mon1), and NPC "N01" on the maps
// "比奇" and "银杏村" with different scripts.
worldgen::GameTableRows SampleTables();

// The fixture. Draws default to 0.99, which makes every chance of the item rules fail.
class ItemWorld {
 public:
  explicit ItemWorld(const worldgen::GameTableRows& rows = SampleTables());
  ItemWorld(const ItemWorld&) = delete;
  ItemWorld& operator=(const ItemWorld&) = delete;

  // Empty when the folder and the databases were written; else why not.
  const std::string& error() const { return error_; }
  realm::Game& game() { return *game_; }
  platform::ScriptedRandom& random() { return *random_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  // Replaces the scripted draws; `fallback` follows once they are used up.
  void Script(std::vector<double> draws, double fallback = 0.99);
  // A game path resolved in the fixture's folder.
  std::filesystem::path Path(std::string_view game_path) const;

 private:
  TempFolder folder_;
  std::shared_ptr<platform::ScriptedRandom> random_;
  std::shared_ptr<platform::ManualClock> clock_;
  std::unique_ptr<realm::Game> game_;
  std::string error_;
};

}  // namespace realm_test
