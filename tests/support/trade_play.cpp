/*
 * Drives the trade screens with real clicks and keys and judges progress by how much of a
 * control's area has changed colour. The calls follow the player's path: the setup panel is
 * opened, one side starts as host and the other joins, and both wait for the trade window. The
 * picture taken once that window stands still is the baseline for both offer checks, so it must be
 * taken before an item goes up on either side.
 */
#include "support/trade_play.h"

#include <thread>

#include "items/inventory.h"
#include "support/program_runs.h"

namespace testsupport {

using namespace std::chrono_literals;
using platform::Image;
using platform::Point;

namespace {

// Share of the pixels of a control that differ from `before`.
double Changed(PlayedGame& game, std::string_view name, const Image& before) {
  Image now;
  // A failed capture counts as no change, so the waits built on this keep polling until their
  // limit.
  return game.Screen(now) ? ChangedShare(now, before, ControlRect(name)) : 0;
}

std::string Indexed(std::string_view base, int index) { return std::string(base) + "(" + std::to_string(index) + ")"; }

}  // namespace

::testing::AssertionResult OpenTradeSetup(PlayedGame& game) {
  if (!game.ClickControlAt("IdList", Point{20, ControlRect("IdList").Height() - 10}) || !game.Tap("Down") ||
      !game.ClickControl("Command4"))
    return ::testing::AssertionFailure() << "input failed";
  if (!WaitUntil([&] { return PanelShown(game, "Pnet") > 0.4; }, 20s))
    return ::testing::AssertionFailure() << "no setup panel";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartTradeHost(PlayedGame& game) {
  if (!game.ClickControl("Command15")) return ::testing::AssertionFailure() << "input failed";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartTradeJoin(PlayedGame& game, std::string_view address) {
  if (!game.ClickControl("O2")) return ::testing::AssertionFailure() << "input failed";
  // The click returns once the input is sent, not once the game has handled it; the pause gives
  // the game time before the address is typed.
  std::this_thread::sleep_for(300ms);
  if (!game.Type(address) || !game.ClickControl("Command15")) return ::testing::AssertionFailure() << "input failed";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WaitForTradeWindow(PlayedGame& game, Image& empty) {
  if (!WaitUntil([&] { return PanelShown(game, "Form2") > 0.3; }, 20s))
    return ::testing::AssertionFailure() << "no trade window; log: " << game.Log();
  if (!game.WaitStill(10s, &empty)) return ::testing::AssertionFailure() << "the trade window never stood still";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PutUpBagItem(PlayedGame& game, int slot, int place, const Image& empty,
                                        std::chrono::milliseconds limit) {
  // Slot 21 and place 1 give "Form2.Iitem(21)" and "Form2.Imy(1)".
  const std::string bag = "Form2." + Indexed("Iitem", slot);
  const std::string offer = "Form2." + Indexed("Imy", place);
  const bool up = WaitUntil(
      [&] {
        // The click's own result is ignored because a lost click is simply repeated. Each round
        // watches the offer place for up to 1.5 s before clicking again, so a limit of 60 s allows
        // roughly 40 clicks, and no further click follows once the item shows.
        game.ClickControl(bag);
        return WaitUntil([&] { return Changed(game, offer, empty) > 0.2; }, 1500ms);
      },
      limit, 0ms);
  if (!up) return ::testing::AssertionFailure() << bag << " never went up; log: " << game.Log();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WaitForPeerOffer(PlayedGame& game, int place, const Image& empty) {
  const std::string offer = "Form2." + Indexed("Idf", place);
  if (!WaitUntil([&] { return Changed(game, offer, empty) > 0.2; }, 30s))
    return ::testing::AssertionFailure() << "the other side's offer never showed in " << offer;
  return ::testing::AssertionSuccess();
}

bool ClickAgree(PlayedGame& game) {
  return game.ClickControlAt("Form2.CMY", Point{6, ControlRect("Form2.CMY").Height() / 2});
}

int CountInBag(const realm::PlayerCharacter& hero, std::string_view name) {
  int n = 0;
  // Both end slots are included, and each slot with a matching name adds one, so duplicates are
  // counted separately.
  for (int slot = realm::kBagFirst; slot <= realm::kBagLast; ++slot)
    if (hero.Items[static_cast<size_t>(slot)].Name == name) ++n;
  return n;
}

// A journal that exists but cannot be read also comes back as empty text.
std::string TradeJournal(const std::filesystem::path& folder) { return ReadText(folder / "Save" / "trade.log"); }

}  // namespace testsupport
