#pragma once
// A headless game for the game-master panel: the item, monster and NPC databases and small
// main maps for every place the panel moves to, in a temporary folder; the main window with
// every game panel; a loaded ordinary warrior standing on the first village's map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_messages.h"
#include "core/game.h"
#include "flow/main_window.h"
#include "map_writer.h"
#include "maps/map_loading.h"
#include "maps/sub_map_entry.h"
#include "flow/menu_start.h"
#include "support/headless_fixture.h"
#include "support/item_fixtures.h"

namespace gm_test {

// A place the panel moves to: main map, sub-map 1, target cell.
struct Place {
  const char* name;
  int main_map, x, y;
};
inline constexpr Place kPlaces[] = {
    {"无名村", 1, 27, 31},  {"镇安村", 2, 41, 13},  {"齐扬城", 3, 23, 73},    {"神秘家园", 12, 47, 34},
    {"小鱼村", 33, 24, 70}, {"新月村", 35, 59, 51}, {"野猪洞", 4, 175, 178},  {"蜘蛛洞", 7, 124, 29},
    {"修魔洞", 8, 19, 28},  {"罗魔洞", 14, 25, 30}, {"扎克圣地", 13, 84, 91}, {"魔窟", 6, 170, 33},
    {"牛魔洞", 36, 30, 30}, {"古墓", 5, 25, 177},
};

// The sample tables plus the panel's first item and its default pack.
inline worldgen::GameTableRows Rows() {
  worldgen::GameTableRows rows = realm_test::SampleTables();
  rows.items.push_back(realm_test::ItemRow("超级金创药", 0, 700));
  rows.items.push_back(realm_test::ItemRow("绝强金创药包", 0, 900));
  return rows;
}

class CheatGame : public testsupport::HeadlessFixture {
 public:
  // 0.99 makes every chance of the item rules fail, so made items are plain.
  CheatGame() : HeadlessFixture(0.99) {
    if (auto e = worldgen::WriteGameTables(folder.path(), Rows())) error = *e;
    WriteMaps();
    realm::CreateMainWindow(*game);
    realm::BuildGamePanels(*game);
    ui().Get("Form1").visible = true;
    LoadHero();
  }

  platform::Control& Get(std::string_view name) { return ui().Get(name); }
  bool Shown(std::string_view name) { return ui().Get(name).visible; }

  // Puts `text` into a combo or text box as typed by the player.
  void TypeInto(std::string_view name, std::string_view text) {
    Get(name).text.clear();
    Get(name).sel_start = 0;
    EXPECT_TRUE(ui().Type(name, text)) << name;
  }
  // Home as the player presses it; the notice is answered OK.
  void PressHome() { ui().PressKey(platform::Key::Home); }
  // Home, then the panel's control clicked.
  bool Click(std::string_view name) { return ui().Click(name); }

  int NoticesShown() {
    int n = 0;
    for (const platform::ModalRecord& r : ui().ModalHistory()) n += r.request.title == "作弊开启" ? 1 : 0;
    return n;
  }

  std::string error;

 private:
  // One sub-map per place, just large enough to hold its target cell.
  void WriteMaps() {
    for (const Place& p : kPlaces) {
      realm::SubMapSource sub;
      sub.Name = p.name;
      sub.Width = p.x + 3;
      sub.Height = p.y + 3;
      sub.Cells.resize(static_cast<size_t>(sub.Width) * static_cast<size_t>(sub.Height));
      std::string why;
      if (!realm::WriteMainMap(folder.path(), p.main_map, {sub}, &why))
        error = "map " + std::string(p.name) + ": " + why;
    }
  }

  void LoadHero() {
    realm::Game& g = *game;
    g.tables.MonsterKinds = {realm_test::MonsterRow("鸡", 9, ""), realm_test::MonsterRow("烈火鸡", 12, "")};
    if (!realm::LoadMainMap(g, 1).ok || !realm::EnterSubMap(g, 1)) error = "the first village does not load";
    g.world.ViewX = 10;
    g.world.ViewY = 10;  // the hero on (18, 18)
    realm::PlayerCharacter& h = g.hero;
    h.ID = "阿强";
    h.ZhiYe = "战士";
    h.HP = 40;
    h.HpMax = 200;
    h.Mp = 5;
    h.MpMax = 60;
    for (int k = 1; k <= 15; ++k) h.M[static_cast<size_t>(k)] = "??0";
    h.M[20] = "普通";
  }
};

}  // namespace gm_test
