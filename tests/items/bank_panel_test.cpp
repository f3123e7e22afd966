// The bank "次元箱" through its panel: storing into the chosen or the next
// empty line with the wrap to the top, taking out with its refusals in order,
// and gold in and out through the input box with its rounding and limits.
#include "items/bank_panel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "items/inventory_space.h"
#include "shop_fixture.h"

namespace {

using shoptest::ShopWorld;

// A shop world with the bank panel already open. A banked item exists twice, as the record in slot
// kBankFirst + k and as the text of list line k, and Bank writes both so that they agree.
struct BankWorld : ShopWorld {
  BankWorld() { realm::OpenBankPanel(game); }
  platform::Control& list() { return Get("BankList"); }
  std::string Line(int k) { return list().ItemText(k); }
  // An item in bank line k, shown as loading a game shows it.
  void Bank(int k, const char* name) {
    Put(realm::kBankFirst + k, name);
    list().SetItemText(k, name);
  }
  // Stores the item of bag slot `s` with line `chosen` chosen (-1: none).
  void Store(int s, int chosen) {
    // An empty slot is not picked, which lets a test press the store button with nothing selected.
    if (!slot(s).IsEmpty()) Pick(s);
    list().SetListIndex(chosen);
    Click("Command5");
  }
  // Answers the next input box with `typed` and clicks `button`.
  void Gold(const char* button, std::string typed) {
    // Set before the click, because the input box is answered while the click is still being
    // handled. The responder stays in place after this function returns, so it captures its own
    // copy of the text.
    h.ui->SetResponder([typed](const platform::ModalRequest&) {
      return platform::ModalAnswer{platform::MsgResult::Ok, typed};
    });
    Click(button);
  }
};

TEST(Bank, ItStartsWithSixtyEmptyLinesAndTheBalance) {
  BankWorld w;
  EXPECT_EQ(w.list().ListCount(), 60);
  for (int k = 0; k < 60; ++k) EXPECT_EQ(w.Line(k), "空位") << k;
  EXPECT_TRUE(w.Get("Pbank").visible);
}

// Where one stored item must land, given the lines already filled and the chosen line, with -1 for
// none chosen.
struct StoreCase {
  const char* what;
  std::vector<int> filled;  // lines already holding an item
  int chosen;
  int expected;  // line used; -1: "次元箱已满！"
};

// All lines in order except one. Passing -1 matches no line and so gives all sixty.
std::vector<int> AllLinesBut(int free_line) {
  std::vector<int> lines;
  for (int k = 0; k < 60; ++k) {
    if (k != free_line) lines.push_back(k);
  }
  return lines;
}

TEST(Bank, StoringFindsThePlaceAndWrapsRoundToTheTop) {
  const StoreCase cases[] = {
      {"nothing chosen: the first line", {}, -1, 0},
      {"nothing chosen: the first empty line", {0, 1}, -1, 2},
      {"an empty chosen line", {0, 1}, 7, 7},
      {"a filled chosen line: the next empty one after it", {5, 6}, 5, 7},
      {"after the last line: round to the top", AllLinesBut(3), 58, 3},
      {"the last line chosen and empty", {}, 59, 59},
      {"nothing chosen, every line full", AllLinesBut(-1), -1, -1},
      {"a filled chosen line, every line full", AllLinesBut(-1), 20, -1},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    BankWorld w;
    for (int k : c.filled) w.Bank(k, "密信");
    w.Put(25, "短剑");
    w.Store(25, c.chosen);
    if (c.expected < 0) {
      EXPECT_EQ(w.LastMessage(), "次元箱已满！");
      EXPECT_EQ(w.LastMessageLine().R, 255);
      EXPECT_EQ(w.slot(25).Name, "短剑");
      continue;
    }
    EXPECT_EQ(w.Line(c.expected), "短剑");
    EXPECT_EQ(w.slot(realm::kBankFirst + c.expected).Name, "短剑");
    EXPECT_TRUE(w.slot(25).IsEmpty());
    // The selection has to go with the item, or the slot just emptied would stay picked.
    EXPECT_EQ(w.game.hero_input.SelectedSlot, 0);
    EXPECT_FALSE(w.Get("ShItem").visible);
    EXPECT_EQ(w.list().ListIndex(), c.expected) << "the line used becomes the chosen one";
    EXPECT_NE(w.Get("Ibank").picture, platform::TextureId::None);
  }
}

TEST(Bank, StoringWithoutAPickedBagItemIsRefused) {
  BankWorld w;
  w.Put(1, "短剑");
  // Slot 24 is empty, so Store picks nothing before it presses the button.
  w.Store(24, -1);  // nothing picked
  EXPECT_EQ(w.LastMessage(), "请先选择一个道具栏中的道具！");
  // Set directly, without a click. A selection outside the bag counts as none, so the worn sword
  // stays on and the refusal is posted a second time.
  w.game.hero_input.SelectedSlot = 1;  // a worn weapon picked before the bank opened
  w.Click("Command5");
  EXPECT_EQ(w.Messages().size(), 2u);
  EXPECT_EQ(w.slot(1).Name, "短剑");
  EXPECT_EQ(w.Line(0), "空位");
  // The button sounds for refused presses too: two presses, two sounds.
  EXPECT_EQ(w.WavsNamed("按键1.wav"), 2);
}

TEST(Bank, AnItemCalledLikeAnEmptyPlaceIsNotOverwritten) {
  BankWorld w;
  w.Bank(0, "密信");
  w.slot(realm::kBankFirst).Name = "空位";
  w.list().SetItemText(0, "空位");
  w.Put(25, "短剑");
  w.Store(25, 0);
  EXPECT_EQ(w.slot(realm::kBankFirst).Name, "空位");
  EXPECT_EQ(w.slot(realm::kBankFirst + 1).Name, "短剑");
}

TEST(Bank, TakingMovesTheItemAndChoosesTheNextFilledLine) {
  BankWorld w;
  w.Bank(3, "短剑");
  w.Bank(8, "金创药");
  w.Put(21, "回城卷");
  w.list().SetListIndex(3);
  w.Click("Command6");
  EXPECT_EQ(w.slot(22).Name, "短剑") << "the first free bag slot";
  EXPECT_TRUE(w.slot(realm::kBankFirst + 3).IsEmpty());
  EXPECT_EQ(w.Line(3), "空位");
  EXPECT_EQ(w.list().ListIndex(), 8);
  w.Click("Command6");
  EXPECT_EQ(w.slot(23).Name, "金创药");
  EXPECT_EQ(w.list().ListIndex(), 8) << "no filled line after it: the choice stays";
  EXPECT_EQ(w.Get("Ibank").picture, platform::TextureId::None);
  EXPECT_TRUE(w.Messages().empty());
}

struct TakeCase {
  const char* what;
  int chosen;
  bool bag_full;
  int spare;  // carrying capacity left
  const char* message;
};

// In the first three cases the conditions for the later refusals hold as well: with no line
// chosen, the bag is also full and the spare capacity 0. The message that appears shows which
// check comes first.
TEST(Bank, TakingIsRefusedInOrder) {
  const TakeCase cases[] = {
      {"no line chosen", -1, true, 0, "请先选择一个次元箱中的道具！"},
      {"an empty line", 4, true, 0, "您要取出的位置是个空位！"},
      {"a full bag before the weight", 2, true, 0, "您的道具栏中没有位置了！"},
      {"one short of the weight", 2, false, 4, "您的负重力不足！"},
      {"exactly the weight", 2, false, 5, ""},
  };
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    BankWorld w;
    w.Bank(2, "短剑");  // weighs 5
    if (c.bag_full) w.FillBag("密信");
    // Done after the bag is filled, so that the weight of those items is counted. Shifts the
    // hero's limit until exactly spare is left: with 30 free and 4 wanted, Heavy changes by 4 - 30
    // = -26.
    w.game.hero.Heavy += c.spare - realm::FreeCapacity(w.game);
    w.list().SetListIndex(c.chosen);
    w.Click("Command6");
    EXPECT_EQ(w.LastMessage(), c.message);
    // A refusal must leave the item in the bank, so the slot is empty exactly when no message is
    // expected.
    EXPECT_EQ(w.slot(realm::kBankFirst + 2).IsEmpty(), std::string(c.message).empty());
    if (!std::string(c.message).empty()) {
      EXPECT_EQ(w.LastMessageLine().G, 0);
    }
  }
}

// The purse and the balance before and after an amount is typed. A refused amount leaves both as
// they were.
struct GoldCase {
  const char* what;
  const char* typed;
  int money, bank;
  int money_after, bank_after;
};

// The typed text is rounded first and checked afterwards: 12.5 becomes 12, 13.5 becomes 14, and
// 0.4 becomes 0, which stores nothing. The amount may pass neither the purse nor the room left in
// the balance. With a balance of INT_MAX - 1, storing 1 fits exactly, while 2 is refused as a
// whole and not cut down.
TEST(Bank, StoringGoldRoundsHalvesToEvenAndRefusesWhatIsNotThere) {
  const GoldCase cases[] = {
      {"a whole amount", "100", 300, 5, 200, 105},
      {"12.5 stores 12", "12.5", 300, 0, 288, 12},
      {"13.5 stores 14", "13.5", 300, 0, 286, 14},
      {"all of it", "300", 300, 0, 0, 300},
      {"one more than carried", "301", 300, 0, 300, 0},
      {"not a number", "abc", 300, 0, 300, 0},
      {"nothing typed (cancel)", "", 300, 0, 300, 0},
      {"zero", "0", 300, 0, 300, 0},
      {"negative", "-5", 300, 0, 300, 0},
      {"0.4 rounds to nothing", "0.4", 300, 0, 300, 0},
      {"a balance that would overflow", "2", 300, INT_MAX - 1, 300, INT_MAX - 1},
      {"a balance filled exactly", "1", 300, INT_MAX - 1, 299, INT_MAX},
      {"a huge number", "1e30", 300, 0, 300, 0},
  };
  for (const GoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    BankWorld w;
    w.game.hero.Money = c.money;
    w.game.hero.Bank = c.bank;
    w.Gold("Command7", c.typed);
    const auto& box = w.h.ui->ModalHistory().back().request;
    EXPECT_EQ(box.kind, platform::ModalKind::Input);
    EXPECT_EQ(box.text, "请输入要存储的金币数：");
    EXPECT_EQ(box.title, "金币存储");
    EXPECT_EQ(w.game.hero.Money, c.money_after);
    EXPECT_EQ(w.game.hero.Bank, c.bank_after);
    // The coin sound goes with gold that really moved, so refused and cancelled entries must stay
    // silent.
    const bool moved = c.money != c.money_after;
    EXPECT_EQ(w.WavsNamed("钱.wav"), moved ? 1 : 0);
    if (moved) {
      EXPECT_EQ(w.Text("Bmoney"), std::to_string(c.bank_after));
    }
  }
}

// The limits trade places here: the amount may not pass the balance, nor the room left in the
// purse. With INT_MAX - 10 in the purse, 10 fits exactly, while 11 is refused although the balance
// of 100 would cover it.
TEST(Bank, TakingGoldIsLimitedByTheBalanceAndThePurse) {
  const GoldCase cases[] = {
      {"a whole amount", "40", 10, 100, 50, 60},
      {"all of it", "100", 10, 100, 110, 0},
      {"one more than the balance", "101", 10, 100, 10, 100},
      {"2.5 takes 2", "2.5", 10, 100, 12, 98},
      {"a purse that would overflow", "11", INT_MAX - 10, 100, INT_MAX - 10, 100},
      {"a purse filled exactly", "10", INT_MAX - 10, 100, INT_MAX, 90},
  };
  for (const GoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    BankWorld w;
    w.game.hero.Money = c.money;
    w.game.hero.Bank = c.bank;
    w.Gold("Command8", c.typed);
    const auto& box = w.h.ui->ModalHistory().back().request;
    EXPECT_EQ(box.text, "请输入要取出的金币数：");
    EXPECT_EQ(box.title, "金币取出");
    EXPECT_EQ(w.game.hero.Money, c.money_after);
    EXPECT_EQ(w.game.hero.Bank, c.bank_after);
  }
}

TEST(Bank, AListClickPreviewsAFilledLineAndClearsForAnEmptyOne) {
  BankWorld w;
  w.Bank(1, "短剑");
  // Shown beforehand, so that finding it hidden afterwards is the work of the list click.
  w.Get("Pmc").visible = true;
  ASSERT_TRUE(w.h.ui->Choose("BankList", 1));
  EXPECT_FALSE(w.Get("Pmc").visible);
  EXPECT_NE(w.Get("Ibank").picture, platform::TextureId::None);
  EXPECT_TRUE(w.Get("PItemInf").visible);
  // The division leaves no remainder: the tooltip stands at 326.
  EXPECT_EQ(w.Get("PItemInf").top, 4890 / 15);
  EXPECT_EQ(w.Get("ItemInf(1)").text, "短剑『 等级：1 』重量：5 Lv：0");
  ASSERT_TRUE(w.h.ui->Choose("BankList", 2));
  EXPECT_EQ(w.Get("Ibank").picture, platform::TextureId::None);
  EXPECT_FALSE(w.Get("PItemInf").visible);
}

}  // namespace
