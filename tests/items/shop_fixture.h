#pragma once
// A loaded character in a headless game with every panel built, the sample item
// table plus the items the NPC services need (ore, an unsellable letter, a
// heavy stone), sounds on, an empty bag and bank, and helpers to click the
// service panels by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_messages.h"
#include "items/game_databases.h"
#include "items/inventory.h"
#include "items/item_creation.h"
#include "items/npc_services.h"
#include "saves/load_game.h"
#include "saves/saves_fixture.h"
#include "support/pack_fixtures.h"

namespace shoptest {

inline std::vector<realm::ItemRecord> ShopItems() {
  std::vector<realm::ItemRecord> items = realm_test::SampleTables().items;
  realm::ItemRecord ore = realm_test::ItemRow("铁矿石", 0, 40);
  ore.Weight = 1;
  ore.Pic1 = 40;
  realm::ItemRecord letter = realm_test::ItemRow("密信", 99, 10);
  letter.Pic1 = 41;
  realm::ItemRecord stone = realm_test::ItemRow("石碑", 0, 10);
  stone.Weight = 50;
  items.push_back(ore);
  items.push_back(letter);
  items.push_back(stone);
  return items;
}

struct ShopWorld : savestest::SaveWorld {
  ShopWorld() {
    if (auto e = worldgen::WriteItemDatabase(game.Path(realm::kItemDbPath), ShopItems())) ADD_FAILURE() << *e;
    Create("张三");
    auto loaded = realm::ReadSaveFile(SaveFile("张三"), "张三");
    EXPECT_TRUE(loaded);
    if (loaded) realm::ApplyLoadedCharacter(game, *loaded);
    Get("MainMeun").visible = false;
    Get("IdList").visible = false;
    game.options.SoundOn = true;
    for (int s = realm::kBagFirst; s <= realm::kBagLast; ++s) slot(s) = {};
    for (int s = realm::kBankFirst; s <= realm::kBankLast; ++s) slot(s) = {};
    game.hero.Heavy = 1000;
    for (const char* wav : {"按键1.wav", "钱.wav", "升级成功.wav", "升级失败.wav"}) {
      EXPECT_TRUE(testsupport::WriteTestWave(h.folder.path() / "Sound" / wav));
    }
    for (const char* icon : {"5.bmp", "40.bmp"}) {
      EXPECT_TRUE(testsupport::WriteTestFile(h.folder.path() / "date" / "Item" / icon,
                                             testsupport::SolidBmp(4, 4, {200, 40, 40, 255})));
    }
  }

  realm::ItemRecord& slot(int i) { return game.hero.Items[static_cast<size_t>(i)]; }
  // A fresh item of the table in a slot.
  void Put(int s, const char* name) { slot(s) = realm::CreateItemByName(game, name); }
  // Fills every bag slot that is still empty.
  void FillBag(const char* name) {
    for (int s = realm::kBagFirst; s <= realm::kBagLast; ++s) {
      if (slot(s).IsEmpty()) Put(s, name);
    }
  }
  // Clicks a control of the game screen; fails the test when it cannot be
  // clicked.
  void Click(const std::string& name) { ASSERT_TRUE(h.ui->Click("Form1." + name)) << name; }
  // Picks a bag slot with the left button, as the player does while a panel is
  // open.
  void Pick(int s) { Click(platform::Ui::ArrayName("Iitem", s)); }
  std::string Text(const std::string& name) { return Get("Form1." + name).text; }

  // The texts of the screen messages posted so far, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (int i = 1; i <= realm::kScreenMessageCount; ++i) {
      const auto& m = game.combat.Messages[static_cast<size_t>(i)];
      if (m.Life > 0) texts.push_back(m.Text);
    }
    return texts;
  }
  std::string LastMessage() const {
    const auto texts = Messages();
    return texts.empty() ? std::string() : texts.back();
  }
  const realm::ScreenMessage& LastMessageLine() const {
    int last = 1;
    for (int i = 1; i <= realm::kScreenMessageCount; ++i) {
      if (game.combat.Messages[static_cast<size_t>(i)].Life > 0) last = i;
    }
    return game.combat.Messages[static_cast<size_t>(last)];
  }
  // How many times a wave file of this name was played on the interface
  // channel.
  int WavsNamed(const std::string& file) const {
    int n = 0;
    for (const auto& p : h.audio->WavsPlayed()) n += p.filename().string() == file ? 1 : 0;
    return n;
  }
};

}  // namespace shoptest
