#pragma once
// A headless game for the script tests: item, monster and NPC databases in a temporary
// folder, the main window with the dialog, side and service panels, one town sub-map,
// two monster kinds, scripted draws and a manual clock.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "flow/main_window.h"
#include "items/inventory_panel.h"
#include "items/npc_services.h"
#include "support/headless_fixture.h"
#include "support/item_fixtures.h"
#include "core/screen_messages.h"
#include "script/interpreter.h"
#include "script/npc_dialog.h"

namespace script_test {

inline constexpr std::string_view kTown = "镇安村";

// The sample tables with NPC scripts on the town sub-map.
inline worldgen::GameTableRows Rows(std::vector<realm::NpcScriptRow> npcs = {}) {
  worldgen::GameTableRows rows = realm_test::SampleTables();
  for (auto& row : npcs) rows.npcs.push_back(std::move(row));
  return rows;
}

class ScriptWorld : public testsupport::HeadlessFixture {
 public:
  explicit ScriptWorld(const worldgen::GameTableRows& rows = Rows()) : HeadlessFixture(0.5) {
    if (auto e = worldgen::WriteGameTables(folder.path(), rows)) error = *e;
    realm::CreateMainWindow(*game);
    realm::BuildDialogPanel(*game);
    BuildServicePanels();
    realm::Game& g = *game;
    g.map.SubMapCount = 1;
    g.map.SubMapName[1] = std::string(kTown);
    g.world.MainMap = 1;
    g.world.SubMap = 1;
    g.tables.MonsterKinds = {realm_test::MonsterRow("鸡", 9, ""), realm_test::MonsterRow("鹿", 10, "")};
    g.hero.HP = 100;
    g.hero.HpMax = 100;
  }

  // Runs a script as an NPC dialog: it becomes the dialog script, started at line 1.
  void Talk(std::string_view text) {
    game->script.DialogScript = text;
    realm::RunScript(*game, text, 1);
  }
  std::string Say() { return realm::DialogText(*game); }
  bool Visible(std::string_view name) { return ui().Get(name).visible; }
  std::string Caption(std::string_view name) { return ui().Get(name).text; }
  std::vector<std::string> BuyList() { return ui().Get("BuyList").Items(); }
  void FillBag(std::string_view name) {
    for (int slot = 21; slot <= 56; ++slot) game->hero.Items[slot].Name = std::string(name);
  }

  std::string error;

 private:
  // The side panel and the NPC service panels the scripts show and hide.
  void BuildServicePanels() {
    realm::BuildInventoryPanel(*game);
    realm::BuildServicePanels(*game);
  }
};

}  // namespace script_test
