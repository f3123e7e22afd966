// Two copies of the real program on one machine trade over 127.0.0.1, each on its own X server
// with its own program folder: one hosts, one joins, each puts up a bag item, both agree.
// Afterwards each save, read back with the game's save reader, holds the other's item and no
// longer its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Image;
using platform::Point;
using platform::Rect;
using testsupport::ControlRect;
using testsupport::PanelShown;
using testsupport::PlayedGame;
using testsupport::ToMainMenu;
using testsupport::WaitUntil;

// Share of the pixels of a control that differ from `before`.
double Changed(PlayedGame& game, std::string_view name, const Image& before) {
  Image now;
  return game.Screen(now) ? testsupport::ChangedShare(now, before, ControlRect(name)) : 0;
}

bool InBag(const realm::PlayerCharacter& hero, const std::string& name) {
  for (int slot = 21; slot <= 56; ++slot)
    if (hero.Items[static_cast<size_t>(slot)].Name == name) return true;
  return false;
}

struct Trader {
  const char* id;
  const char* item;
  fs::path folder;
  std::unique_ptr<PlayedGame> game;
  Image empty_offers;  // the trade window before anything was put up
};

TEST(Trade, TwoRunningGamesSwapOneBagItemEachOverTheLoopback) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-trade");
  Trader host{"甲一", "普通盾牌", root / "host", nullptr, {}};
  Trader guest{"乙二", "黄铜头盔", root / "guest", nullptr, {}};
  for (Trader* t : {&host, &guest}) {
    std::string why;
    ASSERT_TRUE(testsupport::CopyDemoWorld(t->folder, &why)) << why;
    why = testsupport::MakeCharacterWithBagItem(t->folder, t->id, "战士", t->item);
    ASSERT_TRUE(why.empty()) << why;
    t->game = std::make_unique<PlayedGame>(t->folder);
    if (!t->game->Ok()) GTEST_SKIP() << t->game->Problem();
  }
  for (Trader* t : {&host, &guest}) ASSERT_TRUE(ToMainMenu(*t->game)) << t->id;

  // The only character chosen, "江湖买卖", the setup panel.
  for (Trader* t : {&host, &guest}) {
    PlayedGame& g = *t->game;
    ASSERT_TRUE(g.ClickControlAt("IdList", Point{20, ControlRect("IdList").Height() - 10}));
    ASSERT_TRUE(g.Tap("Down"));
    ASSERT_TRUE(g.ClickControl("Command4"));
    ASSERT_TRUE(WaitUntil([&] { return PanelShown(g, "Pnet") > 0.4; }, 20s)) << t->id << ": no setup panel";
  }
  // The host opens first; the guest picks "加入交易主机", types the address over the selected
  // "0.0.0.0" and starts.
  ASSERT_TRUE(host.game->ClickControl("Command15"));
  ASSERT_TRUE(guest.game->ClickControl("O2"));
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(guest.game->Type("127.0.0.1"));
  ASSERT_TRUE(guest.game->ClickControl("Command15"));
  for (Trader* t : {&host, &guest}) {
    ASSERT_TRUE(WaitUntil([&] { return PanelShown(*t->game, "Form2") > 0.3; }, 20s))
        << t->id << ": no trade window; log: " << t->game->Log();
    ASSERT_TRUE(t->game->WaitStill(10s, &t->empty_offers));
  }

  // Each puts its bag item up as soon as the link is active (before, a click does nothing).
  for (Trader* t : {&host, &guest}) {
    PlayedGame& g = *t->game;
    ASSERT_TRUE(WaitUntil(
        [&] {
          g.ClickControl("Form2.Iitem(21)");
          return WaitUntil([&] { return Changed(g, "Form2.Imy(1)", t->empty_offers) > 0.2; }, 1500ms);
        },
        60s, 0ms))
        << t->id << ": the bag item never went up; log: " << g.Log();
  }
  for (Trader* t : {&host, &guest}) {
    ASSERT_TRUE(WaitUntil([&] { return Changed(*t->game, "Form2.Idf(1)", t->empty_offers) > 0.2; }, 30s))
        << t->id << ": the other side's offer never showed";
  }
  // Both agree, one after the other.
  ASSERT_TRUE(host.game->ClickControlAt("Form2.CMY", Point{6, ControlRect("Form2.CMY").Height() / 2}));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(guest.game->ClickControlAt("Form2.CMY", Point{6, ControlRect("Form2.CMY").Height() / 2}));

  const auto swapped = [](const Trader& me, const Trader& other) {
    auto hero = testsupport::ReadSavedCharacter(me.folder, me.id);
    return hero && InBag(*hero, other.item) && !InBag(*hero, me.item);
  };
  EXPECT_TRUE(WaitUntil([&] { return swapped(host, guest); }, 30s)) << "host's save; log: " << host.game->Log();
  EXPECT_TRUE(WaitUntil([&] { return swapped(guest, host); }, 30s)) << "guest's save; log: " << guest.game->Log();
  EXPECT_TRUE(host.game->Running());
  EXPECT_TRUE(guest.game->Running());
  host.game.reset();
  guest.game.reset();
  fs::remove_all(root);
}

}  // namespace
