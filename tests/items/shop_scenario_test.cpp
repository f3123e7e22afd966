// Buying in the demo world's start village as a scenario: the grocer's dialog opens the shop,
// the chosen potion is paid for and lands in the bag, and closing the dialog hides the shop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

fs::path Bin(const char* name) {
  const char* dir = std::getenv("REALM_BIN_DIR");
  return fs::path(dir ? dir : ".") / name;
}

fs::path Source(const char* rel) {
  const char* dir = std::getenv("REALM_SOURCE_DIR");
  return fs::path(dir ? dir : ".") / rel;
}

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
  const fs::path root = fs::temp_directory_path() / ("realm-shop-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string build = Bin("worldgen").string() + " build '" + (root / "game").string() + "' --world '" +
                            Source("world").string() + "' --minimal-art > '" + (root / "world.txt").string() +
                            "' 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0) << ReadFile(root / "world.txt");
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);

  const fs::path scenario = Source("tests/items/scenarios/shop_buy.txt");
  auto run = [&](const fs::path& folder, const fs::path& out) {
    fs::create_directories(out);
    const std::string cmd = Bin("realm-scenario").string() + " --seed 3 --out '" + out.string() + "' '" +
                            folder.string() + "' '" + scenario.string() + "' > '" + (out / "log.txt").string() +
                            "' 2>&1";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(run(root / "game", root / "a"), 0) << ReadFile(root / "a/log.txt");
  const std::string bought = ReadFile(root / "a/bought.json");
  const size_t hero = bought.find("\"hero\"");
  ASSERT_NE(hero, std::string::npos) << bought;
  EXPECT_EQ(ValueAfter(bought, "Money", hero), "40") << bought;
  EXPECT_NE(bought.find("\"Name\": \"金创药小\""), std::string::npos) << "the potion is in the bag";
  EXPECT_NE(bought.find("\"name\": \"Pbuy\""), std::string::npos) << "the shop is open";
  const std::string closed = ReadFile(root / "a/closed.json");
  EXPECT_EQ(closed.find("\"name\": \"Pbuy\""), std::string::npos) << "closing the dialog closes the shop";

  // The same steps give the same state.
  ASSERT_EQ(run(root / "again", root / "b"), 0) << ReadFile(root / "b/log.txt");
  EXPECT_EQ(ReadFile(root / "b/bought.json"), bought);
  fs::remove_all(root);
}

}  // namespace
