// Making items by name and as drops: gold, the "?" mark, marks set on new items, bad names
// and bad databases.
#include <gtest/gtest.h>

#include <fstream>

#include "items/gold.h"
#include "items/item_creation.h"
#include "items/item_table.h"
#include "items/game_databases.h"
#include "support/item_fixtures.h"

namespace {

using realm::ItemRecord;
namespace fs = std::filesystem;

// Each test gets its own world with its own item database file, so a test may delete or spoil that
// file without touching the others.
class ItemCreation : public ::testing::Test {
 protected:
  // A fatal check in SetUp keeps the test body from running on a world that failed to build.
  void SetUp() override { ASSERT_EQ(world.error(), ""); }
  realm::Game& game() { return world.game(); }
  realm_test::ItemWorld world;
};

TEST_F(ItemCreation, GoldByNamePaysTheHeroAndReadsNoDatabase) {
  // Gold needs no item table: with the database gone it still pays.
  fs::remove(world.Path(realm::kItemDbPath));
  // A missing, non-numeric or negative amount pays nothing, and a sum past the int range is held
  // at the maximum: 10 + 2147483647 stays 2147483647. The "?" is accepted before gold but has no
  // effect.
  struct Case {
    std::string name;
    int32_t before, after;
  } cases[] = {
      {"金币250", 0, 250}, {"?金币250", 10, 260}, {"金币", 5, 5},
      {"金币abc", 5, 5},   {"金币-40", 5, 5},     {"金币2147483647", 10, 2147483647},
  };
  for (const auto& c : cases) {
    game().hero.Money = c.before;
    // An empty script also restarts the draw count, which the check for zero draws below relies
    // on.
    world.Script({});
    ItemRecord paid = realm::CreateItemByName(game(), c.name);
    // The whole record is compared, so the returned item must carry the bare gold name without the
    // amount, and no icon.
    ItemRecord expected;
    expected.Name = "金币";
    EXPECT_EQ(paid, expected) << c.name;
    EXPECT_EQ(game().hero.Money, c.after) << c.name;
    EXPECT_EQ(world.random().DrawCount(), 0) << c.name;
  }
}

// The pile is half the coins plus the draw times the coins, each rounded down: 40 with 0.999 gives
// 20 + 39 = 59, while 1 with 0.7 gives 0 + 0. The icon follows the pile's size, not the name's: 40
// coins that shrink to 20 get icon 2.
TEST_F(ItemCreation, DroppedGoldBecomesAPileOfHalfToOneAndAHalfTimesTheCoins) {
  struct Case {
    std::string name;
    double draw;
    std::string pile;
    int32_t icon;
  } cases[] = {
      {"金币250", 0.0, "金币125", 5}, {"金币250", 0.999999, "金币374", 5}, {"金币250", 0.5, "金币250", 5},
      {"金币10", 0.0, "金币5", 1},    {"金币20", 0.0, "金币10", 1},        {"金币20", 0.05, "金币11", 2},
      {"金币40", 0.0, "金币20", 2},   {"金币40", 0.999, "金币59", 4},      {"金币1", 0.7, "金币0", 1},
      {"金币", 0.7, "金币0", 1},
  };
  for (const auto& c : cases) {
    game().hero.Money = 7;
    world.Script({c.draw});
    ItemRecord pile = realm::CreateDroppedItem(game(), c.name);
    ItemRecord expected;
    expected.Name = c.pile;
    expected.Pic1 = c.icon;
    EXPECT_EQ(pile, expected) << c.name << " " << c.draw;
    EXPECT_EQ(game().hero.Money, 7) << "a pile pays only when picked up";
    // One draw is made even when the name has no amount, so the draws that follow keep their
    // place.
    EXPECT_EQ(world.random().DrawCount(), 1);
  }
}

// Both sides of each band edge are tested: the icon changes after 10, 25 and 50 and at 100.
// IsGoldName does not look past a "?", so the mark has to be removed before asking it.
TEST(Gold, IconBands) {
  const std::pair<int32_t, int32_t> bands[] = {{0, 1},  {1, 1},  {10, 1}, {11, 2},  {25, 2},  {26, 3},
                                               {50, 3}, {51, 4}, {99, 4}, {100, 5}, {101, 5}, {5000, 5}};
  for (auto [amount, icon] : bands) EXPECT_EQ(realm::GoldIcon(amount), icon) << amount;
  EXPECT_TRUE(realm::IsGoldName("金币"));
  EXPECT_FALSE(realm::IsGoldName("金"));
  EXPECT_FALSE(realm::IsGoldName("?金币5"));
}

TEST_F(ItemCreation, AnItemComesFromItsRowWithHalfThePrice) {
  ItemRecord sword = realm::CreateItemByName(game(), "短剑");
  // Only the fields set here may differ from a default record, since the comparison covers the
  // whole item.
  ItemRecord expected;
  expected.Name = "短剑";
  expected.Type = 20;
  expected.Pic1 = 5;
  expected.Pic2 = 1;
  expected.Dc = 1;
  expected.DcMax = 4;
  expected.Weight = 5;
  expected.NdLevel = 1;
  expected.Money = 32;
  expected.Ex = 1;  // difficulty 1
  EXPECT_EQ(sword, expected);
  EXPECT_EQ(world.random().DrawCount(), 0) << "without the mark nothing is drawn";

  ItemRecord clothes = realm::CreateItemByName(game(), "布衣");
  EXPECT_EQ(clothes.Type2, "衣");
  // Half the price is rounded down, so a price of 65 gives 32.
  EXPECT_EQ(clothes.Money, 32);
  EXPECT_EQ(clothes.Ex, 0);
}

// Ex grows by 2000 for each difficulty above the first, starting at 1: difficulty 3 gives 1 + 2 *
// 2000 = 4001, which WeaponLevel reads as 2. The shield shows that other kinds keep 0.
TEST_F(ItemCreation, AWeaponStartsAtTheLevelBelowTheDifficulty) {
  struct Case {
    int difficulty;
    int32_t ex, level;
  } cases[] = {{1, 1, 0}, {2, 2001, 1}, {3, 4001, 2}};
  for (const auto& c : cases) {
    game().world.Difficulty = c.difficulty;
    ItemRecord made = realm::CreateItemByName(game(), "短剑");
    EXPECT_EQ(made.Ex, c.ex);
    EXPECT_EQ(realm::WeaponLevel(made), c.level);
    // The empty script makes every enhancement chance of the drop fail, so Ex is seen as creation
    // set it.
    world.Script({});
    EXPECT_EQ(realm::CreateDroppedItem(game(), "短剑").Ex, c.ex);
    EXPECT_EQ(realm::CreateItemByName(game(), "盾牌").Ex, 0) << "only weapons";
  }
}

TEST_F(ItemCreation, ACheatAccountsItemsCarryTheForgeMark) {
  game().world.CheatAccount = true;
  EXPECT_EQ(realm::CreateItemByName(game(), "布衣").dzlevel, realm::kCheatForgeLevel);
  EXPECT_EQ(realm::CreateDroppedItem(game(), "金创药").dzlevel, 9);
  // The draw is for the size of the gold pile; 0.0 gives the smallest one.
  world.Script({0.0});
  EXPECT_EQ(realm::CreateDroppedItem(game(), "金币30").dzlevel, 0) << "gold piles are no forged items";
  game().world.CheatAccount = false;
  // The flag is read when an item is made, so clearing it stops the mark for the next item.
  EXPECT_EQ(realm::CreateItemByName(game(), "布衣").dzlevel, 0);
}

// Draws for one enhancement pass on "布衣" that raises `Df` by one: its list has seven
// chances, Df the second; then the four common ones.
void PushDfPass(std::vector<double>& draws) {
  // A draw of 0.0 succeeds and 0.99 fails. One failure, the Df success and nine more failures make
  // 11 draws: seven for the item's own list and four common ones.
  draws.push_back(0.99);
  draws.push_back(0.0);
  for (int i = 0; i < 9; ++i) draws.push_back(0.99);
}

// The first two chances count at any difficulty, the last two only at 3. The third has two draws:
// the first counts from difficulty 2, the second in expert mode. A chance that the difficulty
// rules out is still drawn, so every case makes all six draws.
TEST_F(ItemCreation, TheFiveEnhancementChancesAreDrawnInOrderAndGatedByDifficulty) {
  struct Case {
    int difficulty;
    bool expert;
    // The draws of chances 1, 2, 3 (two draws), 4, 5: true = succeeds.
    std::array<bool, 6> drawn;
    // Which of the five chances then give a pass.
    std::array<bool, 5> applies;
  } cases[] = {
      {1, false, {true, true, true, true, true, true}, {true, true, false, false, false}},
      {2, false, {true, true, true, true, true, true}, {true, true, true, false, false}},
      {3, false, {true, true, true, true, true, true}, {true, true, true, true, true}},
      {1, true, {false, false, false, true, false, false}, {false, false, true, false, false}},
      {2, false, {false, false, false, true, false, false}, {false, false, false, false, false}},
      {2, true, {false, false, true, false, false, false}, {false, false, true, false, false}},
      {3, false, {false, false, false, false, true, false}, {false, false, false, true, false}},
      {3, false, {false, false, false, false, false, true}, {false, false, false, false, true}},
      {2, false, {false, false, false, false, true, true}, {false, false, false, false, false}},
      {1, false, {false, false, false, false, false, false}, {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    game().world.Difficulty = c.difficulty;
    game().world.ExpertMode = c.expert;
    std::vector<double> draws;
    int passes = 0;
    // Builds the script in the order the code uses it up. A pass runs as soon as its chance
    // succeeds, before the next chance is drawn, so its 11 draws go directly behind. The first
    // case has two passes and comes to 6 + 2 * 11 = 28 draws.
    auto chance = [&](std::initializer_list<int> draw_indexes, int index) {
      for (int d : draw_indexes) draws.push_back(c.drawn[static_cast<size_t>(d)] ? 0.0 : 0.99);
      if (c.applies[static_cast<size_t>(index)]) {
        PushDfPass(draws);
        ++passes;
      }
    };
    chance({0}, 0);
    chance({1}, 1);
    chance({2, 3}, 2);
    chance({4}, 3);
    chance({5}, 4);
    const int total = static_cast<int>(draws.size());

    world.Script(draws);
    ItemRecord marked = realm::CreateItemByName(game(), "?布衣");
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + (c.expert ? " expert" : ""));
    EXPECT_EQ(marked.Name, "布衣");
    // Each pass raises Df by exactly one, so Df counts the passes that ran.
    EXPECT_EQ(marked.Df, passes);
    EXPECT_EQ(world.random().DrawCount(), total);

    // A drop always has the chances, without any mark.
    world.Script(draws);
    ItemRecord dropped = realm::CreateDroppedItem(game(), "布衣");
    EXPECT_EQ(dropped.Df, passes);
    EXPECT_EQ(world.random().DrawCount(), total);
  }
}

// Six draws are the five chances with the third counted twice. The failed draws must leave no
// trace, so the result equals the item made without the mark.
TEST_F(ItemCreation, TheMarkWithNothingSucceedingGivesThePlainItem) {
  game().world.Difficulty = 3;
  world.Script({});
  ItemRecord marked = realm::CreateItemByName(game(), "?短剑");
  EXPECT_EQ(world.random().DrawCount(), 6);
  EXPECT_EQ(marked, realm::CreateItemByName(game(), "短剑"));
  // A drop is not read with the mark: "?短剑" is a name the table does not have.
  EXPECT_TRUE(realm::CreateDroppedItem(game(), "?短剑").IsEmpty());
}

// The row is looked up before any chance is drawn, so an unknown name leaves the random sequence
// untouched. The empty name and a lone "?" count as unknown as well.
TEST_F(ItemCreation, ANameTheTableLacksGivesNothingAndDrawsNothing) {
  for (const char* name : {"无此物", "?无此物", "", "?"}) {
    world.Script({});
    EXPECT_EQ(realm::CreateItemByName(game(), name), ItemRecord()) << name;
    EXPECT_EQ(realm::CreateDroppedItem(game(), name), ItemRecord()) << name;
    EXPECT_EQ(world.random().DrawCount(), 0) << name;
    EXPECT_FALSE(game().tables.LastItemError.empty());
  }
  // A successful creation clears the error, so LastItemError always speaks of the latest attempt.
  realm::CreateItemByName(game(), "布衣");
  EXPECT_EQ(game().tables.LastItemError, "");
}

TEST_F(ItemCreation, ABadItemDatabaseGivesNothingWithTheReason) {
  const fs::path file = world.Path(realm::kItemDbPath);
  // Removes the old file before spoiling, so each case starts from nothing; "missing" needs no
  // further step.
  auto make = [&](const std::function<void()>& spoil) {
    fs::remove(file);
    spoil();
  };
  auto table = [&](std::vector<platform::DbColumn> columns) {
    // The columns are captured by copy because the returned function runs later, when the
    // parameter is gone. The file path outlives it and may be captured by reference.
    return [&, columns] {
      auto db = platform::Database::Create(file);
      ASSERT_TRUE(db.ok());
      // CreateTable returns an error that is false on success, hence ASSERT_FALSE, while Insert
      // returns a result asked with ok().
      ASSERT_FALSE(db->CreateTable("Item", columns));
      ASSERT_TRUE(db->Insert("Item", {{"Name", std::string("布衣")}}).ok());
    };
  };
  struct Case {
    const char* what;
    std::function<void()> spoil;
    platform::DbErrorKind kind;
  } cases[] = {
      {"missing", [] {}, platform::DbErrorKind::MissingFile},
      {"not a database", [&] { std::ofstream(file) << std::string(500, 'z'); }, platform::DbErrorKind::NotADatabase},
      {"no table", [&] { ASSERT_TRUE(platform::Database::Create(file)); }, platform::DbErrorKind::MissingTable},
      {"another table",
       [&] {
         auto db = platform::Database::Create(file);
         ASSERT_FALSE(db->CreateTable("Other", {{"Name", "TEXT", std::monostate{}}}));
       },
       platform::DbErrorKind::NotDataOnly},
      {"no column", table({{"Name", "TEXT", std::monostate{}}, {"Type", "INTEGER", int64_t{0}}}),
       platform::DbErrorKind::MissingColumn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.spoil);
    // The lookup has to notice the file that was just replaced, so rows kept from an earlier read
    // would fail this test. Creation by name then gives an empty item and passes on the same
    // message.
    auto looked = realm::LookupItem(game(), "布衣");
    ASSERT_FALSE(looked.ok());
    EXPECT_EQ(looked.error().kind, c.kind) << looked.error().message;
    EXPECT_TRUE(realm::CreateItemByName(game(), "?布衣").IsEmpty());
    EXPECT_EQ(game().tables.LastItemError, looked.error().message);
  }
}

TEST_F(ItemCreation, AWholeNumberColumnHoldingWordsIsAWrongKindError) {
  const fs::path file = world.Path(realm::kItemDbPath);
  fs::remove(file);
  // Starts from a complete, valid database and changes one value, so the wrong kind is the only
  // thing that can be reported.
  ASSERT_FALSE(worldgen::WriteItemDatabase(file, {realm_test::ItemRow("布衣", 12, 65)}));
  {
    // The inner block closes this connection before the lookup opens the same file.
    auto db = platform::Database::Open(file);
    ASSERT_TRUE(db.ok());
    auto all = db->Select("Item");
    ASSERT_TRUE(all.ok());
    platform::DbRow row = all->front();
    row.Set("Weight", std::string("heavy"));
    ASSERT_FALSE(db->Update("Item", row));
  }
  auto looked = realm::LookupItem(game(), "布衣");
  ASSERT_FALSE(looked.ok());
  EXPECT_EQ(looked.error().kind, platform::DbErrorKind::WrongKind);
  // The message must name the column, as the kind alone does not tell which value to correct.
  EXPECT_NE(looked.error().message.find("Weight"), std::string::npos);
}

}  // namespace
