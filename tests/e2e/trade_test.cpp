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
#include "support/trade_play.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::PlayedGame;
using testsupport::Trader;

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
  for (Trader* t : {&host, &guest}) ASSERT_TRUE(testsupport::ToMainMenu(*t->game)) << t->id;
  for (Trader* t : {&host, &guest}) ASSERT_TRUE(testsupport::OpenTradeSetup(*t->game)) << t->id;
  // The host opens first; the guest picks "加入交易主机", types the address over the selected
  // "0.0.0.0" and starts.
  ASSERT_TRUE(testsupport::StartTradeHost(*host.game));
  ASSERT_TRUE(testsupport::StartTradeJoin(*guest.game, "127.0.0.1"));
  for (Trader* t : {&host, &guest}) ASSERT_TRUE(testsupport::WaitForTradeWindow(*t->game, t->empty_offers)) << t->id;

  // Each puts its bag item up as soon as the link is active (before, a click does nothing).
  for (Trader* t : {&host, &guest}) ASSERT_TRUE(testsupport::PutUpBagItem(*t->game, 21, 1, t->empty_offers)) << t->id;
  for (Trader* t : {&host, &guest}) ASSERT_TRUE(testsupport::WaitForPeerOffer(*t->game, 1, t->empty_offers)) << t->id;
  // Both agree, one after the other.
  ASSERT_TRUE(testsupport::ClickAgree(*host.game));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(testsupport::ClickAgree(*guest.game));

  const auto swapped = [](const Trader& me, const Trader& other) {
    auto hero = testsupport::ReadSavedCharacter(me.folder, me.id);
    return hero && testsupport::CountInBag(*hero, other.item) == 1 && testsupport::CountInBag(*hero, me.item) == 0;
  };
  EXPECT_TRUE(testsupport::WaitUntil([&] { return swapped(host, guest); }, 30s))
      << "host's save; log: " << host.game->Log();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return swapped(guest, host); }, 30s))
      << "guest's save; log: " << guest.game->Log();
  EXPECT_TRUE(host.game->Running());
  EXPECT_TRUE(guest.game->Running());
  host.game.reset();
  guest.game.reset();
  fs::remove_all(root);
}

}  // namespace
