#pragma once
// The trade as players do it in end-to-end tests: from the main menu to the open trade window,
// putting bag items up and clicking the agree box, all with real X input.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/gfx.h"
#include "support/played_game.h"

namespace testsupport {

// One side of a two-game trade: its character, the bag item it gives, its program folder, the
// running game, and its trade window before anything was put up.
struct Trader {
  const char* id;
  const char* item;
  std::filesystem::path folder;
  std::unique_ptr<PlayedGame> game;
  platform::Image empty_offers;
};

// The only character of the list chosen, "江湖买卖", and the setup panel shown.
::testing::AssertionResult OpenTradeSetup(PlayedGame& game);
// From the shown setup panel: "开始" as host.
::testing::AssertionResult StartTradeHost(PlayedGame& game);
// From the shown setup panel: "加入交易主机", the address typed over the selected text, "开始".
::testing::AssertionResult StartTradeJoin(PlayedGame& game, std::string_view address);
// Waits for the trade window to stand still; its picture then (nothing offered yet) in `empty`.
::testing::AssertionResult WaitForTradeWindow(PlayedGame& game, platform::Image& empty);
// Clicks bag slot `slot` until its item shows in offer place `place` (the link may not be active
// yet, and until it is a click does nothing). `empty` is the window before anything went up.
::testing::AssertionResult PutUpBagItem(PlayedGame& game, int slot, int place, const platform::Image& empty,
                                        std::chrono::milliseconds limit = std::chrono::seconds(60));
// Waits until the other side's offer place `place` shows an item.
::testing::AssertionResult WaitForPeerOffer(PlayedGame& game, int place, const platform::Image& empty);
// A click on the agree box CMY, on its square.
bool ClickAgree(PlayedGame& game);
// Whether item `name` lies in bag slots 21..56 of a character; how many times.
int CountInBag(const realm::PlayerCharacter& hero, std::string_view name);
// The trade journal of a program folder ("\Save\trade.log"), empty when there is none.
std::string TradeJournal(const std::filesystem::path& folder);

}  // namespace testsupport
