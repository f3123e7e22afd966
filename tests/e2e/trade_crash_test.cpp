// A crash at the moment of an exchange: two copies of the real program trade as in the trade
// test, and one of them is killed (SIGKILL) at a random moment up to a second after the agree
// click that completes the agreement. Afterwards both saves are read back. Either every item
// is held exactly once, or the survivor's journal names the exchange whose outcome it could not
// know. A measurement campaign of many runs, so it runs only when REALM_TRADE_KILL_RUNS gives
// the number of runs; each run prints what it saw.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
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

struct Outcome {
  int host_item = 0, guest_item = 0;  // copies held over both saves
  bool survivor_unsure = false;       // the survivor's journal has an unconfirmed exchange
  bool exchanged = false;             // the survivor's journal has an exchange
};

// One run; false when the game could not be brought to the agreement (the run is not counted).
bool RunOnce(const fs::path& root, bool kill_host, int kill_after_ms, Outcome& out, std::string& why) {
  fs::remove_all(root);
  Trader host{"甲一", "普通盾牌", root / "host", nullptr, {}};
  Trader guest{"乙二", "黄铜头盔", root / "guest", nullptr, {}};
  for (Trader* t : {&host, &guest}) {
    if (!testsupport::CopyDemoWorld(t->folder, &why)) return false;
    why = testsupport::MakeCharacterWithBagItem(t->folder, t->id, "战士", t->item);
    if (!why.empty()) return false;
    t->game = std::make_unique<PlayedGame>(t->folder);
    if (!t->game->Ok()) {
      why = t->game->Problem();
      return false;
    }
  }
  for (Trader* t : {&host, &guest})
    if (!testsupport::ToMainMenu(*t->game) || !testsupport::OpenTradeSetup(*t->game)) {
      why = std::string(t->id) + " never reached the setup panel";
      return false;
    }
  if (!testsupport::StartTradeHost(*host.game) || !testsupport::StartTradeJoin(*guest.game, "127.0.0.1")) return false;
  for (Trader* t : {&host, &guest})
    if (!testsupport::WaitForTradeWindow(*t->game, t->empty_offers)) {
      why = std::string(t->id) + " never showed the trade window";
      return false;
    }
  for (Trader* t : {&host, &guest})
    if (!testsupport::PutUpBagItem(*t->game, 21, 1, t->empty_offers)) {
      why = std::string(t->id) + " could not put its item up";
      return false;
    }
  for (Trader* t : {&host, &guest})
    if (!testsupport::WaitForPeerOffer(*t->game, 1, t->empty_offers)) {
      why = std::string(t->id) + " never saw the other offer";
      return false;
    }
  testsupport::ClickAgree(*host.game);
  std::this_thread::sleep_for(1s);
  testsupport::ClickAgree(*guest.game);
  std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms));
  Trader& killed = kill_host ? host : guest;
  Trader& survivor = kill_host ? guest : host;
  killed.game->Kill();
  // The survivor notices the broken connection (or has long finished) within a few seconds.
  std::this_thread::sleep_for(5s);
  survivor.game->Stop();
  for (Trader* t : {&host, &guest}) {
    auto hero = testsupport::ReadSavedCharacter(t->folder, t->id);
    if (!hero) {
      why = std::string(t->id) + "'s save cannot be read";
      return false;
    }
    out.host_item += testsupport::CountInBag(*hero, host.item);
    out.guest_item += testsupport::CountInBag(*hero, guest.item);
  }
  const std::string journal = testsupport::TradeJournal(survivor.folder);
  out.survivor_unsure = journal.find("未确认") != std::string::npos;
  out.exchanged = journal.find("交易成功") != std::string::npos;
  return true;
}

TEST(TradeCrash, AKillRightAfterAgreeingLosesNoItemWithoutAJournalLine) {
  const char* runs_text = std::getenv("REALM_TRADE_KILL_RUNS");
  if (runs_text == nullptr) GTEST_SKIP() << "a campaign: set REALM_TRADE_KILL_RUNS to the number of runs";
  const int runs = std::atoi(runs_text);
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-trade-crash");
  std::mt19937 random(std::random_device{}());
  int counted = 0, kept = 0, broken = 0, broken_silent = 0, unsure = 0;
  for (int run = 0; run < runs; ++run) {
    const bool kill_host = random() % 2 == 0;
    const int after = static_cast<int>(random() % 1001);
    Outcome o;
    std::string why;
    if (!RunOnce(root / "run", kill_host, after, o, why)) {
      std::printf("[ crash ] run %2d: not counted (%s)\n", run, why.c_str());
      std::fflush(stdout);
      continue;
    }
    ++counted;
    const bool whole = o.host_item == 1 && o.guest_item == 1;
    kept += whole ? 1 : 0;
    broken += whole ? 0 : 1;
    broken_silent += !whole && !o.survivor_unsure ? 1 : 0;
    unsure += o.survivor_unsure ? 1 : 0;
    std::printf(
        "[ crash ] run %2d: killed the %s %4d ms after the second agree click: shield x%d, helmet x%d, "
        "survivor journal: %s%s\n",
        run, kill_host ? "host " : "guest", after, o.host_item, o.guest_item, o.exchanged ? "exchange " : "",
        o.survivor_unsure ? "未确认" : "");
    std::fflush(stdout);
  }
  std::printf(
      "[ crash ] %d runs counted: %d kept every item once, %d lost or copied one (%d of those without "
      "未确认 in the survivor's journal); %d survivors journalled 未确认\n",
      counted, kept, broken, broken_silent, unsure);
  EXPECT_EQ(broken_silent, 0);
  fs::remove_all(root);
}

}  // namespace
