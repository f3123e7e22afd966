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
#include "support/item_fixtures.h"
#include "platform/audio_null.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "core/screen_messages.h"
#include "platform/window_headless.h"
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

class ScriptWorld {
 public:
  explicit ScriptWorld(const worldgen::GameTableRows& rows = Rows()) {
    realm::Services s;
    s.clock = clock;
    s.random = random;
    s.gfx = std::make_shared<platform::NullGfx>();
    s.window = window;
    s.audio = audio;
    s.ui = std::make_shared<platform::Ui>(*window, *s.gfx, *clock);
    s.program_folder = folder.path();
    game = std::make_unique<realm::Game>(std::move(s));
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

  realm::Game& operator*() { return *game; }
  realm::Game* operator->() { return game.get(); }
  platform::Ui& ui() { return game->ui(); }

  // Runs a script as an NPC dialog: it becomes the dialog script, started at line 1.
  void Talk(std::string_view text) {
    game->script.DialogScript = text;
    realm::RunScript(*game, text, 1);
  }
  std::string Say() { return realm::DialogText(*game); }
  bool Visible(std::string_view name) { return ui().Get(name).visible; }
  std::string Caption(std::string_view name) { return ui().Get(name).text; }
  std::vector<std::string> BuyList() { return ui().Get("BuyList").Items(); }
  // Texts of the screen messages in use.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (int i = 1; i <= realm::kScreenMessageCount; ++i) {
      if (game->combat.Messages[i].Life > 0) out.push_back(game->combat.Messages[i].Text);
    }
    return out;
  }
  // Bag slots 21..56 holding `name`.
  int BagCount(std::string_view name) {
    int n = 0;
    for (int slot = 21; slot <= 56; ++slot) n += game->hero.Items[slot].Name == name ? 1 : 0;
    return n;
  }
  void FillBag(std::string_view name) {
    for (int slot = 21; slot <= 56; ++slot) game->hero.Items[slot].Name = std::string(name);
  }

  // File names (without folder) sent to the wave channel, in order.
  std::vector<std::string> Wavs() {
    std::vector<std::string> out;
    for (const auto& call : audio->Calls()) {
      if (call.op == platform::AudioOp::PlayWav) out.push_back(call.file.filename().string());
    }
    return out;
  }

  realm_test::TempFolder folder;
  std::shared_ptr<platform::RecordingAudio> audio = std::make_shared<platform::RecordingAudio>();
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(1000);
  std::shared_ptr<platform::HeadlessWindow> window = std::make_shared<platform::HeadlessWindow>();
  std::shared_ptr<platform::ScriptedRandom> random =
      std::make_shared<platform::ScriptedRandom>(std::vector<double>{}, 0.5);
  std::unique_ptr<realm::Game> game;
  std::string error;

 private:
  // The side panel and the NPC service panels the scripts show and hide.
  void BuildServicePanels() {
    realm::BuildInventoryPanel(*game);
    realm::BuildServicePanels(*game);
  }
};

}  // namespace script_test
