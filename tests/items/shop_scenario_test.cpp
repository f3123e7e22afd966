// Buying in the demo world's start village as a scenario: the grocer's dialog opens the shop,
// the chosen potion is paid for and lands in the bag, and closing the dialog hides the shop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;

using testsupport::FreshTempFolder;
using testsupport::ReadText;
using testsupport::RunScenario;
using testsupport::RunWorldBuild;
using testsupport::SourcePath;

// The text of the first `"key": ` value after `from` in a JSON dump, up to the next comma,
// brace or line end; empty when absent.
std::string ValueAfter(const std::string& dump, const std::string& key, size_t from = 0) {
  const std::string pattern = "\"" + key + "\": ";
  const size_t at = dump.find(pattern, from);
  if (at == std::string::npos) return {};
  const size_t start = at + pattern.size();
  const size_t end = dump.find_first_of(",}\n", start);
  return dump.substr(start, end - start);
}

TEST(ShopScenario, TheGrocerSellsAPotionForTenCoins) {
  const fs::path root = FreshTempFolder("realm-shop");
  ASSERT_TRUE(RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) << ReadText(root / "world.txt");
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);

  const fs::path scenario = SourcePath("tests/items/scenarios/shop_buy.txt");
  auto run = [&](const fs::path& folder, const fs::path& out) { return RunScenario(folder, scenario, out, 3); };
  ASSERT_EQ(run(root / "game", root / "a"), 0) << ReadText(root / "a/log.txt");
  const std::string bought = ReadText(root / "a/bought.json");
  const size_t hero = bought.find("\"hero\"");
  ASSERT_NE(hero, std::string::npos) << bought;
  EXPECT_EQ(ValueAfter(bought, "Money", hero), "40") << bought;
  EXPECT_NE(bought.find("\"Name\": \"金创药小\""), std::string::npos) << "the potion is in the bag";
  EXPECT_NE(bought.find("\"name\": \"Pbuy\""), std::string::npos) << "the shop is open";
  const std::string closed = ReadText(root / "a/closed.json");
  EXPECT_EQ(closed.find("\"name\": \"Pbuy\""), std::string::npos) << "closing the dialog closes the shop";

  // The same steps give the same state.
  ASSERT_EQ(run(root / "again", root / "b"), 0) << ReadText(root / "b/log.txt");
  EXPECT_EQ(ReadText(root / "b/bought.json"), bought);
  fs::remove_all(root);
}

}  // namespace
